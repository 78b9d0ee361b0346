// The unlock dialog of the level select: the lowest locked level, its price
// in coins, a button that buys it and one that closes the dialog. Layout
// "Dialog/LockLV": "Layer"/"Panel" (the backdrop; a touch released on it
// closes the dialog) / "box" with "title_bar"/"Ttitle", "lv", "price",
// "okbtn" (label "Text") and "closebtn".
//
// Opened by the level select (LevelScene) with init(button); a purchase goes
// back to it (openLevelFinish) and the dialog closes. Too few coins: a toast,
// nothing is spent, the dialog stays.
#pragma once

#include <memory>

#include "app/views/LevelScene.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class LockLV : public ViewBase, public LockLVTarget {
 public:
  // Where the too-few-coins toast shows, box space, and for how long (seconds).
  static constexpr eng::Vec2 kToastAt{308, 223};
  static constexpr float kToastTime = 3;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/LockLV"; }
  void onCreate() override;
  void setLanguage() override;
  void key_back() override { close(); }

  // Fills the dialog for the button's level (its tag) and pops it in.
  void init(eng::Node* button) override;
  // Buys the level when the coins reach its price, else the toast.
  void openLv();
  // Pops the dialog out, then removes it; a second call does nothing.
  void close() override;

  int level() const { return level_; }
  int price() const { return price_; }

 private:
  eng::Node* box_ = nullptr;
  eng::Node* panel_ = nullptr;
  std::weak_ptr<eng::Node> button_;
  int level_ = 0;
  int price_ = 0;
  bool closing_ = false;
};

}  // namespace game
