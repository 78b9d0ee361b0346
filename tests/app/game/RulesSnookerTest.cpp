// Snooker: the ball on, pots and penalties, re-spotted colours, the last red,
// the end of the frame and the home panel's ball on.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace rulestest {
namespace {

using namespace game;

// Plays scripted snooker strokes against the rules and reads back scores, penalties, re-spotted
// colours, the turn and the next ball on. A test sets the ball on and the reds already down, then
// either reports contacts alone or plays a whole stroke from its contacts, its pots and whether
// the cue ball fell. The results land in the two players, the table and the host, which outlive a
// single case, so the loops restore whatever the last case changed before they play the next.
// Balls go by value: 1 for a red, 2 to 7 for the colours, and kAny when any colour will do.
constexpr int kAny = -1;

class RulesSnookerTest : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    startMatch(mode_singS);
  }
  // Puts the frame in the middle of play. A stroke moves both the ball on and the count of reds,
  // so call this before each case, not once per test.
  void on(int goal, int redsDown) {
    G().match.curGoalNum = goal;
    G().match.curRedNum = redsDown;
    G().match.isServerBall = false;
  }
};

TEST_F(RulesSnookerTest, TheFirstBallMetMustBeTheBallOn) {
  struct Case {
    const char* name;
    int goal;
    // In the order met. 101 stands for a cushion, which must not count as the first ball.
    std::vector<int> contacts;
    bool foul;
  };
  const Case cases[] = {
      {"red on, a red", 1, {1}, false},
      {"red on, a colour", 1, {4}, true},
      {"any colour on, a colour", kAny, {5}, false},
      {"any colour on, a red", kAny, {1}, true},
      {"brown on, brown", 4, {4}, false},
      {"brown on, blue", 4, {5}, true},
      {"brown on, a red", 4, {1}, true},
      {"a cushion, then the ball on", 4, {101, 4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.curGoalNum = c.goal;
    people->reInit();
    report({c.contacts});
    EXPECT_EQ(people->fistCollisonFoul, c.foul);
    // Cleared so that checkFoul has to find the foul again from the contacts already reported; a
    // flag left over from report would make the second check pass by itself.
    people->fistCollisonFoul = false;
    people->checkFoul();  // the check after the stroke applies the same rule
    EXPECT_EQ(people->fistCollisonFoul, c.foul);
  }
}

TEST_F(RulesSnookerTest, TheBallOnFollowsAPotAFoulOrAMiss) {
  struct Case {
    // With 15 reds down, a foul or miss on a red or on any colour moves on to yellow (2), while a
    // foul or miss on yellow or later keeps the same ball on. Potting the black gives 8, one past
    // the last ball.
    int goal;
    int redsDown;
    int afterPot;
    int afterFoulOrMiss;
  };
  const Case cases[] = {
      {1, 3, kAny, 1}, {kAny, 3, 1, 1}, {1, 15, kAny, 2}, {kAny, 15, 2, 2},
      {2, 15, 3, 2},   {5, 15, 6, 5},   {7, 15, 8, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.goal << " with " << c.redsDown << " reds down");
    on(c.goal, c.redsDown);
    Player::snokerChangeColor();
    EXPECT_EQ(G().match.curGoalNum, c.afterPot);
    // Set again because the call above has already moved the ball on.
    on(c.goal, c.redsDown);
    Player::snokerAnotherChangeColor();
    EXPECT_EQ(G().match.curGoalNum, c.afterFoulOrMiss);
  }
}

TEST_F(RulesSnookerTest, AStrokeScoresOrGivesTheOpponentItsPenaltyAndPutsColoursBack) {
  struct Case {
    const char* name;
    int goal;
    // Reds potted by the stroke are added to this. In the case of the 15th red on a foul, 14
    // becomes 15, so the opponent is on yellow and not on a red.
    int redsDown;  // before the stroke
    Stroke stroke;
    int shooterGets;
    int opponentGets;
    // Reds never appear here, and neither does a colour potted legally once it is the ball on
    // after the reds, such as the yellow at 15.
    std::vector<int> respotted;
    int nextGoal;
    // Expected isMoveWhite of the opponent: 3 when the cue ball dropped, 0 after other fouls.
    int opponentHand;
  };
  const Case cases[] = {
      {"breaker meets a colour first", 1, 0, {{4}}, 0, 4, {}, 1, 0},
      {"two reds at once", 1, 0, {{1}, {1, 1}}, 2, 0, {}, kAny, 0},
      {"any colour: pink met and potted", kAny, 2, {{6}, {6}}, 6, 0, {6}, 1, 0},
      {"any colour: pink met, blue potted", kAny, 2, {{6}, {5}}, 0, 5, {5}, 1, 0},
      {"any colour: a red potted", kAny, 2, {{3}, {3, 1}}, 0, 4, {3}, 1, 0},
      {"red on: a red and the black", 1, 3, {{1}, {1, 7}}, 0, 7, {7}, 1, 0},
      {"red on: a red and a colour", 1, 3, {{1}, {1, 3}}, 0, 4, {3}, 1, 0},
      {"nothing met, a red drops", 1, 3, {{}, {1}}, 0, 4, {}, 1, 0},
      {"cue ball drops after a right contact", 1, 3, {{1}, {}, true}, 0, 4, {}, 1, 3},
      {"the 15th red on a foul", 1, 14, {{1}, {1}, true}, 0, 4, {}, 2, 3},
      {"yellow on: yellow stays down", 2, 15, {{2}, {2}}, 2, 0, {}, 3, 0},
      {"yellow on: yellow and green", 2, 15, {{2}, {2, 3}}, 0, 4, {2, 3}, 2, 0},
      {"black on: the pink met", 7, 15, {{6}}, 0, 4, {}, 7, 0},
      // The last red and one more ball: the colour met first and potted does
      // not raise the penalty...
      {"the last red with the pink met first", 1, 14, {{6}, {1, 6}}, 0, 4, {6}, 2, 0},
      // ...while with reds left it does.
      {"a red with the pink met first", 1, 10, {{6}, {1, 6}}, 0, 6, {6}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    on(c.goal, c.redsDown);
    // A foul in the last case handed the turn to the computer, so the person is made the shooter
    // again.
    G().match.cur_player = player_people;
    people->initData();
    ai->initData();
    table.snookerBalls.clear();
    play(c.stroke);
    EXPECT_EQ(people->score, c.shooterGets);
    EXPECT_EQ(ai->score, c.opponentGets);
    EXPECT_EQ(table.snookerBalls, c.respotted);
    EXPECT_EQ(G().match.curGoalNum, c.nextGoal);
    EXPECT_EQ(ai->isMoveWhite, c.opponentHand);
    // In these cases the shooter scores exactly when the stroke was a legal pot, so scoring and
    // keeping the turn must agree.
    EXPECT_EQ(G().match.cur_player == player_people, c.shooterGets > 0);
    // The pots of this stroke must be gone, or they would be judged again with the next one.
    EXPECT_TRUE(people->curSnokerInto.empty());
    EXPECT_FALSE(host.ended);
  }
}

TEST_F(RulesSnookerTest, RedsCountTowardsTheFifteenEvenWhenPottedOnAFoul) {
  // The black makes the stroke a foul, yet the red still counts: 3 + 1 = 4. The black is not
  // added.
  on(1, 3);
  play({{1}, {1, 7}});
  EXPECT_EQ(G().match.curRedNum, 4);
}

TEST_F(RulesSnookerTest, TwoRedsInOneStrokeShowTheComboDisplay) {
  on(1, 0);
  play({{1}, {1, 1}});
  EXPECT_EQ(table.combos, std::vector<int>{2});
  EXPECT_EQ(people->comboNum, 2);
  EXPECT_TRUE(host.showed(3));
}

TEST_F(RulesSnookerTest, FoulPromptsNameThePenalty) {
  struct Case {
    const char* name;
    bool shooter;
    int slot;
  };
  // Gives slot 10 a known text, so that the computer's foul is checked against a real prompt.
  G().ui.tishiInfo[10] = "Your opponent fouled, you add scores.";
  const Case cases[] = {{"the person fouls", player_people, 8}, {"the computer fouls", player_AI, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    on(kAny, 2);
    G().match.cur_player = c.shooter;
    host.toasts.clear();
    // Any colour is on, the pink is met and the blue falls: a foul worth 5, hence the "+5" below.
    play({{6}, {5}});
    // Stops the test here if a toast is missing, since the next lines read index 1.
    ASSERT_EQ(host.toasts.size(), 2u);  // the turn, then the foul
    EXPECT_EQ(host.toasts[1].text, G().ui.tishiInfo[c.slot] + " +5");
    EXPECT_TRUE(host.toasts[1].red);
  }
}

TEST_F(RulesSnookerTest, AMissedColourAfterTheLastRedLeavesTheOpponentOnYellow) {
  on(1, 14);
  play({{1}, {1}});
  EXPECT_EQ(G().match.curGoalNum, kAny);
  EXPECT_EQ(G().match.cur_player, player_people);
  // Green is met and nothing falls: a miss and not a foul, so the computer gains the turn but no
  // points.
  play({{3}});
  EXPECT_EQ(G().match.cur_player, player_AI);
  EXPECT_EQ(G().match.curGoalNum, 2);
  EXPECT_EQ(ai->score, 0);
  EXPECT_EQ(host.turnsStarted, (std::vector<bool>{false, false}));
}

TEST_F(RulesSnookerTest, TheColourTakenAfterTheLastRedStillReturns) {
  on(1, 14);
  play({{1}, {1}});
  play({{5}, {5}});
  EXPECT_EQ(table.snookerBalls, std::vector<int>{5});
  // 1 for the red and 5 for the blue.
  EXPECT_EQ(people->score, 6);
  EXPECT_EQ(G().match.curGoalNum, 2);
}

TEST_F(RulesSnookerTest, TheBlackOnALegalStrokeEndsTheFrameUnlessTheScoresAreLevel) {
  struct Case {
    const char* name;
    bool shooter;
    int shooterBefore;
    int opponentBefore;
    // Judged after the black's 7 is added: 40 + 7 = 47 loses to 54, but is level with 47.
    std::optional<bool> personWins;  // none: the black is re-spotted
  };
  const Case cases[] = {
      {"the person trails by 14", player_people, 40, 54, false},
      {"the person leads", player_people, 60, 54, true},
      {"the computer leads", player_AI, 60, 30, false},
      {"the person trails by 7: level", player_people, 40, 47, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    on(7, 15);
    // Set before the scores, which are given by role: in the computer's case the 60 belongs to the
    // computer and the 30 to the person.
    G().match.cur_player = c.shooter;
    host.ended.reset();
    host.turnsStarted.clear();
    host.toasts.clear();
    table.snookerBalls.clear();
    shooter().score = c.shooterBefore;
    other().score = c.opponentBefore;
    play({{7}, {7}});
    EXPECT_EQ(host.ended, c.personWins);
    // Level scores keep the frame alive: the black comes back, stays the ball on, and the same
    // player goes on.
    if (!c.personWins) {
      EXPECT_EQ(table.snookerBalls, std::vector<int>{7});
      EXPECT_EQ(G().match.curGoalNum, 7);
      EXPECT_EQ(G().match.cur_player, c.shooter);
      EXPECT_EQ(host.turnsStarted, std::vector<bool>{false});
      EXPECT_TRUE(host.showed(3));
    } else {
      EXPECT_TRUE(host.turnsStarted.empty());
    }
  }
}

TEST_F(RulesSnookerTest, ThreeTimeoutsInARowLoseTheFrameWithoutAPenalty) {
  on(1, 0);
  people->score = 30;
  ai->score = 12;
  people->noShot = 3;
  // A colour met with a red on would normally cost 4. The computer staying at 12, not 16, shows
  // that the lost frame replaces the penalty.
  play({{4}});
  EXPECT_EQ(host.ended, false);
  EXPECT_EQ(people->score, 0);
  EXPECT_EQ(ai->score, 12);
  EXPECT_TRUE(host.turnsStarted.empty());
}

TEST_F(RulesSnookerTest, TheHomePanelShowsTheBallOn) {
  struct Case {
    const char* name;
    int goal;
    // A shown ball is 20 plus its number, so the blue is 25; 0 is an empty slot.
    std::vector<int> slots;
  };
  const Case cases[] = {
      {"a red", 1, {21, 0, 0, 0, 0, 0}},
      {"any colour", kAny, {22, 23, 24, 25, 26, 27}},
      {"the blue", 5, {25, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    people->showSnokerHomeBall(c.goal);
    EXPECT_EQ(slotsShown(*people, 6), c.slots);
  }
  // The panel still holds the blue from the last case, so that case must stay last for the
  // comparison below.
  people->showSnokerHomeBall(8);  // after the black: unchanged
  EXPECT_EQ(slotsShown(*people, 6), cases[2].slots);
  people->hideSnokerHomeBall();
  EXPECT_EQ(slotsShown(*people, 6), std::vector<int>(6, 0));
}

}  // namespace
}  // namespace rulestest
