// The achievement table: marking reads the progress each kind keeps and
// never takes back a reached or claimed state, the stored states survive
// damaged strings without touching other keys, and a reward is paid once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardachievement.h"

namespace game {
namespace {

// The stored form of these states, every other row open.
std::string states(std::map<int, int> set) {
  std::string s;
  // One figure per row in ID order: -1 is open, 0 waiting to be claimed, 1 claimed. With {{2, 0}}
  // the text begins "-1,0,-1".
  for (int id = 1; id <= AchievementCount; ++id)
    s += (id > 1 ? "," : "") + std::to_string(set.count(id) ? set[id] : -1);
  return s;
}

// A record with an in-memory store that counts its writes.
class Achievements : public ::testing::Test {
 protected:
  // The record and the achievement table are shared by the whole process, so each test starts by
  // clearing what an earlier one left.
  void SetUp() override {
    attach();
    resetRecord();
    dtq_Achievement().reset();
  }
  void TearDown() override {
    // The storage callbacks capture this fixture, so they are detached before it goes away.
    setRecordStorage({});
    resetRecord();
    dtq_Achievement().reset();
  }
  void attach() {
    RecordStorage s;
    // A missing key reads as an empty string. Asking count() first keeps the read from inserting
    // the key, which the comparison of the whole store in StoredStates depends on.
    s.read = [this](const std::string& k) { return store.count(k) ? store[k] : std::string(); };
    // The counter goes up even when the text is unchanged, so a needless write shows.
    s.write = [this](const std::string& k, const std::string& v) {
      store[k] = v;
      ++writes[k];
    };
    setRecordStorage(std::move(s));
  }
  // The lobby's first entry of a launch: what it loads before marking.
  void loadLaunch() {
    GameData::getData();
    dtq_Achievement().getReceiveData();
    getLevelData();
  }
  // Marks the first n levels as passed. LevelState is edited directly, so recount() has to follow.
  static void passLevels(int n) {
    for (int i = 0; i < n; ++i) LevelData().LevelState[size_t(i)] = 1;
    LevelData().recount();
  }

  std::map<std::string, std::string> store;
  std::map<std::string, int> writes;
};

TEST_F(Achievements, EachKindHasFiveRisingGoalsPayingOneHundredToEightHundred) {
  const auto& rows = dtq_Achievement().rows();
  ASSERT_EQ(rows.size(), size_t(AchievementCount));
  // Rows come in groups of five, one group per kind. Index 7, for example, is ID 8 of kind 2 and
  // the third goal of its group, so it pays 400.
  const int gold[5] = {100, 200, 400, 600, 800};
  for (size_t i = 0; i < rows.size(); ++i) {
    const AchievementRow& r = rows[i];
    EXPECT_EQ(r.ID, int(i) + 1);
    EXPECT_EQ(r.Type, int(i) / 5 + 1) << "row " << r.ID;
    EXPECT_EQ(r.Gold, gold[i % 5]) << "row " << r.ID;
    EXPECT_EQ(r.icon, "achievementicon" + std::to_string(r.ID) + ".png");
    EXPECT_EQ(r.isReceived, achi_open);
    // The first row of a group has no predecessor of its own kind, and its goal may be lower than
    // the one before it.
    if (i % 5) {
      EXPECT_GT(r.Quantity, rows[i - 1].Quantity) << "row " << r.ID;
    }
  }
  // The goals the players are told about.
  EXPECT_EQ(dtq_Achievement().row(11)->Quantity, 3);
  EXPECT_EQ(dtq_Achievement().row(13)->Quantity, 9);
  EXPECT_EQ(dtq_Achievement().row(18)->Quantity, 12);
  EXPECT_EQ(dtq_Achievement().row(25)->Quantity, 1300);
  EXPECT_EQ(dtq_Achievement().row(30)->Quantity, 30);
  // IDs run from 1 to 30; a number on either side gives a null pointer, not a neighbouring row.
  EXPECT_EQ(dtq_Achievement().row(0), nullptr);
  EXPECT_EQ(dtq_Achievement().row(31), nullptr);
}

// The progress set up for one lobby visit: levels is how many levels to pass, and the other
// figures go into the record as they are.
struct MarkCase {
  const char* what;
  int levels, stars, combo, maxWin, maxExp, loginDays;
  std::vector<int> fresh;  // newly reached, in ID order
};

class Marking : public Achievements, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(Marking, ReachedGoalsAreMarkedInIdOrderAndWritten) {
  const MarkCase& c = GetParam();
  // Loading comes first, so that the progress below is set on top of the loaded record.
  loadLaunch();
  passLevels(c.levels);
  GameData::at(StarsID).data = c.stars;
  GameData::at(MaxComboID).data = c.combo;
  GameData::at(MaxWinID).data = c.maxWin;
  GameData::at(MaxExpID).data = c.maxExp;
  GameData::at(LoginDaysID).data = c.loginDays;

  // The pair holds the number of rows waiting for a claim and the IDs newly reached by this call.
  // Starting from an empty store the two agree; on the second call the list is empty but the count
  // stays.
  auto [waiting, fresh] = dtq_Achievement().updateReceiveData();
  EXPECT_EQ(fresh, c.fresh) << c.what;
  EXPECT_EQ(waiting, int(c.fresh.size())) << c.what;
  // Written only when something changed.
  EXPECT_EQ(writes[kReceiveDataKey], c.fresh.empty() ? 0 : 1) << c.what;
  // A second look finds nothing new and writes nothing.
  auto again = dtq_Achievement().updateReceiveData();
  EXPECT_TRUE(again.second.empty()) << c.what;
  EXPECT_EQ(again.first, waiting) << c.what;
  EXPECT_EQ(writes[kReceiveDataKey], c.fresh.empty() ? 0 : 1) << c.what;
}

// The third and fourth rows differ by one in each figure, which pins every kind's first goal as
// "at least" and not "more than". Tests are named by index because the descriptions hold spaces,
// which test names may not contain.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, Marking,
    ::testing::Values(
        MarkCase{"a second lobby entry after two levels and one login day: nothing yet", 2, 0, 0, 0, 0, 1, {}},
        MarkCase{"a best combo of 9 reaches the first three combo goals", 0, 0, 9, 0, 0, 0, {11, 12, 13}},
        MarkCase{"every goal exactly met at its first step", 5, 20, 3, 2, 50, 2, {1, 6, 11, 16, 21, 26}},
        MarkCase{"one short of every first step", 4, 19, 2, 1, 49, 1, {}},
        MarkCase{"everything at its top", 85, 1000, 35, 40, 1300, 30,
                 {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                  16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Achievements, AnOnlineLossResettingTheWinRunKeepsWhatTheRunReached) {
  loadLaunch();
  GameData::at(MaxWinID).data = 5;  // a run of five online wins
  GameData::at(curWinNumID).data = 5;
  // A run of 5 reaches rows 16 and 17 but falls short of row 18, whose goal is 12.
  EXPECT_EQ(dtq_Achievement().updateReceiveData().second, (std::vector<int>{16, 17}));
  // The loss: both run fields go back to 0.
  GameData::at(MaxWinID).data = 0;
  GameData::at(curWinNumID).data = 0;
  auto [waiting, fresh] = dtq_Achievement().updateReceiveData();
  EXPECT_TRUE(fresh.empty());
  // The count includes rows reached by earlier calls, so it stays at 2 though nothing is new.
  EXPECT_EQ(waiting, 2);
  EXPECT_EQ(dtq_Achievement().row(16)->isReceived, achi_waiting);
  EXPECT_EQ(dtq_Achievement().row(17)->isReceived, achi_waiting);
  EXPECT_EQ(dtq_Achievement().row(18)->isReceived, achi_open);
  // Progress follows the live field back to 0, while the states above keep what was reached.
  EXPECT_EQ(dtq_Achievement().GetAchievemtProgress(18), 0);
  // Claimed ones never reopen either.
  EXPECT_EQ(dtq_Achievement().claim(16), 100);
  dtq_Achievement().updateReceiveData();
  EXPECT_EQ(dtq_Achievement().row(16)->isReceived, achi_claimed);
}

struct StoredCase {
  const char* what;
  std::string stored;
  std::map<int, int> expect;  // rows not listed are open
};

class StoredStates : public Achievements, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredStates, LoadWithoutCrashingOrTouchingOtherKeys) {
  const StoredCase& c = GetParam();
  // The other two keys hold real content so that a stray write to either would show.
  store = {{kReceiveDataKey, c.stored}, {kGameDataKey, "3,900,5,0,0,0,0,0,0,0,0,0"}, {"LevelData", "1,0"}};
  const auto before = store;
  dtq_Achievement().getReceiveData();
  EXPECT_EQ(dtq_Achievement().toStored(), states(c.expect)) << c.what;
  // The whole store is compared, so even a newly added key fails the test.
  EXPECT_EQ(store, before) << c.what << ": loading wrote something";
  // Writing back touches only its own key, and writes the sound form.
  dtq_Achievement().saveReceiveData();
  EXPECT_EQ(store[kReceiveDataKey], states(c.expect)) << c.what;
  EXPECT_EQ(store[kGameDataKey], before.at(kGameDataKey));
  EXPECT_EQ(store["LevelData"], before.at("LevelData"));
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, StoredStates,
    ::testing::Values(StoredCase{"nothing stored: a new player", "", {}},
                      StoredCase{"a short string fills the leading rows", "1,0,1", {{1, 1}, {2, 0}, {3, 1}}},
                      StoredCase{"pieces beyond the thirtieth are ignored",
                                 states({{30, 1}}) + ",1,1,0,garbage", {{30, 1}}},
                      StoredCase{"a piece that is not a number leaves its row open", "x,,1,nan,0x1",
                                 {{3, 1}}},
                      StoredCase{"values outside -1..1 are held at the nearest end, fractions rounded down",
                                 "7,-4,0.5,1.9,-0.5", {{1, 1}, {3, 0}, {4, 1}}},
                      StoredCase{"spaces around a piece are read", " 1 , 0", {{1, 1}, {2, 0}}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Achievements, AClaimPaysOnceAndWritesTheClaimBeforeTheCoins) {
  loadLaunch();
  GameData::at(MaxComboID).data = 9;
  dtq_Achievement().updateReceiveData();
  std::vector<std::string> order;
  int paidTo = 0;
  // Each payment first copies the stored states, which shows what had been written by the time the
  // coins were handed over.
  auto pay = [&](int gold) {
    order.push_back(store[kReceiveDataKey]);
    paidTo += gold;
  };
  struct Claim {
    int id;
    int paid;
  };
  // 13 twice (the banner and the view), 14 open, 40 unknown, 11 and 12 once.
  for (Claim c : {Claim{13, 400}, Claim{13, 0}, Claim{14, 0}, Claim{40, 0}, Claim{11, 100}, Claim{12, 200}, Claim{11, 0}})
    EXPECT_EQ(dtq_Achievement().claim(c.id, pay), c.paid) << "claim of " << c.id;
  // 400 + 100 + 200. The refused claims return 0 and never call the payer, hence three entries in
  // order.
  EXPECT_EQ(paidTo, 700);
  ASSERT_EQ(order.size(), 3u);
  // At the first payment row 13 is already stored as claimed while 11 and 12 still wait.
  EXPECT_EQ(order[0], states({{11, 0}, {12, 0}, {13, 1}})) << "the claim is stored when the coins are paid";
  EXPECT_EQ(dtq_Achievement().waitingCount(), 0);
  // Without a payer the coins go to the record, saved.
  GameData::at(MaxExpID).data = 50;
  dtq_Achievement().updateReceiveData();
  EXPECT_EQ(dtq_Achievement().claim(21), 100);
  // The claim is worth 100, so the record stood at 500 before it.
  EXPECT_EQ(GameData::get(CoinID), 600);
  // Coins are the second field of the stored record; rfind with position 0 tests only the start of
  // the text.
  EXPECT_EQ(store[kGameDataKey].rfind("1,600,", 0), 0u) << store[kGameDataKey];
}

TEST_F(Achievements, AClaimBeforeTheStoredStatesWereReadNeverPaysASecondTime) {
  // A launch that skipped the lobby: the store says 11 was claimed before.
  store[kReceiveDataKey] = states({{11, 1}, {12, 0}});
  GameData::at(MaxComboID).data = 6;
  // Nothing here called getReceiveData, so the update has to take in the stored states itself.
  // Otherwise row 11 would look newly reached and could be paid again.
  auto [waiting, fresh] = dtq_Achievement().updateReceiveData();
  EXPECT_TRUE(fresh.empty()) << "11 and 12 were reached in an earlier launch";
  // Only row 12 waits, as row 11 is already claimed.
  EXPECT_EQ(waiting, 1);
  EXPECT_EQ(dtq_Achievement().claim(11), 0);
  EXPECT_EQ(dtq_Achievement().claim(12), 200);
  EXPECT_EQ(store[kReceiveDataKey], states({{11, 1}, {12, 1}}));
}

TEST_F(Achievements, StatesReachedBeforeTheStoreWasReadAreKeptOnTopOfIt) {
  setRecordStorage({});
  GameData::at(MaxComboID).data = 3;
  dtq_Achievement().updateReceiveData();  // no store yet: 11 reached in memory
  attach();
  store[kReceiveDataKey] = states({{1, 1}});
  // Saving must merge, not overwrite: row 1 is claimed only in the store and row 11 is reached
  // only in memory. Writing memory alone would lose the claim of row 1.
  dtq_Achievement().saveReceiveData();
  EXPECT_EQ(store[kReceiveDataKey], states({{1, 1}, {11, 0}}));
}

}  // namespace
}  // namespace game
