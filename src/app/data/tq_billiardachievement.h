// The thirty achievements: six kinds of progress, five goals each, coins paid
// once claimed. Progress is never counted here: each kind reads a value the
// player record or the level progress already keeps. The states persist under
// "ReceiveData" as the 30 states in ID order joined by ",".
//
// A state only ever grows: -1 open -> 0 reached, waiting to be claimed
// (updateReceiveData) -> 1 claimed (claim). Everything that changes a state
// first reads the stored states if this launch has not read them yet, so a
// claim made before the lobby's first entry can never reopen or pay twice an
// achievement the store already holds as claimed.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// Kinds of progress (`Type`) and the value each reads.
constexpr int achi_levels = 1;     // challenge levels passed (the level progress)
constexpr int achi_stars = 2;      // record field 6, stars
constexpr int achi_combo = 3;      // record field 7, best combo
constexpr int achi_winrun = 4;     // record field 8, best online win run since the last online loss
constexpr int achi_exp = 5;        // record field 9, most experience from one result
constexpr int achi_logindays = 6;  // record field 11, login-bonus days

// States of `isReceived`.
constexpr int achi_open = -1;
constexpr int achi_waiting = 0;
constexpr int achi_claimed = 1;

constexpr int AchievementCount = 30;
inline constexpr const char* kReceiveDataKey = "ReceiveData";

struct AchievementRow {
  int ID = 0;          // 1..30, its position
  int Type = 0;        // kind of progress 1..6
  int Quantity = 0;    // goal
  int Gold = 0;        // coins paid when claimed
  std::string icon;    // "achievementicon<ID>.png", shown from "achiicon/"
  int name = 0;        // string id of the name
  int des = 0;         // string id of the description (a format filled with Quantity)
  int isReceived = -1; // -1 open, 0 reached and waiting, 1 claimed
};

class AchievementTable {
 public:
  // The 30 rows, every state open.
  AchievementTable();

  std::vector<AchievementRow>& rows();
  const std::vector<AchievementRow>& rows() const { return rows_; }
  // The row of an ID, or nullptr outside 1..30.
  AchievementRow* row(int id);
  const AchievementRow* row(int id) const;

  // The progress value of the achievement's kind; 0 for an unknown ID.
  int GetAchievemtProgress(int id) const;
  // Marks newly reached achievements (open ones whose progress is at least
  // their goal, in ID order) and writes the states when any changed. Returns
  // the number waiting to be claimed and the IDs newly reached by this call.
  std::pair<int, std::vector<int>> updateReceiveData();
  // Writes "ReceiveData".
  void saveReceiveData();
  // Reads "ReceiveData" into the rows: every state open, then state i from
  // piece i for as many pieces as there are (see loadStored).
  void getReceiveData();

  // Claims a waiting achievement: its state becomes 1 and is written, then
  // `pay` receives its Gold (without one the coins go to the record, saved).
  // Returns the Gold paid, or 0 when the achievement was not waiting (open,
  // already claimed, unknown): a second claim of the same achievement, from
  // the finish banner and the achievements view alike, pays nothing.
  int claim(int id, const std::function<void(int gold)>& pay = {});

  // The number of achievements waiting to be claimed.
  int waitingCount() const;
  // The 30 states in ID order joined by ",".
  std::string toStored() const;
  // Every state open, then state i from piece i. A short string fills the
  // leading rows only; pieces beyond the thirtieth are ignored; a piece that
  // is not a number leaves its row open; a value outside -1..1 is held at the
  // nearest end and a fraction rounded down. Returns what had to be mended.
  std::vector<std::string> loadStored(const std::string& text);
  // The states in ID order (the automation's dump).
  std::vector<int> states() const;
  // Every state open and nothing read in this launch (tests, fresh starts).
  void reset();
  // Whether the stored states have been read in this launch.
  bool loaded() const { return loaded_; }

 private:
  // Reads the stored states when a store is attached and this launch has not
  // read them, keeping whatever this launch already reached or claimed on top.
  void ensureLoaded();

  std::vector<AchievementRow> rows_;
  bool loaded_ = false;
};

AchievementTable& dtq_Achievement();

}  // namespace game
