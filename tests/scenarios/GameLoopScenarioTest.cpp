// The whole game loop from a fresh save folder, as a person plays it: the
// loading screen, the lobby with the day's login bonus, a single eight-ball
// match at Medium chosen in the lobby and played to its result by the
// autopilot, then a second launch that finds everything kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameRun.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

bool hasView(const nlohmann::json& dump, const std::string& name) {
  const auto& views = dump["views"];
  return std::find(views.begin(), views.end(), name) != views.end();
}

TEST(GameLoop, FromLaunchThroughTheLobbyToAResultAndBackAfterARestart) {
  TempDir dir;
  const std::string script =
      // The loading screen hands over to the lobby; the login bonus of day 1.
      "wait 3\ndump " + dir.file("lobby.json") + "\ntapnode receivebtn\nwait 4\ndump " + dir.file("claimed.json") +
      // A single match: Medium, eight-ball.
      "\ntapnode single\nwait 0.3\ntapnode mediumbtn\ntapnode singlebox/btn_mode_8\nwait 1\ndump " +
      dir.file("match.json") +
      // The person's turns by the autopilot until the result dialog stands.
      "\nautoplay on 3\nwait 900\ndump " + dir.file("end.json") + "\nquit\n";
  auto first = runGame(dir, baseArgs(dir), script);
  ASSERT_EQ(first.status, 0) << first.err;

  const auto lobby = readJson(dir.file("lobby.json"));
  EXPECT_EQ(lobby["scene"], "ModeScene");
  EXPECT_EQ(lobby["record"]["GameData"][1], 500) << "a new player's coins";
  EXPECT_TRUE(hasView(lobby, "Loginbouns")) << lobby["views"].dump();
  const auto claimed = readJson(dir.file("claimed.json"));
  EXPECT_EQ(claimed["record"]["GameData"][1], 600) << "day 1 of the login run pays 100";

  const auto match = readJson(dir.file("match.json"));
  ASSERT_EQ(match["scene"], "MainScene");
  EXPECT_EQ(match["globals"]["cur_mode"], 1);
  EXPECT_EQ(match["globals"]["singleLevel"], 2);
  EXPECT_EQ(match["globals"]["isOnLine"], false);

  const auto end = readJson(dir.file("end.json"));
  ASSERT_TRUE(hasView(end, "DialogWin")) << "the match ended in its result: " << end["views"].dump();
  const auto& record = end["record"];
  const int exp = record["singleData"][3].get<int>();
  EXPECT_GT(exp, 0);
  EXPECT_EQ(record["singleData"][0], 1) << "one match played";
  EXPECT_GE(record["GameData"][1].get<int>(), 600 + exp) << "the experience is paid in coins too";

  // A second launch: the lobby shows what the first one earned, and no second
  // login bonus the same day.
  auto second = runGame(dir, baseArgs(dir), "wait 3\ndump " + dir.file("again.json") + "\nquit\n");
  ASSERT_EQ(second.status, 0) << second.err;
  const auto again = readJson(dir.file("again.json"));
  EXPECT_EQ(again["scene"], "ModeScene");
  EXPECT_FALSE(hasView(again, "Loginbouns"));
  EXPECT_EQ(again["record"]["singleData"], record["singleData"]);
  EXPECT_EQ(again["record"]["GameData"][1], record["GameData"][1]);
  EXPECT_EQ(again["store"]["singleLevel"], 2) << "the chosen difficulty is kept";
}

}  // namespace
