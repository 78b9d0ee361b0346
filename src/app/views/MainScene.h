// The match screen: the table in the scene's physics world, the person and
// (outside challenge levels) the computer opponent on their home panels, the
// spin control, the in-match menu, and the match driver: the opening with its
// banner and coin toss, the per-frame update that notices when every ball has
// come to rest, the mode's after-stroke step, the turns, the end of the match
// and the replay. Online it also shows the connection notices (MatchNotices).
//
// One match screen exists at a time; the rest of the game reaches it through
// the class-wide `self_`, through Table::MainScene (TableHost) and through the
// players' RulesHost.
//
// Spaces: the background `Bg` is centred in the window and carries the table
// (local z 10) and the controls; positions given for the controls are in the
// background's space, moved up by `DY` on tall windows.
//
// [SECTION] index: construction · opening · update and turns · controls ·
// end of match · replay · menu and back key · online · tutorial · automation
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/entity/AIHost.h"
#include "app/entity/AIPlayer.h"
#include "app/entity/GasserBtn.h"
#include "app/entity/PhysicsLayer.h"
#include "app/entity/PlayerSelf.h"
#include "app/entity/RulesHost.h"
#include "app/entity/Table.h"
#include "app/entity/TableHost.h"
#include "app/util/AppUtil.h"
#include "app/views/MatchNotices.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class Autopilot;

class MainScene : public ViewBase,
                  public TableHost,
                  public RulesHost,
                  public AIHost,
                  public NativeNoticeTarget,
                  public NoticeHost {
 public:
  // Tags on the screen: the open result dialog, the wait for the score
  // pop-ups before it.
  static constexpr int kResultDialogTag = 888;
  static constexpr int kResultWaitTag = 333;
  static constexpr float kResultWaitInterval = 0.2f;
  // The opening banner, table coordinates, and its one second.
  static constexpr eng::Vec2 kReadyAt{560, 306};
  // The refusal of a level whose layout cannot be read: where it shows on
  // the table and how long before the level select returns (seconds).
  static constexpr eng::Vec2 kBrokenLevelAt{560, 306};
  static constexpr float kBrokenLevelTime = 3;
  static constexpr float kReadyTime = 1.0f;
  // The controls where shown, background space before DY: beside the table,
  // in the margins of a 1280 x 720 window. Put away, they wait just outside
  // the visible canvas, whatever its width (parkedAt).
  static constexpr eng::Vec2 kWheelShown{1464, 400};
  static constexpr eng::Vec2 kForceShown{224, 180};
  static constexpr float kControlSlide = 0.2f;
  // Where a control shown at `shown` (its parent's space) goes when put
  // away: at the same height, moved sideways until its whole box lies
  // outside the visible canvas, beyond its left edge or its right one, with
  // a small margin. The parent must be placed in the window already.
  static eng::Vec2 parkedAt(const eng::Node* control, eng::Vec2 shown, bool leftOfTheWindow);
  // The menu panel, in the menu layer's space: open and closed.
  static constexpr eng::Vec2 kMenuOpen{148, 725};
  static constexpr eng::Vec2 kMenuClosed{-145, 725};
  static constexpr float kMenuSlide = 0.1f;
  // Global z-orders above the table's balls (up to 153), lines (200), cue
  // (220) and score pop-ups (300): the prompts and the opening banner, then
  // the panels and dialogs over the table.
  static constexpr float kPromptZ = 900;
  static constexpr float kOverlayZ = 1000;
  // The computer's step interval, seconds.
  static constexpr float kAIStepInterval = 0.5f;

  MainScene();
  ~MainScene() override;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MainScene/MainScene"; }
  SceneType getSenceType() override { return SceneType::Physics; }
  void onCreate() override;
  void onEnter() override;
  void key_back() override;
  void clear() override;
  void setLanguage() override;

  // [SECTION] construction ------------------------------------------------------
  // The vertical offset for a window of that height, points.
  static float dyForHeight(float visibleHeight);
  // Fills the mode's step slots from cur_mode (and isOnLine).
  void initModeFunc();

  // [SECTION] opening -------------------------------------------------------------
  // Banner, statistics, coin toss, ball in hand, tutorial hook, first turn.
  void onInit();
  void initPlayerData();
  // The tutorial's first hint and starting cue angle of the current level.
  std::optional<float> addTutorial();

  // [SECTION] update and turns ------------------------------------------------------
  void update();
  // Player* covers both the table's ShotPlayer and the rules' Player.
  Player* getCurPlayer() override;
  Player* getAnotherPlayer() override;
  ShotPlayer* getPlayerSelf() override { return PlayerSelf_.get(); }
  void curPlayerDoing(bool whiteDropped) override;
  void addBallToHome(Ball* ball) override;

  // [SECTION] controls ---------------------------------------------------------------
  void setBtnShow(bool show) override;
  void setGasserbtnPoint() override;
  void resetRedPos();

  // [SECTION] end of match -----------------------------------------------------------------
  void gameEnd(bool won) override;
  bool hasResultDialog() override;
  eng::Node* promptNode() override { return prompts_ ? prompts_.get() : Table.get(); }
  void showCueNum() override;
  void showInfoView(int headimage, bool type, const StatisticsList& single,
                    const StatisticsList& online) override;
  // Runs `open` once the table has no score pop-up, particle or combo display left.
  void showResultDialog(std::function<void()> open);
  // Closes a profile card, the cue chooser and the menu.
  void closeDialog();

  // [SECTION] replay ---------------------------------------------------------------------
  void replay();
  void AIStop() override;
  void initHome();

  // [SECTION] menu and back key ----------------------------------------------------------
  void initSettinBtn();
  void settingbtn();
  void hideMenuLayer();
  bool menuShown() const;
  void unScheduleGame() override;
  // Leaves the match: the level select from a challenge level, else the lobby.
  void BackScene();

  // [SECTION] online -------------------------------------------------------------------------
  void setNetWorkState(const std::string& name, bool connected);
  void setTimeFunc(const std::string& millis);
  void aiOffLine() override;
  void onNetworkState(const std::string& userName, bool connected) override {
    setNetWorkState(userName, connected);
  }
  void onTimeState(const std::string& millis) override { setTimeFunc(millis); }
  eng::Node* noticeScreen() override { return this; }
  void openLobby() override;
  MatchNotices& notices() { return *notices_; }

  // [SECTION] tutorial --------------------------------------------------------------------
  void addHandShowHua();
  void addHandShowJiaodu();
  void addHandShow2(eng::Vec2 point, int level);

  // [SECTION] automation -------------------------------------------------------------------
  // An automation table command: "" when done, else why it was refused.
  std::string tableCommand(const std::string& name, const std::vector<std::string>& args);
  std::string aimAt(const std::vector<std::string>& args);
  // A challenge level whose layout cannot be read: says so, plays nothing
  // and returns to the level select. True when the level was refused.
  bool refuseBrokenLevel();
  // Called when a match ends (true: the person won), before the result
  // dialog is asked for; self-play counts the result and replays.
  static std::function<void(bool won)> onMatchEnd;
  // Called once a stroke has come to rest and been judged.
  struct StrokeEnd {
    bool byPeople = true;   // who struck
    int potted = 0;         // object balls that reached the tray in the stroke
    bool foul = false;
    std::string problem;    // a lost or duplicated ball, or ""
    std::string aiVariant;  // the computer's stroke: the decision it played by; "" for the person's
    int aiCue = 0;          // the computer's stroke: its cue (AICue); 0 for the person's
  };
  static std::function<void(const StrokeEnd&)> onStroke;
  Autopilot* autopilot() const { return autopilot_.get(); }
  void setAutopilot(std::optional<int> difficulty);

  // [SECTION] fields ---------------------------------------------------------------------
  static MainScene* self_;
  static float DY;
  eng::Node* Bg = nullptr;
  TablePtr Table;
  PlayerSelfPtr PlayerSelf_;
  AIPlayerPtr AIPlayer_;
  eng::Node* forcebtn = nullptr;
  eng::Node* angleBtn = nullptr;
  std::shared_ptr<GasserBtn> Gasserbtn;
  eng::Node* setlayout = nullptr;
  eng::Node* menuPanel = nullptr;  // the menu panel in use ("menubtn")
  bool ended = false;              // the match has ended; no turn starts any more
  int matchesStarted = 0;          // openings since the screen was built
  // What self-play and the soak count, since the screen was built.
  struct Counters {
    int strokes = 0;          // strokes that came to rest
    int potted = 0;           // object balls that reached the tray
    int unaccounted = 0;      // strokes after which a ball was lost or duplicated
    std::string firstProblem;
  };
  Counters counters;
  std::vector<int> rack;           // the ball numbers at the opening, sorted

 private:
  // Builds the table and the players once the view sits in its physics scene.
  void buildMatch();
  void initMode8Player();
  void initMode9Player();
  void initModeChangePlayer();
  void placePlayer(Player* player, eng::Node* home, eng::Vec2 at, bool mirrored);
  void installHooks();
  void resetSizePos();
  void bindMenuButton(eng::Node* button, std::function<void()> onRelease);
  void refreshMenuIcons();
  void putControlsAway(bool animated);
  void openResult(const std::string& view, std::function<void(ViewBase*)> setUp);
  // A view over the match (dialog, card, chooser), drawn above the table.
  ViewPtr openOver(const std::string& view);

  PhysicsLayerPtr layer_;
  eng::NodePtr prompts_;  // on the table, table coordinates: the match prompts
  std::unique_ptr<MatchNotices> notices_;
  std::unique_ptr<Autopilot> autopilot_;
  bool built_ = false;
  bool updating_ = false;
  int pottedBefore_ = 0;  // counters.potted when the last stroke ended
  std::function<void(RulesHost&, int)> addBallStep_;
  std::function<void(RulesHost&)> afterShotStep_;
  std::function<void(bool)> gameEndStep_;
};

}  // namespace game
