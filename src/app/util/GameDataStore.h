// Keeps the player record in the settings store: attaches the record's
// storage (PlayerRecord.h) to DefaultUtil, and lets the services that show
// the record (the slot trigger, the experience bar, the automation dump)
// read it.
#pragma once

#include <functional>

namespace game {

class GameDataStore {
 public:
  // Start-up calls this once, after the settings store is open and before any
  // screen. `submitTotalExp` receives the leaderboard total each time
  // experience is gained (the leaderboard's commit); empty submits nothing.
  // Also hands the slot trigger (UI), the experience bar (UtilEffects) and
  // the automation's `record` hook their access to the record.
  static void install(std::function<void(int total)> submitTotalExp = {});

  // The lobby's first entry in a launch: both statistics lists, CueLock, the
  // record, the achievement states and the level progress, read from the
  // store in that order.
  static void loadAll();
};

}  // namespace game
