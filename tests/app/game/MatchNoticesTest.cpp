// The connection notices of an online match: the device losing its network,
// the return from the background, the opponent's simulated loss, the panel's
// make-up, and that nothing happens outside online matches or on bad input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/views/MatchNotices.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

using game::G;
using game::MatchNotices;

// Time here is counted in frames of a fixed length, so a duration such as 0.2 s means exactly 12
// ticks of the director and no real clock is involved.
constexpr int kFps = 60;
constexpr float kFrame = 1.0f / kFps;

// The phone side, answering the network query from a switch.
class Phone : public eng::NativeBridge {
 public:
  // The method name alone decides the answer: "isNetworkDoing" gets the switch as it stands at
  // that moment, any other call gets true with a default value. A test can therefore flip the
  // network between two ticks.
  eng::NativeResult callStaticMethod(const std::string&, const std::string& method,
                                     const std::vector<eng::NativeArg>&) override {
    if (method == "isNetworkDoing") return {true, online};
    return {true, {}};
  }
  // A new phone starts online, so a test that needs a count to keep running must switch this off
  // before the first tick of the notice.
  bool online = true;
};

// The match screen as the notices see it: a plain node in the running scene,
// and counters of what was asked of it.
class Host : public game::NoticeHost {
 public:
  eng::Node* noticeScreen() override { return screen; }
  void unScheduleGame() override { ++unscheduled; }
  void AIStop() override { ++aiStopped; }
  // The online flag is copied at the moment of the call, which lets a test check the order of
  // events: the match must already be marked as not online when the lobby opens.
  void openLobby() override {
    ++lobbies;
    onlineAtLobby = G().match.isOnLine;
  }
  // Not owned. The fixture's own pointer keeps the node alive, and SetUp fills this one in before
  // the notices are made.
  eng::Node* screen = nullptr;
  int unscheduled = 0, aiStopped = 0, lobbies = 0;
  // Starts true, so an expectation of false fails both when the flag was cleared too late and when
  // the lobby never opened.
  bool onlineAtLobby = true;
};

// What a notice shows, read back from its nodes.
struct Shown {
  std::vector<std::string> texts;
  std::vector<eng::Color3B> colors;
  std::optional<int> seconds;  // the "timetext" piece, when there is one
};

// Builds a running scene with one match node and the notices on top, new for each test. Tests that
// loop over cases call TearDown and then SetUp by hand at the start of a case. The pairs stay
// balanced, because the framework's own SetUp comes before the first and its TearDown after the
// last.
class MatchNoticesOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    // The sink holds this fixture, so TearDown has to take it out again. SetUp does not empty the
    // collected lines: in a test that loops over cases they add up unless the test clears them.
    eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
    game::resetGlobals();
    game::CurrentLanguageType = game::Language_EN;
    G().settings.Platform = "android";  // the network query goes to the phone
    G().match.isOnLine = true;
    G().match.isNetWork = true;
    G().player.UserName = "Ann";
    G().player.AIName = "Bob";
    phone = std::make_shared<Phone>();
    eng::NativeBridge::install(phone);

    // The director is shared by the whole process, so what an earlier case left running is dropped
    // before the new scene starts.
    eng::Director::getInstance().reset();
    scene = eng::Scene::create();
    screen = eng::Node::create();
    // Something of the match on the screen, for the notice to sit under.
    screen->addChild(eng::Node::create(), 0, "layout");
    scene->addChild(screen);
    eng::Director::getInstance().runWithScene(scene);
    // Assigned in place, so the counters start from zero and the screen pointer must be set again
    // afterwards.
    host = Host{};
    host.screen = screen.get();
    notices = std::make_unique<MatchNotices>(host);
  }

  void TearDown() override {
    // The notices go first, while the host and the nodes they work on still exist.
    notices.reset();
    eng::Director::getInstance().reset();
    eng::NativeBridge::install(nullptr);
    eng::setLogSink(nullptr);
    game::resetGlobals();
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(kFrame);
  }
  // Rounds to the nearest frame, so that a product such as 0.3 * 60 falling just under 18 does not
  // lose a frame.
  static void seconds(double s) { frames(int(s * kFps + 0.5)); }
  // Ticks until `happened` holds; answers the seconds that took, or -1.
  static double secondsUntil(const std::function<bool()>& happened, double limit) {
    // The condition is first looked at after one frame, so the smallest answer is 1/60 s. A result
    // above zero thus means that it happened, and one below zero that the limit passed.
    for (int i = 1; i <= int(limit * kFps); ++i) {
      frames(1);
      if (happened()) return double(i) / kFps;
    }
    return -1;
  }

  // Counts by name among the screen's children instead of asking the notices, so a panel they had
  // lost track of would still be found.
  int noticesOnScreen() const {
    int n = 0;
    for (const auto& c : screen->getChildren()) n += c->getName() == MatchNotices::kPanelName;
    return n;
  }

  // Answers an empty value when there is no panel or no text line, so callers check the number of
  // texts before indexing, or use at(), which throws. The seconds are parsed from the text on the
  // screen, so "-1" reads as -1.
  Shown shown() const {
    Shown s;
    eng::Node* panel = notices->notice();
    if (!panel) return s;
    eng::Node* line = panel->getChildByName(MatchNotices::kTextName);
    if (!line) return s;
    for (const auto& c : line->getChildren()) {
      auto* t = dynamic_cast<eng::ui::Text*>(c.get());
      if (!t) continue;
      s.texts.push_back(t->getString());
      s.colors.push_back(t->getTextColor());
      if (t->getName() == MatchNotices::kSecondsName) s.seconds = std::stoi(t->getString());
    }
    return s;
  }

  std::optional<int> count() const { return shown().seconds; }

  // The first call of aiOffLine that will draw the hit from a seed.
  static int callsUntilLoss(uint64_t seed) {
    // Uses up draws of the shared generator, so a caller has to seed again with the same value
    // before replaying the sequence through aiOffLine. The answer fits as long as aiOffLine makes
    // one draw of this same range per call.
    eng::Random::instance().seed(seed);
    for (int i = 1;; ++i)
      if (eng::randomInt(1, MatchNotices::kLossDraws) == MatchNotices::kLossHit) return i;
  }
  // Calls aiOffLine until the opponent's loss starts (bounded).
  void loseOpponent() {
    // At 1 in 50, missing 5000 times in a row is practically impossible, so the bound just
    // prevents an endless loop. With the flag already down the loop does not run at all. A failed
    // ASSERT leaves this helper and not the test that called it.
    for (int i = 0; i < 5000 && G().match.isNetWork; ++i) notices->aiOffLine();
    ASSERT_FALSE(G().match.isNetWork) << "the 1 in 50 never came up";
  }

  std::vector<std::string> logs;
  std::shared_ptr<Phone> phone;
  eng::ScenePtr scene;
  eng::NodePtr screen;
  Host host;
  std::unique_ptr<MatchNotices> notices;
};

// The words of a notice are white, the player's name is yellow and the seconds are red.
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kYellow{255, 255, 0};
const eng::Color3B kRed{255, 0, 0};

// [SECTION] the panel -----------------------------------------------------------

TEST_F(MatchNoticesOnline,
       ADisconnectNoticeIsADarkCentredPanelUnderTheMatchWithItsPiecesSideBySide) {
  auto [panel, text] = notices->cteateTextLayer("disconnect", "Ann", 60);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(panel, notices->notice());
  EXPECT_EQ(panel->getParent(), screen.get());
  EXPECT_EQ(panel->getName(), "network");
  EXPECT_EQ(text->getName(), "nodetext");
  EXPECT_EQ(panel->getLocalZOrder(), -1);
  // After sorting, the children stand in z order, so the panel at -1 comes before the match's node
  // at 0.
  screen->sortAllChildren();
  EXPECT_EQ(screen->getChildren().front().get(), panel) << "drawn before the match's nodes";

  auto* layout = dynamic_cast<eng::ui::Layout*>(panel);
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(layout->isTouchEnabled() && layout->isSwallowTouches())
      << "the panel takes the touches";
  EXPECT_EQ(layout->getBackgroundColor(), eng::Color3B::black());
  EXPECT_EQ(layout->getBackgroundColorOpacity(), 128);
  // The panel is taller than the 720 window. Centred at 360 it reaches from -120 to 840, so it
  // also covers a window that shows more height.
  EXPECT_FLOAT_EQ(panel->getContentSize().width, 1280);
  EXPECT_FLOAT_EQ(panel->getContentSize().height, 960);
  // Measured by the bounding box, so the check does not depend on the panel's anchor point.
  eng::Rect box = panel->getBoundingBox();
  EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, 640) << "centred in the 1280 x 720 window";
  EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2, 360);

  Shown s = shown();
  // The trailing spaces are part of the expected texts: the pieces are laid edge to edge, and
  // these spaces are the gaps between them.
  EXPECT_EQ(s.texts,
            (std::vector<std::string>{game::dtq_language(game::string_Player) + " ", "Ann ",
                                      game::dtq_language(game::string_disconnect) + " ", "60"}));
  EXPECT_EQ(s.colors, (std::vector<eng::Color3B>{kWhite, kYellow, kWhite, kRed}));

  // x adds up the widths so far, and a piece must begin where the one before it ended. The small
  // tolerance allows for rounding in the sums.
  float x = 0;
  for (const auto& c : text->getChildren()) {
    auto* t = dynamic_cast<eng::ui::Text*>(c.get());
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getFontSize(), 40);
    EXPECT_NEAR(t->getBoundingBox().origin.x, x, 1e-3) << t->getString();
    x += t->getContentSize().width;
  }
  // Without this, texts measured as zero wide would all sit at 0 and pass the loop above.
  EXPECT_GT(x, 200) << "the font measured the texts";
  auto [line, width] = MatchNotices::getDisconnectText("Ann", 60);
  EXPECT_FLOAT_EQ(width, x);
  // The line is centred by its total width: a 400 wide line would start at 640 - 200 = 440. The
  // height of 480 is half of the panel's 960.
  EXPECT_FLOAT_EQ(text->getPositionX(), 640 - x / 2);
  EXPECT_FLOAT_EQ(text->getPositionY(), 480);
}

TEST_F(MatchNoticesOnline, ALeaveNoticeHasNoSecondsAndANewNoticeReplacesTheOldOne) {
  notices->cteateTextLayer("disconnect", "Ann", 60);
  // The kind decides what is shown: the 0 handed over as seconds appears nowhere in a leave
  // notice.
  auto [panel, text] = notices->cteateTextLayer("leave", "Bob", 0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(noticesOnScreen(), 1);
  Shown s = shown();
  EXPECT_EQ(s.texts, (std::vector<std::string>{game::dtq_language(game::string_Player) + " ",
                                               "Bob ", game::dtq_language(game::string_Hadleave)}));
  EXPECT_EQ(s.colors, (std::vector<eng::Color3B>{kWhite, kYellow, kWhite}));
  EXPECT_FALSE(s.seconds.has_value());
  // Searches the whole subtree, whereas the helper above looks just at the direct children of the
  // line.
  EXPECT_EQ(text->findDescendant("timetext"), nullptr);
}

TEST_F(MatchNoticesOnline, AnUnknownKindBuildsNothingAndSaysWhy) {
  auto [panel, text] = notices->cteateTextLayer("timeout", "Ann", 60);
  EXPECT_EQ(panel, nullptr);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(notices->notice(), nullptr);
  // The size is asserted first, since the next check reads the first line.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("timeout"), std::string::npos);
}

// [SECTION] the device's network ---------------------------------------------------

// How the device's network comes back while the notice counts down.
enum class Back { Reported, FoundByTheCount };

TEST_F(MatchNoticesOnline, ALostDeviceNetworkCountsDownWithoutStackingAndEndsWhenTheNetworkIsBack) {
  for (Back back : {Back::Reported, Back::FoundByTheCount}) {
    SCOPED_TRACE(back == Back::Reported ? "reported by the phone" : "found by the count");
    TearDown();
    SetUp();
    // Must follow SetUp, which installs a new phone that is online. An online phone would end the
    // notice at its first tick.
    phone->online = false;
    notices->setNetWorkState("Ann", false);
    EXPECT_FALSE(G().match.isNetWork) << "the turn timers freeze";
    Shown s = shown();
    ASSERT_EQ(s.texts.size(), 4u);
    EXPECT_EQ(s.texts[1], "Ann ");
    EXPECT_EQ(s.seconds, 60);

    // The count changes on whole seconds, so reading it at 0.5, 1.5, 2.5 s and so on keeps a frame
    // of rounding from shifting a value.
    seconds(0.5);  // half-way through each second from here on
    std::vector<int> counts;
    for (int k = 0; k <= 15; ++k) {
      // A missing notice is recorded as -99, a number the count does not reach, because -1 is a
      // real value at the end of a count.
      counts.push_back(count().value_or(-99));
      if (k == 3) {
        notices->setNetWorkState("Ann", false);  // lost again: no second notice
        EXPECT_EQ(noticesOnScreen(), 1);
      }
      seconds(1);
    }
    std::vector<int> expected;
    // Sixteen readings, k = 0 to 15, give 60 down to 45. A restart at k = 3 would show up as a
    // second 60.
    for (int v = 60; v >= 45; --v) expected.push_back(v);
    EXPECT_EQ(counts, expected) << "one count, never restarted";
    EXPECT_FALSE(G().match.isNetWork);

    if (back == Back::Reported) {
      notices->setNetWorkState("Ann", true);
      EXPECT_EQ(notices->notice(), nullptr) << "gone at once";
    } else {
      // Nobody reports the change here: the count itself asks the phone at its next tick, which is
      // about half a second away.
      phone->online = true;
      double t = secondsUntil([&] { return notices->notice() == nullptr; }, 2);
      EXPECT_GT(t, 0) << "gone at the next tick";
    }
    EXPECT_TRUE(G().match.isNetWork) << "the turn timers go on";
    // Longer than the 61 s a full count needs, so a timer still running would have opened the
    // lobby by now.
    seconds(70);
    EXPECT_EQ(host.lobbies, 0) << "no timer was left behind";
    EXPECT_TRUE(G().match.isOnLine);
  }
}

TEST_F(MatchNoticesOnline, ADeviceOfflineForSixtyOneSecondsAbandonsTheMatchOnce) {
  phone->online = false;
  notices->setNetWorkState("Ann", false);
  // Sixty ticks have passed, which leaves 60 - 60 = 0. Zero is still shown for a full second, and
  // the tick after it gives up the match.
  seconds(60.5);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(host.lobbies, 0);
  double t = secondsUntil([&] { return host.lobbies > 0; }, 1);
  EXPECT_GT(t, 0) << "at 61 s, when the count shows -1";
  EXPECT_EQ(count(), -1);
  EXPECT_FALSE(host.onlineAtLobby) << "isOnLine is cleared before the lobby opens";
  EXPECT_FALSE(G().match.isOnLine);
  seconds(5);
  // A count that went on after -1 would call the lobby again within these 5 s.
  EXPECT_EQ(host.lobbies, 1);
  // Running out of time goes straight to the lobby. Stopping the game first belongs to the leave
  // notice.
  EXPECT_EQ(host.unscheduled, 0);
}

// [SECTION] the return from the background -----------------------------------------

enum class Expect { Nothing, Disconnect, Leave };

// The time away is text because that is what setTimeFunc takes. The seconds matter for a
// disconnect notice alone.
struct StayCase {
  const char* millis;
  Expect expect;
  int seconds;  // the count shown by a disconnect notice
};

TEST_F(MatchNoticesOnline, AReturnFromTheBackgroundDependsOnHowLongTheAppWasAway) {
  // The cases sit on the edges: below 3000 ms nothing is shown, from 3000 to 60000 a disconnect
  // notice, above that a leave notice. The count is 60 less the time away, rounded down: 20999 ms
  // leaves 39.001, shown as 39. Blanks around the number are accepted.
  const StayCase cases[] = {
      {"2500", Expect::Nothing, 0},      {"2999", Expect::Nothing, 0},
      {"3000", Expect::Disconnect, 57},  {"20000", Expect::Disconnect, 40},
      {"20999", Expect::Disconnect, 39}, {" 20000\n", Expect::Disconnect, 40},
      {"60000", Expect::Disconnect, 0},  {"60001", Expect::Leave, 0},
      {"61000", Expect::Leave, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.millis);
    TearDown();
    SetUp();
    notices->setTimeFunc(c.millis);
    frames(1);
    EXPECT_EQ(notices->notice(), nullptr) << "nothing before 0.2 s";
    double appeared = secondsUntil([&] { return notices->notice() != nullptr; }, 1);
    if (c.expect == Expect::Nothing) {
      EXPECT_LT(appeared, 0);
      continue;
    }
    // One of the 12 frames in 0.2 s has already run, so about 11 frames or 0.183 s are measured,
    // which lies within the tolerance of 0.025.
    EXPECT_NEAR(appeared, 0.2, 1.5 / kFps);
    Shown s = shown();
    // A leave notice has three pieces and a disconnect notice four, so indexes up to 2 are valid
    // for both.
    ASSERT_GE(s.texts.size(), 3u);
    EXPECT_TRUE(G().match.isNetWork) << "the match goes on behind the notice";
    if (c.expect == Expect::Disconnect) {
      EXPECT_EQ(s.texts[1], "Ann ");
      EXPECT_EQ(s.seconds, c.seconds);
      double gone = secondsUntil([&] { return notices->notice() == nullptr; }, 2);
      EXPECT_NEAR(gone, 1, 1.5 / kFps) << "the device is online: gone at the first tick";
      EXPECT_EQ(host.unscheduled + host.aiStopped, 0);
      // Long enough for a full count of 61 s, had one been left running behind the closed notice.
      seconds(65);
      EXPECT_EQ(host.lobbies, 0);
    } else {
      EXPECT_EQ(s.texts[1], "Bob ");
      EXPECT_EQ(s.texts[2], game::dtq_language(game::string_Hadleave));
      EXPECT_EQ(host.unscheduled, 1);
      EXPECT_EQ(host.aiStopped, 1);
      // The phone reports its network while the opponent is shown leaving:
      // the match is abandoned all the same.
      notices->setNetWorkState("Ann", true);
      notices->aiOffLine();
      notices->setTimeFunc("20000");
      // Past the 0.2 s after which the new return would have shown its own notice, and still short
      // of the 1.5 s at which the lobby opens.
      seconds(0.5);
      EXPECT_EQ(shown().texts.at(1), "Bob ") << "the leave notice stays until the lobby opens";
      double left = secondsUntil([&] { return host.lobbies > 0; }, 3);
      EXPECT_NEAR(left, 1.0, 1.5 / kFps) << "1.5 s after the leave notice";
      EXPECT_FALSE(host.onlineAtLobby);
      seconds(3);
      EXPECT_EQ(host.lobbies, 1);
    }
  }
}

struct CarryCase {
  const char* millis;
  int seconds;  // the new notice's first count
};

TEST_F(MatchNoticesOnline, AReturnWhileANoticeCountsCarriesWhatIsLeftOfItsCount) {
  // The new count is what the old notice had left less the time away: 30 - 20 = 10, and 30 - 29.5
  // = 0.5 becomes 0. A negative rest is raised to 0.
  const CarryCase cases[] = {
      {"3500", 26},  // 30 s less 3.5 s, rounded down
      {"20000", 10},
      {"29500", 0},
      {"45000", 0},  // longer than the count had left: no negative count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.millis);
    TearDown();
    SetUp();
    phone->online = false;
    notices->setNetWorkState("Ann", false);
    seconds(30.5);
    ASSERT_EQ(count(), 30);
    notices->setTimeFunc(c.millis);
    EXPECT_EQ(notices->notice(), nullptr) << "the old notice goes at once";
    // Just past the 0.2 s wait and well before the new notice's first tick, so its starting count
    // is still showing.
    seconds(0.25);
    EXPECT_EQ(noticesOnScreen(), 1);
    EXPECT_EQ(count(), c.seconds);
    EXPECT_FALSE(G().match.isNetWork) << "still down from the lost connection";
    // The device stays offline: the new count runs out after its seconds + 1.
    seconds(c.seconds + 0.5);
    EXPECT_EQ(host.lobbies, 0);
    // With 26 s to go, the notice is about 26.55 s old at the check before this and 27.55 s at the
    // next. The tick that ends the match, the 27th, falls between the two.
    seconds(1);
    EXPECT_EQ(host.lobbies, 1);
    EXPECT_FALSE(host.onlineAtLobby);
  }
}

TEST_F(MatchNoticesOnline, ReturnsAndLossesCloseTogetherNeverStackTwoNotices) {
  phone->online = false;
  notices->setTimeFunc("20000");
  frames(3);
  notices->setTimeFunc("10000");  // supersedes the first, still waiting
  frames(3);
  notices->setNetWorkState("Ann", false);  // shown at once, replaced at 0.2 s
  EXPECT_EQ(noticesOnScreen(), 1);
  seconds(0.5);
  EXPECT_EQ(noticesOnScreen(), 1);
  // 60 - 10 = 50. Had the first return won, the count would be 40, and the lost connection alone
  // would still show 60.
  EXPECT_EQ(count(), 50) << "the later return's notice";
  seconds(2);
  EXPECT_EQ(noticesOnScreen(), 1);
  EXPECT_EQ(count(), 48);
}

struct BadText {
  const char* text;
};

TEST_F(MatchNoticesOnline, BadBackgroundTimesAreIgnoredWithOneLogLineEach) {
  const BadText cases[] = {{""},
                           {"   "},
                           {"abc"},
                           {"-5000"},
                           {"+5000"},
                           {"20000ms"},
                           {"1.5e4"},
                           {"20000.0"},
                           {"0x5000"},
                           {"20 000"},
                           {"99999999999999999999999"}};
  phone->online = false;
  notices->setNetWorkState("Ann", false);
  // Puts a running count on the screen, so that a time wrongly accepted would be seen to replace
  // it or change its number.
  seconds(5.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_FALSE(MatchNotices::parseMillis(c.text).has_value());
    // Emptied for each case, because exactly one new line is expected from the call.
    logs.clear();
    notices->setTimeFunc(c.text);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(std::string("\"") + c.text + "\""), std::string::npos);
    // Longer than the 0.2 s wait, so a notice from an accepted time would have appeared.
    seconds(0.3);
    EXPECT_EQ(noticesOnScreen(), 1) << "the notice showing stays";
  }
  // 5.5 s and 0.3 s a case since the notice appeared, whole seconds ticked.
  const int ticks = int(5.5 + 0.3 * double(std::size(cases)));
  // The eleven cases take 3.3 s, together with the 5.5 s before them 8.8 s: 8 whole ticks, so 52
  // is expected.
  EXPECT_EQ(count(), 60 - ticks) << "its count was never reset";
  EXPECT_EQ(MatchNotices::parseMillis("0"), 0);
  EXPECT_EQ(MatchNotices::parseMillis("\t61000 "), 61000);
  // The largest signed 64-bit value still parses, while the longer row of nines above is refused
  // for not fitting.
  EXPECT_EQ(MatchNotices::parseMillis("9223372036854775807"), 9223372036854775807LL);
}

// [SECTION] the opponent's simulated loss -------------------------------------------

TEST_F(MatchNoticesOnline, TheOpponentLosesItsConnectionOnTheDrawOfFiveOutOfFifty) {
  const uint64_t seeds[] = {1, 7, 2024};
  for (uint64_t seed : seeds) {
    SCOPED_TRACE(seed);
    TearDown();
    SetUp();
    int n = callsUntilLoss(seed);
    // Finding n used up the draws, so the same seed is set again and aiOffLine meets the same
    // sequence.
    eng::Random::instance().seed(seed);
    // Stops one call short of the hit. When the very first draw is the hit, n is 1 and this loop
    // does nothing.
    for (int i = 1; i < n; ++i) notices->aiOffLine();
    EXPECT_TRUE(G().match.isNetWork);
    EXPECT_EQ(notices->notice(), nullptr);
    notices->aiOffLine();
    EXPECT_FALSE(G().match.isNetWork) << "call " << n;
    EXPECT_NE(notices->notice(), nullptr);
  }
  // The hit while the connection is already down changes nothing.
  TearDown();
  SetUp();
  G().match.isNetWork = false;
  int n = callsUntilLoss(3);
  eng::Random::instance().seed(3);
  for (int i = 1; i <= n; ++i) notices->aiOffLine();
  EXPECT_EQ(notices->notice(), nullptr);
  // No end of a loss may be waiting either: it would later switch on a connection that this loss
  // had not taken down.
  EXPECT_EQ(screen->getActionByTag(MatchNotices::kOpponentBackTag), nullptr);
}

TEST_F(MatchNoticesOnline, TheOpponentsLossEndsAtTheFirstTickOnlineOrAfterTwoToTenSecondsOffline) {
  for (bool deviceOnline : {true, false}) {
    SCOPED_TRACE(deviceOnline ? "device online" : "device offline");
    TearDown();
    SetUp();
    phone->online = deviceOnline;
    loseOpponent();
    Shown s = shown();
    ASSERT_EQ(s.texts.size(), 4u);
    EXPECT_EQ(s.texts[1], "Bob ");
    EXPECT_EQ(s.colors[1], kYellow);
    EXPECT_EQ(s.seconds, 60);
    EXPECT_EQ(s.colors[3], kRed);
    EXPECT_NE(screen->getActionByTag(MatchNotices::kOpponentBackTag), nullptr);

    // One second more than the longest loss, so -1 here means the notice never went away.
    double gone = secondsUntil([&] { return notices->notice() == nullptr; }, 11);
    if (deviceOnline) {
      // The notice's own count finds the device online at its first tick, before the opponent's
      // return is due.
      EXPECT_NEAR(gone, 1, 1.5 / kFps);
    } else {
      EXPECT_GE(gone, 2 - 1.5 / kFps);
      EXPECT_LE(gone, 10 + 1.5 / kFps);
      // Compares the time with its nearest whole number: 4.017 s is taken as 4 and passes, 4.5 s
      // would not.
      EXPECT_NEAR(gone, double(int(gone + 0.5)), 1.5 / kFps) << "after whole seconds";
    }
    EXPECT_TRUE(G().match.isNetWork) << "the computer player carries on";
    // Outlasts the longest loss of 10 s, so an end still waiting after an early finish has had its
    // turn and must have changed nothing.
    seconds(12);
    EXPECT_TRUE(G().match.isNetWork);
    EXPECT_EQ(notices->notice(), nullptr);
    EXPECT_EQ(host.lobbies, 0);
  }
}

TEST_F(MatchNoticesOnline, TheEndOfTheOpponentsLossLeavesANoticeItDidNotShowAlone) {
  phone->online = false;
  loseOpponent();
  // The app was away meanwhile: the person's own notice replaces the opponent's.
  notices->setTimeFunc("5000");
  seconds(0.25);
  ASSERT_EQ(shown().texts.at(1), "Ann ");
  // The opponent's return comes within 10 s of the loss. It raises the network flag, but must not
  // remove a notice that is about the other player.
  seconds(10);
  EXPECT_EQ(shown().texts.at(1), "Ann ") << "still counting: the device is offline";
  EXPECT_TRUE(G().match.isNetWork) << "the opponent is back";
}

// [SECTION] outside online matches and lifetime --------------------------------------

TEST_F(MatchNoticesOnline, NothingHappensOutsideAnOnlineMatch) {
  // The operations take the notices as an argument, because SetUp makes a new object for each
  // case.
  const std::vector<std::pair<const char*, std::function<void(MatchNotices&)>>> operations = {
      {"network lost", [](MatchNotices& n) { n.setNetWorkState("Ann", false); }},
      {"network back", [](MatchNotices& n) { n.setNetWorkState("Ann", true); }},
      {"short stay away", [](MatchNotices& n) { n.setTimeFunc("20000"); }},
      {"long stay away", [](MatchNotices& n) { n.setTimeFunc("61000"); }},
      {"bad stay away", [](MatchNotices& n) { n.setTimeFunc("abc"); }},
      {"opponent's turns",
       [](MatchNotices& n) {
         // At 1 in 50 a thousand calls practically guarantee a hit, so the silence comes from the
         // match not being online and not from luck.
         for (int i = 0; i < 1000; ++i) n.aiOffLine();
       }},
      {"a notice asked for", [](MatchNotices& n) { n.cteateTextLayer("disconnect", "Ann", 60); }},
  };
  // Run with the flag both up and down, since a write of either value would go unnoticed if the
  // flag already had it.
  for (bool networkFlag : {true, false}) {
    for (const auto& [what, op] : operations) {
      SCOPED_TRACE(what);
      TearDown();
      SetUp();
      phone->online = false;
      G().match.isOnLine = false;
      G().match.isNetWork = networkFlag;
      op(*notices);
      // Longer than the 61 s of a full count, so even the slowest effect, opening the lobby, would
      // have shown.
      seconds(62);
      EXPECT_EQ(notices->notice(), nullptr);
      // The one child is the match node that SetUp added.
      EXPECT_EQ(screen->getChildrenCount(), 1u);
      EXPECT_EQ(G().match.isNetWork, networkFlag);
      EXPECT_FALSE(G().match.isOnLine);
      EXPECT_EQ(host.unscheduled + host.aiStopped + host.lobbies, 0);
      // The lines are never cleared in this test, so this covers the earlier cases too. Even the
      // unreadable time leaves no line outside an online match.
      EXPECT_TRUE(logs.empty());
    }
  }
}

TEST_F(MatchNoticesOnline, TimersStillWaitingDoNothingOnceTheNoticesAreGone) {
  const std::vector<std::pair<const char*, std::function<void()>>> pending = {
      {"a loss's end, a return's wait and a count",
       [this] {
         loseOpponent();                          // its end waits on the screen
         notices->setTimeFunc("61000");           // the return's 0.2 s wait, on the screen
         notices->setNetWorkState("Ann", false);  // a count runs on the notice
         ASSERT_NE(notices->notice(), nullptr);
       }},
      {"the leave's 1.5 s",
       [this] {
         notices->setTimeFunc("61000");
         // The leave notice appears at 0.2 s and stops the game. This point lies inside the 1.5 s
         // before the lobby opens.
         seconds(0.5);
         ASSERT_EQ(host.unscheduled, 1);
       }},
  };
  for (const auto& [what, start] : pending) {
    SCOPED_TRACE(what);
    TearDown();
    SetUp();
    phone->online = false;
    start();
    // The second case has already stopped the game once, so the counters are compared with this
    // value instead of zero.
    const int before = host.unscheduled + host.aiStopped;
    // The screen and the host live on, so a timer left on the screen still fires and a late call
    // would be counted. TearDown resets the same pointer again, which does nothing when it is
    // empty.
    notices.reset();
    // Outlasts the 1.5 s of a leave, the 10 s of a loss and the 61 s of a count.
    seconds(65);
    EXPECT_EQ(host.unscheduled + host.aiStopped, before);
    EXPECT_EQ(host.lobbies, 0);
    EXPECT_TRUE(G().match.isOnLine);
  }
}

}  // namespace
