// API-READY
// A nine-slice picture: corners keep their size, edges stretch one way, the
// centre both ways.
//
// Cap insets are the centre rectangle (x, y, width, height) in texture pixels
// of the picture's region, origin top left. An empty rectangle means the
// centre third. The content size is the preferred size in design points; when
// it is smaller than the corners, the corners shrink in proportion (never
// inverted).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

class Scale9Sprite;
using Scale9SpritePtr = std::shared_ptr<Scale9Sprite>;

class Scale9Sprite : public Node {
 public:
  Scale9Sprite();
  // The picture at `path` with the given insets; the content size starts as
  // the picture's size.
  Scale9Sprite(const std::string& path, const Rect& capInsets);
  Scale9Sprite(const SpriteFrame& frame, const Rect& capInsets);

  static Scale9SpritePtr create() { return std::make_shared<Scale9Sprite>(); }
  static Scale9SpritePtr create(const std::string& path, const Rect& capInsets = Rect()) {
    return std::make_shared<Scale9Sprite>(path, capInsets);
  }
  static Scale9SpritePtr createWithSpriteFrame(const SpriteFrame& frame,
                                               const Rect& capInsets = Rect()) {
    return std::make_shared<Scale9Sprite>(frame, capInsets);
  }

  // Changes the picture, keeping the insets and the preferred size (a sprite
  // that had no size yet takes the picture's). false when it could not be loaded.
  bool setTexture(const std::string& path);
  void setSpriteFrame(const SpriteFrame& frame);
  const SpriteFrame& getSpriteFrame() const { return frame_; }
  const std::string& getResourcePath() const { return frame_.path; }

  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  // Same as setContentSize / getContentSize.
  void setPreferredSize(Size s) { setContentSize(s); }
  Size getPreferredSize() const { return getContentSize(); }
  // The picture region's own size in points.
  Size getOriginalSize() const { return frame_.rect.size; }

  // The left/right/top/bottom borders in design points as drawn at the
  // current size (after any proportional shrink). For tests and layout.
  struct Borders {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  Borders drawnBorders() const;

  void setBlendMode(BlendMode b) { blend_ = b; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Scale9Sprite"; }

 private:
  SpriteFrame frame_;
  Rect capInsets_;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng
