// The computer player and the match core, through the real binary: the bank
// shot's steering, the difficulty of self-play's computer, balls at rest,
// and the autopilot in a challenge level.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using nlohmann::json;
using scenario::RunResult;
using scenario::TempDir;

constexpr double kPi = 3.14159265358979323846;

std::vector<json> dumpsOf(const std::string& out) {
  std::vector<json> dumps;
  for (const auto& l : scenario::splitMerged(out))
    if (l.json.is_object() && l.json.contains("table")) dumps.push_back(l.json);
  return dumps;
}

std::string repeat(const std::string& lines, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += lines;
  return s;
}

const json* ballOf(const json& dump, int num) {
  for (const auto& b : dump["table"]["balls"])
    if (b["num"] == num) return &b;
  return nullptr;
}

const json& playerOf(const json& dump, const std::string& type) {
  for (const auto& p : dump["players"])
    if (p["type"] == type) return p;
  throw std::runtime_error("no player " + type);
}

bool peopleToPlay(const json& d) { return d["globals"]["cur_player"] == d["globals"]["player_people"]; }

// Degrees between two directions given as vectors.
double angleBetween(double ax, double ay, double bx, double by) {
  double d = std::atan2(ay, ax) - std::atan2(by, bx);
  while (d > kPi) d -= 2 * kPi;
  while (d < -kPi) d += 2 * kPi;
  return std::fabs(d) * 180 / kPi;
}

// The pocket (1..6) whose aim point lies closest to the direction (dx, dy)
// from (x, y), and how far off that direction is, degrees.
std::pair<int, double> nearestPocket(const json& dump, double x, double y, double dx, double dy) {
  const auto& holes = dump["globals"]["aim_hole"];
  int best = 0;
  double off = 360;
  for (int p = 0; p < 6; ++p) {
    const double a = angleBetween(dx, dy, holes[p][0].get<double>() - x, holes[p][1].get<double>() - y);
    if (a < off) {
      off = a;
      best = p + 1;
    }
  }
  return {best, off};
}

// --------------------------------------------------------------------------
// A bank shot reaches its ghost point whatever the rebound.

// Eight-ball, seed 2: the person breaks. The table is cleared down to the
// 8 and the 9; the person's soft stroke touches the 9 (a legal break that
// pots nothing), so the computer's turn follows without ball in hand.
std::string bankLead() {
  std::string s = "wait 1.2\ndump\n";
  for (int n : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) s += "remove " + std::to_string(n) + "\n";
  s += "place 0 300 300\nplace 9 337 300\nplace 8 500 450\nframes 2\naim 0\nstrike 5\n";
  return s;
}

std::vector<std::string> hardEightBall(const TempDir& dir) {
  return {"--headless", "--data-dir", dir.file("data"), "--seed",       "2",
          "--scene",    "MainScene",  "--mode",         "8ball",        "--difficulty", "3"};
}

TEST(ComputerBankShot, ItsCueBallIsSteeredAtTheCushionOntoTheGhostPointAndPotsTheBall) {
  // First run: when does the computer's turn begin after the person's stroke?
  TempDir first;
  RunResult r = scenario::runGameMerged(first, hardEightBall(first), bankLead() + repeat("frames 1\ndump\n", 600));
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
  auto dumps = dumpsOf(r.out);
  ASSERT_FALSE(dumps.empty());
  ASSERT_TRUE(peopleToPlay(dumps[0])) << "seed 2 gives the person the break";
  int turnAt = -1;
  for (size_t i = 1; i < dumps.size(); ++i) {
    const json& d = dumps[i];
    if (!peopleToPlay(d) && !d["table"]["ball_doing"].get<bool>() && !d["globals"]["isWorldRun"].get<bool>()) {
      turnAt = int(i);
      break;
    }
  }
  ASSERT_GT(turnAt, 0) << "the turn did not pass to the computer";
  ASSERT_EQ(playerOf(dumps[turnAt], "ai")["isMoveWhite"], 0) << "the person's stroke was a foul";
  ASSERT_FALSE(dumps[turnAt]["globals"]["isServerBall"].get<bool>());

  // Second run, the same up to the computer's turn, before it decides: the
  // cue ball, the 8 and the 9 in a line. The 8 blocks every direct shot at
  // the 9, so Hard's only sensible stroke is a bank off a cushion.
  TempDir second;
  const std::string setUp = "frames " + std::to_string(turnAt + 1) +
                            "\nplace 0 300 300\nplace 8 500 300\nplace 9 700 300\n";
  r = scenario::runGameMerged(second, hardEightBall(second), bankLead() + setUp + repeat("frames 1\ndump\n", 300));
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
  dumps = dumpsOf(r.out);
  const json* firstMove = nullptr;
  const json* struck = nullptr;
  for (size_t i = 1; i < dumps.size(); ++i) {
    const json& d = dumps[i];
    if (peopleToPlay(d)) continue;
    if (!struck && d["table"]["ball_doing"].get<bool>()) struck = &d;
    const json* nine = ballOf(d, 9);
    ASSERT_NE(nine, nullptr);
    if (struck && (*nine)["vx"].get<double>() != 0) {
      firstMove = &d;
      break;
    }
  }
  ASSERT_NE(struck, nullptr) << "the computer did not strike";
  ASSERT_NE(firstMove, nullptr) << "the cue ball never reached the 9";
  EXPECT_EQ(playerOf(*firstMove, "ai")["fistCollison"], 9) << "the 9 is the first ball the cue ball met";
  const json& cue0 = *ballOf(*struck, 0);
  EXPECT_GT(angleBetween(cue0["vx"], cue0["vy"], 1, 0), 20) << "the stroke went at a cushion, not at the balls";

  // The 9 leaves along the line from the ghost point to its centre: straight
  // at a pocket. An unsteered rebound meets it tens of degrees off.
  const json& nine = *ballOf(*firstMove, 9);
  const auto [pocket, off] =
      nearestPocket(*firstMove, nine["x"], nine["y"], nine["vx"].get<double>(), nine["vy"].get<double>());
  EXPECT_LT(off, 3.0) << "the 9 leaves " << off << " degrees off pocket " << pocket;
  const json& white = *ballOf(*firstMove, 0);
  const double gap = std::hypot(white["x"].get<double>() - nine["x"].get<double>(),
                                white["y"].get<double>() - nine["y"].get<double>());
  EXPECT_LT(gap, 40) << "the cue ball is at the 9 when it leaves";
}

// --------------------------------------------------------------------------
// Balls at rest stay at rest.

TEST(RestingBalls, AToucheOfTheCueBallAtRestIsNoStrokesContact) {
  // Level 12, stroke 1 to a cushion and back: the cue ball now carries that
  // stroke's force. Then it is placed touching a red, aimed at it, and given
  // spin: nothing may move, no first contact may be recorded, and the aim's
  // ghost ball must stay for the stroke to come.
  TempDir dir;
  const std::string script =
      "wait 1.5\naim 90\nstrike 20\nwait 6\nplace 0 700 300\nplace 1 735.95 300\nframes 2\naim 0\n"
      "spin 100 100\nwait 1\ndump\n";
  RunResult r = scenario::runGameMerged(
      dir, {"--headless", "--data-dir", dir.file("data"), "--seed", "3", "--scene", "MainScene", "--mode", "level:12"},
      script);
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
  const auto dumps = dumpsOf(r.out);
  ASSERT_EQ(dumps.size(), 1u);
  const json& d = dumps[0];
  ASSERT_FALSE(d["table"]["ball_doing"].get<bool>());
  const json& white = *ballOf(d, 0);
  const json& red = *ballOf(d, 1);
  EXPECT_NEAR(white["x"].get<double>(), 700, 0.01);
  EXPECT_NEAR(red["x"].get<double>(), 735.95, 0.01);
  for (const auto& b : d["table"]["balls"]) {
    EXPECT_EQ(b["vx"], 0) << b.dump();
    EXPECT_EQ(b["vy"], 0) << b.dump();
  }
  EXPECT_EQ(playerOf(d, "people")["fistCollison"], 0);
  ASSERT_TRUE(d["table"]["ghost"].is_array()) << "the aim's ghost ball was used up by a resting touch";
  EXPECT_NEAR(d["table"]["ghost"][0].get<double>(), 735.95 - 36, 0.05);
  EXPECT_EQ(d["globals"]["gasserPoint"], json::array({100.0, 100.0})) << "the spin is the stroke's, still unspent";
}

TEST(RestingBalls, NothingMovesBetweenStrokesOverAWholeMatch) {
  // A guard over a whole match (nine-ball, Hard against the Hard autopilot):
  // every dump between strokes (no stroke running, no cue ball gliding) must
  // find every ball still. (With this seed the cue ball once came to rest
  // touching the 4, and the computer's spin, spent by a resting contact,
  // set both rolling until the stroke.)
  TempDir dir;
  RunResult r = scenario::runGameMerged(
      dir,
      {"--headless", "--data-dir", dir.file("data"), "--seed", "27", "--scene", "MainScene", "--mode", "9ball",
       "--difficulty", "3"},
      "autoplay on 3\n" + repeat("frames 5\ndump\n", 12 * 60));
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
  const auto dumps = dumpsOf(r.out);
  int between = 0;
  for (const json& d : dumps) {
    if (d["table"]["ball_doing"].get<bool>() || d["globals"]["isWorldRun"].get<bool>()) continue;
    ++between;
    for (const auto& b : d["table"]["balls"]) {
      if (b["isIntoHole"].get<bool>()) continue;
      ASSERT_EQ(std::hypot(b["vx"].get<double>(), b["vy"].get<double>()), 0)
          << "ball " << b["num"] << " moves at " << d["time"] << " s with no stroke running: " << b.dump();
    }
  }
  EXPECT_GT(between, 30);
}

// --------------------------------------------------------------------------
// Self-play's --opponent is the computer's level, in every match.

struct OpponentCase {
  const char* mode;
  const char* people;
  const char* opponent;
  const char* variant;  // the decision the computer must play by
  int cue;              // and its cue
};

class SelfPlayOpponent : public ::testing::TestWithParam<OpponentCase> {};

TEST_P(SelfPlayOpponent, EveryStrokeOfTheComputerIsPlayedAtTheOpponentsLevel) {
  const OpponentCase c = GetParam();
  TempDir dir;
  RunResult r = scenario::runGame(
      dir, scenario::baseArgs(dir, {"--selfplay", "--mode", c.mode, "--games", "2", "--difficulty", c.people,
                                    "--opponent", c.opponent, "--log", dir.file("strokes.jsonl")}));
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream log(scenario::readFile(dir.file("strokes.jsonl")));
  std::string line;
  std::set<int> matches;
  int computer = 0;
  while (std::getline(log, line)) {
    const json s = json::parse(line);
    if (s["by"] != "ai") {
      EXPECT_FALSE(s.contains("variant")) << line;
      continue;
    }
    ++computer;
    matches.insert(s["match"].get<int>());
    EXPECT_EQ(s["variant"], c.variant) << line;
    EXPECT_EQ(s["cue"], c.cue) << line;
  }
  EXPECT_GT(computer, 0);
  EXPECT_EQ(matches, (std::set<int>{1, 2})) << "the computer played in both matches, the replayed one too";
}

INSTANTIATE_TEST_SUITE_P(ComputerPlayer, SelfPlayOpponent,
                         ::testing::Values(OpponentCase{"8ball", "1", "3", "choseBall_Hard", 3},
                                           OpponentCase{"9ball", "3", "1", "choseBall_easy", 1},
                                           OpponentCase{"snooker", "1", "2", "choseBall_medium", 2}),
                         [](const auto& info) { return std::string(info.param.mode); });

// --------------------------------------------------------------------------
// The autopilot plays a level as a level, aiming where the aim line meets.

TEST(AutopilotInALevel, AimsTheGreenIntoAPocketThroughThePersonsGhostBallWithoutABreak) {
  // Level 12: a green, two reds. The table is set so that the green at
  // (600, 350) has an open line to a pocket and the cue ball at (400, 300)
  // an open line to it; the reds are put out of the way.
  TempDir dir;
  const std::string script =
      "wait 1.2\nplace 0 400 300\nplace 3 600 350\nplacetag 3 150 500\nplacetag 4 950 120\nframes 1\n"
      "autoplay on 3\n" +
      repeat("frames 1\ndump\n", 60) + "wait 8\ndump\n";
  RunResult r = scenario::runGameMerged(
      dir, {"--headless", "--data-dir", dir.file("data"), "--seed", "3", "--scene", "MainScene", "--mode", "level:12"},
      script);
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
  const auto dumps = dumpsOf(r.out);
  ASSERT_FALSE(dumps.empty());
  // The first frame of the stroke: the ghost ball the aim line shows.
  const json* aimed = nullptr;
  for (const json& d : dumps)
    if (d["table"]["ball_doing"].get<bool>() || d["globals"]["isWorldRun"].get<bool>() ||
        !d["table"]["cue"]["visible"].get<bool>()) {
      aimed = &d;
      break;
    }
  ASSERT_NE(aimed, nullptr) << "the autopilot did not strike";
  const json& ghost = (*aimed)["table"]["ghost"];
  ASSERT_TRUE(ghost.is_array()) << "the stroke has no predicted first contact";
  const double gx = ghost[0], gy = ghost[1];
  // The ghost ball stands 36 from the green, on the far side of its pocket
  // line: the green leaves straight for that pocket.
  EXPECT_NEAR(std::hypot(gx - 600, gy - 350), 36, 0.5);
  const auto [pocket, off] = nearestPocket(*aimed, 600, 350, 600 - gx, 350 - gy);
  EXPECT_LT(off, 0.5) << "the green leaves " << off << " degrees off pocket " << pocket;
  // No break: the cue ball set off from where it lay, along the aim line,
  // and no spin was put on.
  const json& white = *ballOf(*aimed, 0);
  const double wx = white["x"].get<double>() - 400, wy = white["y"].get<double>() - 300;
  if (std::hypot(wx, wy) > 0.5) {
    EXPECT_LT(angleBetween(wx, wy, gx - 400, gy - 300), 1.0);
  }
  EXPECT_EQ((*aimed)["globals"]["gasserPoint"], json::array({0.0, 0.0}));

  const json& end = dumps.back();
  const json* green = ballOf(end, 3);
  EXPECT_TRUE(green == nullptr || (*green)["isIntoHole"].get<bool>()) << "the green was not potted";
  bool passed = false;
  for (const auto& v : end["views"]) passed = passed || v == "LevelResult";
  EXPECT_TRUE(passed) << end["views"].dump();
}

}  // namespace
