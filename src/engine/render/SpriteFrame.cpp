/*
 * Builds picture regions from paths or textures and keeps a process-wide table of named ones.
 * Frames are plain values that share ownership of their texture, so a copy taken from the table
 * stays usable after the table is cleared.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame SpriteFrame::fromFile(const std::string& path) {
  SpriteFrame f;
  // The path is kept even when loading fails, so a missing picture can still be named.
  f.path = path;
  f.texture = TextureCache::getInstance().addImage(path);
  if (f.texture) f.rect = Rect(Vec2(), f.texture->getContentSize());
  return f;
}

SpriteFrame SpriteFrame::fromFile(const std::string& path, const Rect& rectPx) {
  SpriteFrame f;
  f.path = path;
  f.texture = TextureCache::getInstance().addImage(path);
  if (f.texture) f.rect = rectPx;
  return f;
}

SpriteFrame SpriteFrame::fromTexture(const TexturePtr& texture) {
  SpriteFrame f;
  f.texture = texture;
  if (texture) {
    f.rect = Rect(Vec2(), texture->getContentSize());
    f.path = texture->getPath();
  }
  return f;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static SpriteFrameCache cache;
  return cache;
}

void SpriteFrameCache::addSpriteFrame(const SpriteFrame& frame, const std::string& name) {
  // A name already in use gets the new frame; copies handed out earlier keep the old one.
  frames_[name] = frame;
}

SpriteFrame SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? SpriteFrame() : it->second;
}

}  // namespace eng
