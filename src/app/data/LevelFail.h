// Why a challenge attempt failed, as its result dialog tells the player. The
// level's rules decide the failure; this only names which rule it was.
#pragma once

#include "app/data/tq_language_index.h"

namespace game {

enum class LevelFail {
  None,           // not failed (passed, or still going)
  RedFirst,       // the first ball the cue ball met in the attempt was a red
  BlackFirst,     // ... was the black
  CueBallPotted,  // the cue ball dropped into a pocket
  BlackPotted,    // the black dropped into a pocket
  OutOfShots,     // the shot limit was used up with greens still on the table
};

// The string id of the reason's words; 0 for None.
inline int levelFailText(LevelFail reason) {
  switch (reason) {
    case LevelFail::RedFirst: return string_FailRedFirst;
    case LevelFail::BlackFirst: return string_FailBlackFirst;
    case LevelFail::CueBallPotted: return string_FailCueBall;
    case LevelFail::BlackPotted: return string_FailBlackPotted;
    case LevelFail::OutOfShots: return string_FailNoShots;
    case LevelFail::None: break;
  }
  return 0;
}

}  // namespace game
