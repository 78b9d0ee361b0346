// The player record: level, coins, experience and the best marks the
// achievements measure, with the operations that reward a result and the
// formulas that turn a result into experience. Coins are earned one for one
// with experience.
//
// The shared copy lives in playerRecord().GameData (PlayerRecord.h). Read it
// there; change it through the operations of `GameData` below, or through
// GameData::at() for a field no operation covers (stars, slot progress, the
// online run), so the stored record is loaded before anything is written
// over it.
#pragma once

#include <string>
#include <vector>

#include "app/data/Constants.h"

namespace game {

// Field numbers of the record (1-based, as stored).
constexpr int LvID = 1;          // player level 1..30
constexpr int CoinID = 2;        // coins, never below 0
constexpr int EnergyID = 3;      // energy: kept and stored, changed by no screen
constexpr int ExpID = 4;         // kept and stored, changed by nothing (totals live in the statistics)
constexpr int LvExpID = 5;       // experience gathered within the current level
constexpr int StarsID = 6;       // result stars of eight-ball and nine-ball against the computer
constexpr int MaxComboID = 7;    // best combo: balls potted in one visit
constexpr int MaxWinID = 8;      // best run of online wins since the last online loss
constexpr int MaxExpID = 9;      // most experience gained from one result
constexpr int curWinNumID = 10;  // current run of online wins
constexpr int LoginDaysID = 11;  // login-bonus days granted
// Field 12 has no global name in the game; the slot machine's trigger knows it
// by its number.
constexpr int SlotExpID = 12;  // experience gathered towards the next slot machine
constexpr int GameDataFieldCount = 12;

struct GameDataField {
  std::string des;  // the field's fixed label ("LV", "COIN", ...)
  int data = 0;     // its value
  bool operator==(const GameDataField&) const = default;
};

// The twelve fields as a value, with the rules that hold on them. Knows
// nothing of the store or the statistics: the static operations of GameData
// combine it with those.
class GameDataRecord {
 public:
  // A new player: level 1, 500 coins, 5 energy, everything else 0.
  GameDataRecord();

  GameDataField& operator[](int id) { return fields_[id]; }
  const GameDataField& operator[](int id) const { return fields_[id]; }

  // The twelve values in field order joined by ",".
  std::string toStored() const;
  // Back to the defaults, then field i from piece i for as many pieces as
  // there are (see RecordPieces.h for how damaged pieces read). The level is
  // held in 1..30, every other field at 0 or more, and at level 30 the level
  // experience at most that level's Exp. Returns what had to be mended.
  std::vector<std::string> loadStored(const std::string& text);

  // Coins change by `amount`, held in 0..INT_MAX.
  void addCoin(long long amount);
  // Level progress: field 5 gains `amount` (held at 0 or more). When it is
  // then strictly above the current level's Exp: at level 30 it is set to
  // that Exp; below, Exp is taken off, the level rises by one and the coins
  // gain the new level's Gold. At most one level per call; a field 5 equal to
  // Exp does not raise the level.
  void addLvExp(long long amount);
  // Field `id` rises to `value` when that is larger.
  void raiseTo(int id, int value);

  bool operator==(const GameDataRecord&) const = default;

 private:
  OneBased<GameDataField, GameDataFieldCount> fields_;
};

// The experience formulas, pure. `a` is the difficulty factor; results are
// evaluated in double precision in the written order and rounded down.
//   eight-ball / nine-ball, score S: lost (S+100)/10 × 0.5 × a;
//     won (S+100)/10 × F × a with F 3 from 900, 2 from 600, 1.5 from 300, else 1.
//   snooker, score S: lost S × 2.6 × 0.5 × a;
//     won S × 2.6 × F × a with F 3 from 110, 2 from 70, 1.5 from 30, else 1.
//   challenge level L with K shots left: (K+1) × 30 × (L/20 + 1).
int modeExpFor(int score, bool won, double a);
int snookerExpFor(int score, bool won, double a);
int levelExpFor(int level, int shotsLeft);
// Difficulty factor: 1.2 online; else by difficulty 1..3: 0.8, 1, 1.2
// (anything else counts as the easiest).
double levelFactorFor(bool online, int singleLevel);

// The operations on the shared record. Every one first loads the stored
// record if it has not been loaded in this launch and a store is attached,
// so a change made before the lobby's first entry never overwrites saved
// progress with the defaults.
class GameData {
 public:
  // The one entry point for rewarding a result with `exp` experience:
  // the current statistics list's experience grows and is written (the
  // leaderboard total is submitted), the level progresses, the best gain is
  // raised, the coins grow by `exp`, and the record is written. A negative
  // gain counts as 0.
  static void addGameExp(int exp);
  // Coins change by `amount` (negative to spend; never below 0); written when
  // `save` is true.
  static void addCoin(int amount, bool save);
  // Level progress as GameDataRecord::addLvExp; not written.
  static void addLvExp(int amount);
  // Raise field 9, 7 or 8 to the value when it is larger; not written.
  static void setMaxExp(int value);
  static void setMaxCombo(int value);
  static void setMaxWin(int value);
  // Writes the record under "GameData".
  static void saveData();
  // Reads the record from "GameData" ("" or absent: the defaults).
  static void getData();

  // A field of the shared record to change in place (loads first, as above).
  // Written with the record's next save.
  static GameDataField& at(int id);
  // A field's value, as held in memory.
  static int get(int id);

  // The formulas with the current difficulty factor.
  static int getModeExp(int score, bool won);
  static int getSnokerExp(int score, bool won);
  static int getLevelExp(int level, int shotsLeft);
  // 1.2 when `isOnLine`; otherwise by `singleLevel`: Easy 0.8, Medium 1, Hard 1.2.
  static double getLevelA();
};

}  // namespace game
