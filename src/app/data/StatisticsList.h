// A list of match statistics: one for matches against the computer
// (challenge levels included) and one for online matches.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/Constants.h"

namespace game {

// Field numbers of a statistics list (1-based, as stored).
constexpr int stat_played = 1;   // matches played (challenge levels not counted)
constexpr int stat_won = 2;      // matches won
constexpr int stat_links = 3;    // tables cleared in one visit
constexpr int stat_exp = 4;      // experience earned
constexpr int stat_winRate = 5;  // win rate in percent, one decimal; 0 until first computed
constexpr int stat_count = 5;

struct StatisticsList {
  OneBased<int, 4> counts{};  // fields 1..4, each 0 or more
  double winRate = 0;         // field 5, percent, held to one decimal

  // Field 1..4 in place; another field number throws std::out_of_range.
  int& operator[](int field) { return counts[field]; }
  int operator[](int field) const { return counts[field]; }

  // Field 1..4 changes by `amount`, held in 0..INT_MAX.
  void add(int field, long long amount);
  // When played and won are both above 0, the win rate becomes
  // won ÷ played × 100 with one decimal and true is answered; otherwise the
  // stored rate stays and false is answered.
  bool updateWinRate();

  // "played,won,links,exp,rate"; the rate is "0" until computed, then written
  // with one decimal ("42.9", "100.0").
  std::string toStored() const;
  // Back to all zeros, then field i from piece i (see RecordPieces.h): counts
  // held in 0..kStoredCounterMax, the rate in 0..100 to one decimal. Returns
  // the mends.
  std::vector<std::string> loadStored(const std::string& text);

  // [played, won, links, exp, rate] as numbers.
  nlohmann::json toJson() const;

  bool operator==(const StatisticsList&) const = default;
};

// won ÷ played × 100 rounded to one decimal, as the profile shows it; 0 when
// either is 0.
double winRateOf(int won, int played);
// The rate with one decimal: 42.857 -> "42.9", 45 -> "45.0".
std::string winRateText(double rate);

}  // namespace game
