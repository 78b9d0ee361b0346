/*
 * Keeps the achievement table and moves each row from open to waiting when its goal is met, then
 * to claimed when its reward is taken. Goals are fixed in a constant table, progress is looked up
 * in the level and game data, and only the row states are stored. Checking, saving and claiming
 * first make sure the stored states are merged in, so a reward already claimed is not offered
 * anew. One shared table serves the whole launch.
 */
#include "app/data/tq_billiardachievement.h"

#include <algorithm>

#include "app/data/GameData.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/RecordPieces.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// A row's place in the table gives its ID and its place in the stored record, so moving or
// inserting a row would tie saved states to a different goal.
struct RowDef {
  int Type, Quantity, Gold, name, des;
};

// In ID order. Each kind has five goals paying 100, 200, 400, 600 and 800
// coins; the login-days kind shares one name and one description.
constexpr RowDef kRows[AchievementCount] = {
    {achi_levels, 5, 100, 100, 90},       {achi_levels, 15, 200, 101, 90},
    {achi_levels, 30, 400, 102, 90},      {achi_levels, 50, 600, 103, 90},
    {achi_levels, 80, 800, 104, 90},      {achi_stars, 20, 100, 110, 91},
    {achi_stars, 100, 200, 111, 91},      {achi_stars, 250, 400, 112, 91},
    {achi_stars, 500, 600, 113, 91},      {achi_stars, 1000, 800, 114, 91},
    {achi_combo, 3, 100, 120, 92},        {achi_combo, 6, 200, 121, 92},
    {achi_combo, 9, 400, 122, 92},        {achi_combo, 20, 600, 123, 92},
    {achi_combo, 35, 800, 124, 92},       {achi_winrun, 2, 100, 130, 93},
    {achi_winrun, 5, 200, 131, 93},       {achi_winrun, 12, 400, 132, 93},
    {achi_winrun, 25, 600, 133, 93},      {achi_winrun, 40, 800, 134, 93},
    {achi_exp, 50, 100, 140, 94},         {achi_exp, 120, 200, 141, 94},
    {achi_exp, 270, 400, 142, 94},        {achi_exp, 450, 600, 143, 94},
    {achi_exp, 1300, 800, 144, 94},       {achi_logindays, 2, 100, 150, 99},
    {achi_logindays, 5, 200, 150, 99},    {achi_logindays, 10, 400, 150, 99},
    {achi_logindays, 18, 600, 150, 99},   {achi_logindays, 30, 800, 150, 99},
};

// A piece that is not a number falls back to open, and one above claimed is held at claimed. The
// waiting state has to lie between the two to load unchanged.
const IntFieldRule kStateRule{achi_open, achi_open, achi_claimed};

}  // namespace

AchievementTable::AchievementTable() {
  rows_.reserve(AchievementCount);
  for (int i = 0; i < AchievementCount; ++i) {
    const RowDef& d = kRows[i];
    AchievementRow r;
    // IDs count from 1 while rows_ counts from 0; row() relies on this offset to find a row
    // without searching.
    r.ID = i + 1;
    r.Type = d.Type;
    r.Quantity = d.Quantity;
    r.Gold = d.Gold;
    r.icon = "achievementicon" + std::to_string(i + 1) + ".png";
    r.name = d.name;
    r.des = d.des;
    r.isReceived = achi_open;
    rows_.push_back(std::move(r));
  }
}

std::vector<AchievementRow>& AchievementTable::rows() { return rows_; }

// The pointer leads into rows_, so it stays valid only while no row is added or removed. Callers
// must handle nullptr for an unknown id.
AchievementRow* AchievementTable::row(int id) {
  if (id < 1 || id > int(rows_.size())) return nullptr;
  return &rows_[size_t(id - 1)];
}

const AchievementRow* AchievementTable::row(int id) const {
  if (id < 1 || id > int(rows_.size())) return nullptr;
  return &rows_[size_t(id - 1)];
}

int AchievementTable::GetAchievemtProgress(int id) const {
  const AchievementRow* r = row(id);
  if (!r) return 0;
  switch (r->Type) {
    // The total is taken as it stands and level progress is not loaded here, so levels still
    // unread from the store do not count.
    case achi_levels: return LevelData().totalPassLv;
    case achi_stars: return GameData::get(StarsID);
    case achi_combo: return GameData::get(MaxComboID);
    case achi_winrun: return GameData::get(MaxWinID);
    case achi_exp: return GameData::get(MaxExpID);
    case achi_logindays: return GameData::get(LoginDaysID);
    default: return 0;
  }
}

std::pair<int, std::vector<int>> AchievementTable::updateReceiveData() {
  // Before the stored states are in, a claimed row would look open and be reported as fresh.
  ensureLoaded();
  std::vector<int> fresh;
  for (AchievementRow& r : rows_) {
    // Only open rows can move, so a goal is not announced again while it waits or after it is
    // claimed. Several goals of one kind can turn together: 16 levels passed meets both the 5 and
    // the 15 goal.
    if (r.isReceived == achi_open && GetAchievemtProgress(r.ID) >= r.Quantity) {
      r.isReceived = achi_waiting;
      fresh.push_back(r.ID);
    }
  }
  if (!fresh.empty()) saveReceiveData();
  // The count covers rows left waiting from earlier checks too, so it can be larger than the list
  // of fresh IDs.
  return {waitingCount(), fresh};
}

void AchievementTable::saveReceiveData() {
  ensureLoaded();
  record_store::write(kReceiveDataKey, toStored());
}

// Replaces the states in memory outright, whereas ensureLoaded wraps this call to keep changes
// made before the read. With no store, all rows turn open and the table stays marked as not
// loaded.
void AchievementTable::getReceiveData() {
  logRecordMends(kReceiveDataKey, loadStored(record_store::read(kReceiveDataKey)));
  loaded_ = hasRecordStorage();
}

int AchievementTable::claim(int id, const std::function<void(int gold)>& pay) {
  ensureLoaded();
  AchievementRow* r = row(id);
  // Only a waiting row pays, so a second claim of the same id gives 0, as does an unknown id or an
  // unmet goal.
  if (!r || r->isReceived != achi_waiting) return 0;
  // The state is written before the coins: should the game stop between the
  // two writes, a reward is lost rather than paid a second time next launch.
  r->isReceived = achi_claimed;
  saveReceiveData();
  // A given pay function takes the place of addCoin, so it has to credit the gold itself.
  if (pay)
    pay(r->Gold);
  else
    GameData::addCoin(r->Gold, true);
  return r->Gold;
}

int AchievementTable::waitingCount() const {
  return int(std::count_if(rows_.begin(), rows_.end(),
                           [](const AchievementRow& r) { return r.isReceived == achi_waiting; }));
}

std::string AchievementTable::toStored() const {
  std::vector<std::string> fields;
  fields.reserve(rows_.size());
  for (const AchievementRow& r : rows_) fields.push_back(std::to_string(r.isReceived));
  return joinRecord(fields);
}

std::vector<std::string> AchievementTable::loadStored(const std::string& text) {
  std::vector<std::string> mends;
  // readIntField leaves a row alone when its piece is missing, so old states must be cleared
  // first. A record of 25 states then leaves rows 26 to 30 open.
  for (AchievementRow& r : rows_) r.isReceived = achi_open;
  const std::vector<RecordPiece> pieces = splitRecord(text);
  for (int i = 1; i <= int(rows_.size()); ++i)
    readIntField(pieces, i, kStateRule, rows_[size_t(i - 1)].isReceived, mends);
  noteExtraPieces(pieces, int(rows_.size()), mends);
  return mends;
}

std::vector<int> AchievementTable::states() const {
  std::vector<int> s;
  s.reserve(rows_.size());
  for (const AchievementRow& r : rows_) s.push_back(r.isReceived);
  return s;
}

void AchievementTable::reset() {
  // The loaded mark has to go together with the states; if it stayed set, the next save would
  // write all rows as open over the stored ones.
  for (AchievementRow& r : rows_) r.isReceived = achi_open;
  loaded_ = false;
}

void AchievementTable::ensureLoaded() {
  if (loaded_ || !hasRecordStorage()) return;
  // The copy is taken first because getReceiveData overwrites every row. A row waiting in memory
  // but claimed in the store ends as claimed, and once loaded_ is set later calls return at once.
  const std::vector<int> changed = states();
  getReceiveData();
  // States only grow, so the larger of the two is what both sides agree on.
  for (size_t i = 0; i < rows_.size() && i < changed.size(); ++i)
    rows_[i].isReceived = std::max(rows_[i].isReceived, changed[i]);
}

AchievementTable& dtq_Achievement() {
  static AchievementTable table;
  return table;
}

}  // namespace game
