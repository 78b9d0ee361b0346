// How the record, the statistics lists and the cue list read back from their
// stored strings, damaged ones included, and write themselves out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/CueData.h"
#include "app/data/GameData.h"
#include "app/data/RecordPieces.h"
#include "app/data/StatisticsList.h"

namespace game {
namespace {

using Values = std::vector<int>;

// Flattens the record to its numbers in field order, so that one comparison covers a whole row and
// a failure prints the complete list.
Values valuesOf(const GameDataRecord& r) {
  Values v;
  for (int id = 1; id <= GameDataFieldCount; ++id) v.push_back(r[id].data);
  return v;
}

// A new player's record in stored order: level 1, 500 coins and 5 in the third field, with the
// rest 0. Damaged or absent pieces fall back to these values.
const Values kNewPlayer = {1, 500, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};

struct RecordCase {
  const char* what;
  std::string stored;
  Values expected;
  bool mended;  // whether the load reports having mended something
};

TEST(GameDataStoredForm, LoadsEveryShapeOfStoredRecordWithoutLosingSoundFields) {
  // Absent trailing pieces are no damage and report no mend, while surplus pieces do. Positions
  // are kept when a piece is unreadable: in the row of non-numbers only the fourth and the eighth
  // pieces can be read, and the 7 still lands in field 8.
  const RecordCase cases[] = {
      {"nothing stored", "", kNewPlayer, false},
      {"a full record", "7,1234,5,0,880,12,6,3,450,2,9,310",
       {7, 1234, 5, 0, 880, 12, 6, 3, 450, 2, 9, 310}, false},
      {"a short record fills the leading fields", "3,1200", {3, 1200, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       false},
      {"pieces past the twelfth are ignored", "2,600,5,0,10,0,0,0,0,0,0,40,99,-7,abc",
       {2, 600, 5, 0, 10, 0, 0, 0, 0, 0, 0, 40}, true},
      {"non-numbers keep their defaults", "abc,,4x,0,nan,inf,0x10,7",
       {1, 500, 5, 0, 0, 0, 0, 7, 0, 0, 0, 0}, true},
      {"coins and counters never load negative", "4,-250,-5,-1,-30,0,0,0,0,0,-2,0",
       {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"a level below 1 reads as 1", "0,500", {1, 500, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"a level above 30 reads as 30", "45,500,5,0,100", {30, 500, 5, 0, 100, 0, 0, 0, 0, 0, 0, 0},
       true},
      {"the top level's progress stops at its requirement", "30,500,5,0,120000",
       {30, 500, 5, 0, 90000, 0, 0, 0, 0, 0, 0, 0}, true},
      {"below the top level progress past the requirement waits for the next gain", "2,500,5,0,900",
       {2, 500, 5, 0, 900, 0, 0, 0, 0, 0, 0, 0}, false},
      {"spaces, a plus sign and a whole decimal read as numbers", " 3 ,+700,5.0",
       {3, 700, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"fractions round down", "2,99.9", {2, 99, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"values past 32 bits are held at the largest sane count", "1,99999999999",
       {1, 999999999, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"counters near INT_MAX are held at the largest sane count",
       "1,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
       "2147483647,2147483647,2147483647",
       {1, 999999999, 999999999, 999999999, 999999999, 999999999, 999999999, 999999999, 999999999,
        999999999, 999999999, 999999999}, true},
      {"the largest sane count reads as it is", "1,999999999", {1, 999999999, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       false},
      {"a lone comma", ",", kNewPlayer, true},
  };
  for (const RecordCase& c : cases) {
    GameDataRecord r;
    // A short string must give 500 coins from the defaults. If the load only overwrote the fields
    // it found, this 42 would remain.
    r[CoinID].data = 42;  // whatever was held before the load does not leak through
    const std::vector<std::string> mends = r.loadStored(c.stored);
    EXPECT_EQ(valuesOf(r), c.expected) << c.what << ": \"" << c.stored << "\"";
    // An empty list of mends means that the string was taken as it stood, so the caller can use it
    // to decide whether to log.
    EXPECT_EQ(!mends.empty(), c.mended) << c.what;
  }
}

TEST(GameDataStoredForm, KeepsTheLabelsOfEveryField) {
  GameDataRecord r;
  // Loading replaces numbers only. The labels must survive even when the first piece is unreadable
  // and most of the others are absent.
  r.loadStored("garbage,1,2");
  const char* labels[] = {"LV",    "COIN",     "ENERGY", "EXP",    "LVEXP",     "Stars",
                          "MaxCombo", "MaxWin", "MaxExp", "curWinNum", "LoginDays", "slotexp"};
  // Field ids start at 1 and the array at 0, hence the shift.
  for (int id = 1; id <= GameDataFieldCount; ++id) EXPECT_EQ(r[id].des, labels[id - 1]);
}

TEST(GameDataStoredForm, WritesTwelveFieldsThatReadBackTheSame) {
  GameDataRecord r;
  EXPECT_EQ(r.toStored(), "1,500,5,0,0,0,0,0,0,0,0,0");
  r.loadStored("7,1234,5,0,880,12,6,3,450,2,9,310");
  EXPECT_EQ(r.toStored(), "7,1234,5,0,880,12,6,3,450,2,9,310");
  GameDataRecord back;
  // What the record writes must load without any mend; otherwise a normal save would be logged as
  // damage at the next start.
  EXPECT_TRUE(back.loadStored(r.toStored()).empty());
  EXPECT_EQ(back, r);
}

TEST(GameDataStoredForm, ReportsWhichFieldWasMended) {
  GameDataRecord r;
  const std::vector<std::string> mends = r.loadStored("1,lots");
  // ASSERT guards the two reads of mends[0] that follow.
  ASSERT_EQ(mends.size(), 1u);
  // The message counts fields from 1, so the second piece, the coins, is field 2. It also quotes
  // the text that could not be read.
  EXPECT_NE(mends[0].find("field 2"), std::string::npos) << mends[0];
  EXPECT_NE(mends[0].find("lots"), std::string::npos) << mends[0];
}

// ---- statistics lists ----------------------------------------------------------

struct StatsCase {
  const char* what;
  std::string stored;
  // Only the four whole counts; the fifth stored piece is the rate, kept apart because it is a
  // decimal.
  std::vector<int> counts;
  double rate;
  bool mended;
};

TEST(StatisticsStoredForm, LoadsEveryShapeOfStoredList) {
  // Rounding the rate to one decimal, 42.857 to 42.9, is not reported as a mend, whereas holding
  // it within 0 to 100 or dropping surplus pieces is.
  const StatsCase cases[] = {
      {"nothing stored", "", {0, 0, 0, 0}, 0, false},
      {"a full list", "7,3,1,900,42.9", {7, 3, 1, 900}, 42.9, false},
      {"a short list", "12,5", {12, 5, 0, 0}, 0, false},
      {"a rate without its decimal", "4,2,0,100,50", {4, 2, 0, 100}, 50, false},
      {"a rate with more decimals is held to one", "7,3,0,0,42.857", {7, 3, 0, 0}, 42.9, false},
      {"extra pieces", "1,1,0,10,100.0,8,8", {1, 1, 0, 10}, 100, true},
      {"garbage pieces", "x,3,,900,rate", {0, 3, 0, 900}, 0, true},
      {"negative counts", "-4,-1,0,-900,-3", {0, 0, 0, 0}, 0, true},
      {"a rate above 100", "1,1,0,0,250", {1, 1, 0, 0}, 100, true},
      {"counts near INT_MAX are held at the largest sane count", "2147483647,2147483647,2147483647,2147483647,100",
       {999999999, 999999999, 999999999, 999999999}, 100, true},
  };
  for (const StatsCase& c : cases) {
    StatisticsList s;
    // A value left from before the load; the rows whose first piece is absent or unreadable show
    // that it is cleared.
    s[stat_played] = 99;
    const bool mended = !s.loadStored(c.stored).empty();
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(s[f], c.counts[size_t(f - 1)]) << c.what << ", field " << f;
    EXPECT_DOUBLE_EQ(s.winRate, c.rate) << c.what;
    EXPECT_EQ(mended, c.mended) << c.what;
  }
}

TEST(StatisticsStoredForm, WritesTheRateWithOneDecimalOnceComputed) {
  StatisticsList s;
  // A list whose rate is 0 writes a bare 0, without the decimal that other rates get.
  EXPECT_EQ(s.toStored(), "0,0,0,0,0");
  s.loadStored("7,3,0,900,0");
  // Returns true because 7 played and 3 won are both above zero: 3 / 7 is 42.857 percent, rounded
  // to 42.9.
  EXPECT_TRUE(s.updateWinRate());
  EXPECT_EQ(s.toStored(), "7,3,0,900,42.9");
  s.loadStored("20,9,0,0,45");
  // Loaded as 45 and written as 45.0: the decimal comes from the writing, not from the stored
  // text.
  EXPECT_EQ(s.toStored(), "20,9,0,0,45.0");
  StatisticsList back;
  back.loadStored(s.toStored());
  EXPECT_EQ(back, s);
}

TEST(StatisticsWinRate, IsWonOverPlayedWithOneDecimal) {
  struct Case {
    int won, played;
    double rate;
    const char* text;
  };
  // None played gives 0 and avoids a division by zero. The text form has one decimal even for 0,
  // unlike the bare 0 in a stored list.
  const Case cases[] = {
      {3, 7, 42.9, "42.9"}, {1, 3, 33.3, "33.3"}, {2, 3, 66.7, "66.7"},
      {3, 3, 100, "100.0"}, {0, 10, 0, "0.0"},    {0, 0, 0, "0.0"},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(winRateOf(c.won, c.played), c.rate) << c.won << " of " << c.played;
    EXPECT_EQ(winRateText(winRateOf(c.won, c.played)), c.text) << c.won << " of " << c.played;
  }
}

TEST(StatisticsWinRate, StaysAsStoredUntilBothPlayedAndWonAreAboveZero) {
  StatisticsList s;
  s.loadStored("10,0,0,0,12.5");
  // With no win the update refuses and leaves the stored 12.5 alone, though 0 of 10 would be 0.
  EXPECT_FALSE(s.updateWinRate());
  EXPECT_DOUBLE_EQ(s.winRate, 12.5);
  // The first win satisfies the condition, and 1 of 10 replaces the old rate with 10.0.
  s.add(stat_won, 1);
  EXPECT_TRUE(s.updateWinRate());
  EXPECT_DOUBLE_EQ(s.winRate, 10.0);
}

TEST(StatisticsList, CountsNeverWrapNorGoNegative) {
  StatisticsList s;
  // 647 below the int limit, so adding 1000 must stop at 2147483647.
  s[stat_exp] = 2147483000;
  s.add(stat_exp, 1000);
  EXPECT_EQ(s[stat_exp], 2147483647);
  s.add(stat_played, -5);
  EXPECT_EQ(s[stat_played], 0);
}

// ---- cue ownership -------------------------------------------------------------

TEST(CueStoredForm, LoadsOwnershipAndKeepsDefaultsForDamagedEntries) {
  // In the lists 1 is an owned cue and -1 a locked one. An entry with another value falls back to
  // the default for its own position, so a damaged piece never unlocks cue 2 or 3.
  struct Case {
    const char* what;
    std::string stored;
    CueLockList expected;
    bool mended;
  };
  const Case cases[] = {
      {"nothing stored", "", {{1, -1, -1}}, false},
      {"cue 2 bought", "1,1,-1", {{1, 1, -1}}, false},
      {"all bought", "1,1,1", {{1, 1, 1}}, false},
      {"one entry", "1", {{1, -1, -1}}, false},
      {"values other than 1 and -1", "1,0,2", {{1, -1, -1}}, true},
      {"garbage", "x,y,1", {{1, -1, 1}}, true},
      {"extra entries", "1,1,1,1,1", {{1, 1, 1}}, true},
  };
  for (const Case& c : cases) {
    // Starting with all three owned shows that the load really sets each entry; one left alone
    // would stay at 1 and fail the rows that expect -1.
    CueLockList lock{{1, 1, 1}};
    const bool mended = !loadCueLock(c.stored, lock).empty();
    EXPECT_EQ(lock, c.expected) << c.what;
    EXPECT_EQ(mended, c.mended) << c.what;
  }
  EXPECT_EQ(cueLockToStored(CueLockList{{1, 1, -1}}), "1,1,-1");
}

// Common library parsers such as strtod accept nan, inf and hexadecimal and stop quietly at
// trailing text, so those forms are listed here as refused. Spaces around a number, one plus sign
// and an exponent are allowed.
TEST(RecordNumbers, ReadOnlyWholeFiniteDecimals) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12", 12.0}, {" -3 ", -3.0}, {"+4", 4.0}, {"45.0", 45.0}, {"1e3", 1000.0},
      {"", std::nullopt}, {" ", std::nullopt}, {"+", std::nullopt}, {"+-1", std::nullopt},
      {"12abc", std::nullopt}, {"1,2", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"0x1A", std::nullopt},
  };
  // Comparing the optionals tells a refused text from one that reads as 0.
  for (const Case& c : cases) EXPECT_EQ(parseRecordNumber(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace game
