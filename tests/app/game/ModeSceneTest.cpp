// The lobby in process: the difficulty buttons, the search's timing and its
// nickname draw, the rule sets' globals, the mode dialog's touches and back
// key, and the settings switches. A real lobby runs in a scene of a test
// application over a settings store in a scratch folder; the match screen is
// a stand-in view, so that starting a match shows as a scene change.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/data/tq_username.h"
#include "app/dialog/ExitDialog.h"
#include "app/dialog/SettingDialog.h"
#include "app/dialog/ViewRegistry.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/GameDataStore.h"
#include "app/views/MatchSearch.h"
#include "app/views/ModeScene.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "packages/mvc/AppBase.h"
#include "packages/mvc/SceneBase.h"

namespace game {
namespace {

// Frames of one search tick (0.1 s).
constexpr int kTickFrames = 6;

// Empty on purpose: the tests need just a view of another type under the match's name, so that a
// started match can be told by the running scene without building a table.
class MatchStandIn : public ViewBase {};

// Runs the real lobby on top of the shared screen fixture. Tests open it through openLobby, act on
// it by taps or direct calls, and then let frames pass before they look.
class Lobby : public ScreenFixture {
 protected:
  Lobby() : ScreenFixture("lobby") {}
  void registerViews() override {
    registerLobbyViews();
    AppBase::registerView("app.views", "MainScene", [] { return std::make_shared<MatchStandIn>(); });
  }
  void SetUp() override {
    ScreenFixture::SetUp();
    // A fixed seed makes the random parts of the lobby repeat from run to run. It comes after the
    // base set-up, so draws made there do not shift the sequence.
    eng::Random::instance().seed(11);
  }

  // The pointer is not owning and belongs to the view now running. Tests that open the lobby again
  // in a loop take the new pointer each time.
  ModeScene* openLobby() {
    runView("ModeScene");
    return lobby();
  }
  static ModeScene* lobby() { return runningView<ModeScene>(); }
  static int count(const std::vector<std::string>& v, const std::string& what) {
    return int(std::count(v.begin(), v.end(), what));
  }
};

// [SECTION] difficulty -------------------------------------------------------------------

TEST_F(Lobby, OpeningTheSingleBoxSelectsTheSavedDifficultyAtY446AndTheOthersAt448) {
  // In the order of the levels, so that index i stands for level i + 1.
  const char* buttons[3] = {"easybtn", "mediumbtn", "hardbtn"};
  for (int saved = 1; saved <= 3; ++saved) {
    SCOPED_TRACE("saved difficulty " + std::to_string(saved));
    G().player.singleLevel = saved;
    ModeScene* m = openLobby();
    ASSERT_NE(m, nullptr);
    // Taken and dropped, so the count at the end of the case starts here.
    AudioUtil::takeEffectLog();
    // A real tap on the mode button instead of preShoDialog, because the button's own sound is
    // part of what is counted.
    tap(m->getChildByName("Scene")->getChildByName("bg")->getChildByName("single"));
    ASSERT_TRUE(m->singleBox->isVisible());
    for (int i = 0; i < 3; ++i) {
      auto* b = m->singleBox->getChildByName<eng::ui::Button>(buttons[i]);
      ASSERT_NE(b, nullptr);
      const bool chosen = i + 1 == saved;
      // The chosen button sits 2 points lower than the others and is not bright, which makes it
      // look pressed.
      EXPECT_FLOAT_EQ(b->getPositionY(), chosen ? 446.f : 448.f) << buttons[i];
      EXPECT_EQ(b->isBright(), !chosen) << buttons[i];
    }
    // The default of 0 is no valid level, so a value that was never stored cannot pass.
    EXPECT_EQ(DefaultUtil::getInteger("singleLevel", 0), saved);
    // The mode button's own sound and the selection's.
    EXPECT_EQ(count(AudioUtil::takeEffectLog(), Sound_btnpress), 2);
  }
}

TEST_F(Lobby, TouchingADifficultyMovesTheSelectionAndStoresIt) {
  G().player.singleLevel = 1;
  ModeScene* m = openLobby();
  // Opens the box directly, without the mode button. The 20 frames after it, a third of a second,
  // let the box open before it is touched.
  m->preShoDialog(m->singleBox);
  frames(20);
  tap(m->singleBox->getChildByName("hardbtn"));
  EXPECT_EQ(G().player.singleLevel, 3);
  EXPECT_EQ(DefaultUtil::getInteger("singleLevel", 0), 3);
  EXPECT_FLOAT_EQ(m->singleBox->getChildByName("hardbtn")->getPositionY(), 446.f);
  // Level 1 was selected before, so this shows that the old choice is released and not just the
  // new one pressed.
  EXPECT_FLOAT_EQ(m->singleBox->getChildByName("easybtn")->getPositionY(), 448.f);
  EXPECT_FLOAT_EQ(m->singleBox->getChildByName("mediumbtn")->getPositionY(), 448.f);
}

// [SECTION] starting a match ---------------------------------------------------------------

TEST_F(Lobby, EachRuleSetMakesItsTableGeometryCurrent) {
  // The first rule set comes back after another one: its smaller ball and hole must return too, so
  // no value may be left over from the set before. The derived values follow from the others: 2 *
  // 16.56 = 33.12 and 25 * 25 = 625.
  const struct {
    int mode;
    float ballR, ball2R, holeR, holeR2;
  } cases[] = {
      {mode_singS, 16.56f, 33.12f, 25, 625},
      {mode_sing8, 18, 36, 29, 841},
      {mode_singS, 16.56f, 33.12f, 25, 625},
      {mode_sing9, 18, 36, 29, 841},
  };
  for (const auto& c : cases) {
    ModeScene::applyRuleSet(c.mode);
    const auto& g = G().geo;
    EXPECT_EQ(G().match.cur_mode, c.mode);
    EXPECT_NEAR(g.Ball_R, c.ballR, 1e-4) << c.mode;
    EXPECT_NEAR(g.Ball_2R, c.ball2R, 1e-4) << c.mode;
    EXPECT_NEAR(g.hole_r, c.holeR, 1e-4) << c.mode;
    EXPECT_NEAR(g.hole_r2, c.holeR2, 1e-3) << c.mode;
  }
}

TEST_F(Lobby, ARuleSetOfTheSingleBoxStartsAMatchAgainstTheRobot) {
  // An avatar number and an online flag as a previous online match could leave them. Starting from
  // the single box has to clear both.
  G().player.CurPlayer = 17;
  G().match.isOnLine = true;
  ModeScene* m = openLobby();
  m->preShoDialog(m->singleBox);
  frames(20);
  tap(m->singleBox->getChildByName("btn_mode_s"));
  frames(1);
  EXPECT_EQ(runningName(), "MainScene");
  EXPECT_EQ(G().player.CurPlayer, 0);
  EXPECT_FALSE(G().match.isOnLine);
  EXPECT_EQ(G().match.cur_mode, mode_singS);
}

// [SECTION] online search -------------------------------------------------------------------

TEST(MatchSearchSteps, DotsShowOneTwoThenThreeByTheCounterModuloThree) {
  // The counter is in tenths of a second, and its whole seconds modulo 3 choose the picture: 87
  // gives 8, remainder 2, three dots, and 93 gives 9, remainder 0, one dot. The values 9 and 10 or
  // 19 and 20 sit on either side of a change.
  const struct {
    int tenths;
    bool d0, d1, d2;
  } cases[] = {{0, true, false, false},  {9, true, false, false},  {10, true, true, false},
               {19, true, true, false},  {20, true, true, true},   {29, true, true, true},
               {30, true, false, false}, {60, true, false, false}, {87, true, true, true}, {93, true, false, false}};
  for (const auto& c : cases) {
    const auto dots = MatchSearch::dotsFor(c.tenths);
    EXPECT_EQ(dots[0], c.d0) << c.tenths;
    EXPECT_EQ(dots[1], c.d1) << c.tenths;
    EXPECT_EQ(dots[2], c.d2) << c.tenths;
  }
}

TEST(MatchSearchSteps, TheOpponentIsFoundOnTickLPlusOneAndTheMatchStartsNineteenTicksLater) {
  // The shortest and the longest search and one between them. 37 is not a multiple of 3, which
  // also exercises the rounding in the count of sounds.
  for (int length : {MatchSearch::kMinTicks, 37, MatchSearch::kMaxTicks}) {
    SCOPED_TRACE("L = " + std::to_string(length));
    eng::Random::instance().seed(uint64_t(length));
    MatchSearch s(length);
    int foundAt = 0, startAt = 0, sounds = 0, avatars = 0;
    // Ends at the start of the match, or after length + 40 ticks if it never comes, in which case
    // startAt stays 0 and the check below fails.
    for (int tick = 1; tick <= length + 40 && !startAt; ++tick) {
      const auto step = s.tick();
      if (step.found) {
        EXPECT_EQ(foundAt, 0) << "found twice";
        foundAt = tick;
        EXPECT_FALSE(step.name.empty());
      }
      if (step.start) startAt = tick;
      sounds += step.searchSound;
      // Zero means that this tick brings no new avatar. The total at the end shows that each
      // searching tick brings one.
      if (step.avatar) {
        ++avatars;
        EXPECT_GE(step.avatar, 1);
        EXPECT_LE(step.avatar, 60);
      }
      // The blip sounds on the ticks whose counter is not a multiple of 3, only while searching.
      EXPECT_EQ(step.searchSound, tick <= length && (tick - 1) % 3 != 0) << tick;
    }
    EXPECT_EQ(foundAt, length + 1);
    // The find on tick L + 1 and 19 more: a search of length 10 finds on tick 11 and starts on
    // tick 30.
    EXPECT_EQ(startAt, length + 20);
    EXPECT_EQ(avatars, length);
    // The silent ticks are those with counter 0, 3, 6 and so on, L / 3 rounded up. For L = 10
    // these are 0, 3, 6 and 9, which leaves 10 - 4 = 6 sounds.
    EXPECT_EQ(sounds, length - (length + 2) / 3);
  }
}

TEST(MatchSearchSteps, SearchLengthsAreDrawnFromTenToAHundredTicks) {
  eng::Random::instance().seed(5);
  std::set<int> seen;
  // With 91 possible lengths, 3000 draws are enough to expect both ends, and the fixed seed keeps
  // the outcome the same on each run.
  for (int i = 0; i < 3000; ++i) {
    const int l = MatchSearch::start().length();
    ASSERT_GE(l, 10);
    ASSERT_LE(l, 100);
    seen.insert(l);
  }
  EXPECT_TRUE(seen.count(10) && seen.count(100)) << "both ends can be drawn";
}

TEST(MatchSearchSteps, ANicknameIsATableNameWithOneToThreeCharactersFromDToTildeSixteenTimesInFifty) {
  std::set<std::string> names;
  for (const auto& row : dtq_username()) names.insert(row.Name);
  ASSERT_FALSE(names.empty());
  eng::Random::instance().seed(3);
  const int draws = 3000;
  int suffixed = 0;
  std::set<size_t> extraLengths;
  for (int i = 0; i < draws; ++i) {
    const std::string n = MatchSearch::drawNickname();
    // A name found in the table as it stands has no suffix and counts toward the draws alone.
    if (names.count(n)) continue;
    // The longest table name that starts the nickname is its base.
    size_t base = 0;
    // One table name may begin with another. If both Ann and Anna were listed, Annaxy must be
    // split after Anna, or the suffix would seem to be longer than it is.
    for (const auto& name : names)
      if (n.rfind(name, 0) == 0) base = std::max(base, name.size());
    // Guards the split: a nickname that starts with no table name at all would otherwise be
    // treated as one long suffix.
    ASSERT_GT(base, 0u) << n;
    const std::string extra = n.substr(base);
    ASSERT_GE(extra.size(), 1u) << n;
    ASSERT_LE(extra.size(), 3u) << n;
    for (char ch : extra) {
      EXPECT_GE(ch, 'd') << n;
      EXPECT_LE(ch, '~') << n;
    }
    extraLengths.insert(extra.size());
    ++suffixed;
  }
  // 16 in 50 (0.32); six standard deviations either side.
  const double share = double(suffixed) / draws;
  // A share of 0.32 in 3000 draws means about 960 nicknames with a suffix. Between 780 and 1140
  // are accepted.
  EXPECT_GT(share, 0.32 - 0.06);
  EXPECT_LT(share, 0.32 + 0.06);
  EXPECT_EQ(extraLengths, (std::set<size_t>{1, 2, 3}));
}

TEST_F(Lobby, ASearchOfTenTicksShowsTheOpponentAtOneSecondAndStartsTheMatchAt2Point9) {
  ModeScene* m = openLobby();
  m->preShoDialog(m->onlineBox);
  frames(20);
  AudioUtil::takeEffectLog();
  bool started = false;
  // Sets a search of known length before the box is shown, in place of one with a drawn length.
  m->setSearchForTest(MatchSearch(10));
  m->showMatchBox([&started] { started = true; });
  eng::Node* name2 = m->matchingBox->getChildByName("name2")->getChildByName("text");
  EXPECT_EQ(textOf(name2), dtq_language(string_unknown));
  // Six frames make one tick, so these 60 frames run the ten ticks of the search and stop just
  // before the find.
  frames(10 * kTickFrames);
  EXPECT_EQ(textOf(name2), dtq_language(string_unknown)) << "ten ticks: still searching";
  frames(kTickFrames);
  EXPECT_EQ(textOf(name2), G().player.AIName) << "the eleventh tick finds the opponent";
  EXPECT_FALSE(G().player.AIName.empty());
  const auto effects = AudioUtil::takeEffectLog();
  EXPECT_EQ(count(effects, Sound_OnlineResult), 1);
  EXPECT_EQ(count(effects, Sound_Online), 6);  // ticks 2, 3, 5, 6, 8, 9 of counters 1..9 not divisible by 3
  const int avatar = G().player.CurPlayer;
  EXPECT_GE(avatar, 1);
  EXPECT_LE(avatar, 60);
  // Eleven ticks have run, so these end on tick 29. The six frames after the next check bring tick
  // 30, which starts the match.
  frames(18 * kTickFrames);
  EXPECT_FALSE(started) << "1.8 s after the find";
  frames(kTickFrames);
  EXPECT_TRUE(started) << "1.9 s after the find";
  // The avatar number was read right after the find, so this shows that the 19 ticks of waiting
  // draw no further one.
  EXPECT_EQ(G().player.CurPlayer, avatar) << "the last avatar shown stays the opponent's";
  EXPECT_FALSE(m->searching());
}

TEST_F(Lobby, CancellingTheSearchStopsItAndBringsTheModeButtonsBack) {
  ModeScene* m = openLobby();
  m->preShoDialog(m->onlineBox);
  frames(20);
  m->setSearchForTest(MatchSearch(10));
  bool started = false;
  m->showMatchBox([&started] { started = true; });
  // Three of the ten ticks, so the cancel comes in the middle of the search.
  frames(3 * kTickFrames);
  eng::Node* bg = m->bg;
  EXPECT_FALSE(bg->getChildByName("single")->isVisible());
  tap(m->matchingBox->getChildByName("cancel"));
  frames(12);
  EXPECT_FALSE(m->searching());
  EXPECT_FALSE(m->levelDialog->isVisible());
  for (const char* b : {"single", "online", "challenges"}) EXPECT_TRUE(bg->getChildByName(b)->isVisible()) << b;
  // A search of length 10 would start its match on tick 30, so 40 more ticks prove that the
  // cancelled one no longer runs.
  frames(40 * kTickFrames);
  EXPECT_FALSE(started);
  EXPECT_EQ(runningName(), "ModeScene");
}

// [SECTION] dialog touches and the back key ------------------------------------------------------

TEST_F(Lobby, TheDarkAreaAndTheBackKeyCloseABoxButNeverTheSearch) {
  // Both ways of closing are tried with and without a search. They close the plain box and leave a
  // running search alone.
  const struct {
    const char* how;
    bool search;
    bool closes;
  } cases[] = {{"touch", false, true}, {"back", false, true}, {"touch", true, false}, {"back", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.search ? " during the search" : " on the box"));
    ModeScene* m = openLobby();
    m->preShoDialog(m->onlineBox);
    frames(20);
    if (c.search) {
      // The longest search lasts over 10 s, so it cannot end by itself in the 32 frames that
      // follow. That is also why no callback is needed.
      m->setSearchForTest(MatchSearch(100));
      m->showMatchBox(nullptr);
      frames(12);
    }
    if (std::string(c.how) == "touch") tapAt({20, 20});  // the corner, outside every box
    else m->key_back();
    frames(20);
    EXPECT_EQ(m->levelDialog->isVisible(), !c.closes);
    EXPECT_EQ(m->searching(), c.search);
    // The back key is used up by the box or the search and must not fall through to the exit
    // dialog.
    EXPECT_TRUE(m->getChildByName("ExitDialog") == nullptr);
  }
}

TEST_F(Lobby, TheBackKeyOnTheBareLobbyOpensTheExitDialogAndAgainClosesIt) {
  ModeScene* m = openLobby();
  m->key_back();
  frames(1);
  ASSERT_NE(m->getChildByName("ExitDialog"), nullptr);
  // The second press starts the closing. One frame later the dialog is still a child of the lobby,
  // and it has gone after the 20 frames that follow.
  m->key_back();
  frames(1);
  EXPECT_NE(m->getChildByName("ExitDialog"), nullptr) << "it pops out before it goes";
  frames(20);
  EXPECT_EQ(m->getChildByName("ExitDialog"), nullptr);
  EXPECT_FALSE(m->modeDialogShown());
}

TEST_F(Lobby, TheExitDialogsYesEndsTheGameAndNoOnlyClosesIt) {
  int ended = 0;
  // The hook is static and outlives the test, while its replacement refers to a local counter, so
  // the original has to be put back at the end.
  auto saved = ExitDialog::endApplication;
  ExitDialog::endApplication = [&ended] { ++ended; };
  ModeScene* m = openLobby();
  m->key_back();
  frames(20);
  tap(get_child(m->getChildByName("ExitDialog"), "Layer.layer.exit_box.nobtn"));
  frames(20);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(m->getChildByName("ExitDialog"), nullptr);
  // The No button closed the first dialog, so a second one is opened for Yes.
  m->key_back();
  frames(20);
  tap(get_child(m->getChildByName("ExitDialog"), "Layer.layer.exit_box.yesbtn"));
  EXPECT_EQ(ended, 1);
  ExitDialog::endApplication = saved;
}

// [SECTION] strip ----------------------------------------------------------------------------------

TEST(LobbyStrip, TheStripTopAndTheLevelBarFollowTheirFormulas) {
  // The expected heights fit h / 2 + 482: for 720 that is 360 + 482 = 842.
  const struct {
    float h, y;
  } heights[] = {{720, 842}, {800, 882}, {640, 802}};
  for (const auto& c : heights) EXPECT_FLOAT_EQ(ModeScene::mainBoxY(c.h), c.y) << c.h;
  // The percentage is rounded down and capped: 1 of 400 is 0.25 and gives 0, and 900 of 400 would
  // be 225 and gives 100.
  const struct {
    int have, needs, pct;
  } bars[] = {{0, 100, 0}, {99, 100, 99}, {100, 100, 100}, {1, 400, 0}, {200, 400, 50}, {900, 400, 100}};
  for (const auto& c : bars) EXPECT_EQ(ModeScene::levelPercent(c.have, c.needs), c.pct) << c.have << "/" << c.needs;
}

TEST_F(Lobby, AddCoinRollsTheCounterAndSavesTheCoins) {
  ModeScene* m = openLobby();
  // The expected 600 is the 100 added here on top of a starting 500. The 60 frames leave the
  // counter time to roll to its end.
  m->addCoin(100);
  frames(60);
  EXPECT_EQ(textOf(get_child(m->mainBox, "coinbox.coinnum")), "600");
  // The closing comma belongs to the check: it shows that 600 is the whole field and not the
  // beginning of a longer number.
  EXPECT_EQ(DefaultUtil::getString(kGameDataKey, "").substr(0, 6), "1,600,");
}

TEST_F(Lobby, EveryButtonCaptionFitsItsButtonInEachLanguage) {
  ModeScene* m = openLobby();
  const char* buttons[] = {"single", "online", "challenges", "leveldialig.singlebox.easybtn",
                           "leveldialig.singlebox.mediumbtn", "leveldialig.singlebox.hardbtn",
                           "leveldialig.singlebox.btn_mode_8", "leveldialig.singlebox.btn_mode_9",
                           "leveldialig.singlebox.btn_mode_s", "leveldialig.matching_box.cancel"};
  // One open lobby is relabelled through setLanguage for each language. The boxes need not be
  // opened, since the size of a caption can be read while it is hidden.
  for (int language : {Language_EN, Language_CH, Language_TW}) {
    CurrentLanguageType = language;
    m->setLanguage();
    for (const char* path : buttons) {
      eng::Node* button = get_child(m->bg, path);
      ASSERT_NE(button, nullptr) << path;
      eng::Node* caption = button->getChildByName("Text");
      ASSERT_NE(caption, nullptr) << path;
      EXPECT_FALSE(textOf(caption).empty()) << path;
      // 12 points of margin on each side.
      EXPECT_LE(caption->getContentSize().width, button->getContentSize().width - 24)
          << path << " in language " << language << ": \"" << textOf(caption) << "\"";
    }
  }
}

// [SECTION] settings ---------------------------------------------------------------------------------

TEST_F(Lobby, TheSettingsSwitchesShowTheStateAtOnceAndMoveTheKnobOnATouch) {
  const struct {
    const char* button;
    bool startOn;
    // The setting changes before the sound is played: switching sound off makes no click,
    // switching it on makes one.
    int clicksAfterTouch;  // the button sound follows the new sound setting
  } cases[] = {{"musicbtn", false, 1}, {"musicbtn", true, 1}, {"soundbtn", true, 0}, {"soundbtn", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.startOn ? " on" : " off"));
    const bool music = std::string(c.button) == "musicbtn";
    // The setting not under test stays on, so in the music cases the click is always heard.
    G().settings.IsMusic = music ? c.startOn : true;
    G().settings.IsSound = music ? true : c.startOn;
    ModeScene* m = openLobby();
    tap(get_child(m->mainBox, "setbtn"));
    frames(1);
    auto* dialog = dynamic_cast<SettingDialog*>(m->getChildByName("SettingDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* sw = dynamic_cast<eng::ui::Button*>(get_child(dialog, "Layer.Panel.bg." + std::string(c.button)));
    ASSERT_NE(sw, nullptr);
    eng::Node* knob = sw->getChildByName("icon");
    const eng::Vec2 before = c.startOn ? SettingDialog::kKnobOn : SettingDialog::kKnobOff;
    const eng::Vec2 after = c.startOn ? SettingDialog::kKnobOff : SettingDialog::kKnobOn;
    EXPECT_FLOAT_EQ(knob->getPositionX(), before.x) << "no animation on opening";
    EXPECT_EQ(sw->getNormalImage(), c.startOn ? "MenuScene/on_button.png" : "MenuScene/off_button.png");
    // Lets the dialog finish opening before the touch. The sounds made up to here are then
    // dropped, so the touch alone is counted.
    frames(20);
    AudioUtil::takeEffectLog();
    tap(sw);
    EXPECT_EQ(count(AudioUtil::takeEffectLog(), Sound_btnpress), c.clicksAfterTouch);
    EXPECT_EQ(sw->getNormalImage(), c.startOn ? "MenuScene/off_button.png" : "MenuScene/on_button.png");
    // The picture changes with the touch, but the knob slides. It is caught on its way here and
    // has arrived 6 frames later.
    EXPECT_NE(knob->getPositionX(), after.x) << "the knob is still on its way";
    frames(6);
    EXPECT_FLOAT_EQ(knob->getPositionX(), after.x);
    EXPECT_FLOAT_EQ(knob->getPositionY(), after.y);
    // The default handed in is the old state, the opposite of what is expected, so a setting that
    // was never stored fails.
    EXPECT_EQ(DefaultUtil::getBool(music ? "IsMusic" : "IsSound", c.startOn), !c.startOn);
  }
}

}  // namespace
}  // namespace game
