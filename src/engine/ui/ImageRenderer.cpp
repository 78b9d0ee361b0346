/*
 * Holds a plain sprite and a nine-slice sprite loaded from the same picture and draws whichever
 * the scale9_ flag selects. An owner calls load, then fit or fitPart, then draw. Fitting touches
 * just the selected sprite, so after a change of mode the owner must fit again before drawing.
 */
#include "engine/ui/ImageRenderer.h"

#include <algorithm>

namespace eng::ui {

ImageRenderer::ImageRenderer() : sprite_(Sprite::create()), slice_(Scale9Sprite::create()) {
  sprite_->setAnchorPoint(Vec2(0, 0));
  slice_->setAnchorPoint(Vec2(0, 0));
}

bool ImageRenderer::load(const std::string& path) {
  path_ = path;
  if (path.empty()) {
    sprite_ = Sprite::create();
    slice_ = Scale9Sprite::create();
    full_ = Rect();
    // Fresh sprites know nothing of earlier settings, so flips, anchors and insets are applied
    // again; a picture loaded later then still has them.
    sprite_->setFlippedX(flipX_);
    sprite_->setFlippedY(flipY_);
    sprite_->setAnchorPoint(Vec2(0, 0));
    slice_->setAnchorPoint(Vec2(0, 0));
    slice_->setCapInsets(insets_);
    return true;
  }
  bool ok = sprite_->setTexture(path);
  // fitPart narrows the sprite's texture region, so the whole region is kept here for later cuts
  // and for originalSize.
  full_ = sprite_->getSpriteFrame().rect;
  slice_->setSpriteFrame(sprite_->getSpriteFrame());
  slice_->setContentSize(sprite_->getContentSize());
  return ok;
}

bool ImageRenderer::hasPicture() const { return sprite_->getTexture() != nullptr; }

Size ImageRenderer::originalSize() const {
  return hasPicture() ? full_.size : Size();
}

void ImageRenderer::setScale9(bool enabled) { scale9_ = enabled; }

void ImageRenderer::setCapInsets(const Rect& insets) {
  insets_ = insets;
  slice_->setCapInsets(insets);
}

void ImageRenderer::setFlipped(bool x, bool y) {
  flipX_ = x;
  flipY_ = y;
  sprite_->setFlippedX(x);
  sprite_->setFlippedY(y);
}

void ImageRenderer::fitPart(Size size, float fraction, bool fromRight) {
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  const float w = size.width * fraction;
  const float x = fromRight ? size.width - w : 0;
  if (scale9_) {
    slice_->setContentSize(Size(w, size.height));
    slice_->setPosition(x, 0);
    return;
  }
  if (!hasPicture()) return;
  // Show the same part of the picture as of the area, so the bar is cut, not squeezed.
  const Rect full = full_;
  // For a region starting at x = 10 and 200 wide, a fraction of 0.25 from the right gives partW =
  // 50 and a region starting at 210 - 50 = 160. In an area 100 wide it is drawn 25 wide at x = 75.
  const float partW = full.size.width * fraction;
  Rect region(fromRight ? full.maxX() - partW : full.minX(), full.minY(), partW, full.size.height);
  // Uses the exact region when full, so float rounding cannot shift its edge.
  if (fraction >= 1) region = full;
  sprite_->setTextureRect(region);
  // setTextureRect restores the natural size; stretch to the area afterwards.
  sprite_->setContentSize(Size(w, size.height));
  sprite_->setPosition(x, 0);
}

Node* ImageRenderer::active() const {
  if (scale9_) return slice_.get();
  return sprite_.get();
}

void ImageRenderer::draw(Renderer& renderer, const DrawState& owner, uint8_t opacity) {
  if (!hasPicture()) return;
  Node* n = active();
  DrawState s = partState(owner, *n);
  // The two opacities multiply on a 0..255 scale: 128 with 128 gives 64.
  s.opacity = static_cast<uint8_t>(s.opacity * opacity / 255);
  n->draw(renderer, s);
}

void ImageRenderer::copyFrom(const ImageRenderer& o) {
  // An empty path makes load reapply this renderer's old settings, so the source's settings must
  // be set after it.
  load(o.path_);
  setCapInsets(o.insets_);
  setScale9(o.scale9_);
  setFlipped(o.flipX_, o.flipY_);
}

}  // namespace eng::ui
