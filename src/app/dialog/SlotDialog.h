// The slot machine that pays a bonus after a result now and then. The bonus
// is decided before the reels turn; the three reels only show it, one
// decimal digit each (reel i the i-th digit from the left, 0 beyond the
// last), and stop right to left on those digits.
//
// Spaces: the reels are columns of the clipping panel "slot_node" of the
// box, in its own space (origin at its lower left); W and H are its width and
// height, so one window is W/3 wide and H high and shows one digit a column.
// Speeds are points per second, durations seconds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/util/UI.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class SlotDialog : public ViewBase, public SlotShowable {
 public:
  // Like the falling coins, so the level-up dialog waits for it too.
  static constexpr int kTag = 999;
  static constexpr int kReels = 3;
  static constexpr int kCopies = 10;  // copies of the item per column, tags 0..9 from the bottom
  // The spin: a wait, a wind-up fall of kWindUp points with a back-in
  // easing, then a constant fall.
  static constexpr float kSpinDelay = 0.1f;
  static constexpr float kWindUpTime = 0.7f;
  static constexpr float kWindUp = 300;
  static constexpr float kFallSpeed = 1500;
  // Reels stop from kFirstStop after the press, at least kStopGap apart, each
  // easing onto its digit over kStopTime once that digit's copy is at least
  // kStopHeightInWindows windows above the bottom.
  static constexpr float kFirstStop = 1.5f;
  static constexpr float kStopGap = 0.5f;
  static constexpr float kStopTime = 1.0f;
  static constexpr float kStopHeightInWindows = 7.5f;
  // The looping spin sound and the coins start this long after the press.
  static constexpr float kSoundDelay = 0.8f;
  // The claimed dialog closes this long after the claim.
  static constexpr float kCloseDelay = 1.8f;
  // The claim button sits this much left of the spin button.
  static constexpr float kClaimShift = 120;
  // The coins particle, in the box's space.
  static constexpr eng::Vec2 kCoinsAt{307, 250};
  static constexpr const char* kCoinsParticle = "game/coins_1.plist";
  // Action tags: the running fall of a column.
  static constexpr int kReelTag = 51;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/SlotDialog"; }
  void onCreate() override;
  void setLanguage() override;
  void key_back() override {}
  void close() override { hide(); }

  // The hidden result dialog and the amount: stores both and resets the run.
  void show(eng::Node* sender, int amount) override;
  // The spin button: starts the reels, once.
  void spin_touch();
  // The claim, once the reels have stopped: pays the amount and closes 1.8 s later.
  void spin_touchend();
  // "X2": asks for a rewarded video; pays nothing.
  void Videotouch();
  // Shows the result dialog again and closes.
  void hide();

  // The digit of each reel for an amount: 345 -> {3, 4, 5}, 95 -> {9, 5, 0},
  // 1234 -> {1, 2, 3}.
  static std::array<int, kReels> reelDigits(int amount);
  // The digit the copy tagged t shows (7, 6, 5, 4, 3, 2, 1, 0, 9, 8 from the
  // bottom), and the copy that shows a digit.
  static int digitOfCopy(int tag);
  static int copyOfDigit(int digit);

  // The run, for the tests and the dump.
  int amount() const { return amount_; }
  bool started() const { return started_; }
  bool stopped() const { return stoppedReels_ == kReels; }
  bool claimed() const { return claimed_; }
  // The digit each column's window shows now (the copy nearest the middle).
  std::array<int, kReels> shownDigits() const;
  eng::Node* box() const { return box_; }
  eng::Node* column(int reel) const { return reel >= 1 && reel <= kReels ? columns_[reel - 1] : nullptr; }

 private:
  void buildColumns();
  void step(float dt);
  void stopReel(int reel);
  void reelStopped(int reel);
  void startFall(eng::Node* column);
  void addCoins();

  eng::Node* panel_ = nullptr;
  eng::Node* box_ = nullptr;
  eng::Node* slotNode_ = nullptr;
  eng::Node* spinBtn_ = nullptr;
  eng::Node* videoBtn_ = nullptr;
  std::array<eng::Node*, kReels> columns_{};
  std::weak_ptr<eng::Node> sender_;
  int amount_ = 0;
  bool started_ = false;
  int nextReel_ = kReels;
  int stoppedReels_ = 0;
  float sinceSpin_ = 0;
  float sinceStop_ = 0;
  bool claimed_ = false;
  bool hiding_ = false;
  int loopSound_ = -1;
};

}  // namespace game
