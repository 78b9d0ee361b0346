/*
 * Holds the shared player record and passes its loading and saving through an attachable store.
 * Per-launch flags note which parts have been read: the statistics are loaded before they are
 * changed or saved, while the cue list is merged with the stored one on its first write. A flag is
 * set only while a store is attached, so what happens in memory without one never counts as
 * loaded. Attaching a store clears these flags, and so does a reset.
 */
#include "app/data/PlayerRecord.h"

#include "app/data/Globals.h"
#include "app/data/LevelData.h"
#include "app/data/tq_billiardachievement.h"
#include "app/data/RecordPieces.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Built on the first call, so it is ready even if another file's static initialiser gets here
// first.
RecordStorage& storage() {
  static RecordStorage s;
  return s;
}

// Which parts hold what the store holds, in this launch.
struct LoadedParts {
  bool gameData = false;
  bool statistics = false;
  bool cueLock = false;
};

LoadedParts& loaded() {
  static LoadedParts l;
  return l;
}

}  // namespace

void setRecordStorage(RecordStorage s) {
  storage() = std::move(s);
  loaded() = {};
}

// Both callbacks are needed to count as a store, and with just one of them no part is marked as
// loaded.
bool hasRecordStorage() { return storage().read && storage().write; }

PlayerRecord& playerRecord() {
  static PlayerRecord r;
  return r;
}

// Level progress and achievements keep their own loaded flags, so clearing loaded() would not
// reach them; each is reset through its own function.
void resetRecord() {
  playerRecord() = PlayerRecord{};
  G().player.CueLock = defaultCueLock();
  loaded() = {};
  resetLevelData();
  dtq_Achievement().reset();
}

namespace record_store {

std::string read(const std::string& key) {
  return storage().read ? storage().read(key) : std::string();
}

void write(const std::string& key, const std::string& value) {
  if (storage().write) storage().write(key, value);
}

void markGameDataLoaded() {
  if (hasRecordStorage()) loaded().gameData = true;
}

}  // namespace record_store

void ensureGameDataLoaded() {
  if (!loaded().gameData && hasRecordStorage()) GameData::getData();
}

void ensureStatisticsLoaded() {
  if (!loaded().statistics && hasRecordStorage()) GetData();
}

StatisticsList& currentData() {
  return G().match.isOnLine ? playerRecord().onlineData : playerRecord().singleData;
}

void addData(int field, int amount, bool save) {
  // Field 5, the win rate, is derived from the counts, so it is turned away along with unknown
  // numbers.
  if (field < stat_played || field > stat_exp) {
    eng::log("addData: statistics field %d cannot be added to (1..4); ignored", field);
    return;
  }
  // This must come before the add: GetData replaces both lists and would discard the new amount.
  ensureStatisticsLoaded();
  const bool online = G().match.isOnLine;
  currentData().add(field, amount);
  if (save) online ? saveOnlineData() : saveSingleData();
  // The total is submitted even when save is false, so it can run ahead of what the store holds.
  if (field == stat_exp && storage().submitTotalExp) storage().submitTotalExp(totalExp());
}

void GetData() {
  PlayerRecord& r = playerRecord();
  logRecordMends(kSingleDataKey, r.singleData.loadStored(record_store::read(kSingleDataKey)));
  logRecordMends(kOnlineDataKey, r.onlineData.loadStored(record_store::read(kOnlineDataKey)));
  if (hasRecordStorage()) loaded().statistics = true;
}

void saveSingleData() {
  ensureStatisticsLoaded();
  record_store::write(kSingleDataKey, playerRecord().singleData.toStored());
}

void saveOnlineData() {
  ensureStatisticsLoaded();
  record_store::write(kOnlineDataKey, playerRecord().onlineData.toStored());
}

void getCueData() {
  logRecordMends(kCueDataKey, loadCueLock(record_store::read(kCueDataKey), G().player.CueLock));
  if (hasRecordStorage()) loaded().cueLock = true;
}

void setCueData() {
  CueLockList& lock = G().player.CueLock;
  if (!loaded().cueLock && hasRecordStorage()) {
    // Bought before the stored list was read: keep what the store owns too.
    CueLockList stored;
    logRecordMends(kCueDataKey, loadCueLock(record_store::read(kCueDataKey), stored));
    // Only owned entries are copied. With cue 2 owned in memory and cue 3 in the store, both are
    // written as owned, and a cue not owned in the store can't undo a purchase.
    for (int i = 1; i <= cue_count; ++i)
      if (stored[i] == cue_owned) lock[i] = cue_owned;
    loaded().cueLock = true;
  }
  record_store::write(kCueDataKey, cueLockToStored(lock));
}

int totalExp() {
  // Each list's count can itself grow to INT_MAX, so a plain int sum could overflow.
  return addClamped(playerRecord().singleData[stat_exp], playerRecord().onlineData[stat_exp]);
}

// Shows memory as it stands and loads nothing first, so parts not yet read appear with their
// current in-memory values.
nlohmann::json recordToJson() {
  const PlayerRecord& r = playerRecord();
  nlohmann::json gameData = nlohmann::json::array();
  for (int id = 1; id <= GameDataFieldCount; ++id) gameData.push_back(r.GameData[id].data);
  nlohmann::json cues = nlohmann::json::array();
  for (int v : G().player.CueLock) cues.push_back(v);
  return nlohmann::json{
      {"GameData", gameData},
      {"singleData", r.singleData.toJson()},
      {"onlineData", r.onlineData.toJson()},
      {"CueLock", cues},
      {"LevelState", LevelData().LevelState},
      {"achievements", dtq_Achievement().states()},
  };
}

}  // namespace game
