// API-READY
// A node showing a picture or a region of one.
//
// The content size is the region's size: one texture pixel is one design
// point. The default anchor is the centre. A sprite whose picture is missing
// keeps its requested path (for node dumps), has a zero content size and
// draws nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace eng {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite : public Node {
 public:
  Sprite();
  explicit Sprite(const std::string& path);
  Sprite(const std::string& path, const Rect& rectPx);
  explicit Sprite(const TexturePtr& texture);
  Sprite(const TexturePtr& texture, const Rect& rectPx);
  explicit Sprite(const SpriteFrame& frame);

  // An empty sprite (no picture) ...
  static SpritePtr create() { return std::make_shared<Sprite>(); }
  // ... the picture at a resource path (through the texture cache) ...
  static SpritePtr create(const std::string& path) { return std::make_shared<Sprite>(path); }
  // ... a region of it in texture pixels (origin top left) ...
  static SpritePtr create(const std::string& path, const Rect& rectPx) {
    return std::make_shared<Sprite>(path, rectPx);
  }
  static SpritePtr createWithTexture(const TexturePtr& texture) {
    return std::make_shared<Sprite>(texture);
  }
  static SpritePtr createWithTexture(const TexturePtr& texture, const Rect& rectPx) {
    return std::make_shared<Sprite>(texture, rectPx);
  }
  static SpritePtr createWithSpriteFrame(const SpriteFrame& frame) {
    return std::make_shared<Sprite>(frame);
  }

  // Shows the whole picture at `path`; false when it could not be loaded
  // (the sprite then draws nothing but remembers the path).
  bool setTexture(const std::string& path);
  // Shows the whole texture (nullptr: nothing).
  void setTexture(const TexturePtr& texture);
  void setTexture(const TexturePtr& texture, const Rect& rectPx);
  const TexturePtr& getTexture() const { return frame_.texture; }
  // The region shown, in texture pixels; the content size follows it.
  void setTextureRect(const Rect& rectPx);
  const Rect& getTextureRect() const { return frame_.rect; }
  void setSpriteFrame(const SpriteFrame& frame);
  // A named frame of the SpriteFrameCache; unknown names leave the sprite as it is.
  void setSpriteFrame(const std::string& frameName);
  const SpriteFrame& getSpriteFrame() const { return frame_; }
  bool isFrameDisplayed(const SpriteFrame& frame) const { return frame_ == frame; }

  // The picture's resource path as asked for ("" for generated textures).
  const std::string& getResourcePath() const { return frame_.path; }

  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  void setBlendMode(BlendMode b) { blend_ = b; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Sprite"; }

 protected:
  SpriteFrame frame_;
  bool flipX_ = false;
  bool flipY_ = false;
  BlendMode blend_ = BlendMode::Normal;
};

}  // namespace eng
