// The operations on the shared record, over a store kept in a map: what a
// result rewards, what is written at once and what waits, and that nothing
// written before the lobby's load ever replaces saved progress.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/RecordPieces.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Runs the shared record over an in-memory store. The map holds what is stored, writes keeps the
// order of saves, and submitted keeps the totals sent out, so a test can tell a change in memory
// from one that was saved.
class SharedRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    // The record is shared by the whole program, so it must forget what an earlier test loaded
    // before this test fills its own store.
    resetRecord();
    RecordStorage s;
    s.read = [this](const std::string& key) {
      // find is used because operator[] would insert an empty entry for a missing key and upset
      // the later checks that a key was not stored.
      auto it = stored.find(key);
      return it == stored.end() ? std::string() : it->second;
    };
    s.write = [this](const std::string& key, const std::string& value) {
      stored[key] = value;
      writes.push_back(key);
    };
    s.submitTotalExp = [this](int total) { submitted.push_back(total); };
    setRecordStorage(std::move(s));
    eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    // The log sink and the storage callbacks capture this fixture. Both are detached before the
    // resets, so nothing can call into a fixture that is going away.
    eng::setLogSink({});
    setRecordStorage({});
    resetRecord();
    resetGlobals();
  }
  // The lobby's first entry.
  void loadAll() {
    GetData();
    getCueData();
    GameData::getData();
  }

  std::map<std::string, std::string> stored;
  std::vector<std::string> writes;
  std::vector<int> submitted;
  std::vector<std::string> logLines;
};

TEST_F(SharedRecord, ANewPlayerStartsAtLevelOneWithFiveHundredCoins) {
  loadAll();
  EXPECT_EQ(GameData::get(LvID), 1);
  EXPECT_EQ(GameData::get(CoinID), 500);
  EXPECT_EQ(GameData::get(LvExpID), 0);
  // With no stored list, the cues must be those of a new player.
  EXPECT_EQ(G().player.CueLock, defaultCueLock());
  EXPECT_TRUE(writes.empty()) << "loading never writes";
  EXPECT_TRUE(logLines.empty());
}

TEST_F(SharedRecord, AResultRewardsStatisticsLevelBestGainAndCoinsAndWritesThem) {
  stored["singleData"] = "10,4,0,1000,0";
  stored["onlineData"] = "3,1,0,200,0";
  stored["GameData"] = "1,500,5,0,0,0,0,0,90,0,0,0";
  loadAll();

  // One call updates both records. The statistics gain 150, and the total sent is 1150 + 200 =
  // 1350 over the offline and online lists.
  GameData::addGameExp(150);

  // The rate stays at its stored 0, although 4 of 10 would be 40.0: adding experience does not
  // recompute it.
  EXPECT_EQ(stored["singleData"], "10,4,0,1150,0");
  EXPECT_EQ(stored["onlineData"], "3,1,0,200,0");
  EXPECT_EQ(submitted, std::vector<int>{1350});
  // 150 passes level 1's 100: level 2 with 50, +30 coins for the level, +150 for the gain.
  EXPECT_EQ(stored["GameData"], "2,680,5,0,50,0,0,0,150,0,0,0");
  // The order is part of the check: the statistics are saved first, then the record, and each just
  // once.
  EXPECT_EQ(writes, (std::vector<std::string>{"singleData", "GameData"}));
}

TEST_F(SharedRecord, AnOnlineResultCountsInTheOnlineListAndCarriesTheRunFields) {
  loadAll();
  // The flag must be set before addData and addGameExp, as it decides which of the two lists they
  // change.
  G().match.isOnLine = true;
  // An online win: the run grows and the best run follows it, both unsaved until the reward.
  GameData::at(curWinNumID).data += 1;
  GameData::setMaxWin(GameData::get(curWinNumID));
  addData(stat_won, 1, false);
  EXPECT_TRUE(writes.empty());

  GameData::addGameExp(60);

  EXPECT_EQ(stored["onlineData"], "0,1,0,60,0");
  EXPECT_EQ(stored.count("singleData"), 0u);
  // 60 does not pass level 1's 100, so it stays as level progress. It also becomes the best gain
  // and is added to the coins, and the run fields set above are saved along with it.
  EXPECT_EQ(stored["GameData"], "1,560,5,0,60,0,0,1,60,1,0,0");
  EXPECT_EQ(submitted, std::vector<int>{60});
}

TEST_F(SharedRecord, ANegativeGainRewardsNothing) {
  loadAll();
  GameData::addGameExp(-40);
  EXPECT_EQ(GameData::get(CoinID), 500);
  EXPECT_EQ(GameData::get(LvExpID), 0);
  // The statistics must be untouched too, or the total experience would drop while the coins
  // stayed the same.
  EXPECT_EQ(playerRecord().singleData[stat_exp], 0);
  EXPECT_FALSE(logLines.empty());
}

TEST_F(SharedRecord, ChangesOutsideTheRewardWaitForTheNextSaveOfTheirRecord) {
  loadAll();
  GameData::at(StarsID).data += 2;
  GameData::setMaxCombo(5);
  addData(stat_won, 1, false);
  addData(stat_links, 1, false);
  EXPECT_TRUE(writes.empty());

  addData(stat_played, 1, true);  // the next match starts
  // The save writes the whole list, so the win and the link counted earlier without saving go out
  // with the new match. The rate is again not recomputed.
  EXPECT_EQ(stored["singleData"], "1,1,1,0,0");
  EXPECT_EQ(stored.count("GameData"), 0u);
  EXPECT_TRUE(submitted.empty()) << "only experience is submitted";

  GameData::addCoin(-30, true);
  // Saving the coins carries the waiting stars (2) and combo (5) in the same string, since the
  // record is stored as one value.
  EXPECT_EQ(stored["GameData"], "1,470,5,0,0,2,5,0,0,0,0,0");
}

TEST_F(SharedRecord, CoinsNeverGoBelowZero) {
  loadAll();
  GameData::addCoin(-2000, true);
  EXPECT_EQ(GameData::get(CoinID), 0);
  EXPECT_EQ(stored["GameData"], "1,0,5,0,0,0,0,0,0,0,0,0");
  EXPECT_FALSE(logLines.empty()) << "an overdraft is a fault in the caller, worth a line";
  // Spending more than was there left no debt: 25 added to the emptied balance gives 25.
  GameData::addCoin(25, false);
  EXPECT_EQ(GameData::get(CoinID), 25);
  EXPECT_EQ(stored["GameData"], "1,0,5,0,0,0,0,0,0,0,0,0") << "no save asked";
}

TEST_F(SharedRecord, AnOnlineLossAfterARunClearsBothRunFields) {
  stored["GameData"] = "3,900,5,0,0,0,0,4,0,4,0,0";
  loadAll();
  G().match.isOnLine = true;
  // Both fields are assigned in place, because a best mark kept by raising could not go back to 0.
  GameData::at(curWinNumID).data = 0;
  GameData::at(MaxWinID).data = 0;
  // Online counts as hard, so a loss with 200 gives (200 + 100) / 10 / 2 × 1.2 = 18.
  GameData::addGameExp(GameData::getModeExp(200, false));
  EXPECT_EQ(GameData::get(MaxWinID), 0);
  EXPECT_EQ(GameData::get(curWinNumID), 0);
  EXPECT_EQ(stored["GameData"].substr(0, 4), "3,91");  // 900 + 18 coins
  EXPECT_EQ(stored["GameData"], "3,918,5,0,18,0,0,0,18,0,0,0");
}

TEST_F(SharedRecord, ChangesBeforeTheLobbyLoadsKeepTheSavedProgress) {
  // Started straight into a match: nothing was loaded yet.
  stored["GameData"] = "12,8000,5,0,300,40,6,2,500,1,9,100";
  stored["singleData"] = "50,30,2,20000,60.0";
  stored["CueData"] = "1,1,-1";

  // The stored list has to be read before the count is added. Counting on an empty list would save
  // 1 match in place of 51 and lose the rest.
  addData(stat_played, 1, true);
  EXPECT_EQ(stored["singleData"], "51,30,2,20000,60.0");

  GameData::addCoin(10, true);
  EXPECT_EQ(stored["GameData"], "12,8010,5,0,300,40,6,2,500,1,9,100");

  G().player.CueLock[3] = cue_owned;  // cue 3 bought before the stored list was read
  // The stored list and the one in memory are merged: an entry owned in either stays owned, so
  // neither the new cue 3 nor the stored cue 2 is lost.
  setCueData();
  EXPECT_EQ(stored["CueData"], "1,1,1") << "cue 2 stays owned";
}

TEST_F(SharedRecord, ADamagedRecordLoadsWhatItCanAndTouchesNoOtherKey) {
  // Two pieces are damaged: the coins are not a number and take the default of 500, and the
  // negative progress becomes 0. The pieces between and after them still load.
  stored["GameData"] = "4,abc,5,0,-20,3";
  stored["singleData"] = "9,4";
  stored["IsMusic"] = "untouched";
  loadAll();
  EXPECT_EQ(GameData::get(LvID), 4);
  EXPECT_EQ(GameData::get(CoinID), 500);
  EXPECT_EQ(GameData::get(LvExpID), 0);
  EXPECT_EQ(GameData::get(StarsID), 3);
  EXPECT_EQ(playerRecord().singleData[stat_won], 4);
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(stored["IsMusic"], "untouched");
  // ASSERT stops the test here if the count is wrong, because the next line reads the first entry.
  // The two mends of this record share one line.
  ASSERT_EQ(logLines.size(), 1u) << "one line for the damaged record, none for the short list";
  EXPECT_NE(logLines[0].find("GameData"), std::string::npos) << logLines[0];
}

TEST_F(SharedRecord, AddDataRefusesFieldsThatAreNotCounts) {
  loadAll();
  // A rate is derived and cannot be added to; 0 and 9 are no fields at all. Each refusal writes
  // one log line and saves nothing, even though a save was asked for.
  addData(stat_winRate, 5, true);
  addData(0, 1, true);
  addData(9, 1, true);
  EXPECT_TRUE(writes.empty());
  EXPECT_EQ(logLines.size(), 3u);
}

TEST_F(SharedRecord, TheLeaderboardTotalSumsBothLists) {
  stored["onlineData"] = "1,1,0,2147483000,0";
  stored["singleData"] = "1,1,0,5000,0";
  loadAll();
  EXPECT_EQ(playerRecord().onlineData[stat_exp], kStoredCounterMax) << "a stored count is read as a sane one";
  // Counts grown that far in play are still summed without wrapping.
  playerRecord().onlineData[stat_exp] = 2147483000;
  // Adding 0 changes no count but still sends the total. 2147483000 + 5000 is above the int limit,
  // so the sum has to be formed in a wider type and then held.
  addData(stat_exp, 0, false);
  EXPECT_EQ(submitted, std::vector<int>{2147483647}) << "held, not wrapped";
}

TEST_F(SharedRecord, TheDumpShowsTheRecordAsHeldInMemory) {
  stored["GameData"] = "2,700,5,0,10,1,2,3,4,5,6,7";
  stored["onlineData"] = "7,3,0,90,42.9";
  stored["CueData"] = "1,-1,1";
  loadAll();
  // The dump is checked against loaded values and not against the stored strings: the offline
  // list, which has no stored string, appears as zeros.
  const nlohmann::json j = recordToJson();
  EXPECT_EQ(j["GameData"], nlohmann::json::parse("[2,700,5,0,10,1,2,3,4,5,6,7]"));
  EXPECT_EQ(j["singleData"], nlohmann::json::parse("[0,0,0,0,0.0]"));
  EXPECT_EQ(j["onlineData"][3], 90);
  EXPECT_DOUBLE_EQ(j["onlineData"][4].get<double>(), 42.9);
  EXPECT_EQ(j["CueLock"], nlohmann::json::parse("[1,-1,1]"));
  // No level progress stored: a new player's, level 1 open.
  ASSERT_EQ(j["LevelState"].size(), static_cast<size_t>(MaxLevel));
  EXPECT_EQ(j["LevelState"][0], 0);
  EXPECT_EQ(j["LevelState"][1], -1);
}

TEST(RecordWithoutStore, LivesInMemoryAndNeverFails) {
  // There is no fixture here, so the test clears the store and state left by others itself, and
  // resets the record again at the end.
  setRecordStorage({});
  resetRecord();
  resetGlobals();
  GameData::getData();
  GetData();
  GameData::addGameExp(150);
  setCueData();
  EXPECT_EQ(GameData::get(LvID), 2);
  // The same reward as with a store: 500 + 30 for reaching level 2 + 150 for the gain.
  EXPECT_EQ(GameData::get(CoinID), 680);
  EXPECT_EQ(totalExp(), 150);
  resetRecord();
}

}  // namespace
}  // namespace game
