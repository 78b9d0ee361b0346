// The playing surface of a match: a touchable panel showing the table picture
// and holding, as its children, the static bodies of the cushions, jaws,
// mouth closures and pocket rings, every ball, the cue with its aim lines,
// the placing-area pictures and the pocketed-ball tray.
//
// There is one table per match screen, so its state is class-wide: every
// part of the game reaches the one table through `Table::self_` and the
// static fields below, under the names the rules use.
//
// Space: the table node's own space is the table coordinate system (origin
// bottom left of the picture, design points, y up) and is also the physics
// world's space; the table node itself may sit anywhere on the screen.
//
// A stroke: `cueShot` (the person) or `shot` (the computer) strikes the cue
// ball; the match driver then calls `update` every frame until it answers
// true, the frame in which every ball rests. Contacts are handled by
// PhysicsLayer; the aim prediction (`pathPredict`) leaves the values that
// make the cue ball's first contact follow the drawn lines exactly.
//
// [SECTION] index: creation and rack · re-spotting · hints and areas · tray ·
// stroke and update · prediction · tutorial helpers · replay and release ·
// automation helpers
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/Geometry.h"
#include "app/data/Globals.h"
#include "app/entity/Ball.h"
#include "app/entity/TableHost.h"
#include "engine/ui/Layout.h"

namespace eng {
class PhysicsWorld;
class Sprite;
}

namespace game {

class Cue;
class Table;
using TablePtr = std::shared_ptr<Table>;

// One ray's nearest hit during a prediction.
struct RayHit {
  int ray = 0;                 // 1 centre, 2 and 3 the edges of the cue ball's band
  eng::Node* node = nullptr;   // the body's node: a ball, cushion face, jaw or mouth closure
  eng::Vec2 point;             // where the ray met it, table coordinates
  float distance = 0;          // from the ray's start
};

// A challenge level's layout: one marker per ball (num 0 the cue ball) in
// list order, and the shot limit.
struct LevelRack {
  std::vector<BallAt> markers;
  int cueNum = 0;
};

// The straight middle parts of the cushion faces, where the prediction works
// out a bounce in closed form: y limits of the left and right faces, x limits
// of the two lower and upper faces.
struct CushionStretches {
  float sideLow = 0, sideHigh = 0;
  float firstLow = 0, firstHigh = 0;
  float secondLow = 0, secondHigh = 0;
};

class Table : public eng::ui::Layout {
 public:
  // Node tags with a meaning across the game.
  static constexpr int kPocketRingTag = 222;
  static constexpr int kPredictDelayTag = 122;
  // Below this tag a node is a ball; from 100 on it is a body of the table.
  static constexpr int kBallTagLimit = 100;
  // Where the aim line's ghost ball stands on a ball it meets: the point of
  // the aim line this far (points) from the ball's centre, on both tables.
  // The person's stroke meets its first ball exactly there.
  static constexpr float kPredictedContact = 36;

  Table();
  ~Table() override;

  // [SECTION] creation and rack ----------------------------------------------
  // Builds the table for the current mode (cur_mode) and geometry set, with
  // its bodies in `world`, the rack, the cue and its lines and the tray.
  // Becomes `self_`.
  static TablePtr create(eng::PhysicsWorld& world);
  void setMainScene(TableHost* host) { MainScene = host; }
  // A new ball placed with setPos, on the table and in the world.
  Ball* createBall(int num, eng::Vec2 point);
  // The rack order of 15 or 9 balls, entry k the number for slot k (1-based:
  // entry 0 is unused).
  static std::vector<int> upsetBallsPos(int count);
  // Where the layout of a challenge level comes from (set by the level code).
  static std::function<LevelRack()> levelRackSource;

  // [SECTION] re-spotting ---------------------------------------------------
  // Puts the 8 (eight-ball) or the 9 (nine-ball) back after a foul; the new
  // ball, or null when that ball is still on the table.
  Ball* addNightBall(int num);
  // Puts a snooker colour 2..7 back on its spot, or the nearest free one.
  Ball* addSnokerBall(int num);
  // Takes that ball's picture out of the tray and closes the gap.
  void goalframeRemoveBall(int num);

  // [SECTION] hints and placing areas ------------------------------------------
  void doTishi();
  void cancelTishi();
  void showTishiQu(int kind);
  void removeTishiQu(int kind);
  // Whether an object ball's centre is closer than 34 to the point.
  bool isCollisionBall(eng::Vec2 point) const;
  // A ball (tag up to 100) takes the mask; a table body is left alone.
  static void setMest(eng::Node* node, uint32_t mask);

  // [SECTION] tray ------------------------------------------------------------
  void showGoalFrame(bool show);
  // The tray lies under the table (tall windows) and never moves.
  bool isTrayUnderTable() const { return trayUnderTable_; }

  // [SECTION] stroke and update -----------------------------------------------
  void cuePumping(float percent);
  void cueShot(float percent);
  void shotball();
  void shot(float fx, float fy, int cue);
  void tuningCue(float degrees);
  // The match driver's per-frame update: true in the frame a stroke ends.
  // Writes isWorldRun every frame.
  using eng::Node::update;
  bool update();
  bool updateBall();
  // Glides the cue ball back onto the table, at the point or on WhitePoint.
  void whiteballReset(std::optional<eng::Vec2> point = std::nullopt);
  // Whether a pocketed ball is still rolling along the tray.
  bool trayBallsMoving() const;

  // [SECTION] prediction --------------------------------------------------------
  void pathPredict();
  void pathPredictDelay();
  void addRay(float x, float y, int ray, float angle, int ownTag);
  void rayCastEnd();
  // The mover's centre at its first touch of the body. `hit` is where the
  // ray met it (used only when the aim runs along the body's rail).
  eng::Vec2 getSimulatePos(const Ball& mover, eng::Node* node, float angle,
                           std::optional<eng::Vec2> hit = std::nullopt) const;
  void SimulateTrajectory(eng::Vec2 point, eng::Node* node);
  void SimulateTrajectoryBall(eng::Vec2 point, Ball* ball);
  bool SimulateTrajectoryTable(eng::Vec2 point, eng::Node* node);
  void OnSimuLated(eng::Vec2 point);
  void OnSimuLatedVel(eng::Vec2 u, float total);
  void OnSimuLatedVel2(eng::Node* node, eng::Vec2 w, float total);

  // [SECTION] tutorial helpers --------------------------------------------------
  // The tap hand of tutorial levels 4 and 5 at a table point ("handShow2",
  // tagged with the level), with its finger animation.
  void addHandShow2(eng::Vec2 point, int level);
  // The finger animation "touchAction", 40 left of and below the point.
  void addTouchAction(eng::Vec2 point);
  // Level 4's guide lines "blackLine", "whiteLine" and the "arrow".
  void addTutorialLine();
  void removeTutorialLine();
  // A touch (world space) while the tap hand shows: within 30 of the level's
  // target, in both coordinates, it aims the cue as the level wants, redraws
  // the aim line, removes the hand and hands on to the next hint. True then.
  bool checkTutorialTouch(eng::Vec2 touch);
  // The next hint after the tap (the spin button's), set by the spin control.
  static std::function<void(int level)> onTutorialTap;

  // [SECTION] replay and release ------------------------------------------------
  void reInit();
  // Releases the class-wide state at scene cleanup.
  void clear();
  // Called by clear for state owned elsewhere (the score pop-ups).
  static std::function<void()> onClear;

  // [SECTION] queries and automation helpers ----------------------------------
  TableKind kind() const { return kind_; }
  // Every object ball on the table with the cue ball first, as the placement
  // tests see them.
  std::vector<BallAt> allBallsAt(bool withCueBall) const;
  // Whether a point is off the cloth: past a pocket mouth or behind a
  // cushion face (for the current table kind).
  static bool isOffCloth(eng::Vec2 p);
  // The nearest point to `preferred` that lies in the play area and is at
  // least Ball_2R from every object ball but `exceptNum` (and, with
  // `avoidCueBall`, from the cue ball). Always answers.
  eng::Vec2 findFreeSpot(eng::Vec2 preferred, int exceptNum, bool avoidCueBall) const;
  // Puts the ball at rest at the point (the automation's `place`).
  bool placeBall(Ball* ball, eng::Vec2 point);
  // Takes an object ball off the table silently (the automation's `remove`).
  bool removeBall(Ball* ball);
  Ball* findBallByNum(int num) const;
  Ball* findBallByTag(int tag) const;
  // The table part of the automation's state dump.
  nlohmann::json dumpState() const;
  // How a person names a pot (the automation's `aimat`): the target ball's
  // body tag, the pocket 1..6 and the way there. The answer is the cue angle
  // (degrees) at which the aim prediction sends the target at that pocket's
  // aim point (`aim_hole`), or why there is none.
  enum class PotKind { Direct, Bank, Kick, Combo };
  struct PotAim {
    std::optional<float> angle;
    std::string refusal;
  };
  // `rail` (101..104) is the cushion of a bank or a kick; `firstTag` the
  // ball the cue ball meets first in a combination.
  PotAim potAngle(PotKind kind, int targetTag, int pocket, int rail, int firstTag);
  // Where a ball's centre runs when it meets the face of that rail (table
  // coordinates): the x of the left or right face, or the y of the lower or
  // upper face, moved out by a radius and the face's border.
  static float bankLine(int rail);
  // The numbers of every ball the table holds: the cue ball, the object
  // balls on the cloth or dropping, and those in the tray.
  std::vector<int> ballNumbers() const;
  // After a stroke has come to rest: "" when every ball of `rack` (sorted
  // numbers) is held exactly once, each on the cloth at rest, in a pocket or
  // in the tray; otherwise what is wrong, for the soak's log.
  std::string ballAccountingProblem(const std::vector<int>& rack) const;
  eng::PhysicsWorld* getWorld() const { return world; }

  // [SECTION] class-wide state ---------------------------------------------------
  static Table* self_;
  static std::map<int, Ball*> balls;     // object balls on the table by rack slot
  static Ball* whiteball;                 // the cue ball
  static game::Cue* Cue;                  // the cue and its lines
  static bool ball_doing;                 // a stroke is in progress
  static std::vector<RayHit> raysprite;   // the prediction's nearest hit per ray
  static std::vector<int> serverBalls;    // eight-ball: numbers pocketed on the break
  static eng::Node* goalframe;            // the pocketed-ball tray
  static TableHost* MainScene;            // the match screen, or null
  static eng::Sprite* whiteRect1;         // placing areas: behind the head string,
  static eng::Sprite* whiteRect2;         //   the whole table,
  static eng::Sprite* whiteRect3;         //   the snooker D
  static float ForcePercent;              // the person's pending stroke strength, 0 when none
  static bool isSimulateEnd;              // the prediction's trial met its first body
  static eng::PhysicsWorld* world;        // the world the table's bodies live in
  static CushionStretches stretches;      // of the current table kind

  const char* typeName() const override { return "Table"; }

 private:
  void build(eng::PhysicsWorld& world);
  void createBodies();
  void initBall();
  void initModeFunc();
  void buildCueAndLines();
  void buildPlacingAreas();
  void buildTray();
  void doTishi_mode8();
  void doTishi_mode9();
  void doTishi_modeS();
  void runTrial(eng::Vec2 point, float angle);
  bool spotIsFree(eng::Vec2 p, int exceptNum, bool avoidCueBall) const;
  std::vector<Ball*> objectBalls() const;

  TableKind kind_ = TableKind::Pool;
  std::function<void()> doTishiFunc_;
  bool trayUnderTable_ = false;
};

}  // namespace game
