// The experience formulas, the difficulty factor and the player-level table,
// against the figures the game's design gives.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "app/data/GameData.h"
#include "app/data/GameLevel.h"
#include "app/data/Globals.h"

namespace game {
namespace {

// One row for either result formula: a is the difficulty factor, passed in directly so that the
// globals play no part.
struct ExpCase {
  int score;
  bool won;
  double a;
  int expected;
};

// Lets a failed row print its inputs in words when it is streamed into the assertion.
std::ostream& operator<<(std::ostream& os, const ExpCase& c) {
  return os << "score " << c.score << (c.won ? " won" : " lost") << " at factor " << c.a;
}

// The figures follow (score + 100) / 10 × score factor × difficulty. For 900 won at 1.2 that is
// 100 × 3 × 1.2 = 360. A loss takes half in place of the score factor: 650 at 0.8 gives 75 / 2 ×
// 0.8 = 30. Rounding down comes last.
TEST(GameDataFormulas, PoolExperienceFollowsScoreFactorAndDifficulty) {
  const ExpCase cases[] = {
      {650, true, 1.0, 150},   // factor 2
      {650, false, 0.8, 30},   // a loss earns half, before the difficulty
      {900, true, 1.2, 360},   // factor 3 from 900 on
      {299, true, 1.0, 39},    // factor 1 just below 300, rounded down
      {300, true, 1.0, 60},    // factor 1.5 from 300 on
      {599, true, 1.0, 104},   // (699/10) × 1.5 = 104.85
      {600, true, 1.0, 140},
      {899, true, 1.0, 199},   // 99.9 × 2
      {0, false, 1.2, 6},
      {0, true, 0.8, 8},
      {900, false, 1.0, 50},   // a loss ignores the score factor
  };
  for (const ExpCase& c : cases) EXPECT_EQ(modeExpFor(c.score, c.won, c.a), c.expected) << c;
}

// The base here is score × 2.6, with steps at 30, 70 and 110. 69 won gives 179.4 × 1.5 = 269.1,
// held as 269. A loss again takes half in place of the factor: 75 at 1.2 gives 195 / 2 × 1.2 =
// 117.
TEST(GameDataFormulas, SnookerExperienceFollowsScoreFactorAndDifficulty) {
  const ExpCase cases[] = {
      {75, true, 1.0, 390},   // factor 2
      {75, false, 1.2, 117},
      {29, true, 1.0, 75},    // 75.4 rounded down, factor 1
      {30, true, 1.0, 117},   // factor 1.5 from 30 on
      {69, true, 1.0, 269},   // 269.1
      {70, true, 1.0, 364},
      {109, true, 1.0, 566},  // 566.8
      {110, true, 1.0, 858},  // factor 3 from 110 on
      {0, true, 1.2, 0},
      {147, false, 0.8, 152},  // 152.88
  };
  for (const ExpCase& c : cases) EXPECT_EQ(snookerExpFor(c.score, c.won, c.a), c.expected) << c;
}

TEST(GameDataFormulas, ChallengeLevelExperienceGrowsWithLevelAndShotsLeft) {
  struct Case {
    int level, shotsLeft, expected;
  };
  // The rows fit (30 + 1.5 × level) × (shots left + 1), rounded down only at the end. Level 85
  // with 3 left is 157.5 × 4 = 630; rounding before the product would give 628.
  const Case cases[] = {{1, 0, 31}, {20, 2, 180}, {85, 3, 630}, {19, 0, 58}, {40, 1, 180}};
  for (const Case& c : cases)
    EXPECT_EQ(levelExpFor(c.level, c.shotsLeft), c.expected)
        << "level " << c.level << ", " << c.shotsLeft << " shots left";
}

TEST(GameDataFormulas, AnAbsurdScoreIsHeldAtTheLargestGainInsteadOfOverflowing) {
  // The snooker product is far beyond the int range, so the result is held at the limit. The pool
  // base below divides by ten and still fits, though adding 100 to INT_MAX in int arithmetic would
  // already overflow.
  EXPECT_EQ(snookerExpFor(INT_MAX, true, 1.2), INT_MAX);
  EXPECT_EQ(modeExpFor(INT_MAX, true, 1.2), 773094148);  // fits: (2^31 + 99) / 10 × 3.6
}

class DifficultyFactor : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

TEST_F(DifficultyFactor, ComesFromTheStoredDifficultyOfflineAndIsHardOnline) {
  struct Case {
    bool online;
    int singleLevel;
    double factor;
  };
  const Case cases[] = {
      {false, easy, 0.8}, {false, medium, 1.0}, {false, hard, 1.2},
      {true, easy, 1.2},  {true, medium, 1.2},  {true, hard, 1.2},
      {false, 0, 0.8},    {false, 9, 0.8},  // a difficulty out of range counts as the easiest
  };
  for (const Case& c : cases) {
    // Both inputs are set for each row, because the factor is read from the globals and the
    // previous row's values would otherwise remain.
    G().match.isOnLine = c.online;
    G().player.singleLevel = c.singleLevel;
    EXPECT_DOUBLE_EQ(GameData::getLevelA(), c.factor)
        << (c.online ? "online" : "offline") << ", difficulty " << c.singleLevel;
  }
}

TEST_F(DifficultyFactor, IsWhatTheResultFormulasUse) {
  G().player.singleLevel = medium;
  EXPECT_EQ(GameData::getModeExp(650, true), 150);
  EXPECT_EQ(GameData::getSnokerExp(75, true), 390);
  // The factor is looked up at each call, so changing the difficulty between calls changes the
  // result without any refresh.
  G().player.singleLevel = easy;
  EXPECT_EQ(GameData::getModeExp(650, false), 30);
  G().match.isOnLine = true;  // online plays as hard whatever the difficulty
  EXPECT_EQ(GameData::getModeExp(900, true), 360);
  EXPECT_EQ(GameData::getSnokerExp(75, false), 117);
}

TEST(GameLevelTable, AsksAndPaysMoreAtEveryLevel) {
  const GameLevelTable& t = GameLevel();
  // The checked entries fit 100 × level² for experience and, from level 2, 10 × (level + 1) for
  // gold.
  EXPECT_EQ(t[1].Exp, 100);
  EXPECT_EQ(t[2].Exp, 400);
  EXPECT_EQ(t[30].Exp, 90000);
  EXPECT_EQ(t[2].Gold, 30);
  EXPECT_EQ(t[30].Gold, 310);
  for (int L = 1; L <= MaxPlayerLevel; ++L) {
    EXPECT_EQ(t[L].Level, L);
    // The table starts at 1, so level 1 has no predecessor to compare with and t[0] must not be
    // read.
    if (L > 1) {
      EXPECT_GT(t[L].Exp, t[L - 1].Exp) << "level " << L;
      EXPECT_GT(t[L].Gold, t[L - 1].Gold) << "level " << L;
    }
  }
  EXPECT_THROW(static_cast<void>(t[31]), std::out_of_range);
}

}  // namespace
}  // namespace game
