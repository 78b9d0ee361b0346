// Weighing every ball of the table and putting them in order for the computer.
#include <gtest/gtest.h>

#include <vector>

#include "app/data/Globals.h"
#include "app/entity/AIWeightRanking.h"

namespace game {
namespace {

class AIWeightRankingTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

std::vector<int> numbersOf(const std::vector<RankedBall>& ranked) {
  std::vector<int> nums;
  for (const RankedBall& r : ranked) nums.push_back(r.num);
  return nums;
}

TEST_F(AIWeightRankingTest, BallsComeOutLightestFirstWithEveryObjectBallOnce) {
  // Ball 4 sits straight in front of pocket 1 for the cue ball; ball 12 needs
  // a thin cut to any pocket.
  const std::vector<BallAt> balls{{12, {700, 450}}, {0, {400, 400}}, {4, {240, 240}}};
  const auto ranked = weighBalls(balls, ShotKind::Direct, 0, {});
  EXPECT_EQ(numbersOf(ranked), (std::vector<int>{4, 12}));
  EXPECT_EQ(ranked[0].index, 2u);
  EXPECT_EQ(ranked[0].result.hole, 1);
  EXPECT_LT(ranked[0].result.weight, ranked[1].result.weight);
}

TEST_F(AIWeightRankingTest, BallsThePlayerMayNotHitFirstSortBehindAndKeepTheirOwnOrder) {
  // Stripes to play: the solids 2 and 1, each straight in line with the cue
  // ball and a corner pocket, weigh least, but sort behind the stripe, and
  // keep their own order among them.
  const std::vector<BallAt> balls{
      {0, {400, 400}}, {1, {240, 240}}, {2, {208, 484}}, {10, {800, 200}}};
  const auto plain = weighBalls(balls, ShotKind::Direct, 0, {});
  ASSERT_EQ(numbersOf(plain), (std::vector<int>{2, 1, 10}));
  const auto stripes = weighBalls(balls, ShotKind::Direct, 0, [](int num) { return num > 8; });
  EXPECT_EQ(numbersOf(stripes), (std::vector<int>{10, 2, 1}));
  EXPECT_DOUBLE_EQ(stripes[1].result.weight, plain[0].result.weight + kNotMyBallPenalty);
  EXPECT_DOUBLE_EQ(stripes[0].result.weight, plain[2].result.weight);
}

TEST_F(AIWeightRankingTest, BallsOfEqualWeightKeepTheOrderOfTheList) {
  // Mirror images about y 310 with the cue ball on that line weigh the same.
  const BallAt cue{0, {600, 310}}, low{3, {300, 250}}, high{11, {300, 370}};
  const std::vector<BallAt> one{cue, low, high}, other{cue, high, low};
  const auto a = weighBalls(one, ShotKind::Direct, 0, {});
  ASSERT_EQ(a[0].result.weight, a[1].result.weight);
  EXPECT_EQ(numbersOf(a), (std::vector<int>{3, 11}));
  EXPECT_EQ(numbersOf(weighBalls(other, ShotKind::Direct, 0, {})), (std::vector<int>{11, 3}));
}

TEST_F(AIWeightRankingTest, EachKindUsesItsOwnEvaluation) {
  const std::vector<BallAt> balls{{0, {300, 300}}, {1, {561, 300}}, {9, {800, 420}}};
  for (const RankedBall& r : weighBalls(balls, ShotKind::Bank, 2, {})) {
    SCOPED_TRACE(::testing::Message() << "ball " << r.num);
    EXPECT_EQ(r.result.weight, edgeWeight(balls, r.index).weight);
    EXPECT_TRUE(r.result.goalPoint.has_value());
    ASSERT_TRUE(r.result.shotPoint.has_value());
    EXPECT_EQ(*r.result.shotPoint, eng::Vec2(300, 300)) << "a bank shot never moves the cue ball";
  }
  for (const RankedBall& r : weighBalls(balls, ShotKind::Direct, 2, {})) {
    SCOPED_TRACE(::testing::Message() << "ball " << r.num);
    EXPECT_EQ(r.result.weight, calculateWeight(balls, r.index, 2).weight);
    EXPECT_FALSE(r.result.goalPoint.has_value());
    EXPECT_TRUE(r.result.shotPoint.has_value()) << "ball in hand anywhere";
  }
}

}  // namespace
}  // namespace game
