// The end of a challenge level: passed (a bobbing crown, experience on the
// first pass only) or failed (grey crown and flag, no experience, the next
// level only when it is open, perhaps behind a rewarded video); the ways on
// are the level select, a replay and the next level.
#pragma once

#include "app/dialog/ResultDialog.h"
#include "app/views/ResultTargets.h"

namespace game {

class LevelResult : public ResultDialog, public LevelResultTarget {
 public:
  // Button x in the box when the next-level button is gone: after the last
  // level was passed, and after a failure with the next level out of reach.
  static constexpr float kPassedMenuX = 440, kPassedReplayX = 840;
  static constexpr float kFailedMenuX = 385, kFailedReplayX = 785;
  // The crown bobs up this far and back, each way in kBobTime.
  static constexpr float kBobHeight = 12;
  static constexpr float kBobTime = 0.8f;
  // A failure's box grows from this scale.
  static constexpr float kFailedFromScale = 0.2f;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/LevelResult"; }
  void onCreate() override;
  void setLanguage() override;

  void setResult(bool passed, bool firstPass, int shotsLeft, LevelFail reason) override;
  // Removes itself at once.
  void close() override;

  // Experience of a pass: the level's on the first pass, else none.
  static int expFor(int level, bool firstPass, int shotsLeft);
  // Whether a failed level offers its next level: one exists and is not locked.
  static bool nextOpenAfterFailure(int level);

 private:
  void showPassed(int exp, int oldLevel, int oldExp);
  void dropNext(float menuX, float replayX);
  void replayLevel();
  void nextLevel();
};

}  // namespace game
