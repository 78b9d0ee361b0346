// The sounds a player hears at the table, through the real binary: the cue
// ball sent into a cushion thuds without a click, and a potted ball drops
// into its pocket with one of the pocket's voices. Seed 2: the coin toss
// gives the person the break, with the cue ball in hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "GameRun.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

std::vector<std::string> effectsOf(const nlohmann::json& dump) {
  return dump["audio"]["effects"].get<std::vector<std::string>>();
}
bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(ContactSound, TheCueBallSentIntoACushionThudsAndMakesNoClick) {
  TempDir dir;
  // From the middle of the cloth straight at the left cushion, far from the rack.
  auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", "8ball", "--seed", "2"}),
                   "wait 1.5\nplace 0 560 309\naim 180\ndump " + dir.file("before.json") +
                       "\nstrike 40\nwait 0.7\ndump " + dir.file("after.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto effects = effectsOf(readJson(dir.file("after.json")));
  EXPECT_TRUE(has(effects, "sound/Pole.ogg")) << "the stroke";
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "sound/cushion.ogg"), 1) << "one thud for one cushion";
  EXPECT_FALSE(has(effects, "sound/collision.ogg")) << "a cushion is not a ball";
  const auto white = readJson(dir.file("after.json"))["table"]["balls"][0];
  EXPECT_GT(white["vx"].get<double>(), 0) << "the cue ball came back off the cushion";
}

TEST(ContactSound, APottedBallDropsWithAPocketsVoiceAfterTheClickThatSentIt) {
  TempDir dir;
  // Ball 1 between the cue ball and the lower left pocket, on one line.
  auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", "8ball", "--seed", "2"}),
                   "wait 1.5\nplace 1 150 140\nplace 0 300 290\naim 135\ndump " + dir.file("before.json") +
                       "\nstrike 35\nwait 1.5\ndump " + dir.file("after.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto after = readJson(dir.file("after.json"));
  const auto effects = effectsOf(after);
  const std::set<std::string> voices = {"sound/Hole.ogg", "sound/Hole2.ogg", "sound/Hole3.ogg"};
  const auto voice = std::find_if(effects.begin(), effects.end(), [&](const std::string& e) { return voices.count(e); });
  ASSERT_NE(voice, effects.end()) << "no pocket sound among " << after["audio"].dump();
  const auto click = std::find(effects.begin(), effects.end(), "sound/collision.ogg");
  ASSERT_NE(click, effects.end());
  EXPECT_LT(click, voice) << "the click comes first";
  bool potted = false;
  for (const auto& b : after["table"]["balls"])
    if (b["num"] == 1) potted = b["isIntoHole"].get<bool>();
  for (const auto& n : after["table"]["goalframe"]) potted = potted || n == 1;
  EXPECT_TRUE(potted) << after["table"].dump();
}

}  // namespace
