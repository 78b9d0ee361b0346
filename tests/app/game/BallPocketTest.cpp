// The pocket test by distance, balls that leave the cloth, the drop
// animations and the hand-over to the tray.
#include <gtest/gtest.h>

#include <algorithm>

#include "TableTestHarness.h"
#include "engine/render/BallSprite.h"

using namespace game;
using game::testing::TableScene;

namespace {

struct PocketCase {
  const char* name;
  TableKind kind;
  eng::Vec2 centre;
  std::optional<int> pocket;
};

int count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

}  // namespace

TEST(BallPocket, APocketTakesACentreCloserThanItsRadiusOrOneThatLeftTheCloth) {
  const PocketCase cases[] = {
      {"28.9 from a pool pocket drops", TableKind::Pool, {52 + 28.9f, 50}, 1},
      {"exactly 29 does not", TableKind::Pool, {52 + 29, 50}, std::nullopt},
      {"middle pocket", TableKind::Pool, {561, 38 + 28}, 3},
      {"24.9 from a snooker pocket drops", TableKind::Snooker, {40 + 24.9f, 40}, 1},
      {"25 on the snooker table does not", TableKind::Snooker, {40 + 25, 40}, std::nullopt},
      {"beyond the bounds: the nearest pocket", TableKind::Pool, {1130, 300}, 5},
      {"beyond the left bound, equally near pockets: the lower", TableKind::Pool, {-5, 310}, 1},
      {"past a mouth closure line", TableKind::Pool, {40, 300}, 1},
      {"behind the right cushion", TableKind::Pool, {1070, 300}, 5},
      {"behind a snooker upper cushion", TableKind::Snooker, {300, 580}, 2},
      {"on the lip of a corner mouth stays", TableKind::Pool, {70, 75}, std::nullopt},
      {"beside a cushion stays", TableKind::Pool, {84, 300}, std::nullopt},
      {"in the middle of the table", TableKind::Pool, {500, 300}, std::nullopt},
  };
  eng::setLogSink([](const std::string&) {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetGlobals();
    G().match.cur_mode = c.kind == TableKind::Pool ? mode_sing8 : mode_singS;
    useGeometry(c.kind);
    EXPECT_EQ(Ball::isInto(c.centre.x, c.centre.y), c.pocket);
  }
  resetGlobals();
  eng::setLogSink(nullptr);
}

namespace {

// One object ball left on the table, placed and moving; the stroke running.
class Drop : public ::testing::Test {
 public:
  Ball* only(eng::Vec2 at, eng::Vec2 velocity) {
    Ball* keep = Table::balls.begin()->second;
    std::vector<Ball*> rest;
    for (auto& [slot, b] : Table::balls)
      if (b != keep) rest.push_back(b);
    for (Ball* b : rest) t.table->removeBall(b);
    t.table->placeBall(keep, at);
    keep->setVelocity(velocity);
    t.white()->setPos({900, 300});
    Table::ball_doing = true;
    return keep;
  }
  int framesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      t.frame();
      if (done()) return i;
    }
    return -1;
  }
  TableScene t;
};

}  // namespace

TEST_F(Drop, ASlowBallGlidesToThePocketCentreInTimeByItsSpeed) {
  Ball* b = only({72, 50}, {-50, 0});
  const eng::Vec2 centre = G().geo.hole[1];
  t.frame();
  ASSERT_TRUE(b->isIntoHole);
  EXPECT_EQ(b->intoHole, 1);
  EXPECT_EQ(b->getMask(), ball_mask::dropped);
  EXPECT_NE(b->getActionByTag(Ball::kGlideTag), nullptr);
  EXPECT_EQ(b->getVelocity(), (eng::Vec2{0, 0}));
  // 0.8 − 50² / 15000 ≈ 0.633 s.
  const int frames = framesUntil([&] { return b->getPosition().distance(centre) < 0.01f; });
  EXPECT_NEAR(frames, 0.6333 * 60, 1.5);
  EXPECT_EQ(count(AudioUtil::takeEffectLog(), Sound_Hole), 1) << "a slow ball drops in cleanly";
}

TEST_F(Drop, AFastBallRunsRoundTheRingThenSinksToTheCentre) {
  Ball* b = only({72, 50}, {-400, 0});
  const eng::Vec2 centre = G().geo.hole[1];
  t.frame();
  ASSERT_TRUE(b->isIntoHole);
  EXPECT_EQ(b->getActionByTag(Ball::kGlideTag), nullptr);
  // The first phase keeps it moving inside the ring for half a second.
  t.frames(20);
  EXPECT_GT(b->getVelocity().length(), 20);
  EXPECT_LT(b->delay, 10);
  const int frames = framesUntil([&] { return b->delay == 11; });
  EXPECT_NEAR(frames + 21, 31, 1.5);
  EXPECT_EQ(b->getVelocity(), (eng::Vec2{0, 0}));
  // Then it is drawn to the centre in 0.3 s and handed to the tray.
  t.frames(15);
  EXPECT_LT(b->getPosition().distance(centre), 3);
  EXPECT_LT(b->getScale(), 0.4f);
  const int toTray = framesUntil([&] { return b->getParent() == Table::goalframe; });
  EXPECT_NEAR(toTray + 15, 18, 1.5);
}

namespace {

// A potted ball shrinks and darkens as it sinks, its shadow leaves the
// cloth, and in the tray it is lit again. `sinkStartsAfter` frames: the slow
// drop glides to the pocket's centre before it sinks.
void expectSinkingIntoTheDark(Drop& d, TableScene& t, eng::Vec2 velocity, int sinkStartsAfter) {
  Ball* b = d.only({72, 50}, velocity);
  eng::BallSprite* model = b->getModel();
  t.frame();
  ASSERT_TRUE(b->isIntoHole);
  t.frames(sinkStartsAfter);
  EXPECT_GE(model->getColor().r, 250) << "lit while it still rolls over the cloth";
  EXPECT_GE(b->getOpacity(), 250) << "and its shadow with it";
  // Half-way down: smaller, dimmer, the shadow going.
  t.frames(30);
  EXPECT_LT(b->getScale(), 0.85f);
  EXPECT_LT(model->getColor().r, 180);
  EXPECT_GT(model->getColor().r, 100);
  EXPECT_LT(b->getOpacity(), 60);
  // The last frame in the pocket, before the tray takes it: small and nearly
  // the black of the hole, no shadow.
  float lastScale = 1;
  int lastShade = 255, lastShadow = 255;
  ASSERT_GT(d.framesUntil([&] {
    if (b->getParent() == Table::goalframe) return true;
    lastScale = b->getScale();
    lastShade = model->getColor().r;
    lastShadow = b->getOpacity();
    return false;
  }),
            0);
  EXPECT_LT(lastScale, 0.26f);
  EXPECT_LE(lastShade, 40);
  EXPECT_EQ(lastShadow, 0);
  EXPECT_EQ(model->getColor(), eng::Color3B(255, 255, 255)) << "lit again in the tray";
  EXPECT_EQ(b->getOpacity(), 255);
  EXPECT_EQ(model->getActionByTag(Ball::kFallTag), nullptr);
}

}  // namespace

TEST_F(Drop, ASlowPottedBallSinksIntoTheDarkOfThePocketAfterItsGlide) {
  expectSinkingIntoTheDark(*this, t, {-50, 0}, 38);
}

TEST_F(Drop, AFastPottedBallSinksIntoTheDarkOfThePocketAtOnce) { expectSinkingIntoTheDark(*this, t, {-400, 0}, 0); }

TEST(BallPocketSound, APocketSpeaksByTheBallsSpeedLouderTheFaster) {
  struct Case {
    float speed;
    int num, pocket;
    const std::string& sound;
    float volume;
  };
  const Case cases[] = {
      {50, 3, 1, Sound_Hole, 0.4653f},    {99, 4, 2, Sound_Hole, 0.4802f},
      {100, 3, 1, Sound_Hole2, 0.4806f},  {400, 3, 2, Sound_Hole3, 0.5722f},
      {899, 2, 4, Sound_Hole2, 0.7247f},  {900, 3, 1, Sound_Hole3, 0.725f},
      {2949, 8, 6, Sound_Hole3, 1.0f},    {0, 1, 1, Sound_Hole, 0.45f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(Ball::holeSoundFor(c.speed, c.num, c.pocket), c.sound);
    EXPECT_NEAR(Ball::holeVolumeFor(c.speed), c.volume, 1e-3f);
  }
  // Every voice is one of the pocket's sounds, a file the build makes.
  const auto& all = allSoundPaths();
  for (const auto& s : holeSounds) EXPECT_NE(std::find(all.begin(), all.end(), s), all.end()) << s;
}

TEST_F(Drop, ABallFoundBeyondTheBoundsIsPutOnTheNearestPocketAndDrops) {
  Ball* b = only({1130, 300}, {500, 0});
  t.frame();
  ASSERT_TRUE(b->isIntoHole);
  EXPECT_EQ(b->intoHole, 5);
  EXPECT_LT(b->getPosition().distance(G().geo.hole[5]), 10);
}

TEST_F(Drop, ABallKnockedOutOfItsPocketEarlyInTheDropIsPutBack) {
  Ball* b = only({52, 50}, {0, 0});
  t.frame();
  ASSERT_TRUE(b->isIntoHole);
  b->setPosition(200, 200);
  t.frame();
  EXPECT_LT(b->getPosition().distance(G().geo.hole[1]), 10);
}

TEST_F(Drop, PocketedBallsRollAlongTheTrayAndClickFromTheSecondOn) {
  // Three balls straight onto three pockets in the same frame.
  std::vector<Ball*> three;
  for (auto& [slot, b] : Table::balls) {
    if (three.size() < 3) three.push_back(b);
  }
  std::vector<Ball*> rest;
  for (auto& [slot, b] : Table::balls)
    if (std::find(three.begin(), three.end(), b) == three.end()) rest.push_back(b);
  for (Ball* b : rest) t.table->removeBall(b);
  const int pockets[] = {1, 5, 6};
  for (int i = 0; i < 3; ++i) t.table->placeBall(three[size_t(i)], G().geo.hole[pockets[i]]);
  t.white()->setPos({560, 300});
  Table::ball_doing = true;
  AudioUtil::takeEffectLog();

  const int frames = t.runStroke();
  ASSERT_GT(frames, 0);
  // Drop 0.8 s, waits 0.3 s per ball still at the tray's entrance, 0.4 s up,
  // then 2.5 − 0.1 n s along: the third ends after about 0.8 + 0.6 + 0.4 + 2.2 s.
  EXPECT_NEAR(frames / 60.0, 4.0, 0.1);
  ASSERT_EQ(t.host.home.size(), 3u);
  std::vector<float> xs;
  for (const auto& child : Table::goalframe->getChildren())
    if (auto* b = dynamic_cast<Ball*>(child.get())) xs.push_back(b->getPositionX());
  EXPECT_EQ(xs, (std::vector<float>{778 - 37, 778 - 74, 778 - 111}));
  EXPECT_EQ(count(AudioUtil::takeEffectLog(), Sound_collosion), 2);
  // Every pocketed ball has left the physics world and the table's list.
  for (Ball* b : three) EXPECT_EQ(b->getBody()->getWorld(), nullptr);
  EXPECT_TRUE(Table::balls.empty());
  // Nothing rolls any more: the tray slides out of view.
  t.frames(15);
  EXPECT_LT(Table::goalframe->getPositionY(), 30);
  EXPECT_LE(Table::goalframe->getBoundingBox().maxY(), 0) << "below the table's lower edge";
}

TEST_F(Drop, APocketedCueBallWaitsHiddenAndTheShooterIsTold) {
  Ball* b = only({500, 300}, {0, 0});
  (void)b;
  t.white()->setPos(G().geo.hole[2]);
  const int frames = t.runStroke();
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(t.white()->isIntoHole);
  EXPECT_FALSE(t.white()->isVisible());
  EXPECT_TRUE(t.host.player.intoWhiteBall);
  EXPECT_TRUE(t.host.home.empty());
  // The cue ball stays on the table, in the world, in its pocket ring.
  EXPECT_EQ(t.white()->getParent(), t.table.get());
  EXPECT_EQ(t.white()->getMask(), ball_mask::dropped);
}
