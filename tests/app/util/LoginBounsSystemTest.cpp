// The login calendar with an injected clock in a fixed time zone: runs over
// consecutive days, month, year and leap-day ends, a missed day, day 7 then
// day 1, the clock set back, a daylight-saving change, damaged stored
// values, and the claim that records the day.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "app/util/DefaultUtil.h"
#include "app/util/LoginBounsSystem.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// A local moment "YYYY-MM-DD HH:MM" in the fixture's time zone.
std::time_t at(const std::string& when) {
  // Zeroed so that the seconds, which the text does not give, are 0.
  std::tm tm{};
  std::sscanf(when.c_str(), "%d-%d-%d %d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min);
  // The tm fields count years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // A negative value makes mktime work out from the zone's rules whether summer time applies. With
  // a fixed 0, moments in summer would come out an hour off.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Gives each test a fixed time zone, an empty store in its own folder and a clock it can set.
// Zone, clock, store and log sink belong to the whole process, so TearDown has to put them back or
// move them away, or later tests would run with this test's settings.
class LoginCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer hold once setenv has run.
    // The optional keeps an unset TZ apart from one that is set but empty.
    savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
    setZone("Europe/Berlin");
    // The process id keeps test runs going on side by side out of each other's folder. A folder
    // left from an earlier run with the same id is deleted first, so that no old grant is found.
    folder = std::filesystem::temp_directory_path() / ("login-calendar-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(DefaultUtil::open(folder.string()));
    savedClock = LoginBounsSystem::clock;
    eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
  }
  void TearDown() override {
    // The sink refers to this fixture, so it must be taken out before the fixture is destroyed.
    eng::setLogSink(nullptr);
    LoginBounsSystem::clock = savedClock;
    // Moves the store off the files of this test before they are deleted. The new folder lies
    // inside the old one, so the same remove_all takes it away too.
    DefaultUtil::open((folder / "after").string());
    std::filesystem::remove_all(folder);
    if (savedTz)
      setenv("TZ", savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void setZone(const char* zone) {
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again; changing the environment variable alone need not reach
    // the local time functions.
    tzset();
  }
  // One launch's lobby entry at that local moment.
  static int launchAt(const std::string& when) {
    // Worked out once and captured by value, so however often the clock is read during the launch,
    // it gives the same moment. The clock then stays there until the next launch sets it.
    const std::time_t t = at(when);
    LoginBounsSystem::clock = [t] { return t; };
    return LoginBounsSystem::getCurLoginDay();
  }
  static std::string stored() { return DefaultUtil::getString(kLoginSystemTimeKey, ""); }

  std::filesystem::path folder;
  std::optional<std::string> savedTz;
  std::function<std::time_t()> savedClock;
  std::vector<std::string> logs;
};

struct Launch {
  const char* when;
  int day;  // what getCurLoginDay answers
};
// The launches of a case run in order on one store, so an answer depends on what the launches
// before it have recorded.
struct RunCase {
  const char* what;
  std::vector<Launch> launches;
};

class LoginRuns : public LoginCalendar, public ::testing::WithParamInterface<RunCase> {};

TEST_P(LoginRuns, EachLaunchGrantsTheRightDayOfTheRun) {
  for (const Launch& l : GetParam().launches)
    EXPECT_EQ(launchAt(l.when), l.day) << GetParam().what << ", launch at " << l.when;
}

// The answer 0 means that today's bonus has been granted already. Otherwise the last grant's date
// decides: yesterday continues the run, anything else starts at 1. Dates are compared, not hours,
// so 23:50 and 00:05 are two days. In Berlin 29 March 2026 lasts 23 hours: going back 24 hours
// from 00:30 on the 30th would land at 23:30 on the 28th and wrongly break the run.
INSTANTIATE_TEST_SUITE_P(
    Calendar, LoginRuns,
    ::testing::Values(
        RunCase{"first launch ever, then again the same day",
                {{"2026-12-23 09:00", 1}, {"2026-12-23 09:01", 0}, {"2026-12-23 23:59", 0}}},
        RunCase{"three consecutive days, at any hour",
                {{"2026-12-21 23:50", 1}, {"2026-12-22 00:05", 2}, {"2026-12-23 21:00", 3}}},
        RunCase{"day 7 is followed by day 1",
                {{"2026-06-01 10:00", 1}, {"2026-06-02 10:00", 2}, {"2026-06-03 10:00", 3},
                 {"2026-06-04 10:00", 4}, {"2026-06-05 10:00", 5}, {"2026-06-06 10:00", 6},
                 {"2026-06-07 10:00", 7}, {"2026-06-08 10:00", 1}, {"2026-06-09 10:00", 2}}},
        RunCase{"a missed day starts the run again",
                {{"2026-05-10 12:00", 1}, {"2026-05-11 12:00", 2}, {"2026-05-13 12:00", 1}}},
        RunCase{"across a month end", {{"2027-01-31 20:00", 1}, {"2027-02-01 08:00", 2}}},
        RunCase{"across the end of February in a leap year",
                {{"2028-02-28 20:00", 1}, {"2028-02-29 08:00", 2}, {"2028-03-01 08:00", 3}}},
        RunCase{"across a year end", {{"2026-12-31 23:30", 1}, {"2027-01-01 00:30", 2}}},
        RunCase{"the clock set back: the last grant is neither today nor yesterday, so a new run starts",
                {{"2026-12-22 10:00", 1}, {"2026-12-23 10:00", 2}, {"2026-12-20 10:00", 1},
                 {"2026-12-20 18:00", 0}, {"2026-12-21 10:00", 2}, {"2026-12-22 10:00", 3}}},
        RunCase{"a year set back by mistake starts a new run instead of locking the bonus out for a year",
                {{"2026-12-23 10:00", 1}, {"2025-12-24 10:00", 1}, {"2025-12-25 10:00", 2}}},
        RunCase{"just after midnight following the short day of the spring clock change",
                {{"2026-03-29 10:00", 1}, {"2026-03-30 00:30", 2}}},
        RunCase{"just after midnight following the long day of the autumn clock change",
                {{"2026-10-25 10:00", 1}, {"2026-10-26 00:30", 2}, {"2026-10-26 23:30", 0}}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(LoginCalendar, AGrantIsStoredAsTheDateTheMomentAndTheRunDay) {
  EXPECT_EQ(launchAt("2026-03-05 10:15"), 1);
  // Month and day are padded to two digits. After the date come the moment in seconds and the run
  // day, all separated by commas; parseStored reads this form back.
  EXPECT_EQ(stored(), "2026,03,05," + std::to_string(at("2026-03-05 10:15")) + ",1");
  EXPECT_EQ(launchAt("2026-03-06 07:00"), 2);
  EXPECT_EQ(stored(), "2026,03,06," + std::to_string(at("2026-03-06 07:00")) + ",2");
  // A launch that grants nothing leaves the stored value alone.
  EXPECT_EQ(launchAt("2026-03-06 22:00"), 0);
  EXPECT_EQ(stored(), "2026,03,06," + std::to_string(at("2026-03-06 07:00")) + ",2");
}

TEST_F(LoginCalendar, WorkingOutTheDayRecordsNothingUntilTheClaimRecordsIt) {
  LoginBounsSystem::clock = [] { return at("2026-03-05 23:50"); };
  // Working out the bonus and recording it are two steps. The grant carries the date and moment of
  // the offer with it, so the caller must keep it and hand the same one to grant.
  const LoginGrant due = LoginBounsSystem::dueToday();
  EXPECT_EQ(due.runDay, 1);
  EXPECT_EQ(stored(), "") << "an offer that is never claimed must not use up the day";
  EXPECT_EQ(LoginBounsSystem::dueToday().runDay, 1) << "the same bonus is offered again";

  // Claimed after midnight: the grant belongs to the day it was offered on,
  // so the next day continues the run instead of skipping a day.
  LoginBounsSystem::clock = [] { return at("2026-03-06 00:10"); };
  LoginBounsSystem::grant(due);
  EXPECT_EQ(stored(), "2026,03,05," + std::to_string(at("2026-03-05 23:50")) + ",1");
  // The clock now says 6 March and the stored date is the 5th, so the run goes on with day 2. Had
  // the claim been recorded under the 6th, the answer here would be 0.
  EXPECT_EQ(LoginBounsSystem::dueToday().runDay, 2);

  LoginBounsSystem::grant(LoginGrant{});  // nothing due: nothing recorded
  EXPECT_EQ(stored(), "2026,03,05," + std::to_string(at("2026-03-05 23:50")) + ",1");
}

// The text goes into the store as it stands, and one launch on 23 December 2026 follows. This
// makes 22 December yesterday in the cases below.
struct StoredCase {
  const char* what;
  const char* stored;
  int day;  // granted at 2026-12-23 10:00
};

class DamagedLogin : public LoginCalendar, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(DamagedLogin, AnUnreadableStoredValueStartsTheRunWithoutACrash) {
  // A second key shows that a damaged login value does not cost the player the other stored
  // values.
  DefaultUtil::putString("UserName", "kept");
  DefaultUtil::putString(kLoginSystemTimeKey, GetParam().stored);
  EXPECT_EQ(launchAt("2026-12-23 10:00"), GetParam().day) << GetParam().what;
  EXPECT_EQ(DefaultUtil::getString("UserName", ""), "kept");
  // Whatever was stored before, a readable value dated today must be there afterwards. For the
  // case already granted today that is the old value, left alone; in the others the launch has
  // written a new one.
  const auto back = LoginBounsSystem::parseStored(stored());
  ASSERT_TRUE(back) << stored();
  EXPECT_EQ(back->date, (LoginDate{2026, 12, 23}));
}

// A run goes on only if the date is yesterday and the run day can be read and is in range: 4 gives
// 5, while 12 or a missing run day gives 1. The moment does not decide, as a 0 there is accepted.
// A day written as 22.0 still counts as 22, and pieces after the run day are ignored, so 6 gives
// 7. A date ahead of the clock starts a new run, so a clock once set wrong does not lock the
// player out.
INSTANTIATE_TEST_SUITE_P(
    Damaged, DamagedLogin,
    ::testing::Values(StoredCase{"garbage", "yesterday?", 1},
                      StoredCase{"a date only, from yesterday", "2026,12,22", 1},
                      StoredCase{"yesterday with an unreadable run day", "2026,12,22,0,seven", 1},
                      StoredCase{"yesterday with a run day out of range", "2026,12,22,0,12", 1},
                      StoredCase{"a month that does not exist", "2026,13,22,0,3", 1},
                      StoredCase{"yesterday, well formed", "2026,12,22,1798000000,4", 5},
                      StoredCase{"yesterday with its day written as a decimal", "2026,12,22.0,0,2", 3},
                      StoredCase{"today already granted", "2026,12,23,0,2", 0},
                      StoredCase{"a last grant dated years ahead (a clock once set ahead)", "2099,01,01,4070908800,3", 1},
                      StoredCase{"a last grant dated tomorrow", "2026,12,24,0,5", 1},
                      StoredCase{"extra pieces after the run day", "2026,12,22,0,6,9,9", 7}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(LoginCalendar, TheDayBeforeCrossesMonthYearAndLeapDayEnds) {
  struct Case {
    LoginDate day, before;
  };
  // 2028 is a leap year, so 1 March goes back to the 29th there and to the 28th in 2026. The pair
  // of 30 and 29 March 2026 steps back over the day that has 23 hours in Berlin.
  for (const Case& c : {Case{{2026, 3, 1}, {2026, 2, 28}}, Case{{2028, 3, 1}, {2028, 2, 29}},
                        Case{{2027, 1, 1}, {2026, 12, 31}}, Case{{2026, 5, 1}, {2026, 4, 30}},
                        Case{{2026, 3, 30}, {2026, 3, 29}}, Case{{2026, 12, 24}, {2026, 12, 23}}})
    EXPECT_EQ(LoginBounsSystem::dayBefore(c.day), c.before) << c.day.year << "-" << c.day.month << "-" << c.day.day;
}

TEST(LoginCoins, EachDayOfTheRunPaysItsCoinsAndNoOtherDayPays) {
  // Indexed by the run day. The zeros at both ends are the days 0 and 8, just outside the run: day
  // 0 stands for nothing due, and day 8 pays nothing because a run starts again at 1.
  const int coins[] = {0, 100, 200, 250, 300, 350, 400, 500, 0};
  for (int day = 0; day <= 8; ++day) EXPECT_EQ(LoginBounsSystem::coinsForDay(day), coins[day]) << "day " << day;
  EXPECT_EQ(LoginBounsSystem::coinsForDay(-3), 0);
}

}  // namespace
}  // namespace game
