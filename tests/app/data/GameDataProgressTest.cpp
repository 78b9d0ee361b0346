// Level progress and coins on the record as a value.
#include <gtest/gtest.h>

#include <climits>

#include "app/data/GameData.h"

namespace game {
namespace {

// Gains are long long, so a row can hold a gain wider than the int fields it is added to.
struct ProgressCase {
  const char* what;
  int level, lvExp, coins;  // before
  long long gain;
  int levelAfter, lvExpAfter, coinsAfter;
};

// A level is taken only when progress is strictly above its requirement, which is then subtracted.
// From level 1, a gain of 1000 leaves 900 at level 2. That is above level 2's 400, yet it waits:
// the next gain of 1 makes 901 − 400 = 501 at level 3 and pays 40 gold.
TEST(GameDataProgress, RaisesAtMostOneLevelPerGainAndPaysItsGold) {
  const ProgressCase cases[] = {
      {"reaching the requirement exactly is not enough", 1, 90, 500, 10, 1, 100, 500},
      {"one past the requirement levels up", 1, 100, 500, 1, 2, 1, 530},
      {"a big gain waits for the next one to level again", 1, 0, 500, 1000, 2, 900, 530},
      {"the next gain takes the next level", 2, 900, 530, 1, 3, 501, 570},
      {"the top level stops at its requirement", 30, 89990, 500, 50, 30, 90000, 500},
      {"the top level at its requirement stays", 30, 90000, 500, 1, 30, 90000, 500},
      {"level 29 into the top level", 29, 84100, 0, 1, 30, 1, 310},
      {"no gain changes nothing", 5, 40, 500, 0, 5, 40, 500},
      {"a loss never takes progress below 0", 1, 5, 500, -10, 1, 0, 500},
      {"progress never wraps past 32 bits", 3, INT_MAX - 5, 0, 100, 4, INT_MAX - 900, 50},
      {"a level set out of range in place is held in the table", 31, 0, 0, 5, 30, 5, 0},
  };
  for (const ProgressCase& c : cases) {
    GameDataRecord r;
    // Writing data in place goes round the record's own limits, which is how a row can start at
    // level 31 or close to INT_MAX.
    r[LvID].data = c.level;
    r[LvExpID].data = c.lvExp;
    r[CoinID].data = c.coins;
    r.addLvExp(c.gain);
    EXPECT_EQ(r[LvID].data, c.levelAfter) << c.what;
    EXPECT_EQ(r[LvExpID].data, c.lvExpAfter) << c.what;
    EXPECT_EQ(r[CoinID].data, c.coinsAfter) << c.what;
  }
}

TEST(GameDataProgress, CoinsStayBetweenZeroAndTheLargestCount) {
  struct Case {
    int coins;
    long long amount;
    int after;
  };
  // An amount larger than the balance empties it and is not refused: 500 − 501 ends at 0. At the
  // top, INT_MAX − 1 plus 10 stops at INT_MAX.
  const Case cases[] = {{500, -30, 470}, {500, -500, 0}, {500, -501, 0}, {0, -1, 0},
                        {INT_MAX - 1, 10, INT_MAX}, {100, 150, 250}};
  for (const Case& c : cases) {
    GameDataRecord r;
    r[CoinID].data = c.coins;
    r.addCoin(c.amount);
    EXPECT_EQ(r[CoinID].data, c.after) << c.coins << " + " << c.amount;
  }
}

TEST(GameDataProgress, BestMarksOnlyRise) {
  GameDataRecord r;
  r.raiseTo(MaxExpID, 150);
  // A lower value must leave the mark alone; with a plain assignment 90 would replace 150.
  r.raiseTo(MaxExpID, 90);
  EXPECT_EQ(r[MaxExpID].data, 150);
  r.raiseTo(MaxComboID, 4);
  r.raiseTo(MaxComboID, 4);
  EXPECT_EQ(r[MaxComboID].data, 4);
}

}  // namespace
}  // namespace game
