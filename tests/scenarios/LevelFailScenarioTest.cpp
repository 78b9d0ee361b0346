// A failed challenge level says in words, in the device's language, that it
// failed and why: the first ball hit was a red or the black, the cue ball
// dropped, the black dropped, or the shots ran out. Each position is built
// with place/placetag on a level that has greens, reds and the black, and
// played through the person's own controls in the real binary.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

// A level with two greens, reds and the black on the table.
constexpr const char* kLevel = "level:64";

struct FailCase {
  const char* what;
  const char* lang;     // the device language; "tw": traditional Chinese, which only the phone's
                        // own answer gives (a device tag reads as simplified Chinese)
  const char* strokes;  // script lines after every object ball is parked
  const char* heading;  // "resultText"
  const char* reason;   // "reasonText"
};

// The cue ball at (400, 300) and a ball at (500, 300): aim 0 sends it there.
// The bottom middle pocket is at x 561; aim 90 is straight down.
const FailCase kCases[] = {
    {"red_first", "en", "place 0 400 300\nplace 1 500 300\naim 0\nstrike 30\n", "Level failed",
     "The first ball hit was a red"},
    {"black_first", "zh", "place 0 400 300\nplace 7 500 300\naim 0\nstrike 30\n", "挑战失败", "首先碰到的是黑球"},
    {"cue_ball_dropped", "tw", "place 0 561 200\naim 90\nstrike 40\n", "挑戰失敗", "白球落袋了"},
    // Cue ball, a green and the black in a line to the pocket: the green is met
    // first, the black drops.
    {"black_dropped", "en", "place 0 561 240\nplace 3 561 140\nplace 7 561 95\naim 90\nstrike 50\n", "Level failed",
     "The black dropped"},
    // Three soft strokes that meet nothing use up the level's three shots.
    {"shots_ran_out", "zh",
     "place 0 400 300\naim 0\nstrike 5\nwait 6\nplace 0 400 300\naim 0\nstrike 5\nwait 6\n"
     "place 0 400 300\naim 0\nstrike 5\n",
     "挑战失败", "杆数用完了"},
};

class LevelFailWords : public ::testing::TestWithParam<FailCase> {};

TEST_P(LevelFailWords, TheResultSaysTheLevelFailedAndWhyInTheDevicesLanguage) {
  const FailCase c = GetParam();
  TempDir dir;
  auto first = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", kLevel}),
                       "wait 1\ndump " + dir.file("start.json") + "\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // Park every object ball in a row near the top cushion, clear of the strokes.
  std::set<int> nums;
  std::string park;
  int x = 150;
  const auto start = readJson(dir.file("start.json"));
  for (const auto& b : start["table"]["balls"]) {
    nums.insert(b["num"].get<int>());
    if (b["num"] == 0) continue;
    park += "placetag " + std::to_string(b["tag"].get<int>()) + " " + std::to_string(x) + " 500\n";
    x += 45;
  }
  ASSERT_TRUE(nums.count(1) && nums.count(3) && nums.count(7)) << kLevel << " needs a red, a green and the black";
  ASSERT_EQ(start["globals"]["cueNum"], 3) << "the shots case strikes three times";

  const bool tw = std::string(c.lang) == "tw";
  const std::vector<std::string> lang =
      tw ? std::vector<std::string>{"--native", "fake"} : std::vector<std::string>{"--lang", c.lang};
  // The phone answers its language again when the game returns to the front.
  const std::string asked = tw ? "set native.language 3\nnative putCurTimeState 1\n" : "";
  std::vector<std::string> args = {"--scene", "MainScene", "--mode", kLevel};
  args.insert(args.end(), lang.begin(), lang.end());
  auto r = runGame(dir, baseArgs(dir, args),
                   asked + "wait 1.5\n" + park + c.strokes + "wait 10\ndump " + dir.file("end.json") + "\nnode resultText " +
                       dir.file("heading.json") + "\nnode reasonText " + dir.file("reason.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto end = readJson(dir.file("end.json"));
  ASSERT_EQ(end["views"], nlohmann::json::array({"LevelResult"}));
  const auto heading = readJson(dir.file("heading.json"));
  const auto reason = readJson(dir.file("reason.json"));
  EXPECT_TRUE(heading["shown"].get<bool>());
  EXPECT_EQ(heading["text"], c.heading);
  EXPECT_TRUE(reason["shown"].get<bool>());
  EXPECT_EQ(reason["text"], c.reason);
}

INSTANTIATE_TEST_SUITE_P(Reasons, LevelFailWords, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
