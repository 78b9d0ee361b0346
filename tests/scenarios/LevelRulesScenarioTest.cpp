// The player's side of the challenge levels, through the real binary: the
// help layer names every ball's role and the rules in each language, a level
// whose layout file is missing or broken is refused without a stroke and
// without touching the progress, and the automation's `aimat` aims as a
// person names a shot.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "GameRun.h"

namespace {

using nlohmann::json;
using scenario::TempDir;

// [SECTION] help ------------------------------------------------------------------------------

struct HelpCase {
  std::vector<std::string> args;
  const char* prefix;  // script lines before the help opens
  // A piece each text must hold: the rule (the first contact of the attempt),
  // then green, the other colours, red and black.
  const char* pieces[5];
  const char* colours[4];  // yellow, brown, blue, pink named in the colours' line
};

TEST(LevelHelp, NamesEveryBallsRoleAndTheFirstContactRuleInEachLanguage) {
  const HelpCase cases[] = {
      {{"--lang", "en"}, "",
       {"first ball", "Green", "free to hit first", "Red", "Black"},
       {"Yellow", "brown", "blue", "pink"}},
      {{"--lang", "zh"}, "", {"第一颗球", "绿球", "可以先碰", "红球", "黑球"}, {"黄", "棕", "蓝", "粉"}},
      // Traditional Chinese comes only from the phone's answer.
      {{"--lang", "en", "--native", "fake"}, "set native.language 3\nnative putCurTimeState 5000\nwait 0.2\n", {"第一顆球", "綠球", "可以先碰", "紅球", "黑球"}, {"黃", "棕", "藍", "粉"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.prefix);
    TempDir dir;
    std::string script = std::string(c.prefix) + "wait 1.5\ntapnode helpbtn\nwait 0.6\ndump " + dir.file("d.json") + "\n";
    for (int i = 1; i <= 5; ++i) script += "node Text_" + std::to_string(i) + " " + dir.file("t" + std::to_string(i)) + "\n";
    for (const char* ball : {"ball_green", "ball_yellow", "ball_brown", "ball_blue", "ball_pink", "ball_red", "ball_black"})
      script += "node " + std::string(ball) + " " + dir.file(ball) + "\n";
    std::vector<std::string> args = c.args;
    for (const char* a : {"--scene", "MainScene", "--mode", "level:8"}) args.push_back(a);
    auto r = scenario::runGame(dir, scenario::baseArgs(dir, args), script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(scenario::readJson(dir.file("d.json"))["views"], json::array({"HelpLayer"}));
    for (int i = 0; i < 5; ++i) {
      const json t = scenario::readJson(dir.file("t" + std::to_string(i + 1)));
      EXPECT_TRUE(t["shown"].get<bool>());
      EXPECT_NE(t["text"].get<std::string>().find(c.pieces[i]), std::string::npos)
          << "Text_" << i + 1 << ": " << t["text"];
    }
    const std::string colours = scenario::readJson(dir.file("t3"))["text"];
    for (const char* name : c.colours) EXPECT_NE(colours.find(name), std::string::npos) << name << " in " << colours;
    for (const char* ball : {"ball_green", "ball_yellow", "ball_brown", "ball_blue", "ball_pink", "ball_red", "ball_black"})
      EXPECT_TRUE(scenario::readJson(dir.file(ball))["shown"].get<bool>()) << ball;
  }
}

// [SECTION] a broken level file --------------------------------------------------------------

// A folder laid out like the build's own (the binary, gen/ and res/ beside
// it) whose level 6 is the given text, or missing when it is null.
class OwnResources {
 public:
  explicit OwnResources(const TempDir& dir, const char* level6) : root_(dir.file("game")) {
    namespace fs = std::filesystem;
    const fs::path build(BILLIARDS_BUILD_DIR);
    fs::create_directories(root_);
    std::error_code ec;
    fs::create_hard_link(build / "billiards", root_ / "billiards", ec);
    if (ec) fs::copy_file(build / "billiards", root_ / "billiards");
    fs::create_directory_symlink(build / "gen", root_ / "gen");
    fs::copy(build / "res", root_ / "res", fs::copy_options::recursive);
    if (level6) std::ofstream(root_ / "res/Level/level6.json") << level6;
    else fs::remove(root_ / "res/Level/level6.json");
  }
  std::string binary() const { return (root_ / "billiards").string(); }

 private:
  std::filesystem::path root_;
};

scenario::RunResult runAt(const std::string& binary, const TempDir& dir, const std::vector<std::string>& args,
                          const std::string& script) {
  std::string cmd = scenario::shellQuote(binary);
  for (const auto& a : args) cmd += " " + scenario::shellQuote(a);
  std::ofstream(dir.file("script.txt")) << script;
  cmd += " --script " + scenario::shellQuote(dir.file("script.txt")) + " >" + scenario::shellQuote(dir.file("out.txt")) +
         " 2>" + scenario::shellQuote(dir.file("err.txt")) + " </dev/null";
  const int raw = std::system(cmd.c_str());
  scenario::RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = scenario::readFile(dir.file("out.txt"));
  r.err = scenario::readFile(dir.file("err.txt"));
  return r;
}

TEST(BrokenLevel, IsRefusedWithAMessageAndLeadsBackToTheLevelSelectWithTheProgressKept) {
  const struct {
    const char* why;
    const char* text;  // null: the file is missing
  } cases[] = {
      {"missing", nullptr},
      {"not JSON", "{ \"version\": 1, \"root\": "},
      {"no markers",
       R"({"version": 1, "root": {"type": "Node", "name": "Node", "children": [)"
       R"({"type": "Node", "name": "table", "children": []}, {"type": "Text", "name": "cuenum", "text": "2"}]}})"},
      {"no green",
       R"({"version": 1, "root": {"type": "Node", "name": "Node", "children": [{"type": "Node", "name": "table", )"
       R"("children": [{"type": "Node", "name": "cue", "tag": 0, "position": [300, 300]}]}, )"
       R"({"type": "Text", "name": "cuenum", "text": "2"}]}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    OwnResources game(dir, c.text);
    // The refusal shows at once; no stroke can be played; after it the level
    // select is back and nothing was stored.
    const std::string script = "wait 1.5\ndump " + dir.file("d0.json") + "\nnode levelBroken " + dir.file("note.json") +
                               "\nwait 2.5\ndump " + dir.file("d1.json") + "\n";
    auto r = runAt(game.binary(), dir, scenario::baseArgs(dir, {"--native", "fake", "--scene", "MainScene", "--mode", "level:6"}),
                   script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE((r.out + r.err).find("level 6 cannot be played"), std::string::npos) << r.out << r.err;
    const json d0 = scenario::readJson(dir.file("d0.json"));
    EXPECT_EQ(d0["scene"], "MainScene");
    EXPECT_FALSE(d0["table"]["cue"]["visible"].get<bool>()) << "no stroke is offered";
    EXPECT_TRUE(scenario::readJson(dir.file("note.json"))["shown"].get<bool>());
    const json d1 = scenario::readJson(dir.file("d1.json"));
    EXPECT_EQ(d1["scene"], "LevelScene");
    EXPECT_FALSE(d1["store"].contains("LevelData")) << "the progress must stay as it was";
    for (const auto& call : d1["native"]["calls"])
      EXPECT_EQ(call["method"].get<std::string>().rfind("umengCommitLevel", 0), std::string::npos)
          << "a refused level is neither started, finished nor failed: " << call;

    // Striking during the refusal is refused too.
    TempDir dir2;
    auto r2 = runAt(game.binary(), dir2, scenario::baseArgs(dir2, {"--scene", "MainScene", "--mode", "level:6"}),
                    "wait 1.5\nstrike 50\n");
    EXPECT_EQ(r2.status, 3) << "a stroke in a refused level";
  }
}

// [SECTION] aimat ---------------------------------------------------------------------------

// A position built with place/remove on level 8's table: the cue ball, one
// green and a colour, so each kind of named shot has one clear answer.
TEST(AimAt, AimsThroughThePredictionAtTheNamedBallAndPocket) {
  TempDir dir;
  // Which body tag each ball has: read from a first dump.
  auto r0 = scenario::runGame(dir, scenario::baseArgs(dir, {"--scene", "MainScene", "--mode", "level:8"}),
                              "wait 1.5\ndump " + dir.file("start.json") + "\n");
  ASSERT_EQ(r0.status, 0) << r0.err;
  const json start = scenario::readJson(dir.file("start.json"));
  int green = -1;
  for (const auto& b : start["table"]["balls"])
    if (b["num"] == 3 && green < 0) green = b["tag"];
  ASSERT_GT(green, 0);
  std::string setup = "wait 1.5\n";
  for (const auto& b : start["table"]["balls"])
    if (b["num"] != 0 && b["tag"] != green) setup += "removetag " + std::to_string(b["tag"].get<int>()) + "\n";
  // The green on the diagonal below the upper left aim point (80, 540), the
  // cue ball further down it: a straight pot into pocket 2 at -135 degrees.
  setup += "place 0 380 240\nplacetag " + std::to_string(green) + " 180 440\n";
  const std::string g = std::to_string(green);
  std::string script = setup + "aimat direct " + g + " 2\ndump " + dir.file("direct.json") + "\n" +
                       "turn 0.5\ndump " + dir.file("turned.json") + "\n" +
                       // Off the upper cushion into pocket 1: the green leaves for the
                       // image of pocket 1's aim point in the upper bank line.
                       "aimat bank " + g + " 1 104\ndump " + dir.file("bank.json") + "\n" +
                       "aimat kick " + g + " 2 102\ndump " + dir.file("kick.json") + "\n";
  auto r = scenario::runGame(dir, scenario::baseArgs(dir, {"--scene", "MainScene", "--mode", "level:8"}), script);
  ASSERT_EQ(r.status, 0) << r.err;

  const json direct = scenario::readJson(dir.file("direct.json"))["table"];
  EXPECT_NEAR(direct["cue"]["rotation"].get<double>(), -135, 0.01);
  EXPECT_EQ(direct["lines"]["fistGoal"], green);
  EXPECT_NEAR(direct["lines"]["ball"]["angle"].get<double>(), -135, 0.01) << "the green leaves for the aim point";
  EXPECT_NEAR(scenario::readJson(dir.file("turned.json"))["table"]["cue"]["rotation"].get<double>(), -134.5, 0.01);

  const json bank = scenario::readJson(dir.file("bank.json"))["table"];
  const double line = bank["bankLines"]["104"];
  const double wanted = std::atan2(-(2 * line - 80 - 440), 80.0 - 180) * 180 / M_PI;
  EXPECT_EQ(bank["lines"]["fistGoal"], green);
  EXPECT_NEAR(bank["lines"]["ball"]["angle"].get<double>(), wanted, 0.01) << "line " << line;

  const json kick = scenario::readJson(dir.file("kick.json"))["table"];
  EXPECT_EQ(kick["lines"]["fistGoal"], 102) << "the cue ball meets the right cushion first";

  // A named shot the prediction cannot make is refused with the reason.
  TempDir dir2;
  auto bad = scenario::runGame(dir2, scenario::baseArgs(dir2, {"--scene", "MainScene", "--mode", "level:8"}),
                               setup + "aimat direct 99 2\n");
  EXPECT_EQ(bad.status, 3);
  EXPECT_NE(bad.err.find("no ball with tag 99"), std::string::npos) << bad.err;
  auto badKind = scenario::runGame(dir2, scenario::baseArgs(dir2, {"--scene", "MainScene", "--mode", "level:8"}),
                                   setup + "aimat swerve " + g + " 2\n");
  EXPECT_EQ(badKind.status, 3);
  EXPECT_NE(badKind.err.find("direct, bank, kick or combo"), std::string::npos) << badKind.err;
}

}  // namespace
