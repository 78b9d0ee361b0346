/*
 * Checks the game's constant tables and the shared globals built on them. The first tests read the
 * numbered tables at and beyond their bounds; the next switch the geometry set between snooker and
 * pool and compare its rows with the source tables. The last ones set the match state and other
 * globals to unusual values and check what constantsInit clears, what it leaves, and that
 * resetGlobals restores the start-up state. Tests that change G() use the fixture, because the
 * globals outlive a single test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/data/Constants.h"
#include "app/data/Globals.h"

namespace game {
namespace {

class GlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

// ---- Numbered tables ------------------------------------------------------------

TEST(NumberedTableTest, IsIndexedByTheGameNumbersAndRefusesOthers) {
  EXPECT_EQ(hole_mode8[1], eng::Vec2(52, 50));   // pocket 1, lower left
  EXPECT_EQ(hole_mode8[6], eng::Vec2(1071, 570));  // pocket 6, upper right
  EXPECT_EQ(CueReticle[3], 160);
  EXPECT_EQ(simulateNearPos_mode8[rail_lower].from, eng::Vec2(60, 60));
  EXPECT_EQ(colorSpotOf(7), eng::Vec2(960, 306));  // the black's spot
  // Colour spots are looked up by ball number, but the table counts from 1, so ball 2 is entry 1.
  // Valid balls therefore run from 2 to 7, and 1 and 8 throw below.
  EXPECT_EQ(colorSpotOf(2), ColorPos[1]);

  // The cast discards the value on purpose; only the exception matters here.
  EXPECT_THROW(static_cast<void>(hole_mode8[0]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(hole_mode8[7]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(simulateNearPos_modeS[100]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(colorSpotOf(1)), std::out_of_range);
  EXPECT_THROW(static_cast<void>(colorSpotOf(8)), std::out_of_range);
  try {
    // The read must throw before FAIL is reached. The catch then checks that the text names both
    // the bad index and the allowed range.
    static_cast<void>(CuePrice[4]);
    FAIL() << "cue 4 was read";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "table index 4 is outside 1..3");
  }
}

TEST(NumberedTableTest, IteratesInOrderOfItsNumbersAndWritesThroughTheIndex) {
  OneBased<int, 3> t;
  for (int n = 1; n <= 3; ++n) t[n] = n * 10;
  // Copying through begin and end shows that iteration starts at number 1 and stops after number
  // 3, with no spare slot for a number 0.
  std::vector<int> seen(t.begin(), t.end());
  EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
  t.fill(7);
  EXPECT_EQ(t, (OneBased<int, 3>{{7, 7, 7}}));
}

// ---- Geometry sets --------------------------------------------------------------

TEST_F(GlobalsTest, SnookerThenPoolSwitchesEveryRowOfTheGeometrySet) {
  const TableLimits builderLimits{1, 2, 3, 4};
  // Values that neither table uses, so a geometry switch that overwrote the limits would be
  // noticed at the end of the test.
  G().geo.Table8Rect = builderLimits;

  setSnookerGeometry();
  // A reference, not a copy: the same name shows the snooker rows here and the pool rows after the
  // second switch.
  const GeometrySet& geo = G().geo;
  EXPECT_FLOAT_EQ(geo.Ball_R, 16.56f);
  EXPECT_FLOAT_EQ(geo.Ball_2R, 33.12f);
  EXPECT_FLOAT_EQ(geo.hole_r, 25);
  // hole_r2 is the square of hole_r, 25 × 25 = 625, and Ball_2R is twice Ball_R; each has to
  // change together with its source. For pool the square is 29 × 29 = 841.
  EXPECT_FLOAT_EQ(geo.hole_r2, 625);
  EXPECT_EQ(geo.WhitePoint, eng::Vec2(275, 270));
  EXPECT_EQ(geo.hole, hole_modeS);
  EXPECT_EQ(geo.aim_hole, aim_hole_modeS);
  EXPECT_EQ(geo.simulateNearPos, simulateNearPos_modeS);
  EXPECT_EQ(geo.hole[4], eng::Vec2(560, 596));
  EXPECT_EQ(geo.simulateNearPos[rail_upper].to, eng::Vec2(1075, 574));

  setPoolGeometry();
  EXPECT_FLOAT_EQ(geo.Ball_R, 18);
  EXPECT_FLOAT_EQ(geo.Ball_2R, 36);
  EXPECT_FLOAT_EQ(geo.hole_r, 29);
  EXPECT_FLOAT_EQ(geo.hole_r2, 841);
  EXPECT_EQ(geo.WhitePoint, eng::Vec2(306, 317));
  EXPECT_EQ(geo.hole, hole_mode8);
  EXPECT_EQ(geo.aim_hole, aim_hole_mode8);
  EXPECT_EQ(geo.simulateNearPos, simulateNearPos_mode8);

  // The bank-shot limits are the table builder's to set.
  EXPECT_EQ(geo.Table8Rect, builderLimits);
}

TEST_F(GlobalsTest, ThePoolSetIsCurrentAtStartUp) {
  const GeometrySet& geo = G().geo;
  EXPECT_FLOAT_EQ(geo.Ball_R, 18);
  EXPECT_FLOAT_EQ(geo.Ball_2R, 36);
  EXPECT_FLOAT_EQ(geo.hole_r2, 841);
  EXPECT_EQ(geo.hole, hole_mode8);
  EXPECT_EQ(geo.WhitePoint, WhitePoint_mode8);
  EXPECT_EQ(geo.Table8Rect, (TableLimits{83, 83, 1042, 540}));
}

TEST(TableKindTest, OnlySnookerPlaysOnTheSnookerTable) {
  EXPECT_EQ(tableKindOfMode(mode_singS), TableKind::Snooker);
  for (int mode : {mode_sing8, mode_sing9, mode_level}) {
    EXPECT_EQ(tableKindOfMode(mode), TableKind::Pool) << "mode " << mode;
  }
}

TEST(TableKindTest, BankShotLimitsAreTheCushionLinesLessOneRadius) {
  const TableLimits pool = table8RectFor(TableKind::Pool);
  // The limits lie one ball radius inside the cushion lines. With the pool radius of 18, left 83
  // means a line at 65 and right 1042 a line at 1060.
  EXPECT_EQ(pool, (TableLimits{83, 83, 1042, 540}));
  const TableLimits snooker = table8RectFor(TableKind::Snooker);
  // The same rule with the snooker radius of 16.56: 61.56 − 16.56 puts the left line at 45, and
  // 1059.44 + 16.56 puts the right one at 1076.
  EXPECT_FLOAT_EQ(snooker.left, 61.56f);
  EXPECT_FLOAT_EQ(snooker.lower, 61.56f);
  EXPECT_FLOAT_EQ(snooker.right, 1059.44f);
  EXPECT_FLOAT_EQ(snooker.upper, 563.44f);
}

// ---- Reset of the match state ---------------------------------------------------

TEST_F(GlobalsTest, ConstantsInitResetsTheMatchButLeavesTurnStrokeAndChallengeCounters) {
  MatchState& m = G().match;
  // These ten fields must survive constantsInit. Most get a value chosen to stand out, so that a
  // reset which touched them would show in the comparisons with the copy.
  m.cur_mode = mode_sing9;
  m.cur_player = player_AI;
  m.isWorldRun = false;
  m.OnSimulating = 2;
  m.greenBallNum = 4;
  m.cueNum = 6;
  m.curCueNum = 3;
  m.curLevel = 12;
  m.isTutorial = true;
  m.isOnLine = true;
  // Dirty every field the reset owns.
  m.isPause = true;
  m.curRedNum = 5;
  m.gasserAngle = 45;
  m.people_ball = ball_small;
  m.isServerBall = false;
  m.curGoalNum = -1;
  m.gasserPoint = {120, -80};
  m.isMode9Into[9] = true;
  m.isMode9Into[1] = true;
  m.isMode9collision[5] = true;
  // This must be a copy. m refers to the live state, so a reference here would compare the state
  // with itself after the reset.
  const MatchState before = m;

  constantsInit();

  EXPECT_FALSE(m.isPause);
  EXPECT_EQ(m.curRedNum, 0);
  EXPECT_EQ(m.gasserAngle, 0);
  EXPECT_EQ(m.people_ball, ball_choose);
  EXPECT_TRUE(m.isServerBall);
  EXPECT_EQ(m.curGoalNum, 1);
  EXPECT_EQ(m.gasserPoint, eng::Vec2(0, 0));
  // The flags are numbered 1 to 9 like the balls. Both ends were set above, so a clearing loop
  // that stopped one short or started one late would fail.
  for (int n = 1; n <= 9; ++n) {
    EXPECT_FALSE(m.isMode9Into[n]) << n;
    EXPECT_FALSE(m.isMode9collision[n]) << n;
  }

  EXPECT_EQ(m.cur_mode, before.cur_mode);
  EXPECT_EQ(m.cur_player, before.cur_player);
  EXPECT_EQ(m.isWorldRun, before.isWorldRun);
  EXPECT_EQ(m.OnSimulating, before.OnSimulating);
  EXPECT_EQ(m.greenBallNum, before.greenBallNum);
  EXPECT_EQ(m.cueNum, before.cueNum);
  EXPECT_EQ(m.curCueNum, before.curCueNum);
  EXPECT_EQ(m.curLevel, before.curLevel);
  EXPECT_EQ(m.isTutorial, before.isTutorial);
  EXPECT_EQ(m.isOnLine, before.isOnLine);
}

TEST_F(GlobalsTest, ResetGlobalsReturnsEveryGroupToItsStartUpValues) {
  // The snapshot is taken right after SetUp has reset the globals, so it is the start-up state.
  // The lines below then change something in each of the groups geo, match, player, ui and
  // settings.
  const nlohmann::json startUp = globalsToJson();
  setSnookerGeometry();
  G().geo.Table8Rect = table8RectFor(TableKind::Snooker);
  G().match.cur_player = player_AI;
  G().match.OnSimulating = 1;
  G().player.UserName = "Someone";
  G().player.robotName[2] = "Roboter - Mittel";
  G().ui.tishiInfo[9] = "filled";
  G().settings.IsMusic = false;

  resetGlobals();
  // Comparing the JSON dumps covers whatever globalsToJson writes, without naming the fields one
  // by one.
  EXPECT_EQ(globalsToJson(), startUp);
}

// The hex escape in the first text ends at the letter s, which is not a hex digit. A letter from a
// to f in its place would be read as part of the escape.
TEST_F(GlobalsTest, StartUpTextsAreTheBuiltInEnglishOnes) {
  const auto& tishi = G().ui.tishiInfo;
  // Slot 1 has a left single quotation mark, U+2018, where an apostrophe would be.
  EXPECT_EQ(tishi[1], "It\xE2\x80\x98s your turn");
  EXPECT_EQ(tishi[4], "Stroke illegally,place free ball");
  EXPECT_EQ(tishi[8], "Stroke illegally. Your opponent's add scores.");
  EXPECT_EQ(tishi[9], "");
  EXPECT_EQ(tishi[10], "");
  EXPECT_EQ(G().player.robotName[easy], "Robot - Easy");
  EXPECT_EQ(G().player.robotName[hard], "Robot - Hard");
}

}  // namespace
}  // namespace game
