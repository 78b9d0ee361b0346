// The player-level table: what each of the 30 player levels asks and pays.
#pragma once

#include "app/data/Constants.h"

namespace game {

// The highest player level; experience stops counting there.
constexpr int MaxPlayerLevel = 30;

struct GameLevelRow {
  int Level = 0;  // 1..30, the row's own number
  int Exp = 0;    // experience to gather within this level to leave it
  int Gold = 0;   // coins granted on reaching this level
  bool operator==(const GameLevelRow&) const = default;
};

using GameLevelTable = OneBased<GameLevelRow, MaxPlayerLevel>;

// The 30 rows indexed by level: Exp = 100 × L², Gold = 10 × L + 10.
// Indexing outside 1..30 throws std::out_of_range (a programming fault;
// stored levels are held in range when the record loads).
const GameLevelTable& GameLevel();

}  // namespace game
