// API-READY
// A picture region: a texture and a rectangle of it in texture pixels
// (origin top left, y down). Frame animations are lists of these.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace eng {

struct SpriteFrame {
  TexturePtr texture;  // may be null: a frame that draws nothing
  Rect rect;           // texture pixels, origin top left
  std::string path;    // resource path of the picture, for diagnostics and node dumps

  // The whole picture at `path` through the texture cache; texture null when missing.
  static SpriteFrame fromFile(const std::string& path);
  // The rectangle `rectPx` of the picture at `path`.
  static SpriteFrame fromFile(const std::string& path, const Rect& rectPx);
  static SpriteFrame fromTexture(const TexturePtr& texture);

  bool valid() const { return texture != nullptr; }
  bool operator==(const SpriteFrame& o) const {
    return texture == o.texture && rect == o.rect;
  }
};

// Named frames shared across the game (cut once from a strip, used by name).
class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();
  void addSpriteFrame(const SpriteFrame& frame, const std::string& name);
  // The named frame, or an invalid frame when the name is unknown.
  SpriteFrame getSpriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
  void removeSpriteFrames() { frames_.clear(); }

 private:
  std::unordered_map<std::string, SpriteFrame> frames_;
};

}  // namespace eng
