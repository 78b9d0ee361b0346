// The person at the table: the Player with its rules, plus the touch controls
// with which the person aims and strikes.
//
// Four controls, bound by node name (the names are the layout's interface):
//   the table node      drag around the cue ball to turn the cue, tap to aim
//                       at a point, drag the cue ball while it is in hand
//   "forcebtn"          the force control: "forceLb" (bar 0..100, its x axis
//                       runs down the screen) and "cuepanel"/"cue" (a cue
//                       picture sliding with the finger); release strikes
//   "angleBtn"          the fine-angle wheel inside the panel "angleBtn":
//                       "calibration_1", "calibration_2" (two copies of the
//                       scale forming an endless strip)
//   "forceinfo"         the force indicator, shown while the force control is
//                       touched: "force" (a bar with the same percentage)
// A missing child is skipped, so a partial layout still works.
//
// Spaces: touches arrive in world (window) space, design points. Positions on
// the table are table coordinates (the table node's space). The cue angle is
// in degrees clockwise on screen.
//
// The controls only steer the cue and hand a strength to the table; the
// stroke itself belongs to Table::cueShot. Every input is refused outside the
// person's turn and while a stroke runs or the cue ball glides back
// (G().match.isWorldRun).
//
// The automation's `aim`, `spin` and `strike` and the self-play autopilot use
// the entry points in [SECTION] automation, which run the same code as the
// touches.
//
// [SECTION] index: set-up · turn · force control · table · wheel · ball in hand
// · tutorial · automation · fields
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/entity/Player.h"
#include "engine/core/Types.h"

namespace game {

class GasserBtn;
class Table;
class PlayerSelf;
using PlayerSelfPtr = std::shared_ptr<PlayerSelf>;

// The placing areas of the cue ball in hand, table coordinates.
struct PlacingArea {
  static constexpr float kMinX = 88;
  static constexpr float kMinY = 82;
  static constexpr float kMaxY = 538;
  static constexpr float kHeadStringMaxX = 300;  // kind 1
  static constexpr float kAnywhereMaxX = 1038;    // kind 2 (and the common right edge)
  // The point limited to the area of a ball-in-hand kind (1, 2 or 3; the
  // snooker D rule applies after the common limits). Kind 0 answers the
  // point unchanged.
  static eng::Vec2 limit(int kind, eng::Vec2 tablePoint);
};

class PlayerSelf : public Player {
 public:
  // Strength: points of bar that are full strength.
  static constexpr float kForceBarLength = 400;
  // The tutorial stroke needs at least this percentage on release.
  static constexpr float kTutorialMinPercent = 80;
  // A touch on the cue ball in hand counts within its box grown by this, points.
  static constexpr float kGrabMargin = 20;
  // A table touch is a tap when it ends within this distance (points) and time (s).
  static constexpr float kTapDistance = 5;
  static constexpr float kTapSeconds = 0.3f;
  // The wheel: finger points per degree of cue turn, the strips' loop
  // (a strip below kStripLow moves up by kStripLoop, above kStripHigh down by
  // it), and the least seconds between two clicks of its sound.
  static constexpr float kWheelPointsPerDegree = 100;
  static constexpr float kStripLow = -137;
  static constexpr float kStripHigh = 547;
  static constexpr float kStripLoop = 684;
  static constexpr float kClickInterval = 0.14f;
  // The force indicator's local z-order.
  static constexpr int kForceInfoZ = 20;
  // Tutorial level 1: the swipe leads the cue to this angle, the wheel to the next.
  static constexpr float kSwipeTarget = 140;
  static constexpr float kWheelTarget = 141.1f;

  explicit PlayerSelf(std::optional<int> headimage = std::nullopt);
  ~PlayerSelf() override;
  static PlayerSelfPtr create(std::optional<int> headimage = std::nullopt);

  // [SECTION] set-up ----------------------------------------------------------
  // Binds the controls (any may be null), sets the force bar to 0, hides the
  // force indicator, installs the touch handlers of the force control, the
  // table and the wheel, and shows a score of 0 and UserName on the home
  // panel ("score_player", "name_play"; set the home panel first). `table` is
  // the match table (a Table); `anglePanel` is the panel holding the wheel
  // "angleBtn" (or the wheel itself). Once per match, after setHome.
  void init(eng::Node* table, eng::Node* forceBtn, eng::Node* anglePanel, eng::Node* forceInfo);
  // The spin control whose button shows what `spin` sets; may stay null.
  void setGasserBtn(GasserBtn* btn) { gasserBtn_ = btn; }

  // [SECTION] turn ------------------------------------------------------------
  // The turn passes to the person: controls and cue shown, the cue aimed (at
  // `cueAngle` when given, else at the nearest legal ball), the aim line
  // redrawn unless the cue ball dropped, the stroke hint shown, then the
  // base's timer and light.
  void turnSelfDoing(bool whiteDropped, std::optional<float> cueAngle = std::nullopt) override;
  // Whether the controls take input now: the person's turn, no stroke
  // running or pending, the cue ball not gliding back.
  static bool acceptsInput();

  // [SECTION] force control (world points) ----------------------------------
  // The strength (0..100, not rounded) a point on the force bar stands for.
  float forcePercentAt(eng::Vec2 world) const;
  void forceBegan(eng::Vec2 world);
  void forceMoved(eng::Vec2 world);
  void forceEnded(eng::Vec2 world);
  void forceCancelled(eng::Vec2 world);

  // [SECTION] table (world points) --------------------------------------------
  void tableBegan(eng::Vec2 world);
  void tableMoved(eng::Vec2 world);
  void tableEnded(eng::Vec2 world);
  void tableCancelled(eng::Vec2 world);

  // [SECTION] wheel (world points) ----------------------------------------------
  void wheelBegan(eng::Vec2 world);
  void wheelMoved(eng::Vec2 world);
  void wheelEnded(eng::Vec2 world);

  // [SECTION] tutorial ---------------------------------------------------------
  // The match screen's hints the controls hand on to: the wheel hint after
  // the swipe (addHandShowJiaodu) and the force hint after the wheel
  // (addHandShow2). Empty: nothing is shown.
  static std::function<void()> onWheelHint;
  static std::function<void()> onForceHint;

  // [SECTION] automation ---------------------------------------------------------
  // Each answers nullopt when done, else why it was refused (not the
  // person's turn, balls moving, a value out of range, ...).
  // Sets the cue's angle (degrees) and redraws the prediction.
  std::optional<std::string> aim(float degrees);
  // The spin point (strictly within 200 of the centre) and the cue elevation
  // (0..89 degrees), as the spin control would leave them, shown on the spin
  // button's markers.
  std::optional<std::string> spin(float x, float y, std::optional<float> elevation = std::nullopt);
  // Strikes at `percent` (0 < percent <= 100) as a release of the force
  // control at that strength would.
  std::optional<std::string> strike(float percent);
  // Places the cue ball in hand at a table point as a drag would: the point
  // is limited to the placing area of the current kind; refused (the ball
  // stays where it was) when it would overlap an object ball.
  std::optional<std::string> placeWhite(eng::Vec2 tablePoint);

  const char* typeName() const override { return "PlayerSelf"; }

  // [SECTION] fields -------------------------------------------------------------
  // Bound controls; null when the layout lacks them.
  game::Table* table_ = nullptr;
  eng::Node* forceBtn = nullptr;
  eng::Node* forceLb = nullptr;       // bar inside forceBtn
  eng::Node* forceCue = nullptr;      // "cuepanel"/"cue"
  eng::Node* angleBtn = nullptr;      // the wheel
  eng::Node* calibration[2] = {nullptr, nullptr};
  eng::Node* forceinfo = nullptr;
  eng::Node* forceInfoBar = nullptr;  // "force" inside forceinfo
  eng::Node* forceInfoNum = nullptr;  // "forcenum" inside forceinfo: the strength as "NN%"; may be null
  eng::ui::Text* nameText = nullptr;

 private:
  // Shows a percentage on both bars and the cue picture, and draws the cue
  // stick back by it.
  void showForce(float percent, float barX);
  void resetForceControl();
  // The stroke of a release at a percentage (step shared by touch and automation).
  void strikeAt(float percent);
  // In a lesson the force control acts only while its hint is on the table.
  bool tutorialForceBlocked() const;
  // The cue ball's centre in world space.
  eng::Vec2 whiteWorld() const;
  void beginPlacing();
  void endPlacing();
  void afterTutorialSwipe();
  void redraw();

  GasserBtn* gasserBtn_ = nullptr;
  // Force control.
  std::optional<eng::Vec2> forceLastMoved_;
  // Table.
  eng::Vec2 touchStart_, touchPrev_;
  double touchStartTime_ = 0;
  eng::Vec2 placeStartBall_;  // the cue ball where the drag began, table coordinates
  // Wheel.
  std::optional<eng::Vec2> wheelPrev_;
  std::optional<double> lastClick_;
  std::optional<int> clickId_;
};

}  // namespace game
