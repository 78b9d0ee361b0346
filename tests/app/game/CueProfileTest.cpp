// The cue chooser's purchase and choice rules, the nickname rules and the
// profile card's figures, and the card's nickname editor and the chooser's
// rows in process on their real layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>
#include <string>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/dialog/ChooseCue.h"
#include "app/dialog/CueShop.h"
#include "app/dialog/InfoView.h"
#include "app/dialog/Nickname.h"
#include "app/dialog/ViewRegistry.h"
#include "app/util/DefaultUtil.h"
#include "app/util/CoreHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "packages/mvc/AppBase.h"
#include "packages/mvc/ViewBase.h"

namespace game {
namespace {

// A record store kept in a map, as the settings store would hold it.
struct MapStorage {
  // The map is public so that a test can put stored text in beforehand and read what was written
  // afterwards.
  std::map<std::string, std::string> keys;
  RecordStorage attach() {
    // Both functions hold a pointer to this object, so it must outlive their use as the record
    // storage. The reader checks for the key first, because operator[] alone would insert an empty
    // entry; a missing key reads as an empty string.
    return {[this](const std::string& k) { return keys.count(k) ? keys[k] : std::string(); },
            [this](const std::string& k, const std::string& v) { keys[k] = v; }, {}};
  }
};

class CueShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    // The storage is detached before the record is reset, so each test starts from a record with
    // no store behind it.
    setRecordStorage({});
    resetRecord();
  }
  void TearDown() override {
    // A test's own MapStorage is already destroyed when this runs. Detaching comes first so that
    // nothing afterwards can call functions that point into it.
    setRecordStorage({});
    resetRecord();
    resetGlobals();
  }
  int coins() const { return playerRecord().GameData[CoinID].data; }
};

TEST_F(CueShopTest, ARowShowsTheBadgeTheUseButtonOrThePrice) {
  // The list starts with cue 1: cues 1 and 2 are owned and cue 3 is locked. The last case puts the
  // locked cue 3 in use and still expects the badge, so being in use is decided before ownership.
  const CueLockList lock{{cue_owned, cue_owned, cue_locked}};
  const struct {
    int cue, curCue;
    CueRowState state;
  } cases[] = {
      {1, 1, CueRowState::InUse},   {2, 1, CueRowState::Owned},  {3, 1, CueRowState::ForSale},
      {2, 2, CueRowState::InUse},   {1, 2, CueRowState::Owned},  {3, 3, CueRowState::InUse},
  };
  for (const auto& c : cases) EXPECT_EQ(CueShop::rowState(c.cue, c.curCue, lock), c.state) << c.cue << "/" << c.curCue;
}

TEST_F(CueShopTest, APurchasePaysOnlyWhenTheCoinsReachThePriceAndNeverTwice) {
  const struct {
    const char* what;
    int cue;
    int coins;
    int ownedBefore;  // CueLock of the cue before
    CueBuyResult result;
    int coinsAfter;
    int ownedAfter;
  } cases[] = {
      {"one coin short of cue 2", 2, 1999, cue_locked, CueBuyResult::TooFewCoins, 1999, cue_locked},
      {"exactly the price of cue 2", 2, 2000, cue_locked, CueBuyResult::Bought, 0, cue_owned},
      {"plenty for cue 2", 2, 12345, cue_locked, CueBuyResult::Bought, 10345, cue_owned},
      {"one coin short of cue 3", 3, 9999, cue_locked, CueBuyResult::TooFewCoins, 9999, cue_locked},
      {"exactly the price of cue 3", 3, 10000, cue_locked, CueBuyResult::Bought, 0, cue_owned},
      {"no coins at all", 2, 0, cue_locked, CueBuyResult::TooFewCoins, 0, cue_locked},
      {"cue 2 already owned", 2, 5000, cue_owned, CueBuyResult::AlreadyOwned, 5000, cue_owned},
  };
  // The record is reset on each pass, then the coins and the ownership of the tested cue are set
  // directly. The cases on both sides of a price, such as 1999 and 2000, pin the comparison as "at
  // least the price".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    resetRecord();
    playerRecord().GameData[CoinID].data = c.coins;
    G().player.CueLock[c.cue] = c.ownedBefore;
    EXPECT_EQ(CueShop::buy(c.cue), c.result);
    EXPECT_EQ(coins(), c.coinsAfter);
    // A refused purchase must not take the coins below zero.
    EXPECT_GE(coins(), 0);
    EXPECT_EQ(G().player.CueLock[c.cue], c.ownedAfter);
    EXPECT_EQ(G().player.curCue, 1) << "buying does not by itself change the cue in use";
  }
}

TEST_F(CueShopTest, ANumberOutsideTheCuesBuysNothing) {
  // There are more than enough coins for either price, so a refusal can only come from the number.
  playerRecord().GameData[CoinID].data = 50000;
  // 0 and 4 lie just outside cues 1 to 3. Such a number has to be turned away before it is used as
  // an index into CueLock.
  for (int cue : {0, 4, -1}) {
    EXPECT_EQ(CueShop::buy(cue), CueBuyResult::NoSuchCue);
    EXPECT_FALSE(CueShop::use(cue));
  }
  EXPECT_EQ(coins(), 50000);
}

// The chooser may open over a match before the lobby loaded the record: the
// coins and the ownership compared are still the stored ones.
TEST_F(CueShopTest, APurchaseBeforeTheRecordIsLoadedUsesTheStoredCoinsAndOwnership) {
  // The second figure of the game data is the coins, and the cue data has one entry per cue: -1 is
  // locked and 1 is owned. So the store holds 2500 coins, with cue 2 locked and cue 3 owned.
  MapStorage store;
  store.keys[kGameDataKey] = "3,2500,5,0,0,0,0,0,0,0,0,0";
  store.keys[kCueDataKey] = "1,-1,1";
  // The storage is only attached here; the test does not load the record itself, so buy has to see
  // to that before it compares anything.
  setRecordStorage(store.attach());
  EXPECT_EQ(CueShop::buy(3), CueBuyResult::AlreadyOwned) << "bought in an earlier launch";
  // A refused purchase leaves the stored text as it was.
  EXPECT_EQ(store.keys[kGameDataKey], "3,2500,5,0,0,0,0,0,0,0,0,0");
  // The price of 2000 is taken from the stored 2500, which leaves 500, and both the coins and the
  // ownership are written back at once.
  EXPECT_EQ(CueShop::buy(2), CueBuyResult::Bought);
  EXPECT_EQ(store.keys[kCueDataKey], "1,1,1");
  EXPECT_EQ(store.keys[kGameDataKey], "3,500,5,0,0,0,0,0,0,0,0,0") << "the level and the rest kept";
}

TEST_F(CueShopTest, OnlyAnOwnedCueIsPutInUseAndStored) {
  // The process number in the name keeps test processes that run side by side out of each other's
  // files.
  const auto folder = std::filesystem::temp_directory_path() / ("cueshop-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(DefaultUtil::open(folder.string()));
  EXPECT_FALSE(CueShop::use(2));
  EXPECT_EQ(G().player.curCue, 1);
  // The default of -7 is no cue number, so getting it back proves that the refused call stored
  // nothing.
  EXPECT_EQ(DefaultUtil::getInteger(CueShop::kCurCueKey, -7), -7);
  G().player.CueLock[2] = cue_owned;
  EXPECT_TRUE(CueShop::use(2));
  EXPECT_EQ(G().player.curCue, 2);
  ASSERT_TRUE(DefaultUtil::open(folder.string()));  // read back from the disk
  EXPECT_EQ(DefaultUtil::getInteger(CueShop::kCurCueKey, -7), 2);
  // The settings are moved to another path before the folder is deleted. That path lies inside the
  // folder, so the deletion removes it too.
  DefaultUtil::open((folder / "spent").string());
  std::filesystem::remove_all(folder);
}

// [SECTION] nickname ---------------------------------------------------------------------

TEST(NicknameRules, KeepEveryPrintableCharacterAndDropControlsAndBrokenBytes) {
  const std::string han = "\xE9\xBB\x91";      // one Chinese character, 3 bytes
  const std::string face = "\xF0\x9F\x98\x80";  // one emoji, 4 bytes
  std::string twelveHan, thirteenHan, twelveFaces, thirteenFaces;
  // The limit counts characters rather than bytes: twelve of these take 36 and 48 bytes and must
  // still fit into 12.
  for (int i = 0; i < 12; ++i) twelveHan += han, twelveFaces += face;
  thirteenHan = twelveHan + han;
  // Man, ZWJ, woman, ZWJ, girl: five code points, one picture.
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  const std::string thumbDark = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF";  // thumbs up + dark skin tone
  const std::string flagJp = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5";     // regional J + P
  thirteenFaces = twelveFaces + face;
  // max counts code points, and 0 means no limit. The family has five, so with "Ann" it needs 8;
  // at a limit of 5 the cut would fall inside it, and the whole picture goes. Some literals are
  // written in two pieces because a hex escape would otherwise swallow a following letter such as
  // the C after \x7F.
  const struct {
    const char* what;
    std::string typed;
    size_t max;
    std::string kept;
  } cases[] = {
      {"a plain name", "Ann", 12, "Ann"},
      {"commas and quotes", "Ann, \"8\" 'ball';x", 20, "Ann, \"8\" 'ball';x"},
      {"spaces inside and around", " A B ", 12, " A B "},
      {"C0 controls and DEL", "A\x01\tB\n\x7F" "C", 12, "ABC"},
      {"a C1 control (NEL)", "A\xC2\x85" "B", 12, "AB"},
      {"a Latin letter from the same lead byte", "\xC2\xA9" "A", 12, "\xC2\xA9" "A"},
      {"a cut three-byte character at the end", "AB\xE9\xBB", 12, "AB"},
      {"a stray continuation byte", "A\x80" "B", 12, "AB"},
      {"twelve Chinese characters fit", twelveHan, 12, twelveHan},
      {"the thirteenth Chinese character is cut whole", thirteenHan, 12, twelveHan},
      {"the thirteenth emoji is cut whole", thirteenFaces, 12, twelveFaces},
      {"controls do not count towards the length", "\x01\x02" "ABC", 3, "ABC"},
      {"no limit", thirteenHan, 0, thirteenHan},
      // What a person sees as one character stays whole at the cut, and a
      // name never ends in a joiner.
      {"a family emoji across the cut goes whole", "Ann" + family, 5, "Ann"},
      {"a family emoji within the limit stays", "Ann" + family, 8, "Ann" + family},
      {"a skin tone stays with its hand", "ABCD" + thumbDark, 5, "ABCD"},
      {"a flag's two letters are not parted", "ABC" + flagJp + flagJp, 5, "ABC" + flagJp},
      {"a letter keeps its accent", "ABCe\xCC\x81", 4, "ABC"},
      {"a trailing joiner is dropped", "Ann\xE2\x80\x8D", 12, "Ann"},
      {"a name of one long sequence over the limit keeps nothing", family, 3, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Nickname::clean(c.typed, c.max), c.kept) << c.what;
}

// The text is cleaned first and judged afterwards, so input made only of controls or broken bytes
// is refused just like an empty one.
TEST(NicknameRules, AnEmptyNameIsRefusedAndTheRememberedOneComesBack) {
  const struct {
    const char* what;
    std::string edited;
    bool refused;
    // On a refusal this is the remembered name. Otherwise it is the cleaned text with its outer
    // spaces kept, as " A " shows.
    std::string saved;
  } cases[] = {
      {"empty", "", true, "Old, Name"},
      {"only controls", "\n\t\x1B", true, "Old, Name"},
      {"only a broken byte", "\xE9", true, "Old, Name"},
      {"a new name", "New", false, "New"},
      {"a name with spaces around", " A ", false, " A "},
      // Nothing would show: refused as empty.
      {"a single space", " ", true, "Old, Name"},
      {"spaces of every width", "  \xC2\xA0\xE3\x80\x80\xE2\x80\x83\xE2\x80\x8B", true, "Old, Name"},
      {"only a joiner and a variation selector", "\xE2\x80\x8D\xEF\xB8\x8F", true, "Old, Name"},
  };
  for (const auto& c : cases) {
    const Nickname::Saved s = Nickname::save(c.edited, "Old, Name", 12);
    EXPECT_EQ(s.refused, c.refused) << c.what;
    EXPECT_EQ(s.name, c.saved) << c.what;
  }
}

// [SECTION] the card's figures -------------------------------------------------------------

StatisticsList list(int played, int won, int links = 0, int exp = 0, double rate = 0) {
  // The counts are reached by their stat index, while the win rate is a separate member that need
  // not agree with them. That lets a case store a rate its counts would not give.
  StatisticsList l;
  l[stat_played] = played;
  l[stat_won] = won;
  l[stat_links] = links;
  l[stat_exp] = exp;
  l.winRate = rate;
  return l;
}

// The rate is worked out again only when something was won: 3 of 7 is 42.857, shown and stored as
// 42.9. With no wins the stored rate stays, so 10 played and none won still shows 12.5%, and a
// rate of zero is written "0%" without a decimal.
TEST(ProfileFigures, AColumnShowsItsCountsAndARecomputedOrStoredWinRate) {
  const struct {
    const char* what;
    StatisticsList in;
    std::array<std::string, 5> shown;
    double rateAfter;
  } cases[] = {
      {"7 played, 3 won", list(7, 3, 1, 250), {"7", "3", "1", "250", "42.9%"}, 42.9},
      {"every match won", list(4, 4), {"4", "4", "0", "0", "100.0%"}, 100.0},
      {"10 played, none won: the stored rate stays", list(10, 0, 0, 0, 12.5), {"10", "0", "0", "0", "12.5%"}, 12.5},
      {"a new player", list(0, 0), {"0", "0", "0", "0", "0%"}, 0},
  };
  for (const auto& c : cases) {
    // columnTexts writes the rate back into its argument, so it works on a copy and the table
    // stays constant.
    StatisticsList l = c.in;
    EXPECT_EQ(InfoView::columnTexts(l), c.shown) << c.what;
    EXPECT_DOUBLE_EQ(l.winRate, c.rateAfter) << c.what << ": the rate is put back into the list";
  }
}

// Unlike a single column, the total ignores stored rates: the first case holds a rate of 20 but
// shows 0%. The rate comes from the added counts, not from an average of the two lists: 3 + 2 won
// of 7 + 3 played is 50.0%.
TEST(ProfileFigures, TheTotalAddsBothListsAndShowsZeroWhenNothingWasWon) {
  const struct {
    const char* what;
    StatisticsList a, b;
    std::array<std::string, 5> shown;
  } cases[] = {
      {"all lost", list(5, 0, 0, 40, 20), list(3, 0, 0, 10), {"8", "0", "0", "50", "0%"}},
      {"nothing played", list(0, 0), list(0, 0), {"0", "0", "0", "0", "0%"}},
      {"both lists won some", list(7, 3, 1, 100), list(3, 2, 0, 60), {"10", "5", "1", "160", "50.0%"}},
      {"online only", list(0, 0), list(3, 1), {"3", "1", "0", "0", "33.3%"}},
  };
  for (const auto& c : cases) EXPECT_EQ(InfoView::totalTexts(c.a, c.b), c.shown) << c.what;
}

// The caret stands one point after the text, so 95.5 gives 96.5. From a width of 188 on it stays
// at 189, however long the name is.
TEST(ProfileFigures, TheCaretFollowsTheNameUpTo188Points) {
  const struct {
    float width, x;
  } cases[] = {{0, 1}, {95.5f, 96.5f}, {188, 189}, {188.5f, 189}, {400, 189}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(InfoView::caretX(c.width), c.x) << c.width;
}

TEST(ProfileFigures, TheChooserOpensOnThePageOfTheAvatarInTwoRowsOfFive) {
  // A page holds ten avatars numbered from 1, so the page is (avatar - 1) / 10 in whole numbers:
  // 10 is still on page 0 and 11 opens page 1.
  const struct {
    int avatar, page;
  } pages[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {59, 5}, {60, 5}};
  for (const auto& c : pages) EXPECT_EQ(InfoView::pageOf(c.avatar), c.page) << c.avatar;
  // Slots are numbered from 1 along the upper row, 160 apart: slot 3 is at 40 + 2 × 160 = 360.
  // Slot 6 starts the lower row at x 40 again, 140 further down.
  const struct {
    int i;
    eng::Vec2 at;
  } slots[] = {{1, {40, 170}}, {3, {360, 170}}, {5, {680, 170}}, {6, {40, 30}}, {10, {680, 30}}};
  for (const auto& c : slots) {
    EXPECT_FLOAT_EQ(InfoView::slotOnPage(c.i).x, c.at.x) << c.i;
    EXPECT_FLOAT_EQ(InfoView::slotOnPage(c.i).y, c.at.y) << c.i;
  }
}

// [SECTION] the views on their layouts ------------------------------------------------------

class CueProfileViews : public ::testing::Test {
 protected:
  // The director, the view registry and the globals outlive a single test, so all are cleared
  // before anything is built. The views must be registered before run looks up the host by its
  // name.
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::Director::getInstance().reset();
    AppBase::clearRegistry();
    resetGlobals();
    setRecordStorage({});
    resetRecord();
    folder = std::filesystem::temp_directory_path() / ("cueprofile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(DefaultUtil::open(folder.string()));
    // The host is a plain view that only serves as the parent to which the tests add their
    // dialogs.
    AppBase::registerView("app.views", "Host", [] { return std::make_shared<ViewBase>(); });
    registerCueProfileViews();
    host = app.run("Host");
    ASSERT_TRUE(host);
    // Two frames pass before a test adds its dialog to the host.
    frames(2);
  }
  void TearDown() override {
    // The fixture's own reference to the host goes first, so the director is not reset while the
    // fixture still holds the view.
    host.reset();
    eng::Director::getInstance().reset();
    AppBase::clearRegistry();
    DefaultUtil::open((folder / "spent").string());
    std::filesystem::remove_all(folder);
    setRecordStorage({});
    resetRecord();
    resetGlobals();
  }
  // Time passes only through these calls, at a sixtieth of a second each, so the 20 frames after a
  // dialog is added are a third of a second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(1.0f / 60.0f);
  }

  AppBase app;
  ViewPtr host;
  // Settings folder of this process; tests open it again to read what really reached the disk.
  std::filesystem::path folder;
};

TEST_F(CueProfileViews, TheNicknameEditorSavesWhatWasTypedOrBringsBackTheOldName) {
  // As long as the name field allows, so the three letters added in the third case must all be
  // dropped.
  const std::string twelve = "ABCDEFGHIJKL";
  const struct {
    const char* what;
    std::string typed;  // after the old name is erased
    std::string saved;
  } cases[] = {
      {"a name with a comma", "Ann, \"8\"", "Ann, \"8\""},
      {"nothing typed", "", "Old"},
      {"more than the field holds", twelve + "MNO", twelve},
      {"Chinese", "\xE9\xBB\x91\xE7\x90\x83", "\xE9\xBB\x91\xE7\x90\x83"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is set before the card is added, because the field is expected to show it without
    // any further call.
    G().player.UserName = "Old";
    auto view = std::dynamic_pointer_cast<InfoView>(host->addView("InfoView"));
    ASSERT_TRUE(view);
    frames(20);
    auto* field = get_child<eng::ui::TextField>(view.get(), "Layer.Panel.box.nicknametext.nickname.name");
    ASSERT_TRUE(field);
    EXPECT_EQ(size_t(field->getMaxLength()), Nickname::kMaxChars) << "the load-time cut uses the field's length";
    EXPECT_EQ(field->getString(), "Old");
    EXPECT_FALSE(field->isTouchEnabled()) << "the name is read-only until the pen is pressed";
    // Pressing the pen makes the field editable and must also make it the one that receives
    // typing, since the feed calls below name no field.
    view->penbtn();
    EXPECT_TRUE(field->isTouchEnabled());
    // All the work is in the condition: one character is erased per pass until the field is empty
    // or there is nothing left to erase.
    while (eng::ui::TextField::feedBackspace() && !field->getString().empty()) {
    }
    eng::ui::TextField::feedText(c.typed);
    // Confirming must bring the field, the global name and the stored name to the same value. With
    // nothing typed, that value is the old name.
    view->okbtn();
    EXPECT_EQ(field->getString(), c.saved);
    EXPECT_EQ(G().player.UserName, c.saved);
    EXPECT_FALSE(field->isTouchEnabled());
    // Opening the folder again makes the check read the file instead of a value still held in
    // memory.
    ASSERT_TRUE(DefaultUtil::open(folder.string()));  // what the disk holds
    EXPECT_EQ(DefaultUtil::getString(Nickname::kUserNameKey, "?"), c.saved);
    // The card is removed before the next case adds its own, so two editors never compete for the
    // typed text.
    host->removeChild(view.get());
    frames(1);
  }
}

TEST_F(CueProfileViews, TheOpponentsCardHasNoEditorAndNoAvatarChange) {
  G().player.AIName = "Shark77";
  G().player.UserName = "Me";
  auto view = std::dynamic_pointer_cast<InfoView>(host->addView("InfoView"));
  ASSERT_TRUE(view);
  // The card is opened like the player's own, and this call turns it into the opponent's, so it
  // has to hide the editing controls and replace the name.
  view->setInfo(9, player_AI, list(4, 1), list(6, 3));
  frames(20);
  eng::Node* box = get_child(view.get(), "Layer.Panel.box");
  EXPECT_EQ(get_child<eng::ui::TextField>(box, "nicknametext.nickname.name")->getString(), "Shark77");
  for (const char* hidden : {"nicknametext.nickname.penbtn", "nicknametext.nickname.okbtn", "change_head"})
    EXPECT_FALSE(get_child(box, hidden)->isVisible()) << hidden;
  // Hiding the buttons is not enough: the methods behind them are called directly here and must do
  // nothing on this card.
  view->openChooser();
  view->penbtn();
  EXPECT_FALSE(view->chooserShown());
  EXPECT_FALSE(get_child<eng::ui::TextField>(box, "nicknametext.nickname.name")->isTouchEnabled());
  // The player's own name must survive a visit to the opponent's card.
  EXPECT_EQ(G().player.UserName, "Me");
  const struct {
    const char* path;
    const char* text;
  } shown[] = {{"singlebox.data1", "4"}, {"onlinebox.data5", "50.0%"}, {"totalbox.data1", "10"},
               {"totalbox.data5", "40.0%"}};
  // The total joins both lists: 4 + 6 = 10 played and 1 + 3 = 4 won, which gives 40.0%, while the
  // online column alone has 3 of 6.
  for (const auto& s : shown) EXPECT_EQ(get_child<eng::ui::Text>(box, s.path)->getString(), s.text) << s.path;
}

TEST_F(CueProfileViews, TheChooserShowsTheBadgeThePricesAndTheUseButtons) {
  // Coins, ownership and the cue in use are set before the chooser is added, since its rows are
  // read right after it opens. This gives one row of each kind: cue 1 owned, cue 2 for sale and
  // cue 3 in use.
  playerRecord().GameData[CoinID].data = 3000;
  G().player.CueLock[3] = cue_owned;
  G().player.curCue = 3;
  auto view = host->addView("ChooseCue");
  ASSERT_TRUE(view);
  frames(30);
  // In each row exactly one of the three is visible: btn to use an owned cue, btn2 with the price,
  // or the badge.
  const struct {
    const char* path;
    bool shown;
  } cases[] = {{"cue1.btn", true},       {"cue1.btn2", false}, {"cue1.usingImage", false},
               {"cue2.btn", false},      {"cue2.btn2", true},  {"cue2.usingImage", false},
               {"cue3.btn", false},      {"cue3.btn2", false}, {"cue3.usingImage", true},
               {"cuebox", false}};
  eng::Node* box = get_child(view.get(), "Layer.panel.box");
  for (const auto& c : cases) {
    eng::Node* n = get_child(box, c.path);
    // A path missing from the layout ends the test with its name before the null pointer is used.
    ASSERT_TRUE(n) << c.path;
    EXPECT_EQ(n->isVisible(), c.shown) << c.path;
  }
  EXPECT_EQ(get_child<eng::ui::Text>(box, "coinbox.coinnum")->getString(), "3000");
  // The price is shown on the button itself and is the same 2000 that CueShop::buy charges for cue
  // 2.
  EXPECT_EQ(get_child<eng::ui::Text>(box, "cue2.btn2.Text")->getString(), "2000");
  EXPECT_EQ(get_child<eng::ui::Text>(box, "cue1.Text2")->getString(), "Aim 100");
  EXPECT_EQ(get_child<eng::ui::Text>(box, "cue3.Text1")->getString(), "Power 120");
  // The sheet rests on the window's bottom edge.
  EXPECT_FLOAT_EQ(box->getPositionY(), ChooseCue::restY(720, 560));
  // This checks the result without relying on restY: the box's own lower left corner, taken to
  // world coordinates, must be at height 0.
  EXPECT_FLOAT_EQ(box->convertToWorldSpace({0, 0}).y, 0);
}

}  // namespace
}  // namespace game
