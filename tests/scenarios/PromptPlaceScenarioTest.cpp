// The match prompts and the achievement banners, read from the node boxes of
// the real binary: a prompt sits above the table (never over the cloth or a
// pocket), one at a time even when a stroke brings two at once, and banners
// arriving together hang one at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

int promptsShown(const nlohmann::json& holder) {
  int n = 0;
  for (const auto& c : holder["children"]) n += c == "toastInfo" || c == "toastBall";
  return n;
}

// A stroke that meets no ball is a foul: the foul prompt and the opponent's
// turn prompt come together. They show one after the other in the band above
// the table. Seed 2 gives the person the break; the soft stroke is judged
// when the cue ball stops, about 3.5 s later.
TEST(MatchPrompts, AFoulsTwoPromptsShowOneAfterTheOtherAboveTheTable) {
  TempDir dir;
  std::string script = "wait 1.5\nnode Table " + dir.file("table.json") + "\naim 90\nstrike 3\nwait 4\n";
  constexpr int kSamples = 4;
  for (int i = 0; i < kSamples; ++i) {
    const std::string n = std::to_string(i);
    script += "node prompts " + dir.file("holder" + n + ".json") + "\nnode prompts/toastInfo " +
              dir.file("prompt" + n + ".json") + "\nwait 1\n";
  }
  auto r = runGame(dir, {"--headless", "--data-dir", dir.file("data"), "--seed", "2", "--scene", "MainScene", "--mode",
                         "8ball"},
                   script + "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto table = readJson(dir.file("table.json"));
  const double tableTop = table["box"][1].get<double>() + table["box"][3].get<double>();
  ASSERT_GT(table["box"][3].get<double>(), 500) << "the table's box";
  std::set<double> widths;
  for (int i = 0; i < kSamples; ++i) {
    SCOPED_TRACE("sample " + std::to_string(i));
    EXPECT_EQ(promptsShown(readJson(dir.file("holder" + std::to_string(i) + ".json"))), 1) << "one prompt at a time";
    const auto prompt = readJson(dir.file("prompt" + std::to_string(i) + ".json"));
    const auto& box = prompt["box"];
    EXPECT_GE(box[1].get<double>(), tableTop - 0.5) << "the prompt covers the table";
    EXPECT_LE(box[1].get<double>() + box[3].get<double>(), 720.5) << "the prompt runs off the top";
    EXPECT_GE(box[0].get<double>(), 0);
    EXPECT_LE(box[0].get<double>() + box[2].get<double>(), 1280);
    widths.insert(std::round(box[2].get<double>()));
  }
  EXPECT_GE(widths.size(), 2u) << "the second prompt followed the first";
}

// The end of a match announces the achievements it reached: their banners
// hang from the top edge one at a time, and no prompt is left over them.
TEST(AchievementBanners, BannersArrivingTogetherHangOneAtATime) {
  TempDir dir;
  const std::vector<std::string> args = baseArgs(dir, {"--scene", "MainScene", "--mode", "8ball"});
  const std::string play = "autoplay on 3\nwait 400\nautoplay off\n";
  auto first = runGame(dir, args, play + "node AchiFinishDialog/Layer " + dir.file("layer.json") + "\nquit\n");
  ASSERT_EQ(first.status, 0) << first.err;
  std::vector<std::string> banners;
  const auto layer = readJson(dir.file("layer.json"));
  for (const auto& c : layer["children"])
    if (c.get<std::string>().rfind("achi_", 0) == 0) banners.push_back(c);
  ASSERT_GE(banners.size(), 1u) << "a first finished match reaches an achievement";

  TempDir again;
  std::string script = play + "node prompts " + again.file("holder.json") + "\n";
  for (size_t i = 0; i < banners.size(); ++i)
    script += "node " + banners[i] + " " + again.file("banner" + std::to_string(i) + ".json") + "\n";
  auto r = runGame(again, baseArgs(again, {"--scene", "MainScene", "--mode", "8ball"}), script + "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(promptsShown(readJson(again.file("holder.json"))), 0) << "the result takes the prompts off";
  int shown = 0;
  for (size_t i = 0; i < banners.size(); ++i) {
    const auto b = readJson(again.file("banner" + std::to_string(i) + ".json"));
    if (b["shown"].get<bool>()) {
      ++shown;
      EXPECT_EQ(i, 0u) << "the first to arrive hangs first";
    }
  }
  EXPECT_EQ(shown, 1) << banners.size() << " banners";
}

}  // namespace
