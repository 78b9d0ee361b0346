// The daily login bonus: a run of consecutive days 1..7 worked out once per
// launch from the stored date of the last grant ("LoginSystemTime").
//
// The stored form is five fields joined by ",": the year (four digits), the
// month and the day of the month (two digits each), all in local time as they
// were on the day of the last grant, the moment of that grant in seconds since
// the epoch (kept for reference, never read back), and the day of the run
// granted then (1..7). Example: "2026,12,23,1798022400,3".
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace game {

inline constexpr const char* kLoginSystemTimeKey = "LoginSystemTime";

// A calendar day in local time.
struct LoginDate {
  int year = 0;   // e.g. 2026
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  auto operator<=>(const LoginDate&) const = default;
};

// What "LoginSystemTime" holds, as read back.
struct LoginRecord {
  LoginDate date;       // the day of the last grant
  long long moment = 0; // seconds since the epoch of that grant
  int runDay = 0;       // the day of the run granted then; 0 when the piece was unreadable
};

// A bonus due today, as the lobby offers it and the dialog records it when
// claimed.
struct LoginGrant {
  int runDay = 0;        // 1..7; 0 when nothing is due
  LoginDate date;        // the local day it belongs to
  long long moment = 0;  // seconds since the epoch when it was worked out
};

class LoginBounsSystem {
 public:
  // The longest run; the day after day 7 starts again at day 1.
  static constexpr int kRunLength = 7;

  // Coins of each day of the run: 100, 200, 250, 300, 350, 400, 500 for days
  // 1..7; 0 for any other day.
  static int coinsForDay(int day);
  // The day of the run that today grants, worked out without recording
  // anything: runDay 0 when today's bonus was already granted, else 1..7
  // with the day and moment it belongs to. The run goes on when the last
  // grant was on the calendar day before today, and starts again at day 1
  // after a missed day, after day 7, when nothing (or nothing readable) is
  // stored, and when the stored day lies after today (the clock was set
  // back, or the stored day came from a clock set ahead).
  static LoginGrant dueToday();
  // Records the grant as given (the key, as saveCurTime writes it); a grant
  // of runDay 0 records nothing. The bonus dialog calls this in the same
  // store batch that pays the coins, so the day is never marked as granted
  // without its coins, nor paid twice.
  static void grant(const LoginGrant& g);
  // dueToday() followed at once by grant(): the day of the run, recorded.
  static int getCurLoginDay();
  // Writes the key: year, month, day, moment, run day.
  static void saveCurTime(int year, int month, int day, long long moment, int runDay);

  // The local calendar day of a moment (seconds since the epoch).
  static LoginDate localDate(std::time_t moment);
  // The calendar day before `d` (across month and year ends and leap days).
  static LoginDate dayBefore(const LoginDate& d);
  // The stored form read back; nullopt when the date is missing or not a
  // plausible date.
  static std::optional<LoginRecord> parseStored(const std::string& stored);
  static std::string toStored(const LoginDate& d, long long moment, int runDay);

  // The clock the calendar reads (seconds since the epoch); tests set it.
  static std::function<std::time_t()> clock;
};

}  // namespace game
