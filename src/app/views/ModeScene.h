// The lobby: the player strip (avatar, nickname, level, experience, coins),
// the three ways to play (a single match against the robot at a chosen rule
// set and difficulty, an online match after a pretended matchmaking search,
// the challenge levels), and the doors to the settings, the profile, the
// achievements, the leaderboards and the rewarded video. Its first entry in
// a launch loads the player record and may open the login bonus.
//
// Spaces: the background "Scene.bg" (1728 x 960) is centred in the window,
// so a 1280 x 720 window shows x 224..1504, y 120..840 of it, and every
// shape from 4:3 to 2.4:1 stays covered; every position below is in the
// background's space unless it names another node. The mode dialog
// "leveldialig" (1480 x 960) sits in the middle of the background and dims
// the whole screen; its boxes sit at its centre.
//
// [SECTION] index: construction · player strip · buttons · boxes ·
// difficulty · starting a match · online search · back key · fields
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/util/AppUtil.h"
#include "app/util/ScreenTargets.h"
#include "app/views/MatchSearch.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class ModeScene : public ViewBase, public CoinTarget, public MatchBoxTarget, public AppWallNumberTarget {
 public:
  // y of a difficulty button in the single-match box: selected and not.
  static constexpr float kDifficultySelectedY = 446;
  static constexpr float kDifficultyIdleY = 448;
  // Timer tags: the app-wall count on the background, the search on "player2".
  static constexpr int kAppWallTag = 111;
  static constexpr int kSearchTag = 112;
  // The no-network toast, seconds.
  static constexpr float kNetErrorTime = 6;
  // Without network the box checks this often (seconds) whether it is back,
  // by an action tagged kNetWaitTag on "player2"; the toast draws at this
  // local z on the dialog layer, above the box.
  static constexpr float kNetRetryInterval = 1;
  static constexpr int kNetWaitTag = 113;
  static constexpr int kNetErrorZ = 100;
  // The mode dialog's own opacity while a search runs without a box beneath
  // (the online result's "new game"), and normally.
  static constexpr uint8_t kDialogDimmedOpacity = 200;
  static constexpr uint8_t kDialogOpacity = 255;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MenuScene/MenuScene"; }
  SceneType getSenceType() override { return SceneType::Normal; }
  void onCreate() override;
  void onEnter() override;
  void setLanguage() override;
  void key_back() override;
  void clear() override;

  // [SECTION] construction ----------------------------------------------------
  // The first entry of a launch (only while isFirst): the record, the login bonus.
  void firstBegin();
  // Where "main_box" goes for a window of height h: y = h + (960 - h) / 2 + 2,
  // its top edge (background space).
  static float mainBoxY(float visibleHeight);

  // [SECTION] player strip ------------------------------------------------------
  void initPlayerData();
  // Percentage of the level's experience gathered, 0..100.
  static int levelPercent(int levelExp, int levelNeeds);
  // CoinTarget: rolls the counter up by `amount`, then adds and saves the coins.
  void addCoin(int amount) override;
  // Opens the person's profile card.
  void info();
  // AppWallNumberTarget: the app-wall count on "advbtn.num" (the native
  // side's callback has already waited its 0.1 s).
  void setAppWallNum(const std::string& num) override;
  // After 0.1 s (a timer tagged 111 on the background), asks the native side
  // for the count and shows it.
  void setAppWallNum();

  // [SECTION] buttons ---------------------------------------------------------------
  void initBtn();
  // The achievement button's count and red mark from the achievements ready to collect.
  void setNewAchiNum();

  // [SECTION] boxes -------------------------------------------------------------------
  // Opens "singlebox" or "onlinebox" in the mode dialog.
  void preShoDialog(eng::Node* box);
  // Pops the open box out, then shows the banner and hides the dialog.
  void closeBox(eng::Node* box);
  bool modeDialogShown() const;
  bool matchingShown() const;

  // [SECTION] difficulty --------------------------------------------------------------
  // Selects difficulty 1..3: its button at y 446 and selected, the others at
  // 448; stores it as "singleLevel"; plays the button sound.
  void selectDifficulty(int level);

  // [SECTION] starting a match ----------------------------------------------------------
  // The globals of the rule set (`cur_mode` 1, 2 or 3 and the table's
  // geometry set), then the match screen.
  void startMatch(int mode);
  // Sets the rule set's globals only (for tests and startMatch).
  static void applyRuleSet(int mode);

  // [SECTION] online search ---------------------------------------------------------------
  // MatchBoxTarget: the search; `start` empty searches in the current rule set.
  void showMatchBox(std::function<void()> start) override;
  void searchTick();
  void cancelSearch();
  bool searching() const { return search_.has_value(); }
  const std::optional<MatchSearch>& search() const { return search_; }
  // Replaces the search about to run (tests fix its length).
  void setSearchForTest(MatchSearch s) { search_ = s; }

  // [SECTION] fields --------------------------------------------------------------------------
  eng::Node* bg = nullptr;
  eng::Node* mainBox = nullptr;
  eng::Node* levelDialog = nullptr;  // "leveldialig"
  eng::Node* singleBox = nullptr;
  eng::Node* onlineBox = nullptr;
  eng::Node* matchingBox = nullptr;
  eng::Node* achieveBtn = nullptr;

 private:
  // A button that plays the press sound on touch began (unless `sound` is
  // false) and runs `action` on touch ended.
  void onButton(eng::Node* button, std::function<void()> action, bool sound = true);
  // Opens a child view by name; a view the build does not hold is logged and nothing opens.
  ViewPtr openView(const std::string& name);
  void showModeButtons(bool show);
  void showOpponentName(const std::string& name);
  void showNetError();
  void stopSearch();
  // The search proper: the matchmaking timer on "player2" (the box is open).
  void beginSearch();

  std::optional<MatchSearch> search_;
  std::function<void()> searchStart_;
};

}  // namespace game
