// The shared player record: the record fields, the two statistics lists and
// the cue ownership, with the operations on the lists, the store they are
// kept in and the record's part of the automation dump.
//
// The store sits in a layer above this one, so it attaches itself through
// RecordStorage (GameDataStore does so at start-up). Without one, nothing is
// read or written and the record lives in memory only.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/data/CueData.h"
#include "app/data/GameData.h"
#include "app/data/StatisticsList.h"

namespace game {

// Store keys of the record.
inline constexpr const char* kGameDataKey = "GameData";
inline constexpr const char* kSingleDataKey = "singleData";
inline constexpr const char* kOnlineDataKey = "onlineData";
inline constexpr const char* kCueDataKey = "CueData";

struct RecordStorage {
  // The stored string of a key; "" when it was never written.
  std::function<std::string(const std::string& key)> read;
  std::function<void(const std::string& key, const std::string& value)> write;
  // Receives the total experience (field 4 of both lists) whenever it changes;
  // the leaderboard's submission. May be empty.
  std::function<void(int total)> submitTotalExp;
};

// Attaches the store; an empty RecordStorage detaches it. Marks every part as
// not yet loaded in this launch.
void setRecordStorage(RecordStorage storage);
bool hasRecordStorage();

struct PlayerRecord {
  GameDataRecord GameData;
  StatisticsList singleData;
  StatisticsList onlineData;
};

// The one shared copy. `CueLock` stays in G().player.
PlayerRecord& playerRecord();

// The launch state: defaults everywhere (CueLock included) and nothing loaded.
// For tests and the automation's fresh starts; the attached store stays.
void resetRecord();

// The list changes go to now: onlineData while `isOnLine`, else singleData.
StatisticsList& currentData();

// Adds `amount` to field 1..4 of the current list, writes that list when
// `save` is true, and for field 4 submits the total experience. Another field
// number is logged and ignored.
void addData(int field, int amount = 1, bool save = false);
// Reads both lists from the store.
void GetData();
void saveSingleData();
void saveOnlineData();
// Reads or writes CueLock under "CueData". A write before CueLock was loaded
// in this launch keeps every cue owned in the store as well: ownership only
// grows.
void getCueData();
void setCueData();

// Field 4 of singleData plus field 4 of onlineData (held at INT_MAX).
int totalExp();

// Loads a part from the store when it has not been loaded in this launch and
// a store is attached; the operations call these before they change anything.
void ensureGameDataLoaded();
void ensureStatisticsLoaded();

// The store as the record's own operations reach it. Without a store, reads
// answer "" and writes do nothing.
namespace record_store {
std::string read(const std::string& key);
void write(const std::string& key, const std::string& value);
// Notes that the record fields now hold what the store holds.
void markGameDataLoaded();
}  // namespace record_store

// The dump's "record": {"GameData": [12], "singleData": [5], "onlineData": [5],
// "CueLock": [3], "LevelState": [85], "achievements": [30]} (the level and
// achievement states in their numeric form).
nlohmann::json recordToJson();

}  // namespace game
