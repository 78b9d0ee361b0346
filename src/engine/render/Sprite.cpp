/*
 * Shows one rectangle of a texture as a single quad. Paths, textures and frame names are first
 * turned into a SpriteFrame, and setSpriteFrame stores it and sets the content size. draw then
 * reads that frame and size and hands the renderer one quad.
 */
#include "engine/render/Sprite.h"

#include "engine/render/TextureCache.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::Sprite(const std::string& path) : Sprite() { setTexture(path); }

Sprite::Sprite(const std::string& path, const Rect& rectPx) : Sprite() {
  setSpriteFrame(SpriteFrame::fromFile(path, rectPx));
}

Sprite::Sprite(const TexturePtr& texture) : Sprite() { setTexture(texture); }

Sprite::Sprite(const TexturePtr& texture, const Rect& rectPx) : Sprite() {
  setTexture(texture, rectPx);
}

Sprite::Sprite(const SpriteFrame& frame) : Sprite() { setSpriteFrame(frame); }

bool Sprite::setTexture(const std::string& path) {
  setSpriteFrame(SpriteFrame::fromFile(path));
  return frame_.valid();
}

void Sprite::setTexture(const TexturePtr& texture) { setSpriteFrame(SpriteFrame::fromTexture(texture)); }

void Sprite::setTexture(const TexturePtr& texture, const Rect& rectPx) {
  SpriteFrame f = SpriteFrame::fromTexture(texture);
  // Without a texture the rectangle stays at its default, since there is no picture for it to
  // refer to.
  if (texture) f.rect = rectPx;
  setSpriteFrame(f);
}

// Moves the region within the current texture and leaves the texture and path alone. The rectangle
// is not clamped to the picture.
void Sprite::setTextureRect(const Rect& rectPx) {
  frame_.rect = rectPx;
  setContentSize(rectPx.size);
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
  frame_ = frame;
  setContentSize(frame.valid() ? frame.rect.size : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame f = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
  if (f.valid()) setSpriteFrame(f);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  Texture* tex = frame_.texture.get();
  if (!tex || state.opacity == 0) return;
  const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
  const Rect& r = frame_.rect;
  // Texture pixels become fractions of the whole texture: a region (64, 32, 64, 32) of a 256 x 128
  // picture gives (0.25, 0.25, 0.25, 0.25). Flipping is left to drawQuad, so these stay
  // unmirrored.
  Rect uv(r.minX() / tw, r.minY() / th, r.size.width / tw, r.size.height / th);
  renderer.drawQuad(tex, state.world, Rect(Vec2(), getContentSize()), uv,
                    modulate(state.color, state.opacity), blend_, state.globalZ, flipX_, flipY_);
}

}  // namespace eng
