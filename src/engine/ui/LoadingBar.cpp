/*
 * Clamps the percentage when it is set and fits the picture to it on each draw, so changing a
 * value needs no refresh.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>

namespace eng::ui {

LoadingBar::LoadingBar(const std::string& path, float percent) {
  loadTexture(path);
  setPercent(percent);
}

bool LoadingBar::loadTexture(const std::string& path) {
  bool ok = bar_.load(path);
  // Calls Node's version because the override would set fixedSize_ and stop later pictures from
  // setting the size.
  if (!fixedSize_) Node::setContentSize(bar_.originalSize());
  return ok;
}

void LoadingBar::setPercent(float percent) {
  // Both comparisons below are false for NaN, which would pass through unchanged.
  if (std::isnan(percent)) percent = 0;
  percent_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

void LoadingBar::setContentSize(Size s) {
  fixedSize_ = true;
  Node::setContentSize(s);
}

void LoadingBar::draw(Renderer& renderer, const DrawState& state) {
  if (percent_ <= 0) return;
  bar_.fitPart(getContentSize(), percent_ / 100, direction_ == BarDirection::Right);
  bar_.draw(renderer, state);
}

void LoadingBar::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const LoadingBar&>(from);
  bar_.copyFrom(o.bar_);
  percent_ = o.percent_;
  direction_ = o.direction_;
  fixedSize_ = o.fixedSize_;
  Node::setContentSize(o.getContentSize());
}

}  // namespace eng::ui
