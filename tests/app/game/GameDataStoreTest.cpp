// The player record kept in the real settings store on disk: what a launch
// saves, the next launch reads back; damaged stored records load without
// touching other keys; and the services that show the record read the
// record itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/data/GameLevel.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/util/AutomationHooks.h"
#include "app/util/DefaultUtil.h"
#include "app/util/GameDataStore.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace game {
namespace {

class RecordInStore : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("record-store-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    savedRecordHook = AutomationHooks::instance().record;
    eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    launch();
  }
  void TearDown() override {
    eng::setLogSink({});
    setRecordStorage({});
    resetRecord();
    resetGlobals();
    UI::setSlotCounterAccess({});
    UtilEffects::setLevelBarAccess({});
    AutomationHooks::instance().record = savedRecordHook;
    DefaultUtil::open((root / "after").string());  // leave no store on our folder behind
    std::filesystem::remove_all(root);
  }
  // A fresh start of the game on the same data folder: the store is read from
  // disk again and the record holds its defaults until the lobby loads it.
  void launch() {
    resetGlobals();
    resetRecord();
    ASSERT_TRUE(DefaultUtil::open((root / "data").string()));
    GameDataStore::install([this](int total) { submitted.push_back(total); });
  }
  // Every stored key but the record's own, to see that nothing else moved.
  std::map<std::string, eng::KeyValueStore::Value> otherKeys() const {
    auto all = DefaultUtil::store().entries();
    for (const char* k : {kGameDataKey, kSingleDataKey, kOnlineDataKey, kCueDataKey}) all.erase(k);
    return all;
  }

  std::filesystem::path root;
  std::function<nlohmann::json()> savedRecordHook;
  std::vector<int> submitted;
  std::vector<std::string> logLines;
};

TEST_F(RecordInStore, WhatOneLaunchSavesTheNextLaunchReadsBack) {
  GameDataStore::loadAll();
  addData(stat_played, 1, true);          // a match against the computer starts
  GameData::addGameExp(150);              // and is won: level 2, coins 680
  addData(stat_won, 1, false);
  GameData::at(StarsID).data += 2;        // stars wait for the next save
  G().match.isOnLine = true;
  addData(stat_played, 1, true);          // an online match starts
  G().match.isOnLine = false;
  GameData::addCoin(-180, true);          // a purchase
  G().player.CueLock[2] = cue_owned;
  setCueData();
  playerRecord().singleData.updateWinRate();  // the profile view; written with the next save
  addData(stat_played, 1, true);
  const PlayerRecord before = playerRecord();
  const CueLockList cuesBefore = G().player.CueLock;
  EXPECT_EQ(DefaultUtil::getString(kGameDataKey, ""), "2,500,5,0,50,2,0,0,150,0,0,0");
  EXPECT_EQ(DefaultUtil::store().typeOf(kGameDataKey), eng::KeyValueStore::ValueType::String);

  launch();
  EXPECT_EQ(GameData::get(LvID), 1) << "defaults until the lobby loads";
  GameDataStore::loadAll();
  EXPECT_EQ(playerRecord().GameData, before.GameData);
  EXPECT_EQ(playerRecord().singleData, before.singleData);
  EXPECT_EQ(playerRecord().onlineData, before.onlineData);
  EXPECT_EQ(G().player.CueLock, cuesBefore);
  EXPECT_EQ(DefaultUtil::getString(kSingleDataKey, ""), "2,1,0,150,100.0");
  EXPECT_EQ(DefaultUtil::getString(kOnlineDataKey, ""), "1,0,0,0,0");
  EXPECT_EQ(DefaultUtil::getString(kCueDataKey, ""), "1,1,-1");
  EXPECT_EQ(submitted, std::vector<int>{150});
}

TEST_F(RecordInStore, DamagedStoredRecordsLoadWithoutTouchingOtherKeys) {
  struct Case {
    const char* what;
    std::string gameData, singleData, cueData;
    int level, coins;
    int played;
  };
  const Case cases[] = {
      {"truncated", "6,20", "4", "1", 6, 20, 4},
      {"extra fields", "6,20,5,0,0,0,0,0,0,0,0,0,7,7,7", "4,1,0,0,0,9", "1,1,1,1", 6, 20, 4},
      {"garbage", "\x01\xff,\"x\",;", "{}", "[1]", 1, 500, 0},
      {"negative", "-6,-20", "-4,-1", "-1,-1,-1", 1, 0, 0},
  };
  for (const Case& c : cases) {
    DefaultUtil::putBool("IsMusic", false);
    DefaultUtil::putInteger("curCue", 2);
    DefaultUtil::putString("LevelData", "1,1,0");
    DefaultUtil::putString(kGameDataKey, c.gameData);
    DefaultUtil::putString(kSingleDataKey, c.singleData);
    DefaultUtil::putString(kCueDataKey, c.cueData);
    const auto others = otherKeys();

    launch();
    GameDataStore::loadAll();
    EXPECT_EQ(GameData::get(LvID), c.level) << c.what;
    EXPECT_EQ(GameData::get(CoinID), c.coins) << c.what;
    EXPECT_EQ(playerRecord().singleData[stat_played], c.played) << c.what;
    EXPECT_EQ(DefaultUtil::getString(kGameDataKey, ""), c.gameData) << c.what << ": loading writes nothing";

    GameData::addGameExp(10);
    addData(stat_played, 1, true);
    setCueData();
    EXPECT_EQ(otherKeys(), others) << c.what;
    GameDataRecord back;
    EXPECT_TRUE(back.loadStored(DefaultUtil::getString(kGameDataKey, "")).empty())
        << c.what << ": the next save writes a sound record";
  }
}

TEST_F(RecordInStore, ARecordStoredWithTheWrongTypeCountsAsNoneAndIsReplacedAtTheNextSave) {
  DefaultUtil::putInteger(kGameDataKey, 77);
  GameDataStore::loadAll();
  EXPECT_EQ(playerRecord().GameData, GameDataRecord());
  GameData::saveData();
  EXPECT_EQ(DefaultUtil::getString(kGameDataKey, ""), "1,500,5,0,0,0,0,0,0,0,0,0");
}

TEST_F(RecordInStore, TheSlotTriggerCountsInTheRecordAndWaitsForItsNextSave) {
  DefaultUtil::putString(kGameDataKey, "7,500,5,0,0,0,0,0,0,0,0,650");
  GameDataStore::loadAll();
  // Level 7 opens the slot machine past 700.
  EXPECT_FALSE(UI::addSlotExp(50));
  EXPECT_EQ(GameData::get(SlotExpID), 700);
  EXPECT_TRUE(UI::addSlotExp(1));
  EXPECT_EQ(GameData::get(SlotExpID), 1);
  EXPECT_EQ(DefaultUtil::getString(kGameDataKey, ""), "7,500,5,0,0,0,0,0,0,0,0,650");
  GameData::saveData();
  EXPECT_EQ(DefaultUtil::getString(kGameDataKey, ""), "7,500,5,0,0,0,0,0,0,0,0,1");
}

TEST_F(RecordInStore, TheLevelBarAndTheDumpReadTheRecord) {
  DefaultUtil::putString(kGameDataKey, "3,500,5,0,420");
  GameDataStore::loadAll();
  const LevelBarAccess& bar = UtilEffects::levelBarAccess();
  EXPECT_EQ(bar.requiredExp(3), GameLevel()[3].Exp);
  EXPECT_EQ(bar.requiredExp(31), 0);
  EXPECT_EQ(bar.getLevelExp(), 420);
  ASSERT_TRUE(AutomationHooks::instance().record);
  EXPECT_EQ(AutomationHooks::instance().record()["GameData"][4], 420);
}

}  // namespace
}  // namespace game
