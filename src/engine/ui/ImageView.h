// A picture as a widget. Its size is the picture's own until a size is set
// (setContentSize, or "size" in a layout); then the picture is stretched to
// it, or drawn as a nine-slice when that is on.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView;
using ImageViewPtr = std::shared_ptr<ImageView>;

class ImageView : public Widget {
 public:
  ImageView() = default;
  explicit ImageView(const std::string& path) { loadTexture(path); }
  static ImageViewPtr create(const std::string& path = "") { return std::make_shared<ImageView>(path); }

  // A resource path; "" shows nothing. false when the picture is missing
  // (logged once by the texture cache); the view keeps the path.
  bool loadTexture(const std::string& path);
  // The picture's resource path as asked for (for node dumps).
  const std::string& getImagePath() const { return image_.path(); }
  Size getPictureSize() const { return image_.originalSize(); }

  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return image_.isScale9(); }
  // Picture pixels from its top left; an empty rect: the middle third.
  void setCapInsets(const Rect& insets) { image_.setCapInsets(insets); }
  const Rect& getCapInsets() const { return image_.capInsets(); }
  void setFlippedX(bool f) { image_.setFlipped(f, image_.isFlippedY()); }
  void setFlippedY(bool f) { image_.setFlipped(image_.isFlippedX(), f); }
  bool isFlippedX() const { return image_.isFlippedX(); }
  bool isFlippedY() const { return image_.isFlippedY(); }

  // Fixes the size (the picture is stretched or nine-sliced to it).
  void setContentSize(Size s) override;
  // Back to the picture's own size.
  void usePictureSize();
  bool hasFixedSize() const { return fixedSize_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "ImageView"; }

 protected:
  std::shared_ptr<Widget> createCloneInstance() const override { return ImageView::create(); }
  void copySpecialProperties(const Widget& from) override;

 private:
  ImageRenderer image_;
  bool fixedSize_ = false;
};

}  // namespace eng::ui
