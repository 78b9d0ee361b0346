// The automation contract's errors and commands through the real binary.
#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

// Launches the built game in a temporary folder for each test and judges it from outside, by exit
// status, error text and JSON dumps. Status 2 means a refused option, 3 a script line or an output
// that failed, 1 a first scene that was not found, and 0 a completed run. Two tables feed the
// parameterised tests for bad options and bad script lines, while the single tests cover output
// failures, timing and the contents of dumps.
struct BadOption {
  std::vector<std::string> args;
  const char* reason;
};

class BadOptionScenario : public ::testing::TestWithParam<BadOption> {};

TEST_P(BadOptionScenario, ExitsWithStatusTwoAndTheReason) {
  TempDir dir;
  // The arguments go in without baseArgs, so each case must carry everything it needs, --headless
  // included.
  auto r = runGame(dir, GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
}

// Cases are named by index, so inserting one in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionScenario,
    ::testing::Values(BadOption{{"--headless", "--bogus"}, "unknown option \"--bogus\""},
                      BadOption{{"--headless", "--screen", "12x"}, "--screen needs WxH"},
                      BadOption{{"--headless", "--difficulty", "4"}, "--difficulty takes 1, 2 or 3"},
                      BadOption{{"--headless", "--seed"}, "--seed needs a value"},
                      BadOption{{"--headless", "--native", "real"}, "--native takes only \"fake\""},
                      BadOption{{"--headless", "--scene", "MainScene", "--mode", "pool"}, "--mode takes"},
                      BadOption{{"--headless", "--script", "/nonexistent/script.txt"}, "cannot read the script"},
                      // A folder opens like a file and reads as nothing: it used to run nothing and pass.
                      BadOption{{"--headless", "--script", "/tmp"}, "the script \"/tmp\" is a folder"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct BadLine {
  std::string script;
  int line;
  // Looked for anywhere in the error output, so a case may give just part of the message.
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

// The limits on wait and frames agree: 86400 seconds at 60 frames a second are 5184000 frames.
// /dev/full is a Linux device that can be opened but fails writes as a full disk does, so those
// cases reach the write itself and not just the opening of the file.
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
                      BadLine{"set native.network false\n", 1, "needs --native fake"},
                      // Numbers beyond what a command can mean, refused before anything runs.
                      BadLine{"wait 1\nwait 90000\n", 2, "wait takes at most 86400 seconds"},
                      BadLine{"frames 6000000\n", 1, "frames takes at most 5184000"},
                      BadLine{"drag 10 10 20 20 1e6\n", 1, "drag takes at most 60 seconds"},
                      BadLine{"wait nan\n", 1, "\"nan\" is not a number"},
                      BadLine{"frames inf\n", 1, "\"inf\" is not a number"},
                      BadLine{"tap 1e30 5\n", 1, "\"1e30\" is beyond 10000000"},
                      BadLine{"place 1.5 100 100\n", 1, "needs a whole ball number, not \"1.5\""},
                      BadLine{"set native.language 99999999999\n", 1,
                              "native.language takes a whole number from -2147483648 to 2147483647, not \"99999999999\""},
                      BadLine{"set native.language 2.5\n", 1, "native.language takes a whole number"},
                      // A write that fails (a full disk) is a failure, never reported as done.
                      BadLine{"dump /dev/full\n", 1, "cannot write \"/dev/full\""},
                      BadLine{"node Scene /dev/full\n", 1, "cannot write \"/dev/full\""},
                      BadLine{"wait 0.1\nscreenshot /dev/full\n", 2, "cannot write the screenshot \"/dev/full\""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Standard output on a full disk: the dump is not done, and the run says so.
TEST(AutomationScenario, ADumpToAFullStandardOutputFailsWithStatusThree) {
  TempDir dir;
  std::ofstream(dir.file("script.txt")) << "dump\n";
  // The command is put together by hand so that the shell can point standard output at /dev/full,
  // while the errors go to a file the test can read afterwards.
  std::string cmd = scenario::shellQuote(std::string(BILLIARDS_BUILD_DIR) + "/billiards");
  // Each argument is quoted on its own, so a space or special character in a path cannot split it
  // or be read by the shell.
  for (const auto& a : baseArgs(dir, {"--script", dir.file("script.txt")})) cmd += " " + scenario::shellQuote(a);
  cmd += " >/dev/full 2>" + scenario::shellQuote(dir.file("err.txt")) + " </dev/null";
  const int raw = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code; WEXITSTATUS has meaning only once the
  // process is known to have exited normally.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 3);
  EXPECT_NE(scenario::readFile(dir.file("err.txt")).find("script line 1: cannot write to standard output"),
            std::string::npos);
}

TEST(AutomationScenario, AStrokeLogThatCannotBeWrittenFailsSelfPlayWithStatusThree) {
  TempDir dir;
  // No script is passed, so status 3 here stands for a failed output rather than a failed script
  // line.
  auto r = runGame(dir, baseArgs(dir, {"--selfplay", "--mode", "9ball", "--games", "2", "--log", "/dev/full"}));
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("cannot write the stroke log \"/dev/full\""), std::string::npos) << r.err;
}

TEST(AutomationScenario, NodeDumpsNameTheLoadingPictureCentredInTheWindow) {
  TempDir dir;
  // The script has no quit: running out of lines also ends the run with status 0.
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
  // At 60 frames a second the wait takes 30 frames and the next command 3, which leaves 2 of the
  // expected 35 for the tap. The dump is written before quit, so the final wait cannot alter the
  // numbers checked.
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
  // The parser throws on text before or after the object, so a stray log line on standard output
  // fails the test.
  auto d = nlohmann::json::parse(r.out);
  EXPECT_EQ(d["scene"], "MenuScene");
  // With no match on, the table is null but the players are still an array, only empty, so a
  // reader can loop over them without a check.
  EXPECT_TRUE(d["table"].is_null());
  EXPECT_EQ(d["players"], nlohmann::json::array());
}

TEST(AutomationScenario, ANetworkNoticeAwayFromTheMatchMarksTheNetworkForARecheck) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}),
                   "native putCurNetWorkState true\ndump " + dir.file("d.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The notice carried true, yet the flag must read false: away from a match, false is the mark
  // that asks for the recheck.
  EXPECT_EQ(readJson(dir.file("d.json"))["globals"]["isNetWork"], false);
}

TEST(AutomationScenario, AnUnknownFirstSceneStopsStartUpWithTheNotFoundMessage) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--scene", "NoSuchView"}));
  // The option itself is well formed and the name is only looked up at start-up, hence 1 and not
  // the 2 of a bad option.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("AppBase:createView() - not found view \"NoSuchView\" in search paths \"app.views,app.dialog\""),
            std::string::npos)
      << r.err;
}
