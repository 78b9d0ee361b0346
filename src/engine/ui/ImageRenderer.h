// The picture inside a widget: a plain or nine-slice sprite that the widget
// owns privately (it is not among the widget's children, so lookups by name
// and child counts only see what a layout or the game added).
//
// The picture fills the rectangle (0, 0, size) of its owner's space: a plain
// picture is stretched to it, a nine-slice one keeps its corners. A missing
// picture is logged once by the texture cache; the renderer then draws
// nothing and measures 0 x 0, and the widget is still usable.
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageRenderer {
 public:
  ImageRenderer();

  // Loads the picture at a resource path; "" shows nothing. false when a
  // path was given but could not be loaded.
  bool load(const std::string& path);
  const std::string& path() const { return path_; }
  bool hasPicture() const;
  // The picture's own size in design points (0 x 0 without one).
  Size originalSize() const;

  // Nine-slice on or off; insets in picture pixels from its top left, an
  // empty rect meaning the middle third.
  void setScale9(bool enabled);
  bool isScale9() const { return scale9_; }
  void setCapInsets(const Rect& insets);
  const Rect& capInsets() const { return insets_; }
  // Mirrors a plain picture (a nine-slice one is drawn unmirrored).
  void setFlipped(bool x, bool y);
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  // Fills (0, 0, size).
  void fit(Size size) { fitPart(size, 1, false); }
  // Fills only `fraction` (0..1) of the width, from the left edge or from
  // the right one, showing the matching part of a plain picture (a
  // nine-slice one is drawn narrower instead): a loading bar.
  void fitPart(Size size, float fraction, bool fromRight);

  // Draws in the owner's space; `owner` is the owner's own DrawState.
  void draw(Renderer& renderer, const DrawState& owner, uint8_t opacity = 255);

  // Copies picture, nine-slice settings and flips from another renderer.
  void copyFrom(const ImageRenderer& o);

 private:
  Node* active() const;

  std::string path_;
  SpritePtr sprite_;
  Scale9SpritePtr slice_;
  bool scale9_ = false;
  Rect insets_;
  Rect full_;  // the whole picture's region, texture pixels
  bool flipX_ = false, flipY_ = false;
};

}  // namespace eng::ui
