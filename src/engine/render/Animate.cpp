/*
 * Builds frame lists and plays them on a Sprite. The action's progress t, 0 to 1 over all loops,
 * is turned into a frame index, and the sprite is touched only when that index changes.
 * startWithTarget must run before update, since it saves the frame to restore.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace eng {

Animation Animation::fromFiles(const std::string& prefix, int count, float delayPerUnit,
                               bool restoreOriginalFrame, const std::string& suffix) {
  Animation a;
  a.delayPerUnit = delayPerUnit;
  a.restoreOriginalFrame = restoreOriginalFrame;
  for (int i = 1; i <= count; ++i) a.frames.push_back(SpriteFrame::fromFile(prefix + std::to_string(i) + suffix));
  return a;
}

Animation Animation::fromStrip(const std::string& path, const Rect& first, Vec2 step, int count,
                               float delayPerUnit, bool restoreOriginalFrame) {
  Animation a;
  a.delayPerUnit = delayPerUnit;
  a.restoreOriginalFrame = restoreOriginalFrame;
  for (int i = 0; i < count; ++i)
    a.frames.push_back(SpriteFrame::fromFile(path, Rect(first.origin + step * float(i), first.size)));
  return a;
}

Animate::Animate(const Animation& animation)
    : ActionInterval(animation.duration()), animation_(animation) {
  if (animation_.loops == 0) animation_.loops = 1;
}

// With 4 frames and 2 loops the total is 8, so t = 0.6 gives 4.8, k = 4 and index 0, the second
// loop's first frame. The small addition keeps a product just under a whole number from showing
// the previous frame.
int Animate::frameIndexAt(float t) const {
  const int n = int(animation_.frames.size());
  if (n == 0) return -1;
  const float total = float(n) * float(animation_.loops);
  // A frame shows over [i, i + 1) of the frame clock; the very end shows the last.
  int k = int(std::floor(std::clamp(t, 0.f, 1.f) * total + 1e-4f));
  // Without this, t = 1 would wrap to frame 0.
  if (k >= int(total)) return n - 1;
  return k % n;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No index equals -1, so the first update sets a frame even when the action is run again.
  shown_ = -1;
  if (auto* s = dynamic_cast<Sprite*>(target)) original_ = s->getSpriteFrame();
}

void Animate::update(float t) {
  auto* s = dynamic_cast<Sprite*>(getTarget());
  if (!s || animation_.frames.empty()) return;
  if (t >= 1 && animation_.restoreOriginalFrame) {
    // The end restores here, not in stop(): stop may run while the node dies.
    s->setSpriteFrame(original_);
    shown_ = -1;
    return;
  }
  const int i = frameIndexAt(t);
  if (i != shown_) {
    s->setSpriteFrame(animation_.frames[size_t(i)]);
    shown_ = i;
  }
}

}  // namespace eng
