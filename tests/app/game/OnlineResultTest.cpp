// The online result: the win run, the timeout loss, and the simulated
// opponent's answer to a rematch.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "app/data/Globals.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/entity/Player.h"

namespace {

using namespace game;
using resulttest::LobbyStandIn;
using resulttest::ResultFixture;

// Sets up an online match between a person and a simulated opponent, whose scores and statistics
// each test can change before the result dialog opens.
class OnlineResultFixture : public ResultFixture {
 protected:
  void SetUp() override {
    ResultFixture::SetUp();
    G().match.isOnLine = true;
    G().player.UserName = "Ann";
    G().player.AIName = "Bo";
    people = Player::create(player_people, 7);
    ai = Player::create(player_AI, 12);
    // The opponent's statistics go to this list, where a test can read what the dialog added.
    ai->onlineData = &aiOnline;
  }
  // The won flag decides the outcome and the scores do not: finish(false) is a loss even at the
  // default 400 to 300. The scores are set first because setPlayer works from the two players. The
  // dialog gets plain pointers, so the fixture keeps both players alive.
  std::shared_ptr<OnlineResult> finish(bool won, int peopleScore = 400, int aiScore = 300) {
    people->score = peopleScore;
    ai->score = aiScore;
    auto dialog = open<OnlineResult>("OnlineResult");
    dialog->setPlayer(people.get(), ai.get(), won);
    seconds(0.4f);  // the box has grown in
    return dialog;
  }
  // Paths start at the dialog's box, and a dot steps down one level, as in "ready_box.Text".
  eng::Node* node(const std::shared_ptr<OnlineResult>& d, const char* path) { return get_child(d->box(), path); }

  PlayerPtr people, ai;
  StatisticsList aiOnline;
};

TEST(OnlineOpponent, LeavesALoserOnMultiplesOfThreeAndAWinnerOnMultiplesOfSeven) {
  int leavesLoser = 0, leavesWinner = 0;
  for (int r = 1; r <= 30; ++r) {
    // Each true adds one. From 1 to 30 there are ten multiples of 3, and four of 7: 7, 14, 21 and
    // 28.
    leavesLoser += OnlineResult::opponentLeaves(false, r);
    leavesWinner += OnlineResult::opponentLeaves(true, r);
  }
  EXPECT_EQ(leavesLoser, 10);
  EXPECT_EQ(leavesWinner, 4);
  // Each rule is also tried with a number from the other, so that swapping the two would fail.
  EXPECT_TRUE(OnlineResult::opponentLeaves(false, 3));
  EXPECT_FALSE(OnlineResult::opponentLeaves(false, 7));
  EXPECT_TRUE(OnlineResult::opponentLeaves(true, 28));
  EXPECT_FALSE(OnlineResult::opponentLeaves(true, 3));
}

TEST_F(OnlineResultFixture, AWinLengthensTheRunAndRaisesTheBestRun) {
  // The current run equals the best one, so a single win has to move both from 4 to 5.
  GameData::at(curWinNumID).data = 4;
  GameData::at(MaxWinID).data = 4;
  finish(true);
  EXPECT_EQ(GameData::get(curWinNumID), 5);
  EXPECT_EQ(GameData::get(MaxWinID), 5);
  EXPECT_EQ(playerRecord().onlineData[stat_won], 1);
  EXPECT_EQ(playerRecord().singleData[stat_won], 0) << "online results count in the online list";
  // The 400 is the default score in finish. The expected value comes from the same function, so
  // this checks where the experience is booked and not the formula.
  EXPECT_EQ(playerRecord().onlineData[stat_exp], GameData::getModeExp(400, true));
}

TEST_F(OnlineResultFixture, ALossByTimeoutsShowsAPermanentPromptAndEndsBothRuns) {
  GameData::at(curWinNumID).data = 4;
  GameData::at(MaxWinID).data = 4;
  // A noShot of 3 together with a lost match makes this a loss by timeouts.
  people->noShot = 3;
  auto dialog = finish(false);
  EXPECT_EQ(GameData::get(curWinNumID), 0);
  EXPECT_EQ(GameData::get(MaxWinID), 0);
  EXPECT_EQ(aiOnline[stat_won], 1) << "the opponent's card shows one more win";
  EXPECT_FLOAT_EQ(node(dialog, "win")->getPositionX(), OnlineResult::kMarkerAiX);
  seconds(10);
  bool prompt = false;
  // The lambda calls itself, so it needs a named std::function captured by reference. It searches
  // the whole dialog and not only the box, and knows the prompt by its text in the current
  // language.
  std::function<void(eng::Node*)> find = [&](eng::Node* n) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(n); t && t->getString() == dtq_language(string_timeoutfail)) prompt = true;
    for (const auto& c : n->getChildren()) find(c.get());
  };
  find(dialog.get());
  EXPECT_TRUE(prompt) << "the timeout prompt is still there after 10 s";
}

TEST_F(OnlineResultFixture, SnookerOnlineIsPaidBySnookerExperience) {
  // The mode must be set before the dialog opens, since it chooses the experience rule.
  G().match.cur_mode = mode_singS;
  finish(true, 75, 40);
  // 75 x 2.6 is 195, doubled is 390, and 390 x 1.2 is 468.
  EXPECT_EQ(playerRecord().onlineData[stat_exp], 468) << "75 x 2.6 x 2 x 1.2";
}

TEST_F(OnlineResultFixture, ReadyBeforeTheAnswerStartsTheRematchWhenTheOpponentIsReady) {
  auto dialog = finish(false);
  tapWidget(node(dialog, "replayBtn"));
  EXPECT_TRUE(dialog->isReady1);
  EXPECT_TRUE(node(dialog, "ready_box_1")->isVisible());
  // ready_box_1 is the player's badge and ready_box the opponent's, which stays hidden until there
  // is an answer.
  EXPECT_FALSE(node(dialog, "ready_box")->isVisible());
  dialog->opponentAnswer(4);  // not a multiple of 3: ready
  seconds(0.5f);
  EXPECT_FALSE(hasView("OnlineResult")) << "the rematch started at once";
}

TEST_F(OnlineResultFixture, AnOpponentWhoLeavesDimsReadyAndTakesNoMoreTouches) {
  auto dialog = finish(false);
  tapWidget(node(dialog, "replayBtn"));
  // The player lost, so multiples of 3 count, and 9 makes the opponent leave.
  dialog->opponentAnswer(9);
  EXPECT_TRUE(dialog->opponentLeft);
  EXPECT_EQ(textOf(node(dialog, "ready_box.Text")), dtq_language(string_Leave));
  EXPECT_TRUE(node(dialog, "ready_box_1")->isVisible()) << "the player's badge stays";
  auto* ready = dynamic_cast<eng::ui::Widget*>(node(dialog, "replayBtn"));
  EXPECT_FALSE(ready->isTouchEnabled());
  EXPECT_EQ(ready->getOpacity(), OnlineResult::kDimmedOpacity);
  // Called directly because the disabled button takes no taps; the method has to refuse by itself
  // as well.
  dialog->readyPressed();
  seconds(0.5f);
  EXPECT_TRUE(hasView("OnlineResult")) << "no rematch once the opponent has left";
}

TEST_F(OnlineResultFixture, AReadyOpponentWaitsAtMostFourMinutesThenLeaves) {
  auto dialog = finish(true);
  // The player won, so only a multiple of 7 would make the opponent leave; 1 means ready.
  dialog->opponentAnswer(1);
  EXPECT_TRUE(dialog->isReady2);
  EXPECT_EQ(textOf(node(dialog, "ready_box.Text")), dtq_language(string_Ready));
  // kPatienceMax is the longest wait, so one second more covers any shorter one.
  seconds(OnlineResult::kPatienceMax + 1);
  EXPECT_FALSE(dialog->isReady2);
  EXPECT_TRUE(dialog->opponentLeft);
}

TEST_F(OnlineResultFixture, TheOpponentAnswersWithinSixSecondsOfTheContent) {
  auto dialog = finish(true);
  EXPECT_FALSE(node(dialog, "ready_box")->isVisible());
  // Nothing calls opponentAnswer here; the dialog answers on its own. The test does not fix which
  // answer comes, so both are accepted below.
  seconds(OnlineResult::kAnswerMax + 0.2f);
  EXPECT_TRUE(node(dialog, "ready_box")->isVisible());
  EXPECT_TRUE(dialog->isReady2 || dialog->opponentLeft);
}

TEST_F(OnlineResultFixture, ABadgeBlinksEveryEightTenthsOfASecond) {
  auto dialog = finish(true);
  dialog->opponentAnswer(1);
  eng::Node* badge = node(dialog, "ready_box");
  // The two waits add up to 1.0 s: the fade starts at 0.8 s and is over by 0.9 s. Another 0.8 s
  // leads to 1.8 s, past the change at 1.6 s, when the badge is visible again.
  seconds(0.85f);
  seconds(0.15f);
  EXPECT_EQ(badge->getOpacity(), 0) << "faded out in 0.1 s";
  seconds(0.8f);
  EXPECT_EQ(badge->getOpacity(), 255) << "then shown again";
}

TEST_F(OnlineResultFixture, NewGameOpensTheLobbyWithItsMatchmakingBox) {
  auto dialog = finish(false);
  tapWidget(node(dialog, "newGameBtn"));
  EXPECT_EQ(LobbyStandIn::matchBoxes, 1);
  EXPECT_FALSE(LobbyStandIn::startGiven) << "the lobby searches again in the current rule set";
}

}  // namespace
