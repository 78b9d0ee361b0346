/*
 * Keeps the launch's single copy of level progress and converts it to and from a comma-joined
 * string of states. Loading parses the string and recounts the derived totals, while saving writes
 * only the states. A loaded flag sits beside the progress; when it is unset, a save first reads
 * the store and merges the two, so earlier progress survives.
 */
#include "app/data/LevelData.h"

#include <charconv>

#include "app/data/PlayerRecord.h"
#include "engine/core/Log.h"

namespace game {
namespace {

constexpr const char* kKey = "LevelData";

struct Holder {
  LevelProgress progress = LevelProgress::newPlayer();
  bool loaded = false;
};

Holder& holder() {
  static Holder h;
  return h;
}

}  // namespace

int LevelProgress::state(int level) const {
  if (level < 1 || level > static_cast<int>(LevelState.size())) return -1;
  return LevelState[static_cast<size_t>(level - 1)];
}

LevelProgress LevelProgress::newPlayer() {
  LevelProgress p;
  p.LevelState.assign(MaxLevel, -1);
  p.LevelState[0] = 0;
  p.recount();
  p.minUnpassLv = 1;
  return p;
}

LevelProgress LevelProgress::fromStored(const std::string& stored) {
  if (stored.empty()) return newPlayer();
  LevelProgress p;
  p.LevelState.assign(MaxLevel, -1);
  size_t level = 0, start = 0;
  int bad = 0;
  // The <= lets an empty last piece be seen: "1,0," has a third, empty piece, which counts as bad
  // and leaves level 3 locked. Pieces past MaxLevel are not looked at.
  while (start <= stored.size() && level < static_cast<size_t>(MaxLevel)) {
    size_t comma = stored.find(',', start);
    if (comma == std::string::npos) comma = stored.size();
    const char* b = stored.data() + start;
    const char* e = stored.data() + comma;
    int v = 0;
    auto [ptr, ec] = std::from_chars(b, e, v);
    // from_chars stops at the first character it can't use, so "1x" would pass as 1 without the
    // ptr == e test.
    if (ec == std::errc() && ptr == e && v >= -1 && v <= 1) p.LevelState[level] = v;
    else ++bad;
    ++level;
    start = comma + 1;
  }
  if (bad) eng::log("LevelData: %d stored piece(s) were not a level state; those levels load as locked", bad);
  p.recount();
  return p;
}

std::string LevelProgress::toStored() const {
  std::string s;
  for (size_t i = 0; i < LevelState.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(LevelState[i]);
  }
  return s;
}

void LevelProgress::recount() {
  totalPassLv = 0;
  // MaxLevel + 1 doubles as the "none found yet" mark, so only the first locked level is taken.
  // States 1,0,-1,-1 give totalPassLv 1 and minLockLv 3.
  minLockLv = MaxLevel + 1;
  for (size_t i = 0; i < LevelState.size(); ++i) {
    if (LevelState[i] == 1) ++totalPassLv;
    if (LevelState[i] == -1 && minLockLv == MaxLevel + 1) minLockLv = static_cast<int>(i) + 1;
  }
}

LevelProgress& LevelData() { return holder().progress; }

void getLevelData() {
  holder().progress = LevelProgress::fromStored(record_store::read(kKey));
  // Without a store the progress is a new player's and stays unmarked, so a save after a store is
  // attached still merges.
  holder().loaded = hasRecordStorage();
}

void saveLevelState() {
  if (!holder().loaded) {
    // Keep what this launch changed on top of what the store holds.
    LevelProgress changed = holder().progress;
    getLevelData();
    LevelProgress& stored = holder().progress;
    // The larger state wins because -1 < 0 < 1: a level stored as open but passed in memory ends
    // as passed.
    for (size_t i = 0; i < stored.LevelState.size() && i < changed.LevelState.size(); ++i)
      stored.LevelState[i] = std::max(stored.LevelState[i], changed.LevelState[i]);
    stored.recount();
  }
  if (holder().progress.LevelState.empty()) return;
  record_store::write(kKey, holder().progress.toStored());
}

bool levelDataLoaded() { return holder().loaded; }

void resetLevelData() { holder() = Holder{}; }

}  // namespace game
