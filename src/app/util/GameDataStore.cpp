/*
 * Connects the player record to its surroundings through callbacks: the record loads and saves
 * strings through DefaultUtil, while the display services and the automation hook query it at the
 * moment they ask, so install can run before loadAll.
 */
#include "app/util/GameDataStore.h"

#include "app/data/LevelData.h"
#include "app/data/tq_billiardachievement.h"

#include "app/data/GameLevel.h"
#include "app/data/PlayerRecord.h"
#include "app/util/AutomationHooks.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"

namespace game {

void GameDataStore::install(std::function<void(int total)> submitTotalExp) {
  RecordStorage storage;
  // A key never stored reads as an empty string, just like a stored empty one.
  storage.read = [](const std::string& key) { return DefaultUtil::getString(key, ""); };
  storage.write = [](const std::string& key, const std::string& value) {
    DefaultUtil::putString(key, value);
  };
  storage.submitTotalExp = std::move(submitTotalExp);
  setRecordStorage(std::move(storage));

  SlotCounterAccess slot;
  slot.getSlotExp = [] { return GameData::get(SlotExpID); };
  // Written with the record's next save, as the result dialog saves it.
  slot.setSlotExp = [](int v) { GameData::at(SlotExpID).data = v; };
  slot.getLevel = [] { return GameData::get(LvID); };
  UI::setSlotCounterAccess(std::move(slot));

  // Starts from the access already in place and replaces two callbacks, so its other members are
  // carried over.
  LevelBarAccess bar = UtilEffects::levelBarAccess();
  bar.requiredExp = [](int level) {
    // A level absent from the table gives 0 and is never looked up.
    return GameLevelTable::has(level) ? GameLevel()[level].Exp : 0;
  };
  bar.getLevelExp = [] { return GameData::get(LvExpID); };
  UtilEffects::setLevelBarAccess(std::move(bar));

  AutomationHooks::instance().record = [] { return recordToJson(); };
}

void GameDataStore::loadAll() {
  GetData();
  getCueData();
  GameData::getData();
  dtq_Achievement().getReceiveData();
  getLevelData();
}

}  // namespace game
