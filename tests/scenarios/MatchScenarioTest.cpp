// The match screen started straight from the command line with each mode:
// the table is racked for that mode, both players exist and the dump shows them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "GameRun.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

struct ModeCase {
  const char* mode;
  int curMode;     // the mode number the globals must hold
  bool online;
  size_t balls;    // cue ball included
};

class MatchModeStart : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MatchModeStart, RacksTheTableForTheModeAndSeatsTwoPlayers) {
  const ModeCase c = GetParam();
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", c.mode}),
                   "wait 1\ndump " + dir.file("dump.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto d = readJson(dir.file("dump.json"));
  EXPECT_EQ(d["scene"], "MainScene");
  EXPECT_EQ(d["globals"]["cur_mode"], c.curMode);
  EXPECT_EQ(d["globals"]["isOnLine"], c.online);

  ASSERT_TRUE(d["table"].is_object()) << d["table"].dump();
  const auto& balls = d["table"]["balls"];
  ASSERT_EQ(balls.size(), c.balls);
  EXPECT_EQ(balls[0]["num"], 0) << "the cue ball comes first";
  std::set<int> tags;
  for (const auto& b : balls) {
    EXPECT_FALSE(b["isIntoHole"].get<bool>()) << b.dump();
    tags.insert(b["tag"].get<int>());
  }
  EXPECT_EQ(tags.size(), c.balls) << "every ball has its own body tag";

  ASSERT_EQ(d["players"].size(), 2u);
  std::set<std::string> types;
  for (const auto& p : d["players"]) types.insert(p["type"].get<std::string>());
  EXPECT_EQ(types, (std::set<std::string>{"people", "ai"}));
  EXPECT_TRUE(d["record"].is_object());
}

INSTANTIATE_TEST_SUITE_P(EachMode, MatchModeStart,
                         ::testing::Values(ModeCase{"8ball", 1, false, 16}, ModeCase{"9ball", 2, false, 10},
                                           ModeCase{"snooker", 3, false, 22},
                                           ModeCase{"online-8ball", 1, true, 16},
                                           ModeCase{"online-snooker", 3, true, 22}),
                         [](const auto& info) {
                           std::string n = info.param.mode;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// The break through the person's own entry points: the rack scatters and ten
// seconds later (the next turn may have begun) every ball is still either on
// the cloth or in the tray, none lost. Seed 2: the coin toss gives the person
// the break (the opening takes 1 s).
TEST(MatchBreak, AimAndStrikeScatterTheRackAndEveryBallIsAccountedFor) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", "8ball", "--seed", "2"}),
                   "wait 1.5\ndump " + dir.file("before.json") + "\naim 180\nstrike 80\nwait 10\ndump " +
                       dir.file("after.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto before = readJson(dir.file("before.json"))["table"];
  const auto after = readJson(dir.file("after.json"))["table"];

  std::map<int, std::pair<double, double>> start;
  for (const auto& b : before["balls"]) start[b["num"].get<int>()] = {b["x"].get<double>(), b["y"].get<double>()};
  std::set<int> seen;
  int moved = 0;
  for (const auto& b : after["balls"]) {
    const int num = b["num"].get<int>();
    seen.insert(num);
    const auto [x0, y0] = start.at(num);
    if (std::hypot(b["x"].get<double>() - x0, b["y"].get<double>() - y0) > 5) ++moved;
  }
  for (const auto& n : after["goalframe"]) seen.insert(n.get<int>());
  std::set<int> all;
  for (int n = 0; n <= 15; ++n) all.insert(n);
  EXPECT_EQ(seen, all);
  EXPECT_GE(moved, 5) << "the break spreads the rack";
}

// A run that drew labels ends cleanly: the fonts close before the font
// library shuts down.
TEST(MatchScreenRun, EndsWithExitStatusZero) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", "8ball"}), "wait 1\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
