// Whole breaks through the real physics scene: every ball ends accounted for,
// the collision sound plays at most once a frame, and a fixed break always
// ends in the same place (the golden hash guards the physics, the motion
// rules and the contact handling together).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

#include "TableTestHarness.h"

using namespace game;
using game::testing::TableScene;
using game::testing::TableSetup;

namespace {

struct BreakCase {
  const char* name;
  int mode;
  uint64_t seed;
  bool predicted;  // aimed through the prediction, as the person does
};

// Aims from the cue ball at the apex of the rack and strikes at full force.
void breakShot(TableScene& t, bool predicted) {
  eng::Vec2 apex{732, 317};
  if (G().match.cur_mode == mode_singS) apex = Table::balls.at(1)->getPosition();
  const eng::Vec2 c = t.white()->getPosition();
  const float a = GetDegressFromXY(apex.x - c.x, apex.y - c.y);
  if (predicted) {
    t.aim(a);
  } else {
    t.cue()->setAngle(a);
  }
  Table::ForcePercent = 100;
  t.table->shotball();
}

int expectedBalls(int mode) { return mode == mode_sing9 ? 9 : mode == mode_singS ? 21 : 15; }

}  // namespace

TEST(ShotBreak, AFullRackBreakEndsWithEveryBallAtRestOnTheTableOrInTheTray) {
  const BreakCase cases[] = {
      {"eight-ball, predicted", mode_sing8, 1, true},  {"eight-ball, plain", mode_sing8, 2, false},
      {"eight-ball, another rack", mode_sing8, 3, true}, {"nine-ball", mode_sing9, 4, true},
      {"snooker", mode_singS, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TableScene t({.mode = c.mode, .seed = c.seed});
    std::map<const Ball*, int> before;
    for (auto& [slot, b] : Table::balls) before[b] = b->num;
    breakShot(t, c.predicted);
    AudioUtil::takeEffectLog();
    int frames = 0, loudFrames = 0;
    while (t.strokesEnded == 0 && frames < 60 * 40) {
      t.frame();
      ++frames;
      const auto effects = AudioUtil::takeEffectLog();
      const auto clicks = std::count(effects.begin(), effects.end(), Sound_collosion);
      // Tray clicks come on top of the contacts' sound, never two contact sounds.
      ASSERT_LE(clicks, 2) << "frame " << frames;
      if (clicks) ++loudFrames;
    }
    ASSERT_EQ(t.strokesEnded, 1) << "the break never came to rest";
    EXPECT_GT(loudFrames, 0);

    int onTable = 0;
    const eng::Rect cloth{0, 0, 1120, 618};
    for (auto& [slot, b] : Table::balls) {
      ++onTable;
      EXPECT_EQ(b->getParent(), t.table.get());
      EXPECT_FALSE(b->isIntoHole);
      EXPECT_EQ(b->getVelocity(), (eng::Vec2{0, 0}));
      EXPECT_EQ(b->getMask(), ball_mask::inPlay);
      EXPECT_FALSE(Ball::isInto(b->getPositionX(), b->getPositionY())) << b->num;
      EXPECT_FALSE(Table::isOffCloth(b->getPosition())) << b->num;
      EXPECT_TRUE(cloth.contains(b->getPosition()));
      EXPECT_EQ(b->curPos, b->getPosition());
      EXPECT_TRUE(before.count(b));
    }
    int inTray = 0;
    for (const auto& child : Table::goalframe->getChildren())
      if (auto* b = dynamic_cast<Ball*>(child.get())) {
        ++inTray;
        EXPECT_TRUE(b->isIntoHole);
        EXPECT_EQ(b->getBody()->getWorld(), nullptr);
        EXPECT_TRUE(before.count(b));
      }
    EXPECT_EQ(onTable + inTray, expectedBalls(c.mode));
    EXPECT_EQ(int(t.host.home.size()), inTray);
    // The cue ball at rest on the cloth, or waiting in a pocket.
    Ball* w = t.white();
    if (w->isIntoHole) {
      EXPECT_TRUE(t.host.player.intoWhiteBall);
    } else {
      EXPECT_EQ(w->getVelocity(), (eng::Vec2{0, 0}));
      EXPECT_FALSE(Table::isOffCloth(w->getPosition()));
    }
    EXPECT_GE(t.host.player.firstBall, 0);
    t.frame();
    EXPECT_FALSE(G().match.isWorldRun);
  }
}

TEST(ShotBreak, StrokeAfterStrokeNoBallIsEverLostOrDoubled) {
  for (int mode : {mode_sing8, mode_singS}) {
    SCOPED_TRACE(mode);
    TableScene t({.mode = mode, .seed = 99});
    breakShot(t, true);
    int pocketed = 0;
    for (int stroke = 0; stroke < 14; ++stroke) {
      SCOPED_TRACE(stroke);
      if (stroke > 0) {
        if (t.white()->isIntoHole) {
          t.table->whiteballReset();
          t.frames(62);
          ASSERT_FALSE(t.white()->isIntoHole);
        }
        t.aim(float(eng::randomInt(0, 359)));
        Table::ForcePercent = float(eng::randomInt(40, 100));
        t.table->shotball();
      }
      ASSERT_GT(t.runStroke(60 * 40), 0);
      std::multiset<int> seen;
      for (auto& [slot, b] : Table::balls) {
        seen.insert(b->num);
        EXPECT_EQ(b->getVelocity(), (eng::Vec2{0, 0}));
        EXPECT_FALSE(Ball::isInto(b->getPositionX(), b->getPositionY())) << b->num;
        EXPECT_EQ(b->getParent(), t.table.get());
      }
      int inTray = 0;
      for (const auto& child : Table::goalframe->getChildren())
        if (auto* b = dynamic_cast<Ball*>(child.get())) {
          seen.insert(b->num);
          ++inTray;
        }
      EXPECT_EQ(int(seen.size()), expectedBalls(mode));
      if (mode == mode_sing8) {
        for (int n = 1; n <= 15; ++n) EXPECT_EQ(seen.count(n), 1u) << n;
      }
      EXPECT_EQ(int(t.host.home.size()), inTray);
      pocketed = inTray;
    }
    EXPECT_GT(pocketed, 0);
  }
}

namespace {

// FNV-1a over the balls' numbers and positions rounded to 1/1000 point.
uint64_t positionHash() {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](int64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= uint64_t(v >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  };
  auto ball = [&](const Ball* b) {
    mix(b->num);
    mix(std::llround(double(b->getPositionX()) * 1000));
    mix(std::llround(double(b->getPositionY()) * 1000));
  };
  ball(Table::whiteball);
  for (auto& [slot, b] : Table::balls) {
    mix(slot);
    ball(b);
  }
  return h;
}

uint64_t fixedBreak(int frames) {
  TableScene t({.mode = mode_sing8, .seed = 20240601});
  breakShot(t, true);
  t.frames(frames);
  return positionHash();
}

}  // namespace

TEST(ShotBreak, AFixedBreakEndsInTheSamePlaceEveryTime) {
  const uint64_t first = fixedBreak(240);
  EXPECT_EQ(first, fixedBreak(240));
  // The golden value: a change here means the break plays differently (the
  // physics, a motion rule, the contact handling or the rack order changed).
  // Update it only when that change is meant, and say so.
  EXPECT_EQ(first, 8983727161673953477ull) << "golden hash is now " << first;
}
