/*
 * Checks which part of a picture a progress timer shows, as a radial sweep or as a bar, and how
 * actions drive its percentage. One test renders and probes the four quadrants, while the others
 * read the outline or the percentage directly and need no scene. Actions are stepped by hand, so
 * their timing is exact.
 */
#include "RenderFixture.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ProgressTo.h"

namespace {

using eng::Color4B;
using eng::ProgressTimer;

class ProgressTimerTest : public rtest::RenderTest {};

// A quadrant probe: fractions of the 40 x 40 picture (0,0 bottom left) and
// whether the timer shows it.
struct Spot {
  float fx, fy;
  bool shown;
};

struct ProgressCase {
  const char* what;
  ProgressTimer::Type type;
  float percent;
  ProgressTimer::BarDirection dir;
  bool reverse;
  std::vector<Spot> spots;
};

TEST_F(ProgressTimerTest, showsTheSweptPartOfThePicture) {
  using T = ProgressTimer::Type;
  using D = ProgressTimer::BarDirection;
  // The spots are the middles of the quadrants: 0.75 of 40 is 30, which is design point 130 once
  // the timer stands at 100.
  const Spot UR{0.75f, 0.75f, true}, UL{0.25f, 0.75f, true}, LR{0.75f, 0.25f, true}, LL{0.25f, 0.25f, true};
  // Takes its spot by value, so the shared constants stay marked as shown.
  auto hidden = [](Spot s) { s.shown = false; return s; };
  const std::vector<ProgressCase> cases = {
      {"radial 25: the upper right quarter", T::Radial, 25, D::LeftToRight, false,
       {UR, hidden(UL), hidden(LR), hidden(LL)}},
      {"radial 50: the right half", T::Radial, 50, D::LeftToRight, false,
       {UR, LR, hidden(UL), hidden(LL)}},
      {"radial 75: all but the upper left", T::Radial, 75, D::LeftToRight, false,
       {UR, LR, LL, hidden(UL)}},
      {"radial 100: everything", T::Radial, 100, D::LeftToRight, false, {UR, LR, LL, UL}},
      {"radial 0: nothing", T::Radial, 0, D::LeftToRight, false,
       {hidden(UR), hidden(LR), hidden(LL), hidden(UL)}},
      {"radial reversed 25: the upper left quarter", T::Radial, 25, D::LeftToRight, true,
       {UL, hidden(UR), hidden(LR), hidden(LL)}},
      {"bar left to right 50", T::Bar, 50, D::LeftToRight, false, {UL, LL, hidden(UR), hidden(LR)}},
      {"bar right to left 50", T::Bar, 50, D::RightToLeft, false, {UR, LR, hidden(UL), hidden(LL)}},
      {"bar bottom to top 50", T::Bar, 50, D::BottomToTop, false, {LL, LR, hidden(UL), hidden(UR)}},
      {"bar top to bottom 50", T::Bar, 50, D::TopToBottom, false, {UL, UR, hidden(LL), hidden(LR)}},
      {"percentages above 100 are clamped", T::Bar, 250, D::LeftToRight, false, {UL, UR, LL, LR}},
  };
  auto scene = eng::Node::create();
  // The picture is solid white on a black clear colour, so a dark probe can only mean that the
  // timer cut that part away.
  auto timer = ProgressTimer::create(eng::Sprite::create(picture("ring.png", 40, 40, Color4B(255, 255, 255, 255))));
  timer->setAnchorPoint({0, 0});
  timer->setPosition(100, 100);
  scene->addChild(timer);
  for (const ProgressCase& c : cases) {
    // One timer serves all cases, so every setting is written each time. Otherwise the reversed
    // radial case would leak into the bars after it.
    timer->setType(c.type);
    timer->setPercentage(c.percent);
    timer->setBarDirection(c.dir);
    timer->setReverseDirection(c.reverse);
    render(*scene);
    for (const Spot& s : c.spots) {
      Color4B px = at(100 + 40 * s.fx, 100 + 40 * s.fy);
      EXPECT_EQ(px.r > 128, s.shown) << c.what << " at (" << s.fx << ", " << s.fy << ") " << rtest::str(px);
    }
  }
}

TEST_F(ProgressTimerTest, theRadialSweepStartsAtTwelveOClock) {
  auto timer = ProgressTimer::create(eng::Sprite::create(picture("ring.png", 40, 40, Color4B(255, 255, 255, 255))));
  timer->setPercentage(12.5f);  // 45 degrees: to the top-right corner
  const auto& shape = timer->shapeOutline();
  // The outline is a triangle: the centre, the top middle where the sweep starts, and the point it
  // has reached. An eighth of a turn clockwise ends in the corner (40, 40).
  ASSERT_EQ(shape.size(), 3u);
  EXPECT_EQ(shape[0], eng::Vec2(20, 20));
  EXPECT_EQ(shape[1], eng::Vec2(20, 40));
  EXPECT_NEAR(shape[2].x, 40, 1e-3);
  EXPECT_NEAR(shape[2].y, 40, 1e-3);
}

TEST_F(ProgressTimerTest, progressActionsMoveThePercentageFromWhereItIs) {
  auto timer = ProgressTimer::create(eng::Sprite::create(picture("ring.png", 40, 40, Color4B(255, 255, 255, 255))));
  timer->setPercentage(100);
  auto to = eng::ProgressTo::create(1.0f, 0);
  // The action takes its start value here, so the percentage must be set to 100 before this call.
  // Thirty steps of 1/60 s are then half the way to 0.
  to->startWithTarget(timer.get());
  for (int i = 0; i < 30; ++i) to->step(1.f / 60);
  EXPECT_NEAR(timer->getPercentage(), 50, 0.01);
  for (int i = 0; i < 30; ++i) to->step(1.f / 60);
  EXPECT_TRUE(to->isDone());
  // No tolerance is allowed: the final step has to set the end value itself, free of rounding from
  // the 60 steps.
  EXPECT_EQ(timer->getPercentage(), 0) << "lands exactly on the end";

  auto fromTo = eng::ProgressFromTo::create(0.5f, 20, 80);
  fromTo->startWithTarget(timer.get());
  // Half of 0.5 s gives 20 + 60 / 2 = 50. The timer stood at 0, so the start comes from the
  // action.
  fromTo->step(0.25f);
  EXPECT_NEAR(timer->getPercentage(), 50, 0.01);
}

}  // namespace
