// The level select in process: its formulas, the buttons by state, the page
// shown first, the arrows, starting a level, and buying the lowest locked
// level through the unlock dialog with too few and with enough coins. A real
// level select runs in a scene of a test application over a settings store
// in a scratch folder; the lobby and the match screen are stand-ins, so that
// leaving shows as a scene change.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/dialog/LockLV.h"
#include "app/dialog/ViewRegistry.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/GameDataStore.h"
#include "app/views/LevelScene.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "packages/mvc/AppBase.h"

namespace game {
namespace {


// [SECTION] formulas ------------------------------------------------------------------------

TEST(LevelSelectFormulas, PricesGrowByFiveEveryThreeAndAThirdLevels) {
  // The pairs 3 and 4, and 6 and 7, stand on either side of a price step, so a step moved by one
  // level fails here. The purchase tests below count on two of these prices: 30 for level 2 and
  // 155 for level 85.
  const struct {
    int level, price;
  } cases[] = {{2, 30}, {3, 30}, {4, 35}, {6, 35}, {7, 40}, {10, 45}, {33, 80}, {85, 155}};
  for (const auto& c : cases) EXPECT_EQ(LevelScene::lockPrice(c.level), c.price) << "level " << c.level;
}

TEST(LevelSelectFormulas, ButtonsStandInTwoRowsOfFive) {
  // The index is the place on a page, counted from 1, not the level number. Neighbours stand 220
  // apart, so place 3 is at 192 + 2 * 220 = 632, and place 6 starts the lower row at the same x as
  // place 1.
  const struct {
    int i;
    float x, y;
  } cases[] = {{1, 192, 392}, {3, 632, 392}, {5, 1072, 392}, {6, 192, 142}, {10, 1072, 142}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(LevelScene::buttonPosition(c.i).x, c.x) << c.i;
    EXPECT_FLOAT_EQ(LevelScene::buttonPosition(c.i).y, c.y) << c.i;
  }
  // 85 levels at ten a page fill eight pages and leave five levels for a ninth.
  EXPECT_EQ(LevelScene::pageCount(), 9);
}

// Progress with levels 1..passed passed, the next `open` levels open and the rest locked.
LevelProgress progressOf(int passed, int open = 1) {
  // The states are 1 for passed, 0 for open and -1 for locked, and level l is kept at index l - 1.
  // progressOf(3) gives 1, 1, 1, 0 and then -1 up to the end. With open = 0 the level after the
  // passed ones stays locked.
  LevelProgress p = LevelProgress::newPlayer();
  for (int l = 1; l <= MaxLevel; ++l) p.LevelState[size_t(l - 1)] = l <= passed ? 1 : l <= passed + open ? 0 : -1;
  p.recount();
  // Set by hand after recount(), so that this value stands whatever the recount leaves there. With
  // every level passed there is no next level, and it stays at MaxLevel instead of running to 86.
  p.minUnpassLv = passed < MaxLevel ? passed + 1 : MaxLevel;
  return p;
}

TEST(LevelSelectFormulas, OpensOnThePageOfTheNextLevelOrOfTheLastOneStarted) {
  // Pages count from 0 and hold ten levels, so a level is on page (level - 1) / 10: level 10 is
  // still on page 0, 37 on page 3 and 85 on page 8. curOpenLevel as the last level played stands
  // for none started since, which with everything passed gives page 7.
  const struct {
    const char* why;
    LevelProgress progress;
    int lastPlayLevel, page;
  } cases[] = {
      {"a new player", LevelProgress::newPlayer(), curOpenLevel, 0},
      {"levels 1 to 14 passed, 15 open", progressOf(14), curOpenLevel, 1},
      {"level 10 open: the page that ends with it", progressOf(9), curOpenLevel, 0},
      {"every level passed, 37 started last", progressOf(85, 0), 37, 3},
      {"every level passed, none started since", progressOf(85, 0), curOpenLevel, 7},
      {"every level passed, 85 started last", progressOf(85, 0), 85, 8},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelScene::firstPageIndex(c.progress, c.lastPlayLevel), c.page) << c.why;
}

TEST(LevelSelectFormulas, OnlyTheLowestLockedLevelIsForSale) {
  const LevelProgress p = progressOf(3);  // 1-3 passed, 4 open, 5 the lowest locked
  // Levels 5, 6 and 85 all hold the same state, -1. What sets 5 apart is that it is the lowest of
  // them, so the look can't be told from a level's own state alone.
  const struct {
    int level;
    LevelScene::Look look;
  } cases[] = {{1, LevelScene::Look::Passed}, {4, LevelScene::Look::Open}, {5, LevelScene::Look::Unlock},
               {6, LevelScene::Look::Grey}, {85, LevelScene::Look::Grey}};
  for (const auto& c : cases) EXPECT_EQ(LevelScene::lookOf(p, c.level), c.look) << "level " << c.level;
}

// [SECTION] the screen ------------------------------------------------------------------------

class StandIn : public ViewBase {};

// A test that needs other progress or coins calls stored() before open(). One that doesn't call it
// starts as a new player with 500 coins, which the purchase of level 2 below counts on.
class LevelSelect : public ScreenFixture {
 protected:
  LevelSelect() : ScreenFixture("levelselect") {}
  void registerViews() override {
    // The view names matter: the tests compare them with runningName() to see where a tap or the
    // back key has led.
    registerLevelViews();
    AppBase::registerView("app.views", "ModeScene", [] { return std::make_shared<StandIn>(); });
    AppBase::registerView("app.views", "MainScene", [] { return std::make_shared<StandIn>(); });
  }

  // Stores the progress and the coins as a previous launch would have left them.
  static void stored(const LevelProgress& progress, int coins) {
    // The progress goes only to the settings store, not to LevelData(), so the resets must come
    // after both writes: the level select then works from the stored values and not from what an
    // earlier step left in memory.
    DefaultUtil::putString("LevelData", progress.toStored());
    GameData::at(CoinID).data = coins;
    GameData::saveData();
    resetRecord();
    resetLevelData();
  }

  LevelScene* open() {
    runView("LevelScene");
    // Empties the log of sounds played while the screen opened, so that a test reading it later
    // finds just the sounds of its own taps.
    AudioUtil::takeEffectLog();
    return select();
  }
  static LevelScene* select() { return runningView<LevelScene>(); }
  static eng::Node* bg(LevelScene* s) { return get_child(s, "Scene.bg"); }
  // Gives null when the scene has no child of that name, which is how the tests see that the
  // dialog is closed or was never opened.
  static LockLV* lockDialog(LevelScene* s) { return dynamic_cast<LockLV*>(s->getChildByName("LockLV")); }
};

TEST_F(LevelSelect, ANewPlayerSeesPageOneWithLevelOneOpenAndLevelTwoForSale) {
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(textOf(bg(s)->getChildByName("pagenum")), "1/9");
  EXPECT_EQ(s->currentPageIndex(), 0);
  eng::Node* one = s->levelButton(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(imageOf(one->getChildByName("icon")), LevelScene::kOpenIcon);
  EXPECT_TRUE(one->getChildByName("text")->isVisible());
  EXPECT_EQ(textOf(one->getChildByName("text")), "1");
  EXPECT_EQ(imageOf(s->levelButton(2)->getChildByName("icon")), LevelScene::kUnlockIcon);
  EXPECT_FALSE(s->levelButton(2)->getChildByName("text")->isVisible());
  // Levels 3 to 10 are locked like level 2 but are not the lowest locked one, so they show the
  // grey icon and hide their number.
  for (int l = 3; l <= 10; ++l) {
    EXPECT_EQ(imageOf(s->levelButton(l)->getChildByName("icon")), LevelScene::kGreyIcon) << l;
    EXPECT_FALSE(s->levelButton(l)->getChildByName("text")->isVisible()) << l;
  }
  auto* pre = dynamic_cast<eng::ui::Button*>(bg(s)->getChildByName("prePage"));
  auto* next = dynamic_cast<eng::ui::Button*>(bg(s)->getChildByName("nextPage"));
  ASSERT_TRUE(pre && next);
  EXPECT_EQ(pre->getNormalImage(), LevelScene::kArrowGrey);
  EXPECT_EQ(next->getNormalImage(), LevelScene::kArrowGreen);
  EXPECT_EQ(LevelData().minUnpassLv, 1);
  // Buttons are found by level number whichever page is showing: 85 is there while page 1 is open,
  // and a number past the last level gives null. Level 85 is the fifth on its page, hence place 5.
  EXPECT_EQ(s->levelButton(86), nullptr);
  ASSERT_NE(s->levelButton(85), nullptr);
  EXPECT_EQ(s->levelButton(85)->getPosition(), LevelScene::buttonPosition(5)) << "the last page holds 81 to 85";
}

TEST_F(LevelSelect, OpensOnThePageOfTheLowestOpenLevel) {
  stored(progressOf(14), 500);
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  // The page index counts from 0 and the label from 1, so level 15 on index 1 reads "2/9".
  EXPECT_EQ(s->currentPageIndex(), 1);
  EXPECT_EQ(textOf(bg(s)->getChildByName("pagenum")), "2/9");
  EXPECT_EQ(LevelData().minUnpassLv, 15);
  EXPECT_EQ(imageOf(s->levelButton(14)->getChildByName("icon")), "LevelScene/challenge_pass_button.png");
}

TEST_F(LevelSelect, ArrowsTurnOnePageAndStopAtEitherEnd) {
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  // The arrow is already grey here, but it can still be tapped; the tap must leave the page index
  // at 0 and not take it below.
  tap(bg(s)->getChildByName("prePage"));
  EXPECT_EQ(s->currentPageIndex(), 0) << "nothing before the first page";
  tap(bg(s)->getChildByName("nextPage"));
  EXPECT_EQ(s->currentPageIndex(), 1);
  EXPECT_EQ(textOf(bg(s)->getChildByName("pagenum")), "2/9");
  EXPECT_EQ(dynamic_cast<eng::ui::Button*>(bg(s)->getChildByName("prePage"))->getNormalImage(),
            LevelScene::kArrowGreen);
  // Seven taps lead from index 1 to the last page at index 8. The other three must change nothing.
  for (int i = 0; i < 10; ++i) tap(bg(s)->getChildByName("nextPage"));
  frames(40);
  EXPECT_EQ(s->currentPageIndex(), 8);
  EXPECT_EQ(textOf(bg(s)->getChildByName("pagenum")), "9/9");
  EXPECT_EQ(dynamic_cast<eng::ui::Button*>(bg(s)->getChildByName("nextPage"))->getNormalImage(),
            LevelScene::kArrowGrey);
}

TEST_F(LevelSelect, StartingALevelSetsTheLevelGlobalsAndOpensTheMatchScreen) {
  // Every level has to be passed for this test, because the last level started is expected in the
  // store in that state.
  stored(progressOf(85, 0), 500);
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->currentPageIndex(), 7) << "every level passed and none started since: page 8";
  // From index 7 this turns to index 6, which holds levels 61 to 70. The frames let the page come
  // to rest before level 67 is tapped.
  tap(bg(s)->getChildByName("prePage"));
  frames(30);
  tap(s->levelButton(67));
  frames(2);
  EXPECT_EQ(runningName(), "MainScene");
  EXPECT_EQ(G().match.curLevel, 67);
  EXPECT_EQ(G().match.cur_mode, mode_level);
  EXPECT_FLOAT_EQ(G().geo.Ball_R, 18);
  // The default of 0 is no level, so a key that was never written can't pass for 67.
  EXPECT_EQ(DefaultUtil::getInteger(LevelScene::kLastPlayLevelKey, 0), 67) << "kept once every level is passed";
}

TEST_F(LevelSelect, ALockedLevelOtherThanTheLowestDoesNothing) {
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  // For a new player level 2 is the lowest locked level, so 3 is the nearest one that is not for
  // sale.
  tap(s->levelButton(3));
  frames(2);
  EXPECT_EQ(lockDialog(s), nullptr);
  EXPECT_EQ(runningName(), "LevelScene");
  // The whole log is compared, so a further sound, such as one of a dialog opening, would fail the
  // test. This relies on open() having emptied the log.
  EXPECT_EQ(AudioUtil::takeEffectLog(), std::vector<std::string>{Sound_btnpress}) << "only the press sound";
}

TEST_F(LevelSelect, BuyingLevelTwoWithFiveHundredCoinsSpendsThirtyAndOffersLevelThree) {
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  tap(s->levelButton(2));
  LockLV* dialog = lockDialog(s);
  ASSERT_NE(dialog, nullptr);
  // Gives the dialog time to finish opening before its box is read and tapped.
  frames(20);
  eng::Node* box = get_child(dialog, "Layer.Panel.box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(textOf(box->getChildByName("price")), "30");
  EXPECT_EQ(textOf(box->getChildByName("lv")), dtq_language(30) + " 2");
  EXPECT_EQ(textOf(get_child(box, "title_bar.Ttitle")), dtq_language(240));
  EXPECT_EQ(textOf(get_child(box, "okbtn.Text")), dtq_language(241));

  tap(box->getChildByName("okbtn"));
  // Checked before any further frames() call: the coins, the store and the progress must change
  // with the tap itself and not wait for the dialog to close. 500 - 30 leaves 470.
  EXPECT_EQ(GameData::get(CoinID), 470);
  EXPECT_EQ(DefaultUtil::getString("GameData", "").substr(0, 6), "1,470,");
  // The first three states in the store: level 1 open as before, level 2 changed from -1 to 0, and
  // level 3 still locked, which makes it the new lowest locked level.
  EXPECT_EQ(DefaultUtil::getString("LevelData", "").substr(0, 7), "0,0,-1,");
  EXPECT_EQ(LevelData().minLockLv, 3);
  frames(90);
  EXPECT_EQ(lockDialog(s), nullptr) << "the dialog closes after the purchase";
  EXPECT_EQ(imageOf(s->levelButton(2)->getChildByName("icon")), LevelScene::kOpenIcon);
  EXPECT_TRUE(s->levelButton(2)->getChildByName("text")->isVisible());
  // The button must end at full size once the frames above have run, whatever was done to it while
  // it changed.
  EXPECT_FLOAT_EQ(s->levelButton(2)->getScale(), 1);
  EXPECT_EQ(imageOf(s->levelButton(3)->getChildByName("icon")), LevelScene::kUnlockIcon);
  EXPECT_EQ(textOf(get_child(bg(s), "coinbox.coinnum")), "470");

  // The bought level now starts.
  tap(s->levelButton(2));
  frames(2);
  EXPECT_EQ(runningName(), "MainScene");
  EXPECT_EQ(G().match.curLevel, 2);
}

TEST_F(LevelSelect, BuyingWithTooFewCoinsShowsTheToastAndSpendsNothing) {
  // 20 coins are fewer than the 30 that level 2 costs.
  stored(LevelProgress::newPlayer(), 20);
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  tap(s->levelButton(2));
  LockLV* dialog = lockDialog(s);
  ASSERT_NE(dialog, nullptr);
  frames(20);
  eng::Node* box = get_child(dialog, "Layer.Panel.box");
  tap(box->getChildByName("okbtn"));
  frames(5);
  EXPECT_EQ(GameData::get(CoinID), 20);
  // Index 1 is level 2, which must still be locked.
  EXPECT_EQ(LevelData().LevelState[1], -1);
  EXPECT_EQ(LevelData().minLockLv, 2);
  EXPECT_NE(lockDialog(s), nullptr) << "the dialog stays open";
  eng::Node* toast = box->getChildByName("toastInfoOnly");
  ASSERT_NE(toast, nullptr) << "the too-few-coins toast shows on the box";
  EXPECT_EQ(toast->getPosition(), LockLV::kToastAt);

  // A purchase called directly is refused too: coins never go negative.
  s->openLevelFinish(s->levelButton(2), LevelScene::lockPrice(2));
  // The call above goes past the dialog, so this shows that openLevelFinish() checks the coins
  // itself.
  EXPECT_EQ(GameData::get(CoinID), 20);
  EXPECT_EQ(LevelData().LevelState[1], -1);

  tap(box->getChildByName("closebtn"));
  frames(30);
  EXPECT_EQ(lockDialog(s), nullptr);
}

TEST_F(LevelSelect, BuyingTheLastLevelOffersNoOtherLevel) {
  LevelProgress p = progressOf(84, 0);  // 85 is the lowest locked
  stored(p, 500);
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(imageOf(s->levelButton(85)->getChildByName("icon")), LevelScene::kUnlockIcon);
  // Called directly, without the dialog, so the price is handed over here: 500 - 155 leaves 345.
  s->openLevelFinish(s->levelButton(85), LevelScene::lockPrice(85));
  frames(60);
  EXPECT_EQ(GameData::get(CoinID), 345);
  // One past the last level, 86, means that no level is locked any more. Code that uses minLockLv
  // as a level number has to allow for this value.
  EXPECT_EQ(LevelData().minLockLv, MaxLevel + 1);
  EXPECT_EQ(imageOf(s->levelButton(85)->getChildByName("icon")), LevelScene::kOpenIcon);
  // Looks through the buttons of every page, since a wrong unlock icon could be on one that isn't
  // showing.
  for (int l = 1; l <= MaxLevel; ++l)
    EXPECT_NE(imageOf(s->levelButton(l)->getChildByName("icon")), LevelScene::kUnlockIcon) << l;
}

// Kept for people to look at (build*/screenshots): the select with some
// levels passed and the unlock dialog open, in English and in Chinese.
TEST_F(LevelSelect, IsDrawnWithItsButtonsByStateInBothLanguages) {
  for (int language : {Language_EN, Language_CH}) {
    SCOPED_TRACE(language);
    // Set before the screen opens, so that its texts are made in this language.
    CurrentLanguageType = language;
    stored(progressOf(3), 500);
    LevelScene* s = open();
    ASSERT_NE(s, nullptr);
    auto renderer = eng::Renderer::createOffscreen(1280, 720);
    ASSERT_NE(renderer, nullptr);
    renderer->setResolution(eng::computeResolution(1280, 720));
    const std::string dir = std::string(BILLIARDS_BUILD_DIR) + "/screenshots/";
    const std::string lang = language == Language_EN ? "en" : "zh";
    std::filesystem::create_directories(dir);
    renderer->render(*eng::Director::getInstance().getRunningScene());
    ASSERT_TRUE(renderer->saveScreenshot(dir + "levelselect_" + lang + ".png"));
    // The open level 4 is drawn warm, the locked level 10 grey, the passed level 1 green.
    auto colour = [&](int level) {
      // Takes one point of the button, given in the button's own coordinates, through world
      // coordinates to a pixel of the picture. Levels 1, 4 and 10 are all on the first page, which
      // is the one drawn.
      const eng::Vec2 p = renderer->toPixel(s->levelButton(level)->convertToWorldSpace({40, 92}));
      return renderer->readPixel(int(p.x), int(p.y));
    };
    const eng::Color4B open4 = colour(4), grey10 = colour(10), passed1 = colour(1);
    // The checks compare colour channels with wide margins instead of exact values: red well above
    // blue is warm, red close to blue is grey, and green well above red is green.
    EXPECT_GT(int(open4.r) - int(open4.b), 100);
    EXPECT_LT(std::abs(int(grey10.r) - int(grey10.b)), 40);
    EXPECT_GT(int(passed1.g) - int(passed1.r), 60);

    // With 3 passed and 4 open, level 5 is the one for sale, so this tap opens the dialog for the
    // second picture.
    tap(s->levelButton(5));
    frames(30);
    renderer->render(*eng::Director::getInstance().getRunningScene());
    ASSERT_TRUE(renderer->saveScreenshot(dir + "levelselect_unlock_" + lang + ".png"));
    // The next language starts with a new renderer, an empty texture cache and no running scene,
    // so nothing drawn for this one carries over.
    renderer.reset();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::Director::getInstance().reset();
  }
}

TEST_F(LevelSelect, ShowsHowManyLevelsArePassedInEachLanguage) {
  const struct {
    int language, passed;
    const char* text;
  } cases[] = {{Language_EN, 0, "Passed 0/85"}, {Language_EN, 14, "Passed 14/85"},
               {Language_CH, 85, "已过关 85/85"}, {Language_TW, 3, "已過關 3/85"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CurrentLanguageType = c.language;
    // The case with 0 passed stores nothing and relies on the untouched new player, so it has to
    // stay before the cases that store progress.
    if (c.passed) stored(progressOf(c.passed, c.passed < 85 ? 1 : 0), 500);
    LevelScene* s = open();
    ASSERT_NE(s, nullptr);
    eng::Node* count = bg(s)->getChildByName("passnum");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(textOf(count), c.text);
    eng::Director::getInstance().reset();
  }
}

// A level whose layout file is missing or unreadable is refused on the level
// select: it says so, stays, and the progress is not touched.
TEST_F(LevelSelect, ALevelWhoseFileIsMissingOrBrokenIsRefusedAndTheProgressKept) {
  // The shipped resources, but level 2 does not parse, level 3 holds no ball
  // markers and level 4 is missing.
  const std::filesystem::path res = root / "res";
  // The files are damaged in a copy inside the scratch folder, so the built resources stay whole
  // for other tests.
  std::filesystem::copy(std::filesystem::path(BILLIARDS_BUILD_DIR) / "res", res,
                        std::filesystem::copy_options::recursive);
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the level select reads it.
  std::ofstream(res / "Level" / "level2.json") << "{ \"version\": 1, \"root\": ";
  std::ofstream(res / "Level" / "level3.json")
      << R"({"version": 1, "root": {"type": "Node", "name": "Node", "children": [)"
      << R"({"type": "Node", "name": "table", "children": []}, {"type": "Text", "name": "cuenum", "text": "2"}]}})";
  std::filesystem::remove(res / "Level" / "level4.json");
  // The built and source resource folders are left out of the search paths. Otherwise the removed
  // level 4 would be found there and would start.
  eng::FileUtils::getInstance().setSearchPaths({std::string(BILLIARDS_BUILD_DIR) + "/gen", res.string()});

  // Levels 2, 3 and 4 must be open: if they were locked, a tap would lead to the unlock dialog or
  // to nothing, and their files would not be tried.
  stored(progressOf(1, 3), 500);
  const std::string before = DefaultUtil::getString("LevelData", "");
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  for (int level : {2, 3, 4}) {
    SCOPED_TRACE(level);
    // Each round must find its own log line, so those of the level before are dropped.
    logs.clear();
    tap(s->levelButton(level));
    frames(2);
    EXPECT_EQ(runningName(), "LevelScene") << "the level must not start";
    eng::Node* toast = bg(s)->getChildByName("toastInfo");
    ASSERT_NE(toast, nullptr) << "the person is told why";
    bool found = false;
    // The text is looked for among all children of the toast, so the test doesn't depend on their
    // order.
    for (const auto& child : toast->getChildren())
      found = found || textOf(child.get()) == dtq_language(string_LevelBroken);
    EXPECT_TRUE(found);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
      return l.find("level " + std::to_string(level) + " cannot be played") != std::string::npos;
    }));
    // Waiting also keeps the rounds apart: a toast still there from this level could be taken for
    // that of the next.
    frames(200);  // the toast goes by itself
    EXPECT_EQ(bg(s)->getChildByName("toastInfo"), nullptr);
  }
  EXPECT_EQ(DefaultUtil::getString("LevelData", ""), before);
  EXPECT_EQ(LevelData().totalPassLv, 1);
  // A sound level still starts.
  tap(s->levelButton(1));
  frames(2);
  EXPECT_EQ(runningName(), "MainScene");
}

TEST_F(LevelSelect, TheBackKeyLeadsToTheLobby) {
  LevelScene* s = open();
  ASSERT_NE(s, nullptr);
  s->key_back();
  // The change of scene is looked for after two frames, as in the tests that start a level.
  frames(2);
  EXPECT_EQ(runningName(), "ModeScene");
}

}  // namespace
}  // namespace game
