/*
 * Passes picture work to one ImageRenderer and uses fixedSize_ to decide whether a new picture may
 * change the content size. The picture is fitted on each draw, so size changes need no other step.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

bool ImageView::loadTexture(const std::string& path) {
  bool ok = image_.load(path);
  if (!fixedSize_) Node::setContentSize(image_.originalSize());
  return ok;
}

void ImageView::setScale9Enabled(bool on) { image_.setScale9(on); }

void ImageView::setContentSize(Size s) {
  fixedSize_ = true;
  Node::setContentSize(s);
}

void ImageView::usePictureSize() {
  fixedSize_ = false;
  Node::setContentSize(image_.originalSize());
}

void ImageView::draw(Renderer& renderer, const DrawState& state) {
  image_.fit(getContentSize());
  image_.draw(renderer, state);
}

void ImageView::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const ImageView&>(from);
  image_.copyFrom(o.image_);
  fixedSize_ = o.fixedSize_;
  // Calls the base setter so that the fixedSize_ just copied is not overwritten with true.
  Node::setContentSize(o.getContentSize());
}

}  // namespace eng::ui
