// The level select: the 85 challenge levels as numbered buttons on nine
// pages of ten, coloured by their state, with page arrows, the page number,
// the coin counter and a back button. An open or passed level starts the
// match screen in level mode; the lowest locked level can be bought through
// the unlock dialog "LockLV"; other locked levels do nothing.
//
// Layout "LevelScene/LevelScene" (root "Scene"): "bg" (centred in the
// window) with "PageView", "pagenum", "prePage", "nextPage", "back" and
// "coinbox"/"coinnum"; the templates "Panel" (a page) and "level" (a button
// with the children "icon" and "text"), cloned for each page and level.
// Button positions are in the page's space, design points.
//
// The screen is built anew on each entry from the current LevelData, so
// states changed by matches show on the next visit.
//
// [SECTION] index: formulas · view · pages · level buttons · purchase
#pragma once

#include <string>

#include "app/data/Constants.h"
#include "app/data/LevelData.h"
#include "engine/core/Types.h"
#include "packages/mvc/ViewBase.h"

namespace eng::ui {
class PageView;
}

namespace game {

// What the level select asks of the unlock dialog it opens: fill it for the
// button's level (its number is the button's tag).
class LockLVTarget {
 public:
  virtual ~LockLVTarget() = default;
  virtual void init(eng::Node* button) = 0;
};

class LevelScene : public ViewBase {
 public:
  static constexpr int kLevelsPerPage = 10;
  // The stored level last started once every level has been passed.
  static constexpr const char* kLastPlayLevelKey = "LastPlayLevel";
  // Seconds after a page refresh when it runs again, once the page has settled.
  static constexpr float kRefreshSettle = 0.5f;
  // The action tag of the pending second refresh.
  static constexpr int kRefreshTag = 6401;
  // Pictures of the button and arrow states.
  static constexpr const char* kUnlockIcon = "LevelScene/challenge_unlock_button.png";
  static constexpr const char* kGreyIcon = "LevelScene/challenge_grey_button.png";
  static constexpr const char* kOpenIcon = "LevelScene/challenge_orange_button.png";
  static constexpr const char* kArrowGrey = "LevelScene/turn_page_grey.png";
  static constexpr const char* kArrowGreen = "LevelScene/turn_page_green.png";
  // The unlock show's ten frames, 0.15 s each, at this point of the button.
  static constexpr const char* kUnlockFrames = "game/jiesuo/jiesuo";
  static constexpr int kUnlockFrameCount = 10;
  static constexpr float kUnlockFrameTime = 0.15f;
  static constexpr eng::Vec2 kUnlockAnimAt{92, 92};

  // [SECTION] formulas ----------------------------------------------------------
  // ceil(MaxLevel / 10): 9.
  static constexpr int pageCount() { return (MaxLevel + kLevelsPerPage - 1) / kLevelsPerPage; }
  // The page (0-based) holding the level.
  static int pageIndexOf(int level);
  // Where the i-th button (1..10) of a page stands, page space: two rows of five.
  static eng::Vec2 buttonPosition(int i);
  // Coins that unlock level n: 30 + floor(n / 3.3) × 5.
  static int lockPrice(int level);
  // The page shown first (0-based): with every level passed, the page of the
  // last level started (`lastPlayLevel`); otherwise that of minUnpassLv.
  static int firstPageIndex(const LevelProgress& progress, int lastPlayLevel);
  // What a level's button shows and does.
  enum class Look { Unlock, Grey, Open, Passed };
  static Look lookOf(const LevelProgress& progress, int level);

  // [SECTION] view ----------------------------------------------------------------
  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "LevelScene/LevelScene"; }
  SceneType getSenceType() override { return SceneType::Normal; }
  void onCreate() override;
  void onEnter() override;
  void key_back() override;
  // The title ("Levels").
  void setLanguage() override;

  // [SECTION] pages -------------------------------------------------------------
  // Reads the page view's page and shows it on the arrows and the page
  // number, at once and again once the page has settled.
  void refreshPage();
  // The page number and arrows for a page (0-based).
  void showPageState(int pageIndex);
  // Turns one page back (-1) or on (+1); nothing past either end.
  void turnPage(int step);
  int currentPageIndex() const;

  // [SECTION] level buttons -------------------------------------------------------
  // The button of a level (tagged with its number), or null.
  eng::Node* levelButton(int level) const;
  // Starts an open or passed level: curLevel, the level globals, the match screen.
  void startLevel(eng::Node* button);

  // [SECTION] purchase ---------------------------------------------------------------
  // The unlock dialog's purchase of the button's level at that price.
  void openLevelFinish(eng::Node* button, int price);

 private:
  void buildPages();
  void bindLevelButton(eng::Node* button, int level);
  void onLevelReleased(eng::Node* button, int level);
  void setButtonLook(eng::Node* button, Look look);
  void bindButtons();
  void goBack();
  // "Passed N/85" under the title.
  void showPassedCount();

  eng::Node* bg_ = nullptr;
  eng::ui::PageView* pageView_ = nullptr;
  eng::Node* coinnum_ = nullptr;
  std::string passedIcon_;  // the template's own picture: a passed level
  bool leaving_ = false;
};

}  // namespace game
