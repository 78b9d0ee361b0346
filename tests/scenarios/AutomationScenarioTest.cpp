// The automation contract's errors and commands through the real binary.
#include <gtest/gtest.h>

#include "GameRun.h"

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

struct BadOption {
  std::vector<std::string> args;
  const char* reason;
};

class BadOptionScenario : public ::testing::TestWithParam<BadOption> {};

TEST_P(BadOptionScenario, ExitsWithStatusTwoAndTheReason) {
  TempDir dir;
  auto r = runGame(dir, GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionScenario,
    ::testing::Values(BadOption{{"--headless", "--bogus"}, "unknown option \"--bogus\""},
                      BadOption{{"--headless", "--screen", "12x"}, "--screen needs WxH"},
                      BadOption{{"--headless", "--difficulty", "4"}, "--difficulty takes 1, 2 or 3"},
                      BadOption{{"--headless", "--seed"}, "--seed needs a value"},
                      BadOption{{"--headless", "--native", "real"}, "--native takes only \"fake\""},
                      BadOption{{"--headless", "--scene", "MainScene", "--mode", "pool"}, "--mode takes"},
                      BadOption{{"--headless", "--script", "/nonexistent/script.txt"}, "cannot read the script"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct BadLine {
  std::string script;
  int line;
  const char* reason;
};

class BadScriptScenario : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptScenario, ExitsWithStatusThreeNamingTheLine) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir), GetParam().script);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("script line " + std::to_string(GetParam().line) + ": "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BadScriptScenario,
    ::testing::Values(BadLine{"wait 1\n# a comment\n\nfly 3\n", 4, "unknown command \"fly\""},
                      BadLine{"tap 10\n", 1, "expected \"tap X Y\""},
                      BadLine{"frames 1\nwait x\n", 2, "is not a number"},
                      BadLine{"key home\n", 1, "only \"key back\""},
                      BadLine{"set native.speed 3\n", 1, "unknown setting"},
                      // Failures found while running: the node is missing, no match screen runs.
                      BadLine{"wait 0.1\ntapnode Scene/NoSuchButton\n", 2, "no node \"Scene/NoSuchButton\""},
                      BadLine{"aim 30\n", 1, "needs a running match screen"},
                      BadLine{"set native.network false\n", 1, "needs --native fake"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(AutomationScenario, NodeDumpsNameTheLoadingPictureCentredInTheWindow) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--screen", "1280x800"}), "node Scene/Image_1 " + dir.file("n.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto n = readJson(dir.file("n.json"));
  EXPECT_EQ(n["name"], "Image_1");
  EXPECT_EQ(n["image"], "LoadingScene/loading.png");
  EXPECT_TRUE(n["shown"].get<bool>());
  EXPECT_NEAR(n["x"].get<double>(), 640, 0.5);
  EXPECT_NEAR(n["y"].get<double>(), 400, 0.5) << "centred in the 1280 x 800 visible canvas";
}

TEST(AutomationScenario, WaitAndFramesAdvanceExactGameTime) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir), "wait 0.5\nframes 3\ntap 10 10\ndump " + dir.file("d.json") + "\nquit\nwait 100\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = readJson(dir.file("d.json"));
  EXPECT_EQ(d["frame"], 35);
  EXPECT_NEAR(d["time"].get<double>(), 35.0 / 60.0, 1e-6);
}

TEST(AutomationScenario, DumpWithoutAFileGoesToStandardOutputAsOneJsonObject) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir), "dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = nlohmann::json::parse(r.out);
  EXPECT_EQ(d["scene"], "MenuScene");
  EXPECT_TRUE(d["table"].is_null());
  EXPECT_EQ(d["players"], nlohmann::json::array());
}

TEST(AutomationScenario, ANetworkNoticeAwayFromTheMatchMarksTheNetworkForARecheck) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}),
                   "native putCurNetWorkState true\ndump " + dir.file("d.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readJson(dir.file("d.json"))["globals"]["isNetWork"], false);
}

TEST(AutomationScenario, AnUnknownFirstSceneStopsStartUpWithTheNotFoundMessage) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--scene", "NoSuchView"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("AppBase:createView() - not found view \"NoSuchView\" in search paths \"app.views,app.dialog\""),
            std::string::npos)
      << r.err;
}
