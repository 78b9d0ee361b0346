// API-READY
// Shows part of a sprite's picture by a percentage: a radial sweep from
// 12 o'clock clockwise (turn timers), or a bar growing in one direction.
// The sprite is not a child: its picture, region, flips, colour and opacity
// are used, and the timer's own displayed colour and opacity multiply them.
// The content size is the sprite's.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace eng {

class ProgressTimer;
using ProgressTimerPtr = std::shared_ptr<ProgressTimer>;

class ProgressTimer : public Node {
 public:
  enum class Type { Radial, Bar };
  // Where a bar starts; it grows towards the opposite side.
  enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  explicit ProgressTimer(const SpritePtr& sprite);
  static ProgressTimerPtr create(const SpritePtr& sprite) {
    return std::make_shared<ProgressTimer>(sprite);
  }

  void setSprite(const SpritePtr& sprite);
  const SpritePtr& getSprite() const { return sprite_; }
  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  void setBarDirection(BarDirection d) { barDir_ = d; }
  BarDirection getBarDirection() const { return barDir_; }
  // Radial only: sweep counter-clockwise instead.
  void setReverseDirection(bool r) { reverse_ = r; }
  bool isReverseDirection() const { return reverse_; }
  // 0..100, clamped.
  void setPercentage(float p);
  float getPercentage() const { return percent_; }

  // The shown shape as a fan or quad in node space (points) — for tests.
  const std::vector<Vec2>& shapeOutline();

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "ProgressTimer"; }

 private:
  void buildShape();

  SpritePtr sprite_;
  Type type_ = Type::Radial;
  BarDirection barDir_ = BarDirection::LeftToRight;
  bool reverse_ = false;
  float percent_ = 0;
  // Node-space outline; radial: centre first, then the sweep; bar: 4 corners.
  std::vector<Vec2> shape_;
};

}  // namespace eng
