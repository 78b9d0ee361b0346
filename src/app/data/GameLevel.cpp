/*
 * Builds the level rows on the first call and hands out that same table afterwards.
 */
#include "app/data/GameLevel.h"

namespace game {

const GameLevelTable& GameLevel() {
  static const GameLevelTable table = [] {
    GameLevelTable t;
    for (int L = 1; L <= MaxPlayerLevel; ++L) t[L] = GameLevelRow{L, 100 * L * L, 10 * L + 10};
    return t;
  }();
  return table;
}

}  // namespace game
