// The table's build for each kind: its static bodies, the racks of every
// mode, re-spotting, the tray, hint rings, placing areas and the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TableTestHarness.h"
#include "engine/physics/PhysicsShape.h"

using namespace game;
using game::testing::TableScene;
using game::testing::TableSetup;

namespace {

std::multiset<int> numbersOnTable() {
  // A multiset keeps duplicates, so a number racked twice makes the comparison with 1 to 15 fail.
  // The cue ball is not in Table::balls and never shows up here.
  std::multiset<int> nums;
  for (auto& [slot, b] : Table::balls) nums.insert(b->num);
  return nums;
}

// Returns the first match, which identifies a ball only where its number is unique. In snooker
// fifteen balls share number 1, so this helper suits the colours there, not the reds.
Ball* ballNumbered(int num) {
  for (auto& [slot, b] : Table::balls)
    if (b->num == num) return b;
  return nullptr;
}

// The search is anchored at position 0, so a name merely containing the prefix does not match.
// "edge_1" and "edgeb" stay apart because they differ at the fifth character. Balls are skipped
// whatever they are called, leaving the table's own nodes.
std::vector<eng::Node*> bodiesNamed(Table& table, const std::string& prefix) {
  std::vector<eng::Node*> out;
  for (const auto& child : table.getChildren())
    if (child->getName().rfind(prefix, 0) == 0 && !dynamic_cast<Ball*>(child.get())) out.push_back(child.get());
  return out;
}

// Looks the body up in the world's list instead of asking the node, so a null result means that
// the world does not simulate this node, even if it hangs in the scene.
eng::PhysicsBody* bodyOf(TableScene& t, eng::Node* node) {
  for (const auto& b : t.world->getAllBodies())
    if (b->getNode() == node) return b.get();
  return nullptr;
}

}  // namespace

// [SECTION] bodies -------------------------------------------------------------------

TEST(TableBodies, EachKindHasEveryCushionJawClosureAndRingWithItsMasksAndMaterial) {
  struct Kind {
    const char* prefix;
    size_t count;
    uint32_t mask;
    float restitution;
    float friction;
  };
  // One mask serves as category, collision and contact mask: 0x3 for faces and jaws, 0x8 for mouth
  // closures, 0x4 for rings. The differing bits let a ball's own mask decide which group it meets.
  // Faces return full speed, the other kinds half. The counts add up to 34, the number of table
  // bodies the replay test expects; a new body changes both places.
  const Kind kinds[] = {
      {"a", 6, 0x3, 1.0f, 0.0f},      {"edge_1", 6, 0x3, 0.5f, 0.0f}, {"edge_2", 6, 0x3, 0.5f, 0.0f},
      {"edgeb", 10, 0x8, 0.5f, 0.0f}, {"d", 6, 0x4, 0.5f, 0.5f},
  };
  for (int mode : {mode_sing8, mode_singS}) {
    SCOPED_TRACE(mode);
    TableScene t({.mode = mode});
    for (const auto& k : kinds) {
      SCOPED_TRACE(k.prefix);
      auto nodes = bodiesNamed(*t.table, k.prefix);
      // "a" also prefixes nothing else on the table; "d" only the rings.
      ASSERT_EQ(nodes.size(), k.count);
      for (eng::Node* n : nodes) {
        eng::PhysicsBody* body = bodyOf(t, n);
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isDynamic());
        EXPECT_EQ(body->getCategoryBitmask(), k.mask);
        EXPECT_EQ(body->getCollisionBitmask(), k.mask);
        EXPECT_EQ(body->getContactTestBitmask(), k.mask);
        EXPECT_FLOAT_EQ(body->getShape(0)->getRestitution(), k.restitution);
        EXPECT_FLOAT_EQ(body->getShape(0)->getFriction(), k.friction);
        // Rings share a single pocket tag, while faces, jaws and closures carry the tag of a rail.
        // A contact handler can therefore tell pocket from cushion by tag, as long as the rail
        // tags stay one unbroken range from rail_left to rail_upper.
        if (std::string(k.prefix) == "d")
          EXPECT_EQ(n->getTag(), Table::kPocketRingTag);
        else
          EXPECT_TRUE(n->getTag() >= rail_left && n->getTag() <= rail_upper);
      }
    }
  }
}

TEST(TableBodies, TheBuilderSetsTheBankShotLimitsAndStretchesOfItsKind) {
  {
    // Limits and stretches are shared by the whole program, not held per table, so each build
    // overwrites the previous one's. The blocks end one scene before the next begins, and the
    // values must be read while their own scene is alive.
    TableScene t({.mode = mode_sing9});
    EXPECT_EQ(G().geo.Table8Rect, (TableLimits{83, 83, 1042, 540}));
    EXPECT_FLOAT_EQ(Table::stretches.sideLow, 125);
    EXPECT_FLOAT_EQ(Table::stretches.secondHigh, 1000);
  }
  {
    TableScene t({.mode = mode_singS});
    EXPECT_NEAR(G().geo.Table8Rect.left, 61.56f, 1e-3f);
    EXPECT_NEAR(G().geo.Table8Rect.upper, 563.44f, 1e-3f);
    EXPECT_FLOAT_EQ(Table::stretches.sideHigh, 510);
    EXPECT_FLOAT_EQ(Table::stretches.firstLow, 105);
  }
}

TEST(TableBodies, SnookerMiddleRingsSitDeeperInTheRail) {
  TableScene t({.mode = mode_singS});
  auto rings = bodiesNamed(*t.table, "d");
  std::map<std::string, eng::Vec2> at;
  for (eng::Node* r : rings) at[r->getName()] = r->getPosition();
  EXPECT_EQ(at["d3"], (eng::Vec2{560, 28}));
  EXPECT_EQ(at["d4"], (eng::Vec2{560, 590}));
  EXPECT_EQ(at["d1"], (eng::Vec2{40, 40}));
}

TEST(TableBodies, JawsStandAtTheEndOfTheFaceTheyStartFrom) {
  TableScene t;
  std::set<std::pair<float, float>> starts, ends;
  // edge_2 stands where a face starts and edge_1 where it ends. For the left cushion that is (65,
  // 105) at the bottom and (65, 518) at the top. Swapping the names would put a jaw at the wrong
  // end of its face.
  for (eng::Node* n : bodiesNamed(*t.table, "edge_2")) starts.insert({n->getPositionX(), n->getPositionY()});
  for (eng::Node* n : bodiesNamed(*t.table, "edge_1")) ends.insert({n->getPositionX(), n->getPositionY()});
  EXPECT_TRUE(starts.count({65, 105}));
  EXPECT_TRUE(starts.count({600, 62}));
  EXPECT_TRUE(ends.count({65, 518}));
  EXPECT_TRUE(ends.count({1020, 558}));
}

// [SECTION] racks ------------------------------------------------------------------------

TEST(TableRack, AnEightBallRackHoldsEachNumberOnceWithTheEightInTheCentre) {
  // Five columns 32 apart in x hold one to five balls, with neighbours in a column 37 apart in y.
  // A ball is 36 wide, so none overlap at the start: (732, 317) to (764, 334) is about 36.2. The
  // middle of the third column, (796, 314), is slot 5, since slots 1 to 3 fill the first two
  // columns.
  const std::set<std::pair<float, float>> spots = {
      {732, 317}, {764, 297}, {764, 334}, {796, 277}, {796, 314}, {796, 351}, {828, 257}, {828, 294},
      {828, 331}, {828, 368}, {860, 237}, {860, 274}, {860, 311}, {860, 348}, {860, 385}};
  std::set<std::vector<int>> orders;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    TableScene t({.mode = mode_sing8, .seed = seed});
    std::multiset<int> expected;
    for (int n = 1; n <= 15; ++n) expected.insert(n);
    EXPECT_EQ(numbersOnTable(), expected);
    std::set<std::pair<float, float>> at;
    std::vector<int> order;
    for (auto& [slot, b] : Table::balls) {
      at.insert({b->getPositionX(), b->getPositionY()});
      order.push_back(b->num);
      EXPECT_EQ(b->getTag(), b->num);
      EXPECT_EQ(b->curPos, b->getPosition());
    }
    EXPECT_EQ(at, spots);
    EXPECT_EQ(ballNumbered(8)->getPosition(), (eng::Vec2{796, 314}));
    // The slot is a place in the rack, not the ball's number: the eight is found under key 5,
    // while its tag is 8.
    EXPECT_EQ(Table::balls.at(5)->num, 8);
    EXPECT_EQ(t.white()->getPosition(), WhitePoint_mode8);
    EXPECT_EQ(t.white()->getTag(), 0);
    orders.insert(order);
  }
  // Two seeds may happen to give the same order, so the test asks for more than one distinct order
  // among the eight, not for eight.
  EXPECT_GT(orders.size(), 1u);  // the order is shuffled
}

TEST(TableRack, ANineBallDiamondKeepsTheOneAtTheApexAndTheNineInTheCentre) {
  for (uint64_t seed : {11, 12, 13, 14}) {
    SCOPED_TRACE(seed);
    TableScene t({.mode = mode_sing9, .seed = seed});
    std::multiset<int> expected;
    for (int n = 1; n <= 9; ++n) expected.insert(n);
    EXPECT_EQ(numbersOnTable(), expected);
    EXPECT_EQ(ballNumbered(1)->getPosition(), (eng::Vec2{732, 317}));
    EXPECT_EQ(ballNumbered(9)->getPosition(), (eng::Vec2{796, 314}));
    // The diamond's columns hold 1, 2, 3, 2 and 1 balls, so slot 7 opens the fourth column and
    // slot 9 is the far tip. Its fourth column starts at y 297, where the eight-ball rack has 294,
    // so the two layouts cannot share one table of spots.
    EXPECT_EQ(Table::balls.at(7)->getPosition(), (eng::Vec2{828, 297}));
    EXPECT_EQ(Table::balls.at(9)->getPosition(), (eng::Vec2{860, 317}));
  }
}

TEST(TableRack, RackOrdersKeepTheirFixedSlotsWhateverTheDraws) {
  // Reseeding the shared generator makes each draw repeatable, so a failing seed can be run again.
  // Orders are indexed from 1, and entry 0 is skipped when sorting. Comparing the sorted copy with
  // 1 to n proves that forcing a ball into its fixed slot neither lost nor doubled another.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    eng::Random::instance().seed(seed);
    auto o15 = Table::upsetBallsPos(15);
    ASSERT_EQ(o15[5], 8);
    std::vector<int> sorted15(o15.begin() + 1, o15.end());
    std::sort(sorted15.begin(), sorted15.end());
    for (int n = 1; n <= 15; ++n) ASSERT_EQ(sorted15[size_t(n - 1)], n);
    auto o9 = Table::upsetBallsPos(9);
    ASSERT_EQ(o9[1], 1);
    ASSERT_EQ(o9[5], 9);
    std::vector<int> sorted9(o9.begin() + 1, o9.end());
    std::sort(sorted9.begin(), sorted9.end());
    for (int n = 1; n <= 9; ++n) ASSERT_EQ(sorted9[size_t(n - 1)], n);
  }
}

TEST(TableRack, ASnookerRackTagsRedsBySlotAndPutsTheColoursOnTheirSpots) {
  TableScene t({.mode = mode_singS});
  int reds = 0;
  std::set<int> redTags;
  for (auto& [slot, b] : Table::balls) {
    EXPECT_FLOAT_EQ(b->getScale(), 0.92f);
    if (b->num == 1) {
      ++reds;
      redTags.insert(b->getTag());
      // Reds all have number 1, so the slot is what tells them apart. Reds use tags 1 to 15 and
      // colours 14 plus their number, 16 for the 2 up to 21 for the 7, so the ranges do not
      // collide.
      EXPECT_EQ(b->getTag(), slot);
    } else {
      EXPECT_EQ(b->getPosition(), colorSpotOf(b->num));
      EXPECT_EQ(b->getTag(), 14 + b->num);
    }
  }
  EXPECT_EQ(reds, 15);
  EXPECT_EQ(redTags.size(), 15u);
  EXPECT_EQ(ballNumbered(4)->getPosition(), (eng::Vec2{275, 389}));
  EXPECT_EQ(ballNumbered(4)->getTag(), 18);
  EXPECT_EQ(t.white()->getPosition(), WhitePoint_modeS);
  EXPECT_EQ(Ball::texturePath(4), "ball/snoker4.png");
}

TEST(TableRack, AChallengeLevelBuildsItsMarkersCountsGreensAndTakesTheShotLimit) {
  struct Case {
    const char* name;
    LevelRack rack;
    eng::Vec2 cueBall;
    int greens;
  };
  const Case cases[] = {
      {"with a cue-ball marker",
       {{{3, {500, 300}}, {0, {200, 250}}, {3, {600, 400}}, {7, {700, 300}}}, 4},
       {200, 250},
       2},
      {"without one the cue ball stays on its spot", {{{1, {500, 300}}}, 2}, WhitePoint_mode8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The source has to be in place before the scene is constructed, because the table takes its
    // layout from it, and reInit asks for it again.
    Table::levelRackSource = [&] { return c.rack; };
    TableScene t({.mode = mode_level});
    // A replay builds the layout again and starts the shot count anew.
    G().match.curCueNum = 5;
    // A stale count on purpose: a rebuild that added to it instead of starting from zero would end
    // at 11 in the first case, not 2.
    G().match.greenBallNum = 9;
    t.table->reInit();
    EXPECT_EQ(G().match.greenBallNum, c.greens);
    EXPECT_EQ(G().match.cueNum, c.rack.cueNum);
    EXPECT_EQ(G().match.curCueNum, 0);
    EXPECT_EQ(t.white()->getPosition(), c.cueBall);
    int k = 0;
    for (const auto& m : c.rack.markers) {
      // The slot advances for the cue-ball marker too, although that marker makes no object ball.
      // In the first case the balls sit in slots 1, 3 and 4, so slots follow the level's list and
      // may have gaps.
      ++k;
      if (m.num == 0) continue;
      ASSERT_TRUE(Table::balls.count(k));
      EXPECT_EQ(Table::balls.at(k)->num, m.num);
      EXPECT_EQ(Table::balls.at(k)->getTag(), k);
      EXPECT_EQ(Table::balls.at(k)->getPosition(), m.position);
    }
  }
}

// [SECTION] re-spotting ------------------------------------------------------------------

namespace {
// Creates the ball and registers it in one step; creating alone would leave it out of the list
// that the re-spotting searches. A slot already in use is overwritten, so callers pick distinct
// slots. The tag is not set here.
Ball* put(TableScene& t, int slot, int num, eng::Vec2 at) {
  Ball* b = t.table->createBall(num, at);
  Table::balls[slot] = b;
  return b;
}
}  // namespace

TEST(TableRespot, TheEightSkipsSpotsNearAnObjectBallOrTheCueBall) {
  TableScene t;
  t.clearObjectBalls();
  put(t, 1, 3, {850, 320});
  // The 3 covers (850, 320) and the cue ball blocks the line above it: (850, 380) would be 20 from
  // its centre. (850, 260) is 60 from the 3 and 140 from the cue ball, so both are cleared.
  t.white()->setPos({850, 400});
  Ball* eight = t.table->addNightBall(8);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->getPosition(), (eng::Vec2{850, 260}));
  // The spotted ball returns to the rack's centre slot, key 5, not to a key equal to its number.
  // Its body must also join the world, or other balls would roll through it.
  EXPECT_EQ(Table::balls.at(5), eight);
  EXPECT_EQ(eight->getTag(), 8);
  EXPECT_EQ(eight->getBody()->getWorld(), t.world);
}

TEST(TableRespot, WithTheWholeLineTakenTheBallStillLandsOnAFreePointOfTheCloth) {
  TableScene t;
  t.clearObjectBalls();
  // Thirteen balls along x = 850 block every spot of the line on the cloth;
  // the spots past the cushions are never used.
  for (int k = 0; k < 13; ++k) put(t, k + 1, k < 7 ? k + 1 : k + 2, {850, 98 + 36.0f * k});
  // The row runs from y 98 to 530 in touching steps of 36, and the ends leave no room: the lowest
  // centre allowed, 81, is 17 from the first ball, the highest, 539, is 9 from the last. The cue
  // ball, 30 to the left, also closes the nearest place beside the middle. No ball here is
  // numbered 8, since the numbers jump from 7 to 9.
  t.white()->setPos({820, 320});
  Ball* eight = t.table->addNightBall(8);
  ASSERT_NE(eight, nullptr);
  const eng::Vec2 p = eight->getPosition();
  // 19 is the ball's radius of 18 plus one, so the ball may not touch either long cushion.
  EXPECT_GE(p.y, 62 + 19);
  EXPECT_LE(p.y, 558 - 19);
  for (auto& [slot, b] : Table::balls)
    if (b != eight) {
      // Touching is allowed, overlapping is not: 36 is two radii, and the small allowance covers
      // rounding in the distance.
      EXPECT_GE(b->getPosition().distance(p), 36 - 1e-3f);
    }
  EXPECT_GE(t.white()->getPosition().distance(p), 36 - 1e-3f);
  EXPECT_LT(p.distance({850, 320}), 120);
}

TEST(TableRespot, ABallStillOnTheTableIsNotSpottedTwice) {
  TableScene t({.mode = mode_sing9});
  const size_t before = Table::balls.size();
  // Null tells the caller that nothing was spotted. The unchanged size and the single 9 show that
  // the refusal happens before the list is touched.
  EXPECT_EQ(t.table->addNightBall(9), nullptr);
  EXPECT_EQ(Table::balls.size(), before);
  EXPECT_EQ(numbersOnTable().count(9), 1u);
}

TEST(TableRespot, ASnookerColourFallsBackToTheHighestFreeSpotThenToItsLine) {
  TableScene t({.mode = mode_singS});
  t.clearObjectBalls();
  // The black's spot taken: the pink's spot, the highest free one, is used.
  put(t, 1, 1, colorSpotOf(7));
  Ball* black = t.table->addSnokerBall(7);
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getPosition(), colorSpotOf(6));
  EXPECT_EQ(black->getTag(), 21);
  EXPECT_EQ(Table::balls.at(21), black);
  // Taken off again so that the second half also spots a black that is missing from the table.
  t.table->removeBall(black);

  // Every spot taken: up and down the line through its own spot; the cue ball
  // does not count in that search.
  for (int k = 1; k <= 6; ++k) put(t, 1 + k, 1, ColorPos[k]);
  // The cue ball is placed exactly where the black will land, 60 above its own spot at (960, 306).
  // A search that counted the cue ball would have to pass over this point.
  t.white()->setPos({960, 366});
  black = t.table->addSnokerBall(7);
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->getPosition(), (eng::Vec2{960, 366}));
  EXPECT_EQ(ColorPos[6], (eng::Vec2{960, 306}));
}

TEST(TableRespot, TakingABallOutOfTheTrayClosesTheGap) {
  TableScene t;
  for (int n : {3, 8, 5}) {
    auto b = Ball::create(n);
    b->setPosition(100.0f * n, 35);
    Table::goalframe->addChild(b);
  }
  t.table->goalframeRemoveBall(8);
  t.frames(40);
  std::vector<std::pair<int, float>> left;
  for (const auto& child : Table::goalframe->getChildren())
    if (auto* b = dynamic_cast<Ball*>(child.get())) left.push_back({b->num, b->getPositionX()});
  // The old places do not matter: 300 and 500 become 741 and 704. Places are dealt out in child
  // order, each 37 further left, so the 3 stays ahead of the 5. The frames before this give the
  // balls time to arrive.
  EXPECT_EQ(left, (std::vector<std::pair<int, float>>{{3, 741}, {5, 704}}));
}

// [SECTION] tray, hints and areas ---------------------------------------------------------

TEST(TableTray, AShortWindowSlidesTheTrayAndATallOneKeepsItUpsideDownUnderTheTable) {
  struct Case {
    float height;
    bool under;
  };
  // 779 and 780 pin the switch: the tray goes under the table from a height of 780 on.
  for (const Case c : {Case{720, false}, Case{779, false}, Case{780, true}, Case{800, true}}) {
    SCOPED_TRACE(c.height);
    TableScene t({.windowHeight = c.height});
    eng::Node* tray = Table::goalframe;
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(t.table->isTrayUnderTable(), c.under);
    t.frames(15);
    const eng::Vec2 rest = tray->getPosition();
    // Put away, no pixel of it is above the table's lower edge (y 0), the
    // window's at 16:9.
    if (!c.under) {
      EXPECT_LE(tray->getBoundingBox().maxY(), 0) << "the tray peeks in at the bottom";
    }
    t.table->showGoalFrame(true);
    t.frames(15);
    if (c.under) {
      EXPECT_FLOAT_EQ(tray->getScaleY(), -1);
      EXPECT_EQ(rest, (eng::Vec2{560, -32.2f}));
      // Under a tall window the tray is already in view, so showing it must not move it. In a
      // short one the same call slides it to y 30, and hiding it returns it to the recorded rest.
      EXPECT_EQ(tray->getPosition(), rest);
    } else {
      EXPECT_EQ(rest.x, 560);
      EXPECT_EQ(tray->getPosition(), (eng::Vec2{560, 30}));
      t.table->showGoalFrame(false);
      t.frames(15);
      EXPECT_EQ(tray->getPosition(), rest);
    }
  }
}

TEST(TableHints, AnOpenEightBallTableLightsNoRingAndADecidedOneLightsThePersonsBalls) {
  TableScene t;
  t.table->cancelTishi();
  t.table->doTishi();
  for (auto& [slot, b] : Table::balls) EXPECT_FALSE(b->isTishiRunning());

  G().match.people_ball = ball_small;
  // The hint asks the player which balls are theirs. Here that is 1 to 7, so the eight stays dark
  // along with the upper balls, even though the group is decided.
  t.host.player.mine = [](int n) { return n < 8; };
  t.table->doTishi();
  for (auto& [slot, b] : Table::balls) EXPECT_EQ(b->isTishiRunning(), b->num < 8) << b->num;
  t.table->cancelTishi();
  for (auto& [slot, b] : Table::balls) EXPECT_FALSE(b->isTishiRunning());
}

TEST(TableHints, EachModeLightsItsBallOn) {
  struct Case {
    const char* name;
    int mode;
    int goal;
    std::function<bool(const Ball&)> lit;
  };
  // A goal of -1 stands for any ball above 1, not for a ball number. The level case aims at 3 and
  // has a 3 on the table, so its dark rings come from the mode and not from a missing ball.
  const Case cases[] = {
      {"nine-ball: the ball on", mode_sing9, 3, [](const Ball& b) { return b.num == 3; }},
      {"snooker, reds on", mode_singS, 1, [](const Ball& b) { return b.num == 1; }},
      {"snooker, any colour on", mode_singS, -1, [](const Ball& b) { return b.num > 1; }},
      {"challenge level: none", mode_level, 3, [](const Ball&) { return false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table::levelRackSource = [] { return LevelRack{{{3, {500, 300}}, {1, {600, 300}}}, 3}; };
    TableScene t({.mode = c.mode});
    G().match.curGoalNum = c.goal;
    t.table->doTishi();
    for (auto& [slot, b] : Table::balls) EXPECT_EQ(b->isTishiRunning(), c.lit(*b)) << b->num;
  }
}

TEST(TableHints, ObjectBallsCloserThanThirtyFourAreInTheWay) {
  TableScene t;
  t.clearObjectBalls();
  put(t, 1, 2, {500, 300});
  // The limit is strict: 33.9 is in the way, 34 is not. It is a little under the ball's width of
  // 36, so this check lets balls overlap slightly where re-spotting demands the full 36.
  EXPECT_TRUE(t.table->isCollisionBall({500 + 33.9f, 300}));
  EXPECT_FALSE(t.table->isCollisionBall({500 + 34, 300}));
  // The cue ball is no object ball.
  t.white()->setPos({700, 300});
  EXPECT_FALSE(t.table->isCollisionBall({700, 300}));
}

TEST(TableHints, APlacingAreaFlashesAndItsLastFadeRunsOutWhenStopped) {
  TableScene t;
  ASSERT_NE(Table::whiteRect1, nullptr);
  EXPECT_EQ(Table::whiteRect3, nullptr);
  t.table->showTishiQu(3);  // no D on a pool table: nothing happens
  t.table->showTishiQu(1);
  EXPECT_TRUE(Table::whiteRect1->isVisible());
  // One fade-in takes about sixty frames and peaks near 110, well short of opaque.
  t.frames(61);
  EXPECT_NEAR(Table::whiteRect1->getOpacity(), 110, 3);
  t.table->removeTishiQu(1);
  t.frames(60);
  EXPECT_NEAR(Table::whiteRect1->getOpacity(), 0, 3);
  // Two more fade lengths pass, so a flash that was still repeating would have raised the opacity
  // again.
  t.frames(120);
  EXPECT_NEAR(Table::whiteRect1->getOpacity(), 0, 3);
}

TEST(TableHints, SetMestChangesABallsMasksAndLeavesTableBodiesAlone) {
  TableScene t;
  Table::setMest(t.white(), ball_mask::inHand);
  EXPECT_EQ(t.white()->getMask(), ball_mask::inHand);
  eng::Node* face = bodiesNamed(*t.table, "a1").front();
  // The function accepts any node, so a caller handling a contact need not check what it was
  // given. A mask of 0 would let balls through the face if it were applied.
  Table::setMest(face, 0);
  EXPECT_EQ(bodyOf(t, face)->getCategoryBitmask(), 0x3u);
}

// [SECTION] tutorial -----------------------------------------------------------------------

TEST(TableTutorial, ATapNearTheLevelsTargetAimsTheCueAndLeadsToTheNextHint) {
  struct Case {
    const char* name;
    eng::Vec2 tap;  // table coordinates
    bool taken;
  };
  const Case cases[] = {
      {"within 30 in both coordinates", {300, 540}, true},
      {"30 off in x is too far", {315, 525}, false},
      {"far away", {600, 300}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table::levelRackSource = [] { return LevelRack{{{3, {500, 300}}}, 3}; };
    TableScene t({.mode = mode_level});
    int tapped = 0;
    Table::onTutorialTap = [&](int level) { tapped = level; };
    // The hand is not the point the tap is measured from: (300, 540) is 40 away from it in both
    // coordinates and is still taken.
    t.table->addHandShow2({340, 580}, Tutorial4);
    ASSERT_NE(t.table->getChildByName("touchAction"), nullptr);
    // The check expects world coordinates, hence the conversion. A refused tap must leave the hand
    // and touch marker in place and not call the callback, so the player can try again; a taken
    // one swaps them for the arrow and reports the level.
    EXPECT_EQ(t.table->checkTutorialTouch(t.table->convertToWorldSpace(c.tap)), c.taken);
    EXPECT_EQ(t.table->getChildByName("handShow2") == nullptr, c.taken);
    EXPECT_EQ(t.table->getChildByName("touchAction") == nullptr, c.taken);
    EXPECT_EQ(t.table->getChildByName("arrow") != nullptr, c.taken);
    EXPECT_EQ(tapped, c.taken ? Tutorial4 : 0);
    if (c.taken) {
      EXPECT_NEAR(t.cue()->getAngle(), -124.8f, 1e-4f);
      t.table->removeTutorialLine();
      EXPECT_EQ(t.table->getChildByName("whiteLine"), nullptr);
    }
  }
}

// [SECTION] replay ----------------------------------------------------------------------

TEST(TableReplay, AReplayRacksNewBallsEmptiesTheTrayAndStopsTheStroke) {
  TableScene t;
  std::vector<std::weak_ptr<eng::Node>> old;
  // Weak pointers watch the balls without keeping them alive. Once expired, they prove that
  // neither the list, the scene nor the world still holds an old ball.
  for (auto& [slot, b] : Table::balls) old.push_back(b->weak_from_this());
  old.push_back(t.white()->weak_from_this());
  auto inTray = Ball::create(4);
  Table::goalframe->addChild(inTray);
  std::weak_ptr<eng::Node> trayBall = inTray;
  // The test's own reference has to go, or the ball would outlive the replay and the expiry check
  // would fail.
  inTray.reset();
  // A ball that has just reached the tray and is still in the table's list.
  auto justPocketed = Table::balls.at(2)->shared();
  // The strong reference is taken first, since the table may drop its own here. The ball then
  // hangs in the tray while slot 2 still points to it, so the rebuild meets it from both sides and
  // must release it cleanly.
  t.table->removeChild(justPocketed.get(), false);
  Table::goalframe->addChild(justPocketed);
  old.push_back(justPocketed);
  justPocketed.reset();
  // These flags, the pending server ball and the turned cue imitate a replay requested in
  // mid-stroke. Left standing, they would let the old shot carry on over the new rack.
  Table::ball_doing = true;
  G().match.isWorldRun = true;
  Table::serverBalls = {3};
  t.cue()->setAngle(45);

  t.table->reInit();
  for (auto& w : old) EXPECT_TRUE(w.expired());
  EXPECT_TRUE(trayBall.expired());
  EXPECT_FALSE(Table::ball_doing);
  EXPECT_FALSE(G().match.isWorldRun);
  EXPECT_TRUE(Table::serverBalls.empty());
  EXPECT_EQ(Table::balls.size(), 15u);
  EXPECT_EQ(t.white()->getPosition(), WhitePoint_mode8);
  EXPECT_FLOAT_EQ(t.cue()->getAngle(), 0);
  EXPECT_FALSE(t.cue()->isVisible());
  // The aiming line belongs to the cue but hangs on the table, so a rebuild that clears the
  // table's children has to attach it again.
  EXPECT_EQ(t.cue()->getBallLine()->getParent(), t.table.get());
  // Only the new balls are in the world: 16 balls and 34 table bodies.
  EXPECT_EQ(t.world->getAllBodies().size(), 16u + 34u);
}
