/*
 * Decides what a cue's row shows and carries out purchase and choice on the player's shared data.
 * Buying first merges the stored ownership, then checks ownership and coins, and only then changes
 * anything. Using a cue requires ownership, so a purchase must come before it.
 */
#include "app/dialog/CueShop.h"

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/util/DefaultUtil.h"
#include "engine/core/Log.h"

namespace game {

CueRowState CueShop::rowState(int cue, int curCue, const CueLockList& lock) {
  // Tested first, so the cue in use shows its badge whatever its lock entry says.
  if (cue == curCue) return CueRowState::InUse;
  if (CueLockList::has(cue) && lock[cue] == cue_owned) return CueRowState::Owned;
  return CueRowState::ForSale;
}

void CueShop::mergeStoredOwnership() {
  if (!hasRecordStorage()) return;
  CueLockList stored;
  // Loaded into a separate list so that entries the store lacks cannot undo ownership gained in
  // this run.
  loadCueLock(record_store::read(kCueDataKey), stored);
  CueLockList& lock = G().player.CueLock;
  for (int i = 1; i <= cue_count; ++i)
    if (stored[i] == cue_owned) lock[i] = cue_owned;
}

CueBuyResult CueShop::buy(int cue) {
  if (!CueLockList::has(cue)) return CueBuyResult::NoSuchCue;
  mergeStoredOwnership();
  CueLockList& lock = G().player.CueLock;
  if (lock[cue] == cue_owned) return CueBuyResult::AlreadyOwned;
  const int price = CuePrice[cue];
  // GameData::at loads the stored record first, so the coins compared are
  // the player's real ones.
  if (GameData::at(CoinID).data < price) return CueBuyResult::TooFewCoins;
  // The cue and its price change hands in one write.
  DefaultUtil::Batch batch;
  lock[cue] = cue_owned;
  setCueData();
  GameData::addCoin(-price, true);
  eng::log("cue %d bought for %d coins, %d left", cue, price, GameData::get(CoinID));
  return CueBuyResult::Bought;
}

bool CueShop::use(int cue) {
  if (!CueLockList::has(cue) || G().player.CueLock[cue] != cue_owned) return false;
  G().player.curCue = cue;
  DefaultUtil::putInteger(kCurCueKey, cue);
  return true;
}

}  // namespace game
