/*
 * Keeps the player's progress record: twelve integer fields that travel to and from one stored
 * text, plus the formulas that turn a result into experience. Loading starts from defaults, reads
 * the pieces by field number and logs what had to be mended. The record's own methods change only
 * memory; the GameData operations work on the one shared record, load it first where they change
 * it, and reach the store through saveData. A gain therefore lasts only once a save follows it.
 */
#include "app/data/GameData.h"

#include <climits>
#include <cmath>

#include "app/data/GameLevel.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/RecordPieces.h"
#include "engine/core/Log.h"

namespace game {
namespace {

struct FieldDef {
  const char* des;
  IntFieldRule rule;
  bool operator==(const FieldDef&) const = default;
};

// Label, default and sound range of each field, in field order; the counters
// are read as at most kStoredCounterMax.
const OneBased<FieldDef, GameDataFieldCount>& fieldDefs() {
  // Entry n describes field id n and also piece n of the stored text, so reordering the entries
  // would change the meaning of existing saves. Each rule lists default, lowest and highest value.
  static const OneBased<FieldDef, GameDataFieldCount> defs{{
      {"LV", {1, 1, MaxPlayerLevel}},
      {"COIN", {500, 0, kStoredCounterMax}},
      {"ENERGY", {5, 0, kStoredCounterMax}},
      {"EXP", {0, 0, kStoredCounterMax}},
      {"LVEXP", {0, 0, kStoredCounterMax}},
      {"Stars", {0, 0, kStoredCounterMax}},
      {"MaxCombo", {0, 0, kStoredCounterMax}},
      {"MaxWin", {0, 0, kStoredCounterMax}},
      {"MaxExp", {0, 0, kStoredCounterMax}},
      {"curWinNum", {0, 0, kStoredCounterMax}},
      {"LoginDays", {0, 0, kStoredCounterMax}},
      {"slotexp", {0, 0, kStoredCounterMax}},
  }};
  return defs;
}

// Rounds a formula's value down, held within int so an absurd score cannot
// overflow the conversion.
int floorToInt(double v) {
  const double f = std::floor(v);
  if (f >= double(INT_MAX)) return INT_MAX;
  if (f <= double(INT_MIN)) return INT_MIN;
  return int(f);
}

}  // namespace

// ---- the record as a value ---------------------------------------------------

GameDataRecord::GameDataRecord() {
  for (int id = 1; id <= GameDataFieldCount; ++id)
    fields_[id] = GameDataField{fieldDefs()[id].des, fieldDefs()[id].rule.def};
}

std::string GameDataRecord::toStored() const {
  std::vector<std::string> parts;
  for (const GameDataField& f : fields_) parts.push_back(std::to_string(f.data));
  return joinRecord(parts);
}

std::vector<std::string> GameDataRecord::loadStored(const std::string& text) {
  *this = GameDataRecord();
  std::vector<std::string> mends;
  const std::vector<RecordPiece> pieces = splitRecord(text);
  for (int id = 1; id <= GameDataFieldCount; ++id)
    readIntField(pieces, id, fieldDefs()[id].rule, fields_[id].data, mends);
  noteExtraPieces(pieces, GameDataFieldCount, mends);
  // At the top level the progress stops at the level's requirement; more would
  // overfill the level bar.
  const int top = GameLevel()[MaxPlayerLevel].Exp;
  // Only the top level needs this: below it, an excess is left for addLvExp to turn into a level
  // at the next gain.
  if (fields_[LvID].data == MaxPlayerLevel && fields_[LvExpID].data > top) {
    mends.push_back("level experience " + std::to_string(fields_[LvExpID].data) +
                    " is above the top level's " + std::to_string(top) + ", held at it");
    fields_[LvExpID].data = top;
  }
  return mends;
}

void GameDataRecord::addCoin(long long amount) {
  fields_[CoinID].data = addClamped(fields_[CoinID].data, amount);
}

void GameDataRecord::addLvExp(long long amount) {
  // Both are references into the record, so the corrections below change the stored fields
  // themselves.
  int& level = fields_[LvID].data;
  int& lvExp = fields_[LvExpID].data;
  // A level set out of range in place must not reach past the table.
  if (level < 1) level = 1;
  if (level > MaxPlayerLevel) level = MaxPlayerLevel;
  lvExp = addClamped(lvExp, amount);
  const int need = GameLevel()[level].Exp;
  // Meeting the requirement exactly does not raise the level; it must be exceeded. One call raises
  // at most one level: with a requirement of 100 and 250 gathered, 150 carries over, even if that
  // already exceeds the next requirement.
  if (lvExp <= need) return;
  if (level == MaxPlayerLevel) {
    lvExp = need;
    return;
  }
  lvExp -= need;
  ++level;
  // The level is already raised here, so the gold paid is that of the level reached, not the one
  // left.
  addCoin(GameLevel()[level].Gold);
}

void GameDataRecord::raiseTo(int id, int value) {
  int& v = fields_[id].data;
  if (value > v) v = value;
}

// ---- formulas ----------------------------------------------------------------

int modeExpFor(int score, bool won, double a) {
  // The added 100 gives even a score of 0 some experience. At factor 1, a score of 650 makes 75,
  // doubled to 150 for a win and halved to 37 for a loss.
  const double base = double(score) + 100;
  if (!won) return floorToInt(base / 10 * 0.5 * a);
  const double f = score >= 900 ? 3 : score >= 600 ? 2 : score >= 300 ? 1.5 : 1;
  return floorToInt(base / 10 * f * a);
}

int snookerExpFor(int score, bool won, double a) {
  // Nothing is added to the score here, so 0 points earn 0. At factor 1, 40 points give 52 for a
  // loss and 156 for a win.
  if (!won) return floorToInt(double(score) * 2.6 * 0.5 * a);
  const double f = score >= 110 ? 3 : score >= 70 ? 2 : score >= 30 ? 1.5 : 1;
  return floorToInt(double(score) * 2.6 * f * a);
}

int levelExpFor(int level, int shotsLeft) {
  // The shot that finished counts as one more, so none left still pays. Level 10 with 2 shots left
  // gives 3 * 30 * 1.5 = 135.
  return floorToInt((double(shotsLeft) + 1) * 30 * (double(level) / 20 + 1));
}

double levelFactorFor(bool online, int singleLevel) {
  if (online) return 1.2;
  switch (singleLevel) {
    case medium: return 1.0;
    case hard: return 1.2;
    // Easy lands here, as does any value that is neither medium nor hard.
    default: return 0.8;
  }
}

// ---- operations on the shared record -----------------------------------------

void GameData::addGameExp(int exp) {
  if (exp < 0) {
    eng::log("GameData.addGameExp: a gain of %d experience counts as 0", exp);
    exp = 0;
  }
  ensureGameDataLoaded();
  addData(stat_exp, exp, true);
  addLvExp(exp);
  setMaxExp(exp);
  // Coins equal to the experience come on top of any level-up gold; the single save below covers
  // both.
  playerRecord().GameData.addCoin(exp);
  saveData();
}

void GameData::addCoin(int amount, bool save) {
  ensureGameDataLoaded();
  GameDataRecord& r = playerRecord().GameData;
  // Widened before adding so the sum cannot overflow int, and tested before the change because the
  // message quotes the old balance.
  if ((long long)r[CoinID].data + amount < 0)
    eng::log("GameData.addCoin: %d coins asked of %d; coins stop at 0", -amount, r[CoinID].data);
  r.addCoin(amount);
  if (save) saveData();
}

void GameData::addLvExp(int amount) {
  ensureGameDataLoaded();
  playerRecord().GameData.addLvExp(amount);
}

void GameData::setMaxExp(int value) {
  ensureGameDataLoaded();
  playerRecord().GameData.raiseTo(MaxExpID, value);
}

void GameData::setMaxCombo(int value) {
  ensureGameDataLoaded();
  playerRecord().GameData.raiseTo(MaxComboID, value);
}

void GameData::setMaxWin(int value) {
  ensureGameDataLoaded();
  playerRecord().GameData.raiseTo(MaxWinID, value);
}

void GameData::saveData() {
  // Loading first keeps an early save from writing defaults over the stored progress.
  ensureGameDataLoaded();
  record_store::write(kGameDataKey, playerRecord().GameData.toStored());
}

void GameData::getData() {
  const std::string text = record_store::read(kGameDataKey);
  logRecordMends(kGameDataKey, playerRecord().GameData.loadStored(text));
  record_store::markGameDataLoaded();
}

// Hands out a reference into the shared record: a write through it skips the range checks and is
// not saved until saveData runs.
GameDataField& GameData::at(int id) {
  ensureGameDataLoaded();
  return playerRecord().GameData[id];
}

// Unlike at, this does not ask for a load and reads the record as it stands.
int GameData::get(int id) { return playerRecord().GameData[id].data; }

int GameData::getModeExp(int score, bool won) { return modeExpFor(score, won, getLevelA()); }
int GameData::getSnokerExp(int score, bool won) { return snookerExpFor(score, won, getLevelA()); }
int GameData::getLevelExp(int level, int shotsLeft) { return levelExpFor(level, shotsLeft); }

double GameData::getLevelA() {
  // Read at the moment of the call, so experience must be worked out before the match mode or
  // difficulty changes.
  return levelFactorFor(G().match.isOnLine, G().player.singleLevel);
}

}  // namespace game
