#include "app/util/LoginBounsSystem.h"

#include <cstdio>

#include "app/data/RecordPieces.h"
#include "app/util/DefaultUtil.h"
#include "engine/core/Log.h"

namespace game {

std::function<std::time_t()> LoginBounsSystem::clock = [] { return std::time(nullptr); };

int LoginBounsSystem::coinsForDay(int day) {
  static constexpr int kCoins[kRunLength] = {100, 200, 250, 300, 350, 400, 500};
  if (day < 1 || day > kRunLength) return 0;
  return kCoins[day - 1];
}

LoginDate LoginBounsSystem::localDate(std::time_t moment) {
  std::tm tm{};
  localtime_r(&moment, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

LoginDate LoginBounsSystem::dayBefore(const LoginDate& d) {
  // Noon of the day before, normalized by the C library: noon is never
  // skipped or doubled by a daylight-saving change, and day 0 of a month is
  // the last day of the month before.
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day - 1;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  std::mktime(&tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::optional<LoginRecord> LoginBounsSystem::parseStored(const std::string& stored) {
  const std::vector<RecordPiece> pieces = splitRecord(stored);
  if (pieces.size() < 3) return std::nullopt;
  auto whole = [&](size_t i) -> std::optional<long long> {
    if (i >= pieces.size() || !pieces[i].number) return std::nullopt;
    const double v = *pieces[i].number;
    if (v != double(static_cast<long long>(v))) return std::nullopt;
    return static_cast<long long>(v);
  };
  const auto y = whole(0), m = whole(1), d = whole(2);
  if (!y || !m || !d || *y < 1 || *y > 9999 || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  LoginRecord r;
  r.date = {int(*y), int(*m), int(*d)};
  if (auto moment = whole(3)) r.moment = *moment;
  if (auto run = whole(4); run && *run >= 1 && *run <= kRunLength) r.runDay = int(*run);
  return r;
}

std::string LoginBounsSystem::toStored(const LoginDate& d, long long moment, int runDay) {
  char date[32];
  std::snprintf(date, sizeof date, "%04d,%02d,%02d", d.year, d.month, d.day);
  return std::string(date) + "," + std::to_string(moment) + "," + std::to_string(runDay);
}

void LoginBounsSystem::saveCurTime(int year, int month, int day, long long moment, int runDay) {
  DefaultUtil::putString(kLoginSystemTimeKey, toStored({year, month, day}, moment, runDay));
}

LoginGrant LoginBounsSystem::dueToday() {
  const std::time_t now = clock ? clock() : std::time(nullptr);
  LoginGrant g;
  g.date = localDate(now);
  g.moment = static_cast<long long>(now);
  const std::string stored = DefaultUtil::getString(kLoginSystemTimeKey, "");
  const std::optional<LoginRecord> last = parseStored(stored);
  if (!last && !stored.empty())
    eng::log("LoginBounsSystem: the stored last login \"%s\" is unreadable; the run starts at day 1",
             stored.c_str());

  g.runDay = 1;
  if (last) {
    if (last->date == g.date) {
      g.runDay = 0;
      return g;
    }
    if (last->date == dayBefore(g.date)) {
      g.runDay = last->runDay + 1;
      if (g.runDay > kRunLength) g.runDay = 1;
    } else if (g.date < last->date) {
      // Neither today nor yesterday: a new run, as after a missed day. Holding
      // the bonus back until the stored day came round would lock a player
      // out for as long as a wrong clock once put it ahead.
      eng::log("LoginBounsSystem: the last bonus is dated %04d-%02d-%02d, after today %04d-%02d-%02d; "
               "the run starts again at day 1",
               last->date.year, last->date.month, last->date.day, g.date.year, g.date.month, g.date.day);
    }
  }
  return g;
}

void LoginBounsSystem::grant(const LoginGrant& g) {
  if (g.runDay < 1 || g.runDay > kRunLength) return;
  saveCurTime(g.date.year, g.date.month, g.date.day, g.moment, g.runDay);
}

int LoginBounsSystem::getCurLoginDay() {
  const LoginGrant g = dueToday();
  grant(g);
  return g.runDay;
}

}  // namespace game
