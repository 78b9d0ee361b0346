// Matches played to their end by the autopilot through the real binary: the
// result dialog of each kind of match opens, pays experience and coins into
// the record, and the record is still there after a restart; the replay and
// the online rematch play out. The dialogs' screenshots land in
// build/screenshots for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

struct MatchCase {
  const char* mode;
  const char* dialog;  // the result dialog the match ends with
  const char* list;    // the statistics list the experience goes to
  int seconds;         // long enough for the autopilot to finish the match
};

bool hasView(const nlohmann::json& dump, const std::string& name) {
  const auto& views = dump["views"];
  return std::find(views.begin(), views.end(), name) != views.end();
}

std::string joined(const nlohmann::json& numbers) {
  std::string s;
  for (const auto& n : numbers) s += (s.empty() ? "" : ",") + std::to_string(n.get<int>());
  return s;
}

std::string screenshotDir() {
  const std::string dir = std::string(BILLIARDS_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

class MatchToItsResult : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchToItsResult, OpensItsDialogPaysTheRecordAndKeepsItAfterARestart) {
  const MatchCase c = GetParam();
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", c.mode}),
                   "autoplay on 3\nwait " + std::to_string(c.seconds) + "\ndump " + dir.file("end.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto end = readJson(dir.file("end.json"));
  ASSERT_TRUE(hasView(end, c.dialog)) << end["views"].dump();
  const auto& record = end["record"];
  const int exp = record[c.list][3].get<int>();
  EXPECT_GT(exp, 0) << "every finished match with a score earns experience";
  const int level = record["GameData"][0].get<int>();
  const int gold = level > 1 ? 10 * level + 10 : 0;
  EXPECT_EQ(record["GameData"][1].get<int>(), 500 + exp + gold) << "one coin per point of experience";
  EXPECT_EQ(record["GameData"][8].get<int>(), exp) << "the best gain of one result";
  EXPECT_EQ(end["store"]["GameData"], joined(record["GameData"])) << "the record is written as it is";

  auto again = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", c.mode}),
                       "wait 0.5\ndump " + dir.file("again.json") + "\nquit\n");
  ASSERT_EQ(again.status, 0) << again.err;
  const auto restarted = readJson(dir.file("again.json"));
  EXPECT_EQ(restarted["store"]["GameData"], joined(record["GameData"]));
  const std::string list = restarted["store"][c.list].get<std::string>();
  EXPECT_NE(list.find("," + std::to_string(exp) + ","), std::string::npos) << list;
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchToItsResult,
                         ::testing::Values(MatchCase{"8ball", "DialogWin", "singleData", 400},
                                           MatchCase{"snooker", "GameResult", "singleData", 1200},
                                           MatchCase{"online-8ball", "OnlineResult", "onlineData", 400}),
                         [](const auto& info) {
                           std::string n = info.param.mode;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(ResultReplay, TheReplayButtonStartsANewMatchWithTheDialogGone) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", "8ball"}),
                   "autoplay on 3\nwait 400\nautoplay off\ndump " + dir.file("end.json") +
                       // A level-up over the result closes with the back key, as a person would close it.
                       "\nkey back\nwait 0.5\ntapnode replayBtn\nwait 1\ndump " + dir.file("replay.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(hasView(readJson(dir.file("end.json")), "DialogWin"));
  const auto replay = readJson(dir.file("replay.json"));
  EXPECT_FALSE(hasView(replay, "DialogWin")) << replay["views"].dump();
  for (const auto& p : replay["players"]) EXPECT_EQ(p["score"], 0) << p.dump();
  for (const auto& b : replay["table"]["balls"]) EXPECT_FALSE(b["isIntoHole"].get<bool>()) << b.dump();
  EXPECT_EQ(replay["table"]["balls"].size(), 16u) << "a full rack again";
}

// A few seconds after the result shows, the opponent has answered the
// rematch: "Ready", and the player's "Ready" starts the rematch; or "Leave",
// and "Ready" is dimmed and takes no touch. Each seed's match ends a little
// before its wait does (the autopilot's matches take about 200 s).
TEST(OnlineRematch, TheOpponentsAnswerDecidesWhatReadyDoes) {
  const struct {
    const char* seed;
    int wait;
  } runs[] = {{"3", 222}, {"7", 222}, {"12", 272}, {"1", 272}, {"10", 272}};
  int rematches = 0, leaves = 0;
  for (const auto& run : runs) {
    TempDir dir;
    auto r = runGame(dir, {"--headless", "--data-dir", dir.file("data"), "--seed", run.seed, "--scene", "MainScene",
                           "--mode", "online-8ball"},
                     "autoplay on 3\nwait " + std::to_string(run.wait) + "\nautoplay off\nkey back\nwait 0.5\ndump " +
                         dir.file("end.json") +
                         "\nnode ready_box " + dir.file("badge.json") + "\nnode ready_box/Text " +
                         dir.file("answer.json") + "\nnode replayBtn " + dir.file("ready.json") +
                         "\ntapnode replayBtn\nwait 1\ndump " + dir.file("after.json") + "\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto end = readJson(dir.file("end.json"));
    ASSERT_TRUE(hasView(end, "OnlineResult")) << "seed " << run.seed;
    ASSERT_TRUE(readJson(dir.file("badge.json"))["shown"].get<bool>()) << "answered; seed " << run.seed;
    const std::string answer = readJson(dir.file("answer.json"))["text"];
    const auto after = readJson(dir.file("after.json"));
    if (answer == "Ready") {
      ++rematches;
      EXPECT_FALSE(hasView(after, "OnlineResult")) << "seed " << run.seed;
      for (const auto& p : after["players"]) EXPECT_EQ(p["score"], 0) << "seed " << run.seed;
    } else {
      ++leaves;
      EXPECT_EQ(answer, "Leave") << "seed " << run.seed;
      EXPECT_EQ(readJson(dir.file("ready.json"))["opacity"], 100) << "seed " << run.seed;
      EXPECT_TRUE(hasView(after, "OnlineResult")) << "no rematch once the opponent has left; seed " << run.seed;
    }
  }
  EXPECT_GT(rematches, 0);
  EXPECT_GT(leaves, 0);
}

// Screenshots of the result dialogs in both languages and both screen shapes.
TEST(ResultScreenshots, EachDialogIsDrawnInEnglishAndChineseAt16By9And4By3) {
  const struct {
    const char* mode;
    const char* name;
    int seconds;
  } matches[] = {{"8ball", "DialogWin", 400}, {"snooker", "GameResult", 1200},
                 {"online-8ball", "OnlineResult", 400}, {"level:1", "LevelResult", 300}};
  const std::string out = screenshotDir();
  for (const auto& m : matches)
    for (const char* lang : {"en", "zh"})
      for (const char* screen : {"1280x720", "1024x768"}) {
        TempDir dir;
        const std::string file = out + "/result_" + m.name + "_" + lang + "_" + screen + ".png";
        auto r = runGame(dir, baseArgs(dir, {"--scene", "MainScene", "--mode", m.mode, "--lang", lang, "--screen", screen}),
                         "autoplay on 3\nwait " + std::to_string(m.seconds) + "\nscreenshot " + file + "\nquit\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
      }
}

// Seed 14: the online result opens the slot machine; the spin stops on the
// bonus and the claim pays it. Seed 3: the result brings a level-up.
TEST(ResultScreenshots, TheSlotMachineAndTheLevelUpAreDrawnInEnglishAndChineseAt16By9And4By3) {
  const std::string out = screenshotDir();
  for (const char* lang : {"en", "zh"})
    for (const char* screen : {"1280x720", "1024x768"}) {
      const std::string tail = std::string("_") + lang + "_" + screen + ".png";
      TempDir dir;
      auto r = runGame(dir,
                       {"--headless", "--data-dir", dir.file("data"), "--seed", "14", "--scene", "MainScene", "--mode",
                        "online-8ball", "--lang", lang, "--screen", screen},
                       "autoplay on 3\nwait 400\nautoplay off\ndump " + dir.file("slot.json") + "\nscreenshot " + out +
                           "/result_SlotDialog" + tail + "\ntapnode btn_spin\nwait 7\nscreenshot " + out +
                           "/result_SlotDialog_stopped" + tail + "\ntapnode btn_spin\nwait 3\ndump " +
                           dir.file("claimed.json") + "\nquit\n");
      ASSERT_EQ(r.status, 0) << r.err;
      const auto slot = readJson(dir.file("slot.json"));
      ASSERT_TRUE(hasView(slot, "SlotDialog")) << slot["views"].dump();
      const auto claimed = readJson(dir.file("claimed.json"));
      EXPECT_FALSE(hasView(claimed, "SlotDialog")) << "the claim closes the slot machine";
      const int bonus = claimed["record"]["GameData"][1].get<int>() - slot["record"]["GameData"][1].get<int>();
      EXPECT_GE(bonus, 10) << "the claim pays the bonus";

      TempDir up;
      auto l = runGame(up,
                       {"--headless", "--data-dir", up.file("data"), "--seed", "3", "--scene", "MainScene", "--mode",
                        "online-8ball", "--lang", lang, "--screen", screen},
                       "autoplay on 3\nwait 400\ndump " + up.file("up.json") + "\nscreenshot " + out + "/result_LevelUp" +
                           tail + "\nquit\n");
      ASSERT_EQ(l.status, 0) << l.err;
      EXPECT_TRUE(hasView(readJson(up.file("up.json")), "LevelUp"));
    }
}

}  // namespace
