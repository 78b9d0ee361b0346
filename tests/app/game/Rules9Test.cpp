// Nine-ball: the lowest ball first, the break's cushion rule, the nine on the
// break and by combination, the nine back after a foul.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace rulestest {
namespace {

using namespace game;

// Checks nine-ball judgement by scripting strokes and reading back the match state, the two
// players, and the recording table and host. SetUp starts a match at the break with all nine balls
// shown in the person's home slots. Tests of later play call afterBreak first, which clears the
// break flag and works out the ball on from the balls already down. After that, report only feeds
// contacts and pots to the rules, while play also runs the judgement that scores, passes the turn
// or ends the match.
class Rules9Test : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    startMatch(mode_sing9);
    for (int n = 1; n <= 9; ++n) people->showhomeBall(n, n);
  }
  // Play after the break with balls already down.
  void afterBreak(std::initializer_list<int> down) {
    auto& m = G().match;
    m.isServerBall = false;
    for (int n : down) {
      m.isMode9Into[n] = true;
      people->hidehomeBall(n);
    }
    // Counts down so that the last assignment is the lowest ball still up: with ball 1 down it
    // ends at 2. With all nine down curGoalNum would keep its old value.
    for (int n = 9; n >= 1; --n)
      if (!m.isMode9Into[n]) m.curGoalNum = n;
  }
};

TEST_F(Rules9Test, OnlyTheBallOnIsARightFirstContact) {
  struct Case {
    const char* name;
    int ballOn;
    std::vector<int> contacts;
    int recorded;
    bool foul;
  };
  const Case cases[] = {
      {"the ball on", 2, {2}, 2, false},
      {"a higher ball", 2, {3}, 3, true},
      {"the nine while the one is on", 1, {9}, 9, true},
      {"a cushion, then the ball on", 4, {103, 4}, 4, false},
      {"the ball on, then another", 4, {4, 5}, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.curGoalNum = c.ballOn;
    // A recorded first contact is not replaced by a later one, as the case {4, 5} shows, so it has
    // to be cleared before the next case.
    people->reInit();
    report({c.contacts});
    EXPECT_EQ(people->fistCollison, c.recorded);
    EXPECT_EQ(people->fistCollisonFoul, c.foul);
    EXPECT_EQ(people->isMyBalls(c.ballOn), true);
    EXPECT_EQ(people->isMyBalls(c.ballOn + 1), false);
  }
}

TEST_F(Rules9Test, TheBreakRecordsObjectBallsThatMeetACushionJawOrPocketBody) {
  struct Case {
    const char* name;
    Contact a, b;
    int marked;  // 0: none
  };
  const Case cases[] = {
      {"ball and cushion", Contact::ball(3), {101, std::nullopt}, 3},
      {"cushion and ball", {104, std::nullopt}, Contact::ball(6), 6},
      {"ball and pocket ring", Contact::ball(2), {222, std::nullopt}, 2},
      {"two balls", Contact::ball(3), Contact::ball(5), 0},
      {"the cue ball and a cushion", Contact::ball(0), {102, std::nullopt}, 0},
      {"a body tagged 100 is no cushion", Contact::ball(4), {100, std::nullopt}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Marks add up over the contacts of a break, so each case needs a cleared array.
    G().match.isMode9collision.fill(false);
    people->kickCheck(c.a, c.b);
    // A marked value of 0 equals no n from 1 to 9, so those cases demand that no ball is marked.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(G().match.isMode9collision[n], n == c.marked) << "ball " << n;
  }
}

TEST_F(Rules9Test, TheBreakIsJudgedByItsPotsOrItsCushionsAndEndsAfterOneStroke) {
  struct Case {
    const char* name;
    Stroke stroke;
    std::optional<bool> personWins;
    bool foul;
    int score;
    bool keepsTurn;
  };
  const Case cases[] = {
      {"the nine on the break wins", {{1}, {9}}, true, false, 100, true},
      {"nothing potted, three balls to a cushion", {{1}, {}, false, {2, 3, 4}}, std::nullopt, true, 0, false},
      {"nothing potted, four balls to a cushion", {{1}, {}, false, {2, 3, 4, 5}}, std::nullopt, false, 0, false},
      {"a pot needs no cushions", {{1}, {4}}, std::nullopt, false, 100, true},
      {"the wrong ball first", {{3}, {4}, false, {2, 3, 4, 5}}, std::nullopt, true, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the match back to the break. One stroke clears isServerBall, so without this only the
    // first case would be judged as a break.
    constantsInit();
    G().match.cur_player = player_people;
    people->initData();
    ai->initData();
    host.ended.reset();
    // Balls in the stroke's fourth field reach kickCheck before the contacts are reported. Without
    // a pot, three of them are a foul and four are enough.
    play(c.stroke);
    EXPECT_EQ(host.ended, c.personWins);
    EXPECT_FALSE(G().match.isServerBall);
    EXPECT_EQ(people->score, c.score);
    EXPECT_EQ(ai->isMoveWhite, c.foul ? 2 : 0);
    EXPECT_EQ(G().match.cur_player == player_people, c.keepsTurn);
    // Asks whether the optional is empty, not whether the person lost. Ball 1 stays up in these
    // cases, so it is still the ball on.
    if (!c.personWins) {
      EXPECT_EQ(G().match.curGoalNum, 1);
    }
  }
}

TEST_F(Rules9Test, TheNineByCombinationWinsForWhoeverPotsIt) {
  struct Case {
    const char* name;
    bool shooter;
    bool personWins;
  };
  const Case cases[] = {{"the person", player_people, true}, {"the computer", player_AI, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ball 2 is on in both cases: afterBreak works it out afresh, skipping ball 1 and also the
    // nine, should it still be marked from the first win.
    afterBreak({1});
    host.ended.reset();
    G().match.cur_player = c.shooter;
    play({{2}, {9}});
    EXPECT_EQ(host.ended, c.personWins);
  }
}

TEST_F(Rules9Test, TheNineOnAFoulComesBackToTheTableAndToItsSlot) {
  afterBreak({1});
  people->score = 300;
  // Ball 2 is on, so meeting ball 3 first is a foul, which takes 100 off the 300.
  play({{3}, {9, 5}});
  // Passes only while the optional is empty; a reported loss would hold false and still fail here.
  EXPECT_FALSE(host.ended);
  EXPECT_EQ(table.nightBalls, std::vector<int>{9});
  EXPECT_FALSE(G().match.isMode9Into[9]);
  EXPECT_TRUE(G().match.isMode9Into[5]);  // other balls stay down
  EXPECT_EQ(slotShows(*people, 9), 9);
  EXPECT_EQ(slotShows(*people, 5), 0);
  EXPECT_FALSE(people->intoBlackEight);
  EXPECT_EQ(people->score, 200);
  EXPECT_EQ(ai->isMoveWhite, 2);
  EXPECT_EQ(G().match.cur_player, player_AI);
  EXPECT_EQ(G().match.curGoalNum, 2);
  EXPECT_TRUE(host.showed(4));
}

TEST_F(Rules9Test, EveryBallPottedOnALegalStrokeScoresAndTheBallOnMovesUp) {
  afterBreak({});
  play({{1}, {1, 2}});
  // Two balls in one stroke give 210, ten more than twice the 100 that a single pot earns on the
  // break.
  EXPECT_EQ(people->score, 210);
  EXPECT_EQ(table.combos, std::vector<int>{2});
  EXPECT_TRUE(host.showed(3));
  EXPECT_EQ(G().match.curGoalNum, 3);
  EXPECT_EQ(G().match.cur_player, player_people);
  EXPECT_EQ(slotsShown(*people, 3), (std::vector<int>{0, 0, 3}));
}

TEST_F(Rules9Test, ADroppedCueBallIsAFoulButThePottedBallOnStaysDown) {
  afterBreak({});
  // Unlike the nine after a foul, ball 1 is not put back, so 2 becomes the ball on for the
  // computer.
  play({{1}, {1}, true});
  EXPECT_EQ(people->score, 0);
  EXPECT_TRUE(G().match.isMode9Into[1]);
  EXPECT_EQ(G().match.curGoalNum, 2);
  EXPECT_EQ(G().match.cur_player, player_AI);
  EXPECT_EQ(ai->isMoveWhite, 2);
  EXPECT_EQ(host.turnsStarted, std::vector<bool>{true});
}

TEST_F(Rules9Test, TheComputersFoulShowsItsOwnPrompt) {
  afterBreak({});
  G().ui.tishiInfo[9] = "Your opponent fouled, place the cue ball";
  G().match.cur_player = player_AI;
  play({{5}});
  // Stops the test if a prompt is missing, since the lines below index both. The turn prompt comes
  // first, then the foul's own in red.
  ASSERT_EQ(host.toasts.size(), 2u);
  EXPECT_EQ(host.toasts[0].text, G().ui.tishiInfo[1]);
  EXPECT_EQ(host.toasts[1].text, G().ui.tishiInfo[9]);
  EXPECT_TRUE(host.toasts[1].red);
  EXPECT_EQ(people->isMoveWhite, 2);
}

TEST_F(Rules9Test, ThreeTimeoutsInARowLoseTheMatchWithAScoreOfNothing) {
  afterBreak({});
  people->score = 500;
  // Set by hand, as no turn timer runs offline. The stroke that follows is a legal pot, so the
  // count of 3 decides the match whatever the stroke did.
  people->noShot = 3;
  play({{1}, {1}});
  EXPECT_EQ(host.ended, false);
  EXPECT_EQ(people->score, 0);
}

}  // namespace
}  // namespace rulestest
