// API-READY
// Frame animation: a Sprite shows a list of frames, each for the same time.
//
// An Animation is the data (frames, seconds per frame, loops, and whether
// the sprite goes back to the frame it showed before the animation when it
// ends); Animate is the action that plays it on a Sprite. Run on anything
// that is not a Sprite, it only takes its time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionInterval.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

struct Animation {
  std::vector<SpriteFrame> frames;
  float delayPerUnit = 0.1f;        // seconds each frame shows
  unsigned loops = 1;               // plays of the whole list
  bool restoreOriginalFrame = false;

  float duration() const { return float(frames.size()) * delayPerUnit * float(loops); }

  // Frames from separate pictures prefix + 1 .. prefix + count + suffix,
  // e.g. ("game/touchAction/finger_", 26, 0.04) -> finger_1.png .. finger_26.png.
  // Missing pictures become frames that draw nothing (each logged once).
  static Animation fromFiles(const std::string& prefix, int count, float delayPerUnit,
                             bool restoreOriginalFrame = false, const std::string& suffix = ".png");
  // Frames cut from one strip: frame i (from 0) is the rectangle at
  // first.origin + step × i with first's size, in texture pixels (origin top left).
  static Animation fromStrip(const std::string& path, const Rect& first, Vec2 step, int count,
                             float delayPerUnit, bool restoreOriginalFrame = false);
};

class Animate : public ActionInterval {
 public:
  explicit Animate(const Animation& animation);
  static std::shared_ptr<Animate> create(const Animation& animation) {
    return std::make_shared<Animate>(animation);
  }
  static std::shared_ptr<Animate> create(std::vector<SpriteFrame> frames, float delayPerUnit,
                                         bool restoreOriginalFrame = false) {
    Animation a;
    a.frames = std::move(frames);
    a.delayPerUnit = delayPerUnit;
    a.restoreOriginalFrame = restoreOriginalFrame;
    return create(a);
  }

  const Animation& getAnimation() const { return animation_; }
  // The frame index shown at fraction t of the whole (loops included).
  int frameIndexAt(float t) const;

  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Animation animation_;
  SpriteFrame original_;
  int shown_ = -1;
};

}  // namespace eng
