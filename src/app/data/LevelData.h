// The challenge levels' progress: per level locked (-1), open (0) or passed
// (1), always a run of open or passed levels followed by locked ones. Kept
// under "LevelData" as the 85 states in level order joined by ",".
#pragma once

#include <string>
#include <vector>

#include "app/data/Constants.h"

namespace game {

struct LevelProgress {
  // States of levels 1..MaxLevel at index 0..MaxLevel-1.
  std::vector<int> LevelState;
  int minLockLv = 2;    // the lowest locked level; MaxLevel + 1 when none is
  int totalPassLv = 0;  // levels passed
  int minUnpassLv = 1;  // the lowest open level not yet passed (the level select's)

  // The state of level 1..MaxLevel; -1 outside.
  int state(int level) const;
  // The progress of a new player: level 1 open, the rest locked.
  static LevelProgress newPlayer();
  // From the stored string; "" is a new player. Levels missing from a short
  // string, and pieces that are not numbers, load as locked, so the stored
  // run of open levels followed by locked ones holds.
  static LevelProgress fromStored(const std::string& stored);
  std::string toStored() const;
  // Recounts totalPassLv and minLockLv from the states.
  void recount();
};

// The one copy of the launch.
LevelProgress& LevelData();
// Reads the progress from the store (once per launch, the lobby's first entry).
void getLevelData();
// Writes it; a write before it was read in this launch reads it first, so a
// stored progress is never overwritten by the defaults.
void saveLevelState();
// Whether it has been read in this launch; resetLevelData() forgets it.
bool levelDataLoaded();
void resetLevelData();

}  // namespace game
