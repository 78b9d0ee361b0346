/*
 * Shows a share of a sprite's picture by building the outline of the visible part and mapping it
 * onto the texture. Percentage, type and directions are only stored when set; buildShape works out
 * the outline afresh whenever draw or shapeOutline runs. The content size is taken from the sprite
 * in setSprite, so a sprite resized later has to be set again.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace eng {

ProgressTimer::ProgressTimer(const SpritePtr& sprite) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
}

void ProgressTimer::setSprite(const SpritePtr& sprite) {
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) { percent_ = std::clamp(p, 0.f, 100.f); }

void ProgressTimer::buildShape() {
  shape_.clear();
  const Size s = getContentSize();
  const float w = s.width, h = s.height, f = percent_ / 100;
  // Leaves the outline empty, which makes draw stop before it divides by the size.
  if (w <= 0 || h <= 0 || f <= 0) return;
  if (type_ == Type::Bar) {
    Rect r;
    switch (barDir_) {
      case BarDirection::LeftToRight: r = Rect(0, 0, w * f, h); break;
      // At 30 percent of a width of 200 this starts at 140 and is 60 wide.
      case BarDirection::RightToLeft: r = Rect(w * (1 - f), 0, w * f, h); break;
      case BarDirection::BottomToTop: r = Rect(0, 0, w, h * f); break;
      case BarDirection::TopToBottom: r = Rect(0, h * (1 - f), w, h * f); break;
    }
    shape_ = {Vec2(r.minX(), r.minY()), Vec2(r.maxX(), r.minY()), Vec2(r.maxX(), r.maxY()),
              Vec2(r.minX(), r.maxY())};
    return;
  }
  // Radial: angles φ clockwise from 12 o'clock; the ray in direction
  // (sin φ, cos φ) from the centre meets the rectangle's edge.
  const float hw = w / 2, hh = h / 2;
  const Vec2 c(hw, hh);
  auto edgePoint = [&](float phi) {
    float dx = std::sin(phi), dy = std::cos(phi);
    // The nearer of the side and the top or bottom edge wins. A component close to zero never
    // reaches its edge, so a huge distance takes it out of the choice.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return c + Vec2(dx, dy) * t;
  };
  const float sweep = 2 * kPi * f;
  const float k = std::atan2(hw, hh);  // angle of the top-right corner
  // Only corners the sweep has passed are added. A square at 25 percent sweeps 90 degrees and
  // passes just the one at 45, giving centre, top middle, top right and right middle.
  const float corners[4] = {k, kPi - k, kPi + k, 2 * kPi - k};
  const Vec2 cornerPts[4] = {Vec2(w, h), Vec2(w, 0), Vec2(0, 0), Vec2(0, h)};
  shape_.push_back(c);
  shape_.push_back(Vec2(hw, h));
  for (int i = 0; i < 4; ++i)
    if (corners[i] < sweep) shape_.push_back(cornerPts[i]);
  shape_.push_back(f >= 1 ? Vec2(hw, h) : edgePoint(sweep));
  // Mirrors the outline only; draw derives texture positions from the mirrored points, so the
  // picture itself is not reversed.
  if (reverse_)
    for (Vec2& p : shape_) p.x = w - p.x;
}

const std::vector<Vec2>& ProgressTimer::shapeOutline() {
  buildShape();
  return shape_;
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
  if (!sprite_ || !sprite_->getTexture() || state.opacity == 0) return;
  buildShape();
  if (shape_.size() < 3) return;
  Texture* tex = sprite_->getTexture().get();
  const Rect& r = sprite_->getTextureRect();
  const Size s = getContentSize();
  const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());
  const Color4B col = modulate(state.color, state.opacity,
                               Color4B(sprite_->getColor(), sprite_->getOpacity()));
  std::vector<Vertex> v;
  v.reserve(shape_.size());
  for (const Vec2& p : shape_) {
    float fx = p.x / s.width, fy = 1 - p.y / s.height;  // picture fractions, top down
    if (sprite_->isFlippedX()) fx = 1 - fx;
    if (sprite_->isFlippedY()) fy = 1 - fy;
    v.push_back(Vertex{state.world.apply(p), col,
                       Vec2((r.minX() + fx * r.size.width) / tw, (r.minY() + fy * r.size.height) / th)});
  }
  std::vector<int> idx;
  if (type_ == Type::Bar) idx = {0, 1, 2, 0, 2, 3};
  else
    for (int i = 1; i + 1 < int(v.size()); ++i) {
      idx.push_back(0);
      idx.push_back(i);
      idx.push_back(i + 1);
    }
  renderer.drawTriangles(tex, v.data(), int(v.size()), idx.data(), int(idx.size()),
                         sprite_->getBlendMode(), state.globalZ);
}

}  // namespace eng
