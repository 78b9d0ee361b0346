// The achievements view "AchievemtView", opened from the lobby: every
// achievement with its progress, those waiting to be claimed first, then the
// open ones, then the claimed ones. A waiting one is claimed here; an open one
// leads to where its progress is earned.
//
// Spaces: the backdrop "Panel" covers the window from its lower left corner;
// the box sits at the window's centre and is shown at scale 1.2, so the
// positions inside it are in the box's own space before that scale (its
// pictures are drawn at 1.2 times their layout size).
#pragma once

#include <string>
#include <vector>

#include "app/data/tq_billiardachievement.h"
#include "packages/mvc/ViewBase.h"

namespace eng::ui {
class ListView;
}

namespace game {

class AchievemtView : public ViewBase {
 public:
  static constexpr float kBaseScale = 1.2f;
  // Items built with the view; the rest follow this long after the box has popped in.
  static constexpr size_t kFirstItems = 4;
  static constexpr float kRestDelay = 0.1f;
  // The box's pop-in and pop-out (UI::createDialogShowAction / HideAction).
  static constexpr float kShowTime = 0.15f;
  static constexpr float kHideTime = 0.15f;
  // The items' name is this prefix and the achievement ID ("achi_11").
  static constexpr const char* kItemPrefix = "achi_";
  // The claimed tick replaces the button at this size (box space).
  static constexpr float kTickWidth = 79, kTickHeight = 73;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MenuScene/Achievemt"; }
  void onCreate() override;
  void onEnter() override;
  void setLanguage() override;
  // Refreshes the lobby's badge at once, pops the box out, shows the banner
  // advertisement again and removes the view. A second call does nothing.
  void close() override;
  void key_back() override { close(); }

  // [SECTION] what the list shows -------------------------------------------
  // IDs in list order: waiting (0), then open (-1), then claimed (1), each by ID.
  static std::vector<int> listOrder(const AchievementTable& table);

  enum class ButtonRole {
    Claimed,   // disabled tick, no text
    Claim,     // claims the reward (text 96)
    Inactive,  // an open login-days achievement: text 230, no picture, disabled
    Lead,      // an open achievement of another kind: text 97, leads to where it is earned
  };
  struct ItemLook {
    float percent = 0;    // the bar, 0..100
    std::string barText;  // "progress/goal"
    ButtonRole button = ButtonRole::Lead;
  };
  // How an item shows a row whose kind's progress is `progress`.
  static ItemLook itemLook(const AchievementRow& row, int progress);

  // The lobby's achievement badge: "num" shows the count, and it and "red"
  // are visible only when the count is above 0. Nothing for a null button.
  static void showBadge(eng::Node* achievebtn, int waiting);

  // [SECTION] actions ---------------------------------------------------------
  // Claims the item's achievement (paid once: nothing when the finish banner
  // claimed it meanwhile); the item keeps its place and shows the tick.
  void receive(int id);
  // Where an open achievement of `kind` is earned: the level select (1), the
  // lobby's online box (4) or its box of matches against the computer (2, 3, 5).
  void leadTo(int kind);

  eng::ui::ListView* list() const { return list_; }
  eng::Node* box() const { return box_; }
  eng::Node* item(int id) const;
  // Items built so far.
  size_t builtItems() const { return built_; }

 private:
  void buildItems(size_t count);
  void fillItem(eng::Node* item, const AchievementRow& row);
  void onItemButton(int id);
  // The close without the banner (a lead-to button opens a box over the lobby).
  void closeView(bool showBanner);

  eng::Node* backdrop_ = nullptr;
  eng::Node* box_ = nullptr;
  eng::ui::ListView* list_ = nullptr;
  eng::Node* template_ = nullptr;
  std::vector<int> order_;
  size_t built_ = 0;
  bool opened_ = false;
  bool closing_ = false;
};

}  // namespace game
