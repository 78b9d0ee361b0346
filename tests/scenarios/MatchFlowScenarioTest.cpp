// The match screen's flow through the real binary: whole matches to their
// result, self-play, the replay, the menu and the back key, the online turn
// timer and connection notices, the cue button and the layout offset of tall
// windows. The tests stop where the match screen asks for another view (a
// result dialog, the lobby, the cue chooser) and place that request in time
// between the dumps around it: while such a view is not built, asking for it
// logs a "not found view" line and the game goes on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "GameRun.h"

namespace {

using nlohmann::json;
using scenario::baseArgs;
using scenario::MergedLine;
using scenario::readJson;
using scenario::runGame;
using scenario::runGameMerged;
using scenario::splitMerged;
using scenario::TempDir;

std::string notFound(const std::string& view) { return "not found view \"" + view + "\""; }

// A merged run read back: the dumps in order, and for each request of a view
// the game time of the last dump written before it (-1 when none was). A
// request is the "not found view" line of a view not built yet, or, for a
// view that exists, its first appearance among a dump's `views`.
struct Timeline {
  std::vector<json> dumps;
  std::map<std::string, std::vector<double>> requests;

  explicit Timeline(const std::string& merged) {
    double last = -1;
    std::set<std::string> shown;
    for (const MergedLine& l : splitMerged(merged)) {
      if (l.json.is_object() && l.json.contains("frame")) {
        dumps.push_back(l.json);
        std::set<std::string> now;
        for (const auto& v : l.json["views"]) now.insert(v.get<std::string>());
        for (const auto& v : now)
          if (!shown.count(v)) requests[v].push_back(last);
        shown = std::move(now);
        last = l.json["time"].get<double>();
        continue;
      }
      const std::string key = "not found view \"";
      const size_t at = l.text.find(key);
      if (at == std::string::npos) continue;
      const size_t from = at + key.size();
      requests[l.text.substr(from, l.text.find('"', from) - from)].push_back(last);
    }
  }
  // When the lobby was asked for: its request while the lobby is not built,
  // else the last dump of the match screen before the lobby's first dump.
  // -2 when it never was.
  double lobbyAskedAt() const {
    if (auto it = requests.find("ModeScene"); it != requests.end()) return it->second.size() == 1 ? it->second[0] : -3;
    double last = -2;
    for (const auto& d : dumps) {
      if (d["scene"] == "ModeScene") return last;
      last = d["time"].get<double>();
    }
    return -2;
  }
  // The first dump at or after game time t.
  const json* at(double t) const {
    for (const auto& d : dumps)
      if (d["time"].get<double>() >= t - 1e-6) return &d;
    return nullptr;
  }
};

// "wait STEP" and "dump" to standard output, repeated until game time `until`.
std::string dumpsEvery(double step, double until) {
  std::string s;
  for (double t = step; t <= until + 1e-9; t += step) s += "wait " + std::to_string(step) + "\ndump\n";
  return s;
}

bool inTray(const json& dump, int num) {
  for (const auto& n : dump["table"]["goalframe"])
    if (n.get<int>() == num) return true;
  return false;
}

json playerOf(const json& dump, const std::string& type) {
  for (const auto& p : dump["players"])
    if (p["type"] == type) return p;
  return nullptr;
}

// x, y, vx, vy of every ball by body tag.
std::map<int, std::array<double, 4>> ballStates(const json& dump) {
  std::map<int, std::array<double, 4>> m;
  for (const auto& b : dump["table"]["balls"])
    m[b["tag"].get<int>()] = {b["x"].get<double>(), b["y"].get<double>(), b["vx"].get<double>(),
                              b["vy"].get<double>()};
  return m;
}

double largestSpeed(const json& dump) {
  double v = 0;
  for (const auto& [tag, s] : ballStates(dump)) v = std::max(v, std::hypot(s[2], s[3]));
  return v;
}

double largestShift(const json& a, const json& b) {
  const auto sa = ballStates(a), sb = ballStates(b);
  double d = 0;
  for (const auto& [tag, s] : sa) {
    auto it = sb.find(tag);
    if (it == sb.end()) return 1e9;
    d = std::max(d, std::hypot(s[0] - it->second[0], s[1] - it->second[1]));
  }
  return sa.size() == sb.size() ? d : 1e9;
}

int plays(const json& dump, bool online) {
  return dump["record"][online ? "onlineData" : "singleData"][0].get<int>();
}

std::vector<std::string> matchArgs(const TempDir& dir, const std::string& mode, const std::string& seed,
                                   std::vector<std::string> more = {}) {
  std::vector<std::string> a = {"--headless", "--data-dir", dir.file("data"), "--seed", seed,
                                "--scene",    "MainScene", "--mode",          mode};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// --------------------------------------------------------------------------
// Whole matches played by the autopilot.

struct WholeMatchCase {
  const char* mode;
  bool online;
  const char* result;  // the view the end of the match asks for
  int lastBall;        // the ball whose pocketing ends the match
  double limit;        // game seconds that surely hold the match (seed 7)
};

class WholeMatchFlow : public ::testing::TestWithParam<WholeMatchCase> {};

TEST_P(WholeMatchFlow, EndsByAskingOnceForTheResultViewAfterTheDecidingBallAndCountsOnePlay) {
  const WholeMatchCase c = GetParam();
  TempDir dir;
  constexpr double kStep = 2;
  auto r = runGameMerged(dir, matchArgs(dir, c.mode, "7"), "autoplay on 3\n" + dumpsEvery(kStep, c.limit));
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  const Timeline tl(r.out);
  ASSERT_FALSE(tl.dumps.empty());

  for (const char* other : {"DialogWin", "GameResult", "OnlineResult"}) {
    if (std::string(other) == c.result) continue;
    EXPECT_EQ(tl.requests.count(other), 0u) << other;
  }
  ASSERT_EQ(tl.requests.count(c.result), 1u) << "the match did not end within " << c.limit << " s";
  ASSERT_EQ(tl.requests.at(c.result).size(), 1u) << "the result view is asked for once";
  const double asked = tl.requests.at(c.result)[0];

  // Not before the deciding ball went down for good, and not long after it
  // (the score pop-ups of the last stroke delay the dialog by a few
  // seconds). Snooker re-spots the colours during the reds, so the black
  // may visit the tray earlier.
  double decided = -1;
  bool wasIn = false;
  for (const auto& d : tl.dumps) {
    const bool in = inTray(d, c.lastBall);
    if (in && !wasIn) decided = d["time"].get<double>();
    wasIn = in;
  }
  ASSERT_TRUE(wasIn) << "ball " << c.lastBall << " is back on the table at the end";
  ASSERT_GE(decided, 0) << "ball " << c.lastBall << " never reached the tray";
  EXPECT_GE(asked + kStep, decided) << "the result was asked for before the deciding ball dropped";
  // The deciding stroke may roll on for seconds after its ball dropped; the
  // pop-ups' wait counts from its end.
  double strokeEnded = decided;
  for (const auto& d : tl.dumps) {
    const double t = d["time"].get<double>();
    if (t < decided) continue;
    strokeEnded = t;
    if (!d["table"]["ball_doing"].get<bool>()) break;
  }
  EXPECT_LE(asked, strokeEnded + 8) << "the result came long after the deciding stroke";

  // After the end nothing moves any more and no turn starts (watched for
  // 20 s, while the result dialog is up).
  const json* settled = tl.at(asked + 2 * kStep);
  const json* lastPtr = tl.at(asked + 2 * kStep + 20);
  ASSERT_NE(settled, nullptr);
  ASSERT_NE(lastPtr, nullptr);
  const json& last = *lastPtr;
  ASSERT_EQ(last["scene"], "MainScene");
  EXPECT_LT(largestShift(*settled, last), 0.01);
  EXPECT_EQ(largestSpeed(last), 0);

  EXPECT_EQ(plays(last, c.online), 1) << "the plays statistic grows by one per match";
  EXPECT_EQ(plays(last, !c.online), 0) << "the other mode's statistics stay alone";
  EXPECT_EQ(plays(tl.dumps.front(), c.online), 1) << "the play is counted at the opening";
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, WholeMatchFlow,
    ::testing::Values(WholeMatchCase{"8ball", false, "DialogWin", 8, 400},
                      WholeMatchCase{"9ball", false, "DialogWin", 9, 400},
                      WholeMatchCase{"snooker", false, "GameResult", 7, 1100},
                      WholeMatchCase{"online-8ball", true, "OnlineResult", 8, 500},
                      WholeMatchCase{"online-9ball", true, "OnlineResult", 9, 450},
                      WholeMatchCase{"online-snooker", true, "OnlineResult", 7, 1400}),
    [](const auto& info) {
      std::string n = info.param.mode;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

// --------------------------------------------------------------------------
// Self-play.

struct SelfPlayCase {
  const char* mode;
  int games;
};

class SelfPlayFlow : public ::testing::TestWithParam<SelfPlayCase> {};

TEST_P(SelfPlayFlow, PrintsASummaryThatAccountsForEveryMatchAndLogsEachStroke) {
  const SelfPlayCase c = GetParam();
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--selfplay", "--mode", c.mode, "--games", std::to_string(c.games), "--log",
                                       dir.file("strokes.jsonl")}));
  ASSERT_EQ(r.status, 0) << r.err;
  const json s = json::parse(r.out);
  EXPECT_EQ(s["matches"], c.games);
  EXPECT_EQ(s["wins"]["people"].get<int>() + s["wins"]["ai"].get<int>() + s["unfinished"].get<int>(), c.games);
  EXPECT_EQ(s["unaccounted"], 0);
  const int strokes = s["strokes"];
  EXPECT_GT(strokes, 0);

  std::istringstream log(scenario::readFile(dir.file("strokes.jsonl")));
  std::string line;
  int n = 0, potted = 0, fouls = 0, lastMatch = 1;
  std::set<int> matches;
  while (std::getline(log, line)) {
    const json l = json::parse(line);
    ++n;
    EXPECT_EQ(l["stroke"], n) << line;
    const int match = l["match"];
    EXPECT_GE(match, lastMatch) << line;
    EXPECT_LE(match, c.games) << line;
    lastMatch = match;
    matches.insert(match);
    EXPECT_TRUE(l["by"] == "people" || l["by"] == "ai") << line;
    potted += l["potted"].get<int>();
    fouls += l["foul"].get<bool>();
  }
  EXPECT_EQ(n, strokes) << "one log line per stroke";
  EXPECT_EQ(potted, s["potted"].get<int>());
  EXPECT_EQ(fouls, s["fouls"].get<int>());
  EXPECT_EQ(int(matches.size()), c.games) << "every match has strokes in the log";
}

INSTANTIATE_TEST_SUITE_P(MatchFlow, SelfPlayFlow,
                         ::testing::Values(SelfPlayCase{"8ball", 2}, SelfPlayCase{"9ball", 1},
                                           SelfPlayCase{"snooker", 1}, SelfPlayCase{"online-9ball", 2}),
                         [](const auto& info) {
                           std::string n = info.param.mode;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

struct BadSelfPlayCase {
  std::vector<std::string> args;
  const char* reason;
};

class BadSelfPlayFlow : public ::testing::TestWithParam<BadSelfPlayCase> {};

TEST_P(BadSelfPlayFlow, ExitsWithStatusTwoAndSaysWhy) {
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--data-dir", dir.file("data")};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  auto r = runGame(dir, args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.find("\"matches\"") == std::string::npos) << "no summary after a refusal: " << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, BadSelfPlayFlow,
    ::testing::Values(BadSelfPlayCase{{"--selfplay", "--games", "2"}, "--selfplay needs --mode"},
                      BadSelfPlayCase{{"--mode", "8ball", "--games", "2"}, "--mode goes with"},
                      BadSelfPlayCase{{"--selfplay", "--mode", "8ball", "--games", "0"}, "--games needs a whole number"},
                      BadSelfPlayCase{{"--selfplay", "--mode", "8ball", "--games", "two"}, "--games needs a whole number"},
                      BadSelfPlayCase{{"--selfplay", "--mode", "pool", "--games", "1"}, "--mode takes"},
                      BadSelfPlayCase{{"--selfplay", "--mode", "8ball", "--opponent", "5"}, "--opponent takes 1, 2 or 3"},
                      BadSelfPlayCase{{"--selfplay", "--mode", "8ball", "--games", "1", "--log", "/nonexistent/dir/s.jsonl"},
                                  "cannot write the stroke log"},
                      BadSelfPlayCase{{"--selfplay", "--mode", "8ball", "--script", "-"}, "takes no --script or --scene"},
                      BadSelfPlayCase{{"--selfplay", "--mode", "8ball", "--scene", "MainScene"},
                                      "takes no --script or --scene"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// --------------------------------------------------------------------------
// Replay from the menu.

struct ReplayCase {
  const char* name;
  const char* seed;
  const char* lead;  // brings the match to the moment of the replay
  bool rolling;      // balls are moving when the menu opens; else some are in the tray
};

class ReplayFlow : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayFlow, RacksAgainWithZeroScoresACountedPlayAndBallInHandForTheBreaker) {
  const ReplayCase c = GetParam();
  TempDir dir;
  const std::string script = "wait 0.5\ndump " + dir.file("start.json") + "\n" + c.lead + "dump " +
                             dir.file("before.json") + "\ntapnode settingbtn\nwait 0.3\ntapnode menubtn/replay\nwait 0.5\ndump " +
                             dir.file("replayed.json") + "\nwait 1\ndump " + dir.file("opened.json") +
                             "\nautoplay on 3\nwait 60\ndump " + dir.file("later.json") + "\n";
  auto r = runGame(dir, matchArgs(dir, "8ball", c.seed), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const json start = readJson(dir.file("start.json")), before = readJson(dir.file("before.json")),
             replayed = readJson(dir.file("replayed.json")), opened = readJson(dir.file("opened.json")),
             later = readJson(dir.file("later.json"));

  // The replay must undo something.
  if (c.rolling) {
    ASSERT_GT(largestSpeed(before), 0);
  } else {
    ASSERT_FALSE(before["table"]["goalframe"].empty());
  }
  ASSERT_EQ(plays(before, false), 1);

  // Every ball at rest on a rack spot, the tray empty, the scores 0. The
  // numbers are shuffled over the rack's spots, so the spots (slots; the cue
  // ball has none and counts as -1) are compared, and every number must be
  // there once.
  EXPECT_TRUE(replayed["table"]["goalframe"].empty()) << replayed["table"]["goalframe"].dump();
  ASSERT_EQ(replayed["table"]["balls"].size(), start["table"]["balls"].size());
  auto slotOf = [](const json& b) { return b["slot"].is_number() ? b["slot"].get<int>() : -1; };
  std::map<int, std::pair<double, double>> rack;
  std::set<int> numbers, replayedNumbers;
  for (const auto& b : start["table"]["balls"]) {
    rack[slotOf(b)] = {b["x"].get<double>(), b["y"].get<double>()};
    numbers.insert(b["num"].get<int>());
  }
  for (const auto& b : replayed["table"]["balls"]) {
    EXPECT_FALSE(b["isIntoHole"].get<bool>()) << b.dump();
    replayedNumbers.insert(b["num"].get<int>());
    ASSERT_TRUE(rack.count(slotOf(b))) << b.dump();
    const auto [x, y] = rack.at(slotOf(b));
    EXPECT_NEAR(b["x"].get<double>(), x, 0.5) << b.dump();
    EXPECT_NEAR(b["y"].get<double>(), y, 0.5) << b.dump();
  }
  EXPECT_EQ(largestSpeed(replayed), 0);
  EXPECT_EQ(replayedNumbers, numbers);
  for (const auto& p : replayed["players"]) EXPECT_EQ(p["score"], 0) << p.dump();
  EXPECT_EQ(plays(replayed, false), 2) << "the replayed match is a play of its own";
  EXPECT_FALSE(replayed["globals"]["isPause"].get<bool>());

  // After the banner one side breaks with ball in hand behind the head string.
  const bool peopleBreak = opened["globals"]["cur_player"] == opened["globals"]["player_people"];
  EXPECT_EQ(playerOf(opened, peopleBreak ? "people" : "ai")["isMoveWhite"], 1);
  EXPECT_EQ(playerOf(opened, peopleBreak ? "ai" : "people")["isMoveWhite"], 0);
  EXPECT_TRUE(opened["globals"]["isServerBall"].get<bool>());

  // And the new match is played: strokes move the balls.
  EXPECT_GT(largestShift(opened, later), 50) << "nothing moved after the replay";
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, ReplayFlow,
    ::testing::Values(
        // Seed 7: some balls are down after 25 s; the computer may finish its turn.
        ReplayCase{"between_strokes", "7", "autoplay on 3\nwait 25\nautoplay off\nwait 30\n", false},
        // Seed 2: the person breaks; the replay comes a third of a second into the break.
        ReplayCase{"during_a_stroke", "2", "wait 1.5\naim 180\nstrike 80\nframes 20\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Over the result dialog the gear and the back key open no menu.
TEST(MatchFlowAfterResult, NeitherTheGearNorTheBackKeyOpensTheMenuOverTheResult) {
  TempDir dir;
  // Seed 7 ends the match at about 100 s.
  const std::string script = "autoplay on 3\nwait 200\nautoplay off\ndump " + dir.file("end.json") +
                             "\ntapnode settingbtn\nwait 0.3\nkey back\nwait 0.3\ndump " + dir.file("after.json") +
                             "\nnode settinglayout " + dir.file("layer.json") + "\n";
  auto r = runGame(dir, matchArgs(dir, "8ball", "7"), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const json end = readJson(dir.file("end.json"));
  bool dialog = false;
  for (const auto& v : end["views"]) dialog = dialog || v == "DialogWin";
  ASSERT_TRUE(dialog) << "the result dialog is open: " << end["views"].dump();
  EXPECT_FALSE(readJson(dir.file("layer.json"))["shown"].get<bool>());
  EXPECT_FALSE(readJson(dir.file("after.json"))["globals"]["isPause"].get<bool>());
}

// --------------------------------------------------------------------------
// The menu pauses a match against the computer, not an online one.

struct FreezeCase {
  const char* name;
  const char* seed;
  const char* lead;  // brings the match to the moment the menu opens
  bool rolling;      // balls are moving when it opens
};

class MenuFreezeFlow : public ::testing::TestWithParam<FreezeCase> {};

TEST_P(MenuFreezeFlow, TheMenuStopsTheMatchUntilItClosesAgainstTheComputer) {
  const FreezeCase c = GetParam();
  TempDir dir;
  const std::string script = std::string(c.lead) + "tapnode settingbtn\ndump " + dir.file("a.json") + "\nwait 8\ndump " +
                             dir.file("b.json") + "\nkey back\nwait 8\ndump " + dir.file("c.json") + "\n";
  auto r = runGame(dir, matchArgs(dir, "8ball", c.seed), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const json a = readJson(dir.file("a.json")), b = readJson(dir.file("b.json")), after = readJson(dir.file("c.json"));
  if (c.rolling) {
    ASSERT_GT(largestSpeed(a), 0) << "the balls should be rolling when the menu opens";
  } else {
    ASSERT_EQ(a["globals"]["cur_player"], a["globals"]["player_AI"]);
  }

  EXPECT_TRUE(a["globals"]["isPause"].get<bool>());
  EXPECT_TRUE(b["globals"]["isPause"].get<bool>());
  EXPECT_EQ(ballStates(a), ballStates(b)) << "the balls keep position and speed under the menu";
  EXPECT_EQ(a["table"]["cue"], b["table"]["cue"]) << "the computer's aim does not progress";
  EXPECT_EQ(a["globals"]["cur_player"], b["globals"]["cur_player"]);
  EXPECT_EQ(a["players"], b["players"]);

  EXPECT_FALSE(after["globals"]["isPause"].get<bool>());
  EXPECT_GT(largestShift(b, after), 5) << "play resumes once the menu closes";
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, MenuFreezeFlow,
    ::testing::Values(
        // Seed 2: the person breaks; the menu opens a third of a second into the break.
        FreezeCase{"balls_mid_roll", "2", "wait 1.5\naim 180\nstrike 80\nframes 20\n", true},
        // Seed 1: the computer breaks; the menu opens while it prepares its stroke.
        FreezeCase{"computer_turn", "1", "wait 1.2\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchFlowOnlineMenu, TheMenuDoesNotPauseAnOnlineMatchAndTheTurnTimerRunsOut) {
  TempDir dir;
  // Seed 2: the person breaks at 1 s; its turn times out 30.3 s later.
  const std::string script = "wait 1.5\ntapnode settingbtn\nwait 0.3\ndump " + dir.file("a.json") + "\nwait 31\ndump " +
                             dir.file("b.json") + "\nnode settinglayout " + dir.file("layer.json") + "\n";
  auto r = runGame(dir, matchArgs(dir, "online-8ball", "2"), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const json a = readJson(dir.file("a.json")), b = readJson(dir.file("b.json"));
  ASSERT_EQ(a["globals"]["cur_player"], a["globals"]["player_people"]);
  EXPECT_FALSE(a["globals"]["isPause"].get<bool>());
  EXPECT_FALSE(b["globals"]["isPause"].get<bool>());
  EXPECT_TRUE(readJson(dir.file("layer.json"))["shown"].get<bool>()) << "the menu is still open";
  EXPECT_EQ(playerOf(a, "people")["noShot"], 0);
  EXPECT_EQ(playerOf(b, "people")["noShot"], 1) << "the person's turn timed out behind the menu";
}

// --------------------------------------------------------------------------
// The back key.

class BackKeyFlow : public ::testing::TestWithParam<const char*> {};

TEST_P(BackKeyFlow, ClosesAnOpenMenuAndResumesThenOpensItAgain) {
  TempDir dir;
  auto state = [&](const std::string& name) {
    return "dump " + dir.file(name + ".json") + "\nnode settinglayout " + dir.file(name + "-layer.json") + "\n";
  };
  const std::string script = "wait 1.5\n" + std::string(GetParam()) + "\nwait 0.3\n" + state("open") +
                             "key back\nwait 0.3\n" + state("closed") + "key back\nwait 0.3\n" + state("again");
  auto r = runGame(dir, matchArgs(dir, "8ball", "2"), script);
  ASSERT_EQ(r.status, 0) << r.err;
  struct Expect {
    const char* name;
    bool paused, shown;
  };
  for (const Expect e : {Expect{"open", true, true}, Expect{"closed", false, false}, Expect{"again", true, true}}) {
    EXPECT_EQ(readJson(dir.file(std::string(e.name) + ".json"))["globals"]["isPause"], e.paused) << e.name;
    EXPECT_EQ(readJson(dir.file(std::string(e.name) + "-layer.json"))["shown"], e.shown) << e.name;
  }
}

INSTANTIATE_TEST_SUITE_P(MatchFlow, BackKeyFlow, ::testing::Values("tapnode settingbtn", "key back"),
                         [](const auto& info) { return info.index == 0 ? "gear" : "back_key"; });

TEST(MatchFlowMenu, ATapOutsideThePanelClosesTheMenuAndResumesButOneOnThePanelDoesNot) {
  TempDir dir;
  // The panel sits at the left; (1000, 300) is on the dimmed layer beside it.
  const std::string script = "wait 1.5\ntapnode settingbtn\nwait 0.3\ntapnode menubtn\nwait 0.3\ndump " +
                             dir.file("inside.json") + "\nnode settinglayout " + dir.file("inside-layer.json") +
                             "\ntap 1000 300\nwait 0.3\ndump " + dir.file("outside.json") + "\nnode settinglayout " +
                             dir.file("outside-layer.json") + "\n";
  auto r = runGame(dir, matchArgs(dir, "8ball", "2"), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(readJson(dir.file("inside.json"))["globals"]["isPause"].get<bool>());
  EXPECT_TRUE(readJson(dir.file("inside-layer.json"))["shown"].get<bool>());
  EXPECT_FALSE(readJson(dir.file("outside.json"))["globals"]["isPause"].get<bool>());
  EXPECT_FALSE(readJson(dir.file("outside-layer.json"))["shown"].get<bool>());
}

struct LeaveCase {
  const char* mode;
  const char* to;  // the scene the menu's back button leads to
};

class LeaveFlow : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveFlow, TheMenusBackButtonLeavesWithoutAResult) {
  const LeaveCase c = GetParam();
  TempDir dir;
  auto r = runGame(dir, matchArgs(dir, c.mode, "2"),
                   "wait 1.5\ntapnode settingbtn\nwait 0.3\ntapnode menubtn/back\nwait 0.5\ndump " + dir.file("d.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json d = readJson(dir.file("d.json"));
  EXPECT_TRUE(d["scene"] == c.to || r.err.find(notFound(c.to)) != std::string::npos)
      << "scene " << d["scene"] << "\n" << r.err;
  for (const char* result : {"DialogWin", "GameResult", "OnlineResult", "LevelResult"})
    EXPECT_EQ(r.err.find(notFound(result)), std::string::npos) << result;
  // No win is recorded for a match left this way.
  EXPECT_EQ(d["record"]["singleData"][1], 0);
  EXPECT_EQ(d["record"]["onlineData"][1], 0);
}

INSTANTIATE_TEST_SUITE_P(MatchFlow, LeaveFlow,
                         ::testing::Values(LeaveCase{"8ball", "ModeScene"}, LeaveCase{"online-snooker", "ModeScene"},
                                           LeaveCase{"level:6", "LevelScene"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

struct PanelCase {
  const char* mode;
  std::set<std::string> buttons;
};

class MenuPanelFlow : public ::testing::TestWithParam<PanelCase> {};

TEST_P(MenuPanelFlow, OffersReplayOnlyAgainstTheComputerAndLabelsEveryButton) {
  const PanelCase c = GetParam();
  TempDir dir;
  std::string script = "wait 1.5\ntapnode settingbtn\nwait 0.3\nnode menubtn " + dir.file("panel.json") + "\n";
  for (const auto& b : c.buttons) script += "node menubtn/" + b + "/text " + dir.file(b + ".json") + "\n";
  auto r = runGame(dir, matchArgs(dir, c.mode, "2"), script);
  ASSERT_EQ(r.status, 0) << r.err;
  std::set<std::string> buttons;
  const json panel = readJson(dir.file("panel.json"));
  for (const auto& n : panel["children"]) buttons.insert(n.get<std::string>());
  EXPECT_EQ(buttons, c.buttons);
  const std::map<std::string, std::string> labels = {
      {"back", "Back"}, {"replay", "Replay"}, {"sound", "Sound"}, {"music", "Music"}};
  for (const auto& b : c.buttons) EXPECT_EQ(readJson(dir.file(b + ".json"))["text"], labels.at(b)) << b;
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, MenuPanelFlow,
    ::testing::Values(PanelCase{"8ball", {"back", "replay", "sound", "music"}},
                      PanelCase{"snooker", {"back", "replay", "sound", "music"}},
                      PanelCase{"online-9ball", {"back", "sound", "music"}}),
    [](const auto& info) {
      std::string n = info.param.mode;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

// --------------------------------------------------------------------------
// Online: the person who never plays loses after three timeouts.

TEST(MatchFlowOnlineTimeout, ThreeTimeoutsInARowLoseTheMatchAndAskForTheOnlineResultOverAClosedMenu) {
  TempDir dir;
  // Seed 2: the person breaks; its first turn starts at 1 s, so the first
  // timeout stroke comes at 31.3 s and the third at about 179 s. The menu,
  // opened at about 150 s, does not pause an online match and must not
  // stay open over the result.
  const std::string script = "wait 31.2\ndump\nwait 0.2\ndump\n" + dumpsEvery(5, 120) + "tapnode settingbtn\nwait 0.3\n" +
                             "node settinglayout " + dir.file("menu-open.json") + "\n" + dumpsEvery(5, 50) +
                             "node settinglayout " + dir.file("menu-end.json") + "\n";
  auto r = runGameMerged(dir, matchArgs(dir, "online-8ball", "2"), script);
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
  const Timeline tl(r.out);
  ASSERT_GE(tl.dumps.size(), 3u);
  EXPECT_EQ(playerOf(tl.dumps[0], "people")["noShot"], 0);
  EXPECT_EQ(playerOf(tl.dumps[1], "people")["noShot"], 1);

  ASSERT_EQ(tl.requests.count("OnlineResult"), 1u) << "the match did not end";
  ASSERT_EQ(tl.requests.at("OnlineResult").size(), 1u);
  const double asked = tl.requests.at("OnlineResult")[0];
  double third = -1;
  for (const auto& d : tl.dumps)
    if (playerOf(d, "people")["noShot"] == 3) {
      third = d["time"].get<double>();
      break;
    }
  ASSERT_GE(third, 0) << "the person never timed out three times";
  EXPECT_GE(asked + 5, third) << "the result came before the third timeout";
  EXPECT_GE(third, 3 * 30.3) << "three whole turns must have run out";
  const json& last = tl.dumps.back();
  EXPECT_EQ(playerOf(last, "people")["score"], 0);
  EXPECT_TRUE(last["globals"]["isOnLine"].get<bool>()) << "a lost match is not an abandoned one";
  EXPECT_TRUE(readJson(dir.file("menu-open.json"))["shown"].get<bool>());
  EXPECT_FALSE(readJson(dir.file("menu-end.json"))["shown"].get<bool>()) << "the end of the match closes the menu";
  EXPECT_EQ(tl.lobbyAskedAt(), -2);
}

// --------------------------------------------------------------------------
// Online: connection notices.

std::string noticeState(const TempDir& dir, const std::string& name) {
  return "dump " + dir.file(name + ".json") + "\nnode MainScene " + dir.file(name + "-screen.json") + "\n";
}

bool hasNotice(const TempDir& dir, const std::string& name) {
  const json screen = readJson(dir.file(name + "-screen.json"));
  for (const auto& c : screen["children"])
    if (c == "network") return true;
  return false;
}

TEST(MatchFlowNetwork, ALostNetworkCountsDownFromSixtyFreezesTheTurnAndLeavesForTheLobbyAfterSixtyOneSeconds) {
  TempDir dir;
  std::string script = "set native.network false\nwait 1.5\nnative putCurNetWorkState false\nnode timetext " +
                       dir.file("t0.json") + "\n" + noticeState(dir, "s0") + "wait 1\nnode timetext " +
                       dir.file("t1.json") + "\nwait 44\n" + noticeState(dir, "s45") + "wait 15.5\nnode timetext " +
                       dir.file("t60.json") + "\n" + noticeState(dir, "s60") + "dump\nwait 1\ndump\n";
  auto r = runGameMerged(dir, matchArgs(dir, "online-8ball", "2", {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);

  EXPECT_TRUE(hasNotice(dir, "s0"));
  EXPECT_EQ(readJson(dir.file("t0.json"))["text"], "60");
  EXPECT_EQ(readJson(dir.file("t1.json"))["text"], "59");
  EXPECT_EQ(readJson(dir.file("t60.json"))["text"], "0");
  EXPECT_FALSE(readJson(dir.file("s0.json"))["globals"]["isNetWork"].get<bool>());

  // The person's turn (started at 1 s) would have timed out at 31.3 s.
  const json s45 = readJson(dir.file("s45.json"));
  EXPECT_EQ(playerOf(s45, "people")["noShot"], 0) << "the turn timer stands still while the network is down";
  EXPECT_TRUE(hasNotice(dir, "s45"));

  const Timeline tl(r.out);
  ASSERT_GE(tl.dumps.size(), 2u);
  const json& s60 = tl.dumps[tl.dumps.size() - 2];
  EXPECT_TRUE(s60["globals"]["isOnLine"].get<bool>());
  EXPECT_FALSE(tl.dumps.back()["globals"]["isOnLine"].get<bool>());
  EXPECT_NEAR(tl.lobbyAskedAt(), s60["time"].get<double>(), 1e-6)
      << "the lobby is asked for once, between 60.5 s and 61.5 s after the notice";
  EXPECT_EQ(tl.requests.count("OnlineResult"), 0u) << "an abandoned match shows no result";
}

struct NetworkBackCase {
  const char* name;
  std::string lead;  // after the loss: how the network comes back
};

class NetworkBackFlow : public ::testing::TestWithParam<NetworkBackCase> {};

TEST_P(NetworkBackFlow, TheNoticeGoesAndTheMatchGoesOn) {
  TempDir dir;
  const std::string script = "wait 1.5\nnative putCurNetWorkState false\n" + noticeState(dir, "lost") +
                             GetParam().lead + noticeState(dir, "back") + "wait 70\n" + noticeState(dir, "later");
  auto r = runGame(dir, matchArgs(dir, "online-8ball", "2", {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hasNotice(dir, "lost"));
  EXPECT_FALSE(hasNotice(dir, "back"));
  const json back = readJson(dir.file("back.json")), later = readJson(dir.file("later.json"));
  EXPECT_TRUE(back["globals"]["isNetWork"].get<bool>());
  EXPECT_TRUE(later["globals"]["isOnLine"].get<bool>());
  EXPECT_EQ(r.err.find(notFound("ModeScene")), std::string::npos) << "the match was abandoned";
  EXPECT_EQ(later["scene"], "MainScene");
  EXPECT_GE(playerOf(later, "people")["noShot"].get<int>() + playerOf(later, "people")["shotNum"].get<int>(), 1)
      << "the person's turn timer ran again";
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, NetworkBackFlow,
    ::testing::Values(
        // The device still has its network: the notice's first tick finds it.
        NetworkBackCase{"device_online_at_the_first_tick", "wait 1.1\n"},
        // The phone reports the network back while the count runs.
        NetworkBackCase{"reported_back", "set native.network false\nwait 10\nset native.network true\n"
                                     "native putCurNetWorkState true\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchFlowBackground, ShortStaysDoNothingMediumOnesFlashANoticeLongOnesLeaveForTheLobby) {
  TempDir dir;
  const std::string script = "wait 1.5\nnative putCurTimeState 2500\nwait 0.5\n" + noticeState(dir, "short") +
                             "native putCurTimeState 20000\nwait 0.3\nnode timetext " + dir.file("medium-t.json") +
                             "\n" + noticeState(dir, "medium") + "wait 1\n" + noticeState(dir, "medium-gone") +
                             "native putCurTimeState 61000\nwait 0.3\n" + noticeState(dir, "leave") + "dump\nwait 1.3\n" +
                             "dump\nwait 0.4\ndump\n";
  auto r = runGameMerged(dir, matchArgs(dir, "online-8ball", "2", {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);

  EXPECT_FALSE(hasNotice(dir, "short"));
  EXPECT_TRUE(hasNotice(dir, "medium"));
  EXPECT_EQ(readJson(dir.file("medium-t.json"))["text"], "40") << "60 s less the 20 s away";
  EXPECT_TRUE(readJson(dir.file("medium.json"))["globals"]["isNetWork"].get<bool>())
      << "the match goes on behind this notice";
  EXPECT_FALSE(hasNotice(dir, "medium-gone"));

  EXPECT_TRUE(hasNotice(dir, "leave"));
  EXPECT_TRUE(readJson(dir.file("leave.json"))["globals"]["isOnLine"].get<bool>());
  const Timeline tl(r.out);
  ASSERT_GE(tl.dumps.size(), 3u);
  const json& leaving = tl.dumps[tl.dumps.size() - 2];
  EXPECT_TRUE(leaving["globals"]["isOnLine"].get<bool>()) << "1.3 s after the notice the match is still there";
  EXPECT_FALSE(tl.dumps.back()["globals"]["isOnLine"].get<bool>());
  EXPECT_NEAR(tl.lobbyAskedAt(), leaving["time"].get<double>(), 1e-6)
      << "the lobby is asked for once, 1.5 s after the leave notice";
  EXPECT_EQ(tl.requests.count("OnlineResult"), 0u);
}

// --------------------------------------------------------------------------
// Buttons.

TEST(MatchFlowCueButton, AsksForTheCueChooserOnRelease) {
  TempDir dir;
  auto r = runGameMerged(dir, matchArgs(dir, "8ball", "2"),
                         "wait 1.5\npressnode cuebtn\ndump\nreleasenode cuebtn\ndump\nwait 0.5\ndump\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Timeline tl(r.out);
  ASSERT_EQ(tl.dumps.size(), 3u);
  ASSERT_EQ(tl.requests.count("ChooseCue"), 1u);
  ASSERT_EQ(tl.requests.at("ChooseCue").size(), 1u);
  EXPECT_NEAR(tl.requests.at("ChooseCue")[0], tl.dumps[0]["time"].get<double>(), 1e-6) << "on release, not on press";
}

struct SwitchCase {
  const char* button;
  const char* global;
  const char* on;
  const char* off;
};

class MenuSwitchFlow : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(MenuSwitchFlow, FlipsItsSettingAndItsIconEachTap) {
  const SwitchCase c = GetParam();
  TempDir dir;
  const std::string button = std::string("menubtn/") + c.button;
  auto state = [&](const std::string& name) {
    return "dump " + dir.file(name + ".json") + "\nnode " + button + "/icon " + dir.file(name + "-icon.json") + "\n";
  };
  const std::string script = "wait 1.5\ntapnode settingbtn\nwait 0.3\n" + state("first") + "tapnode " + button + "\n" +
                             state("second") + "tapnode " + button + "\n" + state("third");
  auto r = runGame(dir, matchArgs(dir, "8ball", "2"), script);
  ASSERT_EQ(r.status, 0) << r.err;
  bool expected = true;
  for (const char* name : {"first", "second", "third"}) {
    EXPECT_EQ(readJson(dir.file(std::string(name) + ".json"))["globals"][c.global], expected) << name;
    EXPECT_EQ(readJson(dir.file(std::string(name) + "-icon.json"))["image"], expected ? c.on : c.off) << name;
    expected = !expected;
  }
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, MenuSwitchFlow,
    ::testing::Values(SwitchCase{"sound", "IsSound", "MainScene/voice_button_open.png", "MainScene/voice_button_close.png"},
                      SwitchCase{"music", "IsMusic", "MainScene/music_button_open.png", "MainScene/music_button_close.png"}),
    [](const auto& info) { return std::string(info.param.button); });

// --------------------------------------------------------------------------
// Tall windows move the controls up.

struct TallCase {
  const char* screen;
  double visibleHeight;
  double dy;
};

class WindowHeightFlow : public ::testing::TestWithParam<TallCase> {};

TEST_P(WindowHeightFlow, MovesTheGearButtonWithinTheBackgroundByTheOffset) {
  const TallCase c = GetParam();
  // The gear's height above the background's centre, points.
  auto gearAboveCentre = [](const char* screen, double* visibleHeight) {
    TempDir dir;
    auto r = runGame(dir, matchArgs(dir, "8ball", "2", {"--screen", screen}),
                     "wait 0.2\nnode Scene/bg " + dir.file("bg.json") + "\nnode settingbtn " + dir.file("gear.json") +
                         "\ndump " + dir.file("d.json") + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    if (r.status != 0) return 0.0;
    *visibleHeight = readJson(dir.file("d.json"))["visibleSize"][1].get<double>();
    return readJson(dir.file("gear.json"))["y"].get<double>() - readJson(dir.file("bg.json"))["y"].get<double>();
  };
  double h720 = 0, h = 0;
  const double base = gearAboveCentre("1280x720", &h720);
  const double moved = gearAboveCentre(c.screen, &h);
  ASSERT_NEAR(h, c.visibleHeight, 0.01);
  EXPECT_NEAR(moved - base, c.dy, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    MatchFlow, WindowHeightFlow,
    ::testing::Values(TallCase{"1280x720", 720, 0}, TallCase{"1280x760", 760, -20}, TallCase{"1280x780", 780, -30},
                      TallCase{"1280x781", 781, 30}, TallCase{"1280x800", 800, 30},
                      TallCase{"2160x1080", 720, 0}),
    [](const auto& info) {
      std::string n = info.param.screen;
      n.replace(n.find('x'), 1, "_by_");
      return "screen_" + n;
    });

}  // namespace
