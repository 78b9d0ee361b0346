// The rules of the cue chooser on the shared state: what each row shows, the
// purchase and the choice of the cue in use. The chooser and the new-cue
// dialog are only their presentation.
//
// Cue numbers are 1..3; prices in coins (CuePrice). Ownership lives in
// G().player.CueLock (stored under "CueData"), the cue in use in
// G().player.curCue (stored under "curCue"), the coins in the record's
// field CoinID (stored with "GameData").
#pragma once

#include "app/data/CueData.h"

namespace game {

// What a row of the chooser shows.
enum class CueRowState {
  InUse,    // the badge, no button
  Owned,    // the use button
  ForSale,  // the buy button with the price
};

// The answer of a purchase; only Bought changes anything.
enum class CueBuyResult {
  Bought,
  TooFewCoins,   // the coins are fewer than the price
  AlreadyOwned,  // a second press on a price that is already paid
  NoSuchCue,     // a number outside 1..3
};

class CueShop {
 public:
  static constexpr const char* kCurCueKey = "curCue";

  static CueRowState rowState(int cue, int curCue, const CueLockList& lock);

  // Brings in the ownership the store holds, so that a cue bought in an
  // earlier launch is never offered (and paid) again when the chooser opens
  // before the lobby has loaded the record. Ownership only grows, so this
  // only ever turns entries to owned.
  static void mergeStoredOwnership();

  // Buys the cue: refused with TooFewCoins when the coins are below its
  // price (no change at all); otherwise it is marked owned and "CueData" is
  // written, then the price is taken from the coins and the record written.
  // Does not put the cue in use (see use()).
  static CueBuyResult buy(int cue);

  // Puts an owned cue in use and writes "curCue"; false (no change) for a
  // cue that is not owned or does not exist.
  static bool use(int cue);
};

}  // namespace game
