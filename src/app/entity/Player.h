// A player of a match: the avatar on its home panel, and everything the rules
// know about it: the score, the records of the current stroke (first ball
// met, balls pocketed, cue ball dropped) and of the current turn (balls in a
// row), the ball-in-hand kind it was granted, its turn light and, online, its
// turn timer.
//
// The person (PlayerSelf) and the computer (AIPlayer) derive from it. The
// rules of the current mode sit in five class-wide slots filled once per
// match (initModeFunc); the mode's rule functions are members defined in
// Rules8.cpp, Rules9.cpp, RulesSnooker.cpp and RulesLevel.cpp, the match
// screen's steps that drive them in MatchRules.h.
//
// The player reaches the table through RulesTable (class-wide `Table`) and
// the match screen through RulesHost (`mainScene`), so the rules run on small
// fixtures of table states.
//
// [SECTION] index: construction and set-up · display and turn · rule slots ·
// eight-ball · nine-ball · snooker · challenge level · fields
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/Constants.h"
#include "app/data/LevelFail.h"
#include "app/data/StatisticsList.h"
#include "app/entity/RulesHost.h"
#include "app/entity/RulesTable.h"
#include "app/entity/TableHost.h"
#include "engine/ui/ImageView.h"

namespace eng {
class ProgressTimer;
namespace ui {
class Text;
}
}  // namespace eng

namespace game {

class Player;
using PlayerPtr = std::shared_ptr<Player>;

// A body the cue ball met, as the first-contact rules see it.
struct Contact {
  int tag = -1;             // the body node's tag: below 100 a ball, else a table body
  std::optional<int> num;   // the ball number, when the body is a ball
  // Only balls count as a first contact; cushions, jaws and rings never do.
  bool isBall() const { return tag >= 0 && tag < 100; }
  int number() const { return num.value_or(tag); }
  static Contact of(const eng::Node* node);
  static Contact ball(int num) { return {num, num}; }
};

class Player : public eng::ui::ImageView, public ShotPlayer {
 public:
  // Action tags on the player and its nodes.
  static constexpr int kProgressTag = 121;  // the turn timer's tick, on the player
  static constexpr int kLightTag = 33;      // the turn light's pulse, on the glow
  static constexpr int kScoreTag = 11;      // the score counter, on the score label
  // The turn timer: seconds per tick; the ring loses 1 % a tick.
  static constexpr float kProgressTick = 0.3f;
  // Ring value at which the countdown sound starts.
  static constexpr int kCountdownAt = 18;
  // Timed-out turns in a row that lose the match.
  static constexpr int kMaxNoShot = 3;

  // An avatar of that number, or a random one of 1..60 when none.
  Player(bool type, std::optional<int> headimage);
  ~Player() override;
  static PlayerPtr create(bool type, std::optional<int> headimage = std::nullopt);

  // [SECTION] construction and set-up ------------------------------------------
  // The lists of the profile card. A list given is shown as it is (the
  // person passes its own record, which stays current); for a list not given
  // one is made up from the person's of the same kind, randomly varied.
  void initGameData(StatisticsList* single, StatisticsList* online);
  // Clears the per-match fields, shows a score of 0, stops the turn light and
  // hides the turn timer.
  void initData();
  // Each stores its argument and returns the player, for chaining.
  Player* setTable(RulesTable* table);
  // The home panel; its glow ("light" for the person, "light_ai" for the
  // computer) becomes `light`, visible at opacity 0.
  Player* setHome(eng::Node* home);
  Player* setMainScene(RulesHost* scene);
  // Fills the class-wide rule slots for cur_mode.
  static void initModeFunc();
  // The online opponent's cue for a match, from its made-up wins (single and
  // online together): any of 1..3 from 25 wins, 1..2 from 10, else cue 1.
  static int chooseOnlineCue(int wins);

  // Starts this player's turn. The base ends every turn start: the person's
  // first turn of the match sets shotNum to 1, then the turn timer and the
  // turn light start. Subclasses aim or decide first and call it last.
  virtual void turnSelfDoing(bool whiteDropped, std::optional<float> cueAngle = std::nullopt);

  // [SECTION] display and turn ------------------------------------------------
  void showLight();
  void hideLight();
  // Online only: the turn timer (30 s, then a timed-out stroke).
  void doProgressTime();
  // Stops the timer after a real stroke: the count of timeouts in a row
  // starts again and the countdown sound stops. The ring stays shown.
  void stopProgressTime();
  void hideProgressTime();
  // The small ball of that number in home slot "goal_hole_<slot>".
  void showhomeBall(int slot, int num);
  void hidehomeBall(int slot);
  // Adds points (never below a score of 0) and lets the label count to them.
  void addScore(int points, bool particle);
  // The ball-in-hand kind 0..3 and the cue ball's hand hint.
  void setMoveWhite(int kind);
  // Clears the stroke's records.
  void reInit();
  // Passes the turn to the other player.
  void turnPlayer();
  // Of this player's legal balls, the one nearest to the cue ball.
  std::optional<RulesTable::OnTable> getNearMyBall() const;
  // The avatar's touch: opens the profile card.
  void showInfoView();
  // The player's part of the automation dump.
  nlohmann::json playerJson() const;

  // [SECTION] rule slots -------------------------------------------------------
  // The five slots, class-wide; empty ones answer 0 / false and do nothing.
  struct RuleSlots {
    int (Player::*addIntoBall)(int num) = nullptr;
    int (Player::*checkGame)() = nullptr;
    bool (Player::*setFistCollision)(const Contact& contact) = nullptr;
    bool (Player::*isMyBalls)(int num) = nullptr;
    void (Player::*checkFoul)() = nullptr;
  };
  static RuleSlots slots;

  // A pocketed ball for this player: 0 no answer, Into_Self or Into_Your.
  int addIntoBall(int num);
  // The judgement of the stroke (the meaning of the result is the mode's).
  int checkGame();
  // Records a contact of the cue ball; true when it was the stroke's first
  // ball, which then follows its scripted direction.
  bool setFistCollision(const Contact& contact);
  void setFistCollision(eng::Node* other) override;
  bool isMyBalls(int num) override;
  void checkFoul();
  // Nine-ball break: an object ball that meets a cushion, jaw or pocket body.
  void kickCheck(eng::Node* a, eng::Node* b) override;
  void kickCheck(const Contact& a, const Contact& b);

  // [SECTION] eight-ball -------------------------------------------------------
  int addIntoBall_mode8(int num);
  // Whether a pocketed ball may be credited; on an open table it decides the
  // groups.
  bool isRightBalls(int num);
  bool isMyBalls_mode8(int num);
  // Counts a ball of this player's group into its home slots.
  bool addMode8Ball(int num);
  bool setFistCollision_mode8(const Contact& contact);
  void checkFoul_mode8();
  // A player whose seventh ball is down is on the 8 from now on.
  void setChangeGoBlack();
  // Scores a successful stroke: 100 a ball and the run bonus.
  void mode8Into();
  // 0 play on, 1 the person wins, 2 the person loses.
  int checkGame_mode8();

  // [SECTION] nine-ball ----------------------------------------------------------
  int addIntoBall_mode9(int num);
  bool isMyBalls_mode9(int num);
  bool setFistCollision_mode9(const Contact& contact);
  void checkFoul_mode9();
  // 0 play on, 1 the person wins, 2 the person loses.
  int checkGame_mode9();

  // [SECTION] snooker --------------------------------------------------------------
  int addIntoBall_modeS(int num);
  bool isMyBalls_modeS(int num);
  bool setFistCollision_modeS(const Contact& contact);
  void checkFoul_modeS();
  // -10 the person lost (timeouts), 4 or more a foul's penalty for the
  // opponent, -1 the turn passes, 0 the shooter scored and goes on.
  int checkGame_modeS();
  // The next ball on after a legal pot, and after a foul or a miss.
  static void snokerChangeColor();
  static void snokerAnotherChangeColor();
  // The ball on in home slots 1..6.
  void showSnokerHomeBall(int goal);
  void hideSnokerHomeBall();

  // [SECTION] challenge level ----------------------------------------------------
  bool isMyBalls_modeLevel(int num);
  bool setFistCollision_modeLevel(const Contact& contact);
  // After every shot: 1 passed, -1 failed (the reason in levelFail), 0 play on.
  int checkGame_level();

  const char* typeName() const override { return "Player"; }

  // [SECTION] fields ---------------------------------------------------------------
  bool type = player_people;            // player_people or player_AI
  int headimage_ = 0;                   // avatar "headimage/people_<n>.png"
  eng::Node* Home = nullptr;            // home panel on the match screen; may be null
  eng::Node* light = nullptr;           // the panel's glow; null when it has none
  eng::ProgressTimer* protime = nullptr;  // turn timer ring; online matches only
  RulesHost* mainScene = nullptr;       // the match screen
  int score = 0;                        // match score, never below 0
  eng::ui::Text* scoreText = nullptr;   // score label of the home panel, set by init
  StatisticsList* singleData = nullptr;  // profile card lists (see initGameData)
  StatisticsList* onlineData = nullptr;
  int curInto = 0;             // balls credited to this player as shooter in the stroke
  int intoNum = 0;             // eight-ball: balls of its group down so far; 7 on the 8
  int comboNum = 0;            // balls potted since its turn began
  int shotNum = 0;             // turn counter: 1 on the person's first turn, +1 a lost turn
  int fistCollison = 0;        // first ball met in the stroke; 0 none (eight-ball: its tag)
  bool fistCollisonFoul = false;   // the stroke is a foul
  bool intoBlackEight = false;     // the game ball (8 or 9) dropped in the stroke
  bool curGoalBlackEight = false;  // on the 8
  std::vector<int> curSnokerInto;  // numbers potted, in order (snooker: stroke; level: attempt)
  int isMoveWhite = 0;         // ball in hand: 0 none, 1 head string, 2 anywhere, 3 the D
  bool moveWhite = false;      // the person is dragging the cue ball
  int noShot = 0;              // turns in a row the timer ended
  int foulStrokes = 0;         // strokes judged a foul since creation (self-play's count)
  LevelFail levelFail = LevelFail::None;  // challenge level: why checkGame_level failed it

  // Class-wide.
  static RulesTable* Table;    // the table of the match
  static Player* self_;        // the player created last
  static std::optional<int> timeCout;  // the countdown sound while it plays

 private:
  void progressTick();
  void timeOut();
  void startScoreCounter();
  void prompt(int slot, bool foul);
  // Made-up statistics of a kind from the person's own list.
  static StatisticsList madeUpList(const StatisticsList& person, bool online);

  StatisticsList ownSingle_;   // made-up lists live here
  StatisticsList ownOnline_;
};

}  // namespace game
