// The level-up dialog: counts up through the levels a result gained and
// shows the coins they brought (already paid into the record by the level
// progress; the dialog only shows them). It waits while the falling coins or
// the slot machine (both tagged 999) are on the screen, and hides the result
// dialogs (tag 888) while it is shown.
#pragma once

#include <memory>
#include <vector>

#include "app/util/UtilEffects.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class LevelUp : public ViewBase, public LevelUpShowable {
 public:
  static constexpr int kWaitTag = 61;       // the 0.5 s wait for the coins
  static constexpr float kWaitInterval = 0.5f;
  static constexpr int kCoverTag = 999;     // what it waits for
  static constexpr int kResultTag = 888;    // what it hides while shown
  // The box grows from kFromScale in kGrowTime and shrinks back in kShrinkTime.
  static constexpr float kFromScale = 0.2f;
  static constexpr float kGrowTime = 0.2f;
  static constexpr float kShrinkTime = 0.14f;
  // The count: the first level after kFirstStep, each next after kNextStep
  // more than the 0.2 s scale-back.
  static constexpr float kFirstStep = 0.4f;
  static constexpr float kNextStep = 0.2f;
  static constexpr float kPopScale = 2;
  static constexpr float kPopBack = 0.2f;
  static constexpr float kBobHeight = 12;
  static constexpr float kBobTime = 0.8f;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/LevelUp"; }
  void onCreate() override;
  void setLanguage() override;
  void key_back() override { close(); }

  void setLevelUp(int fromLevel, int toLevel) override;
  void close() override;

  // The coins of the levels reached: Gold of the rows from + 1 to `to`
  // (within the table's 1..30); 0 when nothing was gained.
  static int coinsFor(int fromLevel, int toLevel);

  bool shown() const { return shown_; }

 private:
  void showUp();

  eng::Node* panel_ = nullptr;
  eng::Node* box_ = nullptr;
  int from_ = 1;
  int to_ = 1;
  bool shown_ = false;
  bool closing_ = false;
  std::vector<std::weak_ptr<eng::Node>> hidden_;
};

}  // namespace game
