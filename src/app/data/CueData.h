// Ownership of the three cues, stored under "CueData". The list itself is
// the shared `CueLock` of the player state (Globals.h).
#pragma once

#include <string>
#include <vector>

#include "app/data/Constants.h"

namespace game {

constexpr int cue_owned = 1;
constexpr int cue_locked = -1;

using CueLockList = OneBased<int, cue_count>;

// The default ownership: cue 1 owned, cues 2 and 3 locked.
constexpr CueLockList defaultCueLock() { return CueLockList{{cue_owned, cue_locked, cue_locked}}; }

// "1,-1,-1".
std::string cueLockToStored(const CueLockList& lock);
// Back to the defaults, then entry i from piece i; a piece that is neither 1
// nor -1 keeps its entry's default. Returns the mends.
std::vector<std::string> loadCueLock(const std::string& text, CueLockList& lock);

}  // namespace game
