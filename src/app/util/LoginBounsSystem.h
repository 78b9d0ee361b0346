// The daily login bonus: a run of consecutive days 1..7 worked out once per
// launch from the stored date of the last grant ("LoginSystemTime").
#pragma once

#include <ctime>
#include <functional>

namespace game {

class LoginBounsSystem {
 public:
  // Coins of each day of the run, day 1..7.
  static int coinsForDay(int day);
  // 0 when today's bonus was already granted, else the day of the run today
  // grants (1..7), recorded as granted.
  static int getCurLoginDay();
  static void saveCurTime(int year, int month, int day, long long moment, int runDay);
  // The clock the calendar reads (seconds since the epoch); tests set it.
  static std::function<std::time_t()> clock;
};

}  // namespace game
