// The tutorial of challenge levels 1 to 5, played through the real binary by
// following its hints as a person would: each hint must stand where it
// belongs, input that the shown hint does not ask for must change nothing,
// and the guided stroke must pot the level's green and pass the level.
//
// Window points of a 1280 x 720 screen. The spin panel is centred on the
// window, so a panel point (x, y) is the window point (x, y - 120); the
// tools in use stand at panel (640, 480), window (640, 360).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "GameRun.h"

namespace {

using nlohmann::json;
using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

struct Point {
  double x = 0, y = 0;
};

constexpr Point kFaceCentre{640, 360};    // window: the face in use
constexpr Point kCloseHint{980, 530};     // window: panel (980, 650)
constexpr Point kSmallAngleTool{220, 210};  // window: panel (220, 330)
// The spin button's children stand in its own space, from its lower-left
// corner; `node` gives its centre.
constexpr double kButtonHalf = 38;
// The fine-angle wheel once shown (its panel at (1240, 280)): a drag down its
// middle turns the cue clockwise.
constexpr Point kWheelTop{1240, 360}, kWheelBottom{1240, 160};

// Where the screenshots of the lessons are kept for people to look at.
std::string shot(const std::string& name) {
  const std::string dir = std::string(BILLIARDS_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

std::string pt(Point p) {
  std::ostringstream s;
  s << p.x << " " << p.y;
  return s.str();
}

class TutorialScenario : public ::testing::Test {
 protected:
  // Runs the level with the script, which may write `node NAME FILE` and
  // `dump FILE` into the scratch folder; fails the test on a bad exit.
  void run(int level, const std::string& script) {
    auto r = runGame(dir_, baseArgs(dir_, {"--scene", "MainScene", "--mode", "level:" + std::to_string(level)}),
                     script + "quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string file(const std::string& name) const { return dir_.file(name); }
  json read(const std::string& name) const { return readJson(dir_.file(name)); }

  // The table's origin and the cue ball, window points, before the first stroke.
  void readTable(int level) {
    run(level, "wait 1.5\nnode prompts " + file("origin.json") + "\ndump " + file("start.json") + "\n");
    if (HasFatalFailure()) return;
    const json o = read("origin.json");
    origin_ = {o["x"].get<double>(), o["y"].get<double>()};
    const json d = read("start.json");
    ASSERT_TRUE(d["table"].is_object());
    const json& white = d["table"]["balls"][0];
    ASSERT_EQ(white["num"], 0);
    white_ = {origin_.x + white["x"].get<double>(), origin_.y + white["y"].get<double>()};
    EXPECT_EQ(d["globals"]["isTutorial"], true) << "level " << level << " is guided";
  }
  Point onTable(Point table) const { return {origin_.x + table.x, origin_.y + table.y}; }

  // A pull on the force control from its middle (50 %) to 90 %, and the wait
  // for the balls to come to rest and the attempt to be judged.
  static std::string strikeAndSettle() { return "drag 54 280 54 120 0.3\nwait 12\n"; }

  // The checks after the guided stroke: the tutorial is over, every green of
  // the layout went down on that one stroke without a foul, and the attempt
  // ended in the level result. (Levels 2 to 5 are still locked for a new
  // player, so their stored state does not change; level 1 turns passed.)
  void expectPassed(int level, const std::string& dumpName) {
    const json start = read("start.json");
    int greens = 0;
    for (const json& b : start["table"]["balls"]) greens += b["num"] == 3 ? 1 : 0;
    EXPECT_GE(greens, 1) << "level " << level << " has a green ball to pot";
    const json d = read(dumpName);
    EXPECT_EQ(d["globals"]["isTutorial"], false);
    ASSERT_EQ(d["players"].size(), 1u) << "a level is played alone";
    const json& me = d["players"][0];
    int potted = 0;
    for (const json& n : me["curSnokerInto"]) {
      EXPECT_NE(n, 7) << "the black went down";
      potted += n == 3 ? 1 : 0;
    }
    EXPECT_EQ(potted, greens) << "following the hints of level " << level << " pots its green; " << me.dump();
    EXPECT_EQ(me["fistCollisonFoul"], false) << me.dump();
    EXPECT_EQ(me["intoWhiteBall"], false) << me.dump();
    EXPECT_EQ(d["globals"]["curCueNum"], 1) << "one stroke";
    ASSERT_FALSE(d["views"].empty());
    EXPECT_EQ(d["views"][0], "LevelResult") << d["views"].dump();
    if (level == 1) {
      EXPECT_EQ(d["record"]["LevelState"][0], 1) << "the open level 1 is now passed";
    }
  }

  void expectAt(const std::string& nodeFile, Point at, double tolerance = 0.5) {
    const json n = read(nodeFile);
    EXPECT_NEAR(n["x"].get<double>(), at.x, tolerance) << n.dump();
    EXPECT_NEAR(n["y"].get<double>(), at.y, tolerance) << n.dump();
    EXPECT_EQ(n["shown"], true) << n.dump();
  }

  TempDir dir_;
  Point origin_, white_;
};

// Level 1: swipe the cue round to 140 degrees, fine-tune it on the wheel to
// 141.1, then strike.
TEST_F(TutorialScenario, LevelOneIsLedThroughTheSwipeTheWheelAndTheStroke) {
  readTable(1);
  ASSERT_FALSE(HasFatalFailure());
  // A stroke before the force hint shows is refused; then a swipe down on the
  // left of the cue ball turns the cue counter-clockwise towards 140.
  const Point from{white_.x - 200, white_.y + 100}, to{white_.x - 200, white_.y - 250};
  std::string s = "wait 1.5\n";
  s += "node handShowhua " + file("hua.json") + "\nnode whiteLine " + file("line.json") + "\n";
  s += "screenshot " + shot("tutorial_level1.png") + "\n";
  s += "drag 54 280 54 120 0.3\nwait 0.5\ndump " + file("refused.json") + "\n";
  s += "drag " + pt(from) + " " + pt(to) + " 0.5\n";
  s += "node handShowJiao " + file("jiao.json") + "\ndump " + file("swiped.json") + "\n";
  s += "drag " + pt(kWheelTop) + " " + pt(kWheelBottom) + " 0.5\n";
  s += "node handShowLidu " + file("lidu.json") + "\ndump " + file("tuned.json") + "\n";
  s += strikeAndSettle() + "dump " + file("end.json") + "\n";
  run(1, s);
  ASSERT_FALSE(HasFatalFailure());

  expectAt("line.json", onTable({365, 243}));
  EXPECT_EQ(read("line.json")["rotation"], 50.0);
  EXPECT_EQ(read("hua.json")["image"], "game/hand1.png");
  const json refused = read("refused.json");
  EXPECT_EQ(refused["globals"]["isTutorial"], true) << "the force control waits for its hint";
  EXPECT_EQ(refused["table"]["cue"]["rotation"], 172.0);
  EXPECT_NEAR(read("swiped.json")["table"]["cue"]["rotation"].get<double>(), 140.0, 1.0);
  EXPECT_EQ(read("jiao.json")["scale"], -0.5) << "the wheel hand is mirrored";
  EXPECT_NEAR(read("tuned.json")["table"]["cue"]["rotation"].get<double>(), 141.1, 1e-3);
  EXPECT_EQ(read("lidu.json")["image"], "game/hand1.png");
  expectPassed(1, "end.json");
}

// Levels 2 and 3: open the spin control, put the contact point near the
// target (it snaps onto it), close the panel, strike.
struct SpinLesson {
  int level;
  Point target;    // gasserPoint the lesson leads to
  Point released;  // where the finger lets go: within 30 of the target
  Point chatAt;    // the bubble, spin button space
};

class SpinTutorial : public TutorialScenario, public ::testing::WithParamInterface<SpinLesson> {};

TEST_P(SpinTutorial, SnapsTheSpinOntoTheTargetAndPassesTheLevel) {
  const SpinLesson c = GetParam();
  const Point release{kFaceCentre.x + c.released.x, kFaceCentre.y + c.released.y};
  std::string s = "wait 1.5\n";
  s += "dump " + file("start.json") + "\n";
  s += "node gasserbtn " + file("button.json") + "\nnode charDialog " + file("chat.json") + "\n";
  s += "node handShow " + file("hand.json") + "\n";
  s += "tapnode gasserbtn\nwait 0.5\n";
  s += "node handShow2 " + file("face_hand.json") + "\n";
  s += "screenshot " + shot("tutorial_level" + std::to_string(c.level) + "_spin.png") + "\n";
  // Outside the face the panel would close, but the lesson keeps it open.
  s += "tap " + pt(kCloseHint) + "\nwait 0.3\nnode gasser " + file("face_open.json") + "\n";
  s += "press " + pt(kFaceCentre) + "\nmove " + pt(release) + "\nrelease " + pt(release) + "\n";
  s += "node handShowTouch " + file("close_hand.json") + "\ndump " + file("snapped.json") + "\n";
  s += "tap " + pt(kCloseHint) + "\nwait 0.5\n";
  s += "node handShowLidu " + file("lidu.json") + "\n";
  s += strikeAndSettle() + "dump " + file("end.json") + "\n";
  run(c.level, s);
  ASSERT_FALSE(HasFatalFailure());

  const json button = read("button.json");
  const Point b{button["x"].get<double>() - kButtonHalf, button["y"].get<double>() - kButtonHalf};
  expectAt("chat.json", {b.x + c.chatAt.x, b.y + c.chatAt.y});
  EXPECT_EQ(read("hand.json")["rotation"], -60.0);
  EXPECT_EQ(read("face_hand.json")["image"], "game/hand1.png");
  EXPECT_EQ(read("face_open.json")["shown"], true) << "a tap outside the tools does not close a lesson's panel";
  const json snapped = read("snapped.json");
  EXPECT_EQ(snapped["globals"]["gasserPoint"], json::array({c.target.x, c.target.y}));
  expectAt("close_hand.json", kCloseHint);
  EXPECT_EQ(read("lidu.json")["image"], "game/hand1.png");
  expectPassed(c.level, "end.json");
}

INSTANTIATE_TEST_SUITE_P(DrawAndFollow, SpinTutorial,
                         ::testing::Values(SpinLesson{2, {0, -180}, {20, -160}, {-500, -20}},
                                           SpinLesson{3, {0, 170}, {-25, 150}, {-500, -20}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Level 4: tap the table where the hand shows, then side spin as in level 2.
TEST_F(TutorialScenario, LevelFourAimsByTheTapThenTakesSideSpin) {
  readTable(4);
  ASSERT_FALSE(HasFatalFailure());
  const Point wrong = onTable({320, 525}), right = onTable({300, 540});
  const Point release{kFaceCentre.x + 160, kFaceCentre.y + 10};
  std::string s = "wait 1.5\n";
  s += "node handShow2 " + file("tap_hand.json") + "\nnode touchAction " + file("tap_finger.json") + "\n";
  s += "tap " + pt(wrong) + "\ndump " + file("wrong.json") + "\n";
  s += "tap " + pt(right) + "\ndump " + file("tapped.json") + "\n";
  s += "node blackLine " + file("black.json") + "\nnode arrow " + file("arrow.json") + "\n";
  s += "node charDialog " + file("chat.json") + "\nnode gasserbtn " + file("button.json") + "\n";
  s += "screenshot " + shot("tutorial_level4_tapped.png") + "\n";
  s += "tapnode gasserbtn\nwait 0.5\ndump " + file("opened.json") + "\n";
  s += "press " + pt(kFaceCentre) + "\nmove " + pt(release) + "\nrelease " + pt(release) + "\n";
  s += "dump " + file("snapped.json") + "\n";
  s += "tap " + pt(kCloseHint) + "\nwait 0.5\n";
  s += strikeAndSettle() + "dump " + file("end.json") + "\n";
  run(4, s);
  ASSERT_FALSE(HasFatalFailure());

  expectAt("tap_hand.json", onTable({340, 580}));
  EXPECT_EQ(read("tap_hand.json")["tag"], 4);
  expectAt("tap_finger.json", onTable({300, 540}));
  const double startAngle = read("start.json")["table"]["cue"]["rotation"].get<double>();
  EXPECT_EQ(read("wrong.json")["table"]["cue"]["rotation"].get<double>(), startAngle)
      << "a tap 35 points off the target aims nothing";
  EXPECT_NEAR(read("tapped.json")["table"]["cue"]["rotation"].get<double>(), -124.8, 1e-3);
  expectAt("black.json", onTable({300, 300}));
  expectAt("arrow.json", onTable({330, 180}));
  const json button = read("button.json");
  expectAt("chat.json", {button["x"].get<double>() - kButtonHalf - 500, button["y"].get<double>() - kButtonHalf - 120});
  EXPECT_EQ(read("snapped.json")["globals"]["gasserPoint"], json::array({175.0, -5.0}));
  expectPassed(4, "end.json");
}

// Level 5: tap, spin low right, raise the cue on the angle tool to about 45
// degrees (it snaps to 46), close, strike.
TEST_F(TutorialScenario, LevelFiveAddsTheElevationStep) {
  readTable(5);
  ASSERT_FALSE(HasFatalFailure());
  const Point release{kFaceCentre.x + 70, kFaceCentre.y - 140};
  std::string s = "wait 1.5\n";
  s += "node handShow2 " + file("tap_hand.json") + "\n";
  s += "tap " + pt(onTable({905, 515})) + "\nnode charDialog " + file("chat.json") + "\n";
  s += "node gasserbtn " + file("button.json") + "\ndump " + file("tapped.json") + "\n";
  s += "tapnode gasserbtn\nwait 0.5\n";
  s += "press " + pt(kFaceCentre) + "\nmove " + pt(release) + "\nrelease " + pt(release) + "\n";
  s += "dump " + file("spun.json") + "\nnode handAngleShowTouch " + file("tool_hand.json") + "\n";
  s += "tap " + pt(kSmallAngleTool) + "\nwait 0.5\n";
  s += "node handShow3 " + file("elev_hand.json") + "\nnode red_angle " + file("pivot.json") + "\n";
  s += "quit\n";
  run(5, s);
  ASSERT_FALSE(HasFatalFailure());
  const json pivot = read("pivot.json");
  const Point p{pivot["x"].get<double>(), pivot["y"].get<double>()};

  // The elevation at 52 degrees is refused; at 45 it snaps to 46.
  const double r = 120;
  const Point steep{p.x + r * std::cos(52 * M_PI / 180), p.y + r * std::sin(52 * M_PI / 180)};
  const Point half{p.x + r * std::cos(45 * M_PI / 180), p.y + r * std::sin(45 * M_PI / 180)};
  s.erase(s.rfind("quit\n"));
  s += "press " + pt(steep) + "\nrelease " + pt(steep) + "\ndump " + file("steep.json") + "\n";
  s += "press " + pt(half) + "\nrelease " + pt(half) + "\ndump " + file("raised.json") + "\n";
  s += "node angleText " + file("angle_text.json") + "\n";
  s += "tap " + pt(kCloseHint) + "\nwait 0.5\n";
  s += strikeAndSettle() + "dump " + file("end.json") + "\n";
  run(5, s);
  ASSERT_FALSE(HasFatalFailure());

  expectAt("tap_hand.json", onTable({950, 580}));
  EXPECT_NEAR(read("tapped.json")["table"]["cue"]["rotation"].get<double>(), -65.0, 1e-3);
  const json button = read("button.json");
  expectAt("chat.json", {button["x"].get<double>() - kButtonHalf - 900, button["y"].get<double>() - kButtonHalf});
  EXPECT_EQ(read("spun.json")["globals"]["gasserPoint"], json::array({78.0, -150.0}));
  EXPECT_EQ(read("tool_hand.json")["image"], "game/hand1.png");
  EXPECT_EQ(read("elev_hand.json")["image"], "game/hand1.png");
  EXPECT_NEAR(read("steep.json")["globals"]["gasserAngle"].get<double>(), 52.0, 0.5) << "not snapped";
  EXPECT_EQ(read("raised.json")["globals"]["gasserAngle"], 46.0);
  EXPECT_EQ(read("angle_text.json")["text"], "46");
  expectPassed(5, "end.json");
}

}  // namespace
