// The result dialogs against the computer and in challenge levels: what
// each result is worth, what it counts in the record, and where its buttons
// lead.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "app/data/GameLevel.h"
#include "app/data/Globals.h"
#include "app/entity/Player.h"

namespace {

using namespace game;
using resulttest::LobbyStandIn;
using resulttest::ResultFixture;

// [ResultDialogs] eight-ball and nine-ball ------------------------------------

struct WinCase {
  // One row of a result and what it must pay. The difficulty is the match setting and must be in
  // place before setResult.
  bool won;
  int score;
  int difficulty;
  int exp;    // experience and coins of the result
  int stars;  // stars shown and added to the record
};

class DialogWinResult : public ResultFixture, public ::testing::WithParamInterface<WinCase> {};

// Checks one result twice: first what setResult writes into the player's record at once, then what
// the dialog shows after its animations.
TEST_P(DialogWinResult, PaysTheExperienceAsCoinsAndCountsStarsAndTheWin) {
  const WinCase c = GetParam();
  G().player.singleLevel = c.difficulty;
  auto dialog = open<DialogWin>("DialogWin");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(imageOf(get_child(dialog->box(), "titile")), "Dialog/win.png") << "the title while it is built";
  dialog->setResult(c.won, c.score);

  const auto& rec = playerRecord().GameData;
  // The experience can lift the player to a new level within setResult, and that level pays its
  // own Gold on top. At level 1 nothing is added, so 320 on easy leaves 500 + 16 coins.
  const int gold = rec[LvID].data > 1 ? GameLevel()[rec[LvID].data].Gold : 0;
  EXPECT_EQ(rec[CoinID].data, 500 + c.exp + gold);
  EXPECT_EQ(rec[MaxExpID].data, c.exp);
  EXPECT_EQ(rec[StarsID].data, c.stars);
  EXPECT_EQ(playerRecord().singleData[stat_exp], c.exp);
  EXPECT_EQ(playerRecord().singleData[stat_won], c.won ? 1 : 0);

  // The fixture sets the slot counter to kNoSlot, far below the 400 that opens the machine, so
  // nothing delays the content.
  ASSERT_TRUE(dialog->contentShown()) << "no slot machine: the content shows at once";
  // The stars of a win land one after another, so the pictures are compared only after they have
  // had time to finish.
  seconds(3);
  eng::Node* box = dialog->box();
  EXPECT_EQ(textOf(box->getChildByName("expnum")), std::to_string(c.exp));
  EXPECT_EQ(textOf(box->getChildByName("coinnum")), "/" + std::to_string(c.exp));
  EXPECT_EQ(textOf(box->getChildByName("score")), "Score: " + std::to_string(c.score));
  EXPECT_EQ(imageOf(get_child(box, "titile")), c.won ? "Dialog/win_blue.png" : "Dialog/lose_grey.png");
  for (int i = 1; i <= 3; ++i) {
    const std::string star = imageOf(get_child(box, "titile.stars_" + std::to_string(i)));
    // With one star earned the slots show star, empty, empty; with none they show grey, empty,
    // empty. Grey therefore appears in the first place only.
    if (i <= c.stars)
      EXPECT_EQ(star, "Dialog/stars.png") << "star " << i;
    else if (i == 1)
      EXPECT_EQ(star, "Dialog/stars_grey.png") << "no star earned: the first shows grey";
    else
      EXPECT_EQ(star, "Dialog/star_slot.png") << "star " << i;
  }
}

// 299 and 300 lie on the two sides of the first star: 299 pays (299 + 100) / 10 cut down to 39
// with no star, 300 pays 60 with one. The lost 320 comes to 16.8 and is cut down to 16, and it
// still earns its star.
INSTANTIATE_TEST_SUITE_P(
    ScoresAndDifficulties, DialogWinResult,
    ::testing::Values(WinCase{true, 650, medium, 150, 2},  // crosses into level 2
                      WinCase{false, 320, easy, 16, 1},    // (320 + 100) / 10 * 0.5 * 0.8
                      WinCase{true, 900, hard, 360, 3}, WinCase{true, 299, medium, 39, 0},
                      WinCase{true, 300, medium, 60, 1}, WinCase{false, 100, hard, 12, 0}));

TEST_F(ResultFixture, AWonResultAnimatesItsStarsAndALostOneShowsThemAtOnce) {
  for (bool won : {true, false}) {
    auto dialog = open<DialogWin>("DialogWin");
    // 950 fills all three stars, so the third one shows whether the stars were animated or set at
    // once.
    dialog->setResult(won, 950);
    frames(1);
    const std::string third = imageOf(get_child(dialog->box(), "titile.stars_3"));
    if (won)
      EXPECT_EQ(third, "Dialog/star_slot.png") << "the third star lands a second later";
    else
      EXPECT_EQ(third, "Dialog/stars.png");
    // Together with the frame above this passes the second after which the third star of a win
    // lands.
    seconds(1.2f);
    EXPECT_EQ(imageOf(get_child(dialog->box(), "titile.stars_3")), "Dialog/stars.png");
    // Both rounds open a dialog of the same name on the same screen, so the first has to go before
    // the next one opens.
    dialog->removeFromParent();
  }
}

// Follows the hand-over between the two dialogs: setResult opens the slot machine and keeps the
// result hidden, and closing the machine brings the result back with its content.
TEST_F(ResultFixture, AResultThatOpensTheSlotMachineWaitsHiddenUntilItHasGone) {
  // One short of the 400 that opens the machine. It has to be set before setResult, which is where
  // the machine opens.
  slotExp = 399;
  G().player.singleLevel = medium;
  auto dialog = open<DialogWin>("DialogWin");
  dialog->setResult(true, 650);
  ASSERT_TRUE(hasView("SlotDialog"));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_FALSE(dialog->contentShown());
  auto* slot = dynamic_cast<SlotDialog*>(screen->getChildByName("SlotDialog"));
  ASSERT_NE(slot, nullptr);
  // A won 650 on medium is worth 150, and the machine offers between 10 and 150 more, so the
  // amount lies from 160 to 300. The bounds are tested rather than one value because the extra
  // part varies.
  EXPECT_GE(slot->amount(), 150 + 10);
  EXPECT_LE(slot->amount(), 150 + 150);
  slot->hide();
  // The machine takes time to leave after hide, and the result shows only once it has gone.
  seconds(1);
  EXPECT_FALSE(hasView("SlotDialog"));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->contentShown());
}

// [ResultDialogs] snooker ---------------------------------------------------

struct SnookerCase {
  int people, ai;
  int difficulty;
  int exp;
  // Follows from the two scores: the person wins only with strictly more points, so 40 to 40 is
  // false.
  bool won;
};

class GameResultWinner : public ResultFixture, public ::testing::WithParamInterface<SnookerCase> {};

// Checks that the record, the marker and the labels all follow the scores, even when the caller
// says the opposite.
TEST_P(GameResultWinner, IsDecidedByTheScoresAndMarkedOverTheWinner) {
  const SnookerCase c = GetParam();
  G().player.singleLevel = c.difficulty;
  G().player.UserName = "Ann";
  auto people = Player::create(player_people, 7);
  auto ai = Player::create(player_AI, 0);
  people->score = c.people;
  ai->score = c.ai;
  auto dialog = open<GameResult>("GameResult");
  eng::Node* marker = dialog->box()->getChildByName("win");
  // Read before setPlayer, because a win leaves the marker where the layout put it while a loss
  // moves it to kMarkerAiX.
  const float peopleSide = marker->getPositionX();
  // The flag passed in is not what decides.
  dialog->setPlayer(people.get(), ai.get(), !c.won);
  seconds(3);

  EXPECT_EQ(playerRecord().singleData[stat_exp], c.exp);
  EXPECT_EQ(playerRecord().singleData[stat_won], c.won ? 1 : 0);
  EXPECT_FLOAT_EQ(marker->getPositionX(), c.won ? peopleSide : GameResult::kMarkerAiX);
  eng::Node* box = dialog->box();
  EXPECT_EQ(textOf(get_child(box, "name1.text")), "Ann");
  // The computer has no name of its own here; it is looked up by difficulty, so each level shows
  // another opponent.
  EXPECT_EQ(textOf(get_child(box, "name2.text")), G().player.robotName[c.difficulty]);
  EXPECT_EQ(textOf(box->getChildByName("score1")), std::to_string(c.people));
  EXPECT_EQ(textOf(box->getChildByName("score2")), std::to_string(c.ai));
  EXPECT_NE(get_child(box, "player1.avatar"), nullptr);
  EXPECT_NE(get_child(box, "player2.avatar"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scores, GameResultWinner,
                         ::testing::Values(SnookerCase{75, 40, medium, 390, true},
                                           SnookerCase{40, 40, medium, 52, false},  // a tie is a loss
                                           SnookerCase{0, 50, hard, 0, false},
                                           SnookerCase{30, 10, easy, 93, true}));

// [ResultDialogs] buttons ----------------------------------------------------

TEST_F(ResultFixture, MenuLeadsToTheLobbyOnceHoweverOftenItIsPressed) {
  auto dialog = open<DialogWin>("DialogWin");
  dialog->setResult(false, 10);
  // The dialog needs a moment before its buttons are pressed, as tapWidget fails the test when a
  // widget takes no touch.
  seconds(0.5f);
  eng::Node* menu = dialog->box()->getChildByName("mainbtn");
  sounds();
  tapWidget(menu);
  // The second press must also be taken by the button, yet the scene that waits to be shown is
  // still the lobby.
  tapWidget(menu);
  // No frame runs after the taps, so the lobby is still the director's next scene and not yet the
  // running one.
  auto* next = eng::Director::getInstance().getNextScene().get();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->getChildByName("ModeScene"), nullptr);
  // Leaving by the menu button only enters the lobby; it must not start a search for a match
  // there.
  EXPECT_EQ(LobbyStandIn::matchBoxes, 0);
  EXPECT_EQ(sounds().front(), Sound_btnpress);
}

TEST_F(ResultFixture, ReplayClosesTheDialog) {
  auto dialog = open<GameResult>("GameResult");
  // The dialog gets raw pointers to the players, so these shared pointers have to live as long as
  // it may use them.
  auto people = Player::create(player_people, 7);
  auto ai = Player::create(player_AI, 0);
  dialog->setPlayer(people.get(), ai.get(), false);
  seconds(0.5f);
  tapWidget(dialog->box()->getChildByName("replayBtn"));
  seconds(0.5f);
  EXPECT_FALSE(hasView("GameResult"));
}

// [ResultDialogs] challenge levels --------------------------------------------

struct LevelCase {
  // One level result. The text becomes the name of the test case, so it must be unique and hold
  // only letters, digits and underscores.
  const char* what;
  bool passed;
  bool firstPass;
  int level;
  int shotsLeft;
  bool nextOpen;  // the level after it is not locked
  int exp;
  // When false the button must be absent from the dialog, not merely hidden.
  bool nextButton;
  // Used only when there is no next button; otherwise the menu button must keep its place from the
  // layout and the value is ignored.
  float menuX;  // where the level select button ends up
};

class LevelResultCase : public ResultFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelResultCase, GrantsExperienceOnTheFirstPassOnlyAndOffersTheNextLevelWhenOpen) {
  const LevelCase c = GetParam();
  G().match.curLevel = c.level;
  // Levels count from 1 but LevelState from 0. For level 20 with the next one open, levels 1 to 19
  // get 1 and levels 20 and 21 get 0. For level 12 with the next one locked, level 13 keeps what
  // newPlayer gave it. MaxLevel keeps the loop inside the table for the last level.
  for (int lv = 1; lv <= c.level + (c.nextOpen ? 1 : 0) && lv <= MaxLevel; ++lv)
    LevelData().LevelState[size_t(lv - 1)] = lv < c.level ? 1 : 0;
  auto dialog = open<LevelResult>("LevelResult");
  // setResult may move the button, so its place in the layout is noted first.
  const float menuAt = dialog->box()->getChildByName("menubtn")->getPositionX();
  dialog->setResult(c.passed, c.firstPass, c.shotsLeft, c.passed ? LevelFail::None : LevelFail::RedFirst);
  seconds(4);
  eng::Node* box = dialog->box();
  EXPECT_EQ(playerRecord().singleData[stat_exp], c.exp);
  // A player lifted above level 1 has also received 30 coins for it. They are taken off before
  // comparing, so what remains is the starting 500 plus one coin for each point of experience.
  EXPECT_EQ(playerRecord().GameData[CoinID].data - (playerRecord().GameData[LvID].data > 1 ? 30 : 0), 500 + c.exp);
  EXPECT_EQ(textOf(box->getChildByName("expnum")), std::to_string(c.exp));
  EXPECT_EQ(box->getChildByName("nextBtn") != nullptr, c.nextButton);
  EXPECT_EQ(box->getChildByName("radio"), nullptr) << "no rewarded video off the phone";
  EXPECT_FLOAT_EQ(box->getChildByName("menubtn")->getPositionX(), c.nextButton ? menuAt : c.menuX);
  if (!c.passed) {
    EXPECT_EQ(imageOf(box->getChildByName("crown")), "Dialog/crown_grey.png");
    EXPECT_EQ(imageOf(box->getChildByName("flag")), "Dialog/lose_grey.png");
  }
}

// The second pass differs from the first only in the firstPass flag and must pay nothing, yet it
// keeps the next button. The last level is passed too but has no level to go on to, so its menu
// button moves.
INSTANTIATE_TEST_SUITE_P(
    PassesAndFailures, LevelResultCase,
    ::testing::Values(LevelCase{"first_pass", true, true, 20, 2, true, 180, true, 0},
                      LevelCase{"second_pass", true, false, 20, 2, true, 0, true, 0},
                      LevelCase{"last_level", true, true, 85, 3, false, 630, false, LevelResult::kPassedMenuX},
                      LevelCase{"failed_next_locked", false, false, 12, 0, false, 0, false, LevelResult::kFailedMenuX},
                      LevelCase{"failed_next_open", false, false, 12, 0, true, 0, true, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ResultFixture, TheNextLevelButtonRaisesTheLevelAndTheDialogGoes) {
  G().match.curLevel = 4;
  auto dialog = open<LevelResult>("LevelResult");
  // The level is passed without being a first pass, which still offers the next level although no
  // experience is paid.
  dialog->setResult(true, false, 0, LevelFail::None);
  seconds(0.5f);
  tapWidget(dialog->box()->getChildByName("nextBtn"));
  // The tap changes the level at once and removes the dialog in the same call, so no time passes
  // before either check.
  EXPECT_EQ(G().match.curLevel, 5);
  EXPECT_FALSE(hasView("LevelResult"));
}

}  // namespace
