// Eight-ball: first contacts, groups, the break, the end cases and scoring,
// played on small fixtures of table states.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "app/data/tq_billiardlanguage.h"

namespace rulestest {
namespace {

using namespace game;

// Starts every test at the opening of an eight-ball match: the break is still to be played, the
// groups are open and the person shoots. Tests of later play call decidedTable or set the fields
// themselves.
class Rules8Test : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    startMatch(mode_sing8);
  }
  // Play after the break with the groups decided: the person on solids.
  void decidedTable() {
    G().match.isServerBall = false;
    // The groups are stored from the person's side only. With ball_small the person has solids and
    // the computer therefore has stripes, whoever is shooting.
    G().match.people_ball = ball_small;
  }
  // Also changes which player shooter() and other() return, so it comes before either is used.
  void shooterIs(bool type) { G().match.cur_player = type; }
};

TEST_F(Rules8Test, TheFirstBallMetDecidesTheFoulByTheShootersGroup) {
  struct Case {
    const char* name;
    int peopleBall;
    bool shooter;
    // Balls of the shooter already down. At seven the group is finished and the 8 becomes the
    // right ball to meet.
    int intoNum;
    std::vector<int> contacts;
    // Number of the first ball met, or 0 when no ball was met.
    int recorded;
    bool foul;
  };
  // Contacts are listed in the order they happen. Numbers such as 101 for a cushion and 222 for a
  // pocket ring are no balls and are skipped, so {101, 3} records 3. Once a ball is recorded later
  // ones change nothing, so {3, 12} remains a right hit for solids.
  const Case cases[] = {
      {"open table, a solid", ball_choose, player_people, 0, {3}, 3, false},
      {"open table, a stripe", ball_choose, player_AI, 0, {12}, 12, false},
      {"open table, the 8", ball_choose, player_people, 0, {8}, 8, true},
      {"person on solids meets a solid", ball_small, player_people, 2, {3}, 3, false},
      {"person on solids meets a stripe", ball_small, player_people, 2, {12}, 12, true},
      {"computer then has stripes and meets one", ball_small, player_AI, 0, {12}, 12, false},
      {"computer on stripes meets a solid", ball_small, player_AI, 0, {3}, 3, true},
      {"person on stripes meets a stripe", ball_big, player_people, 0, {9}, 9, false},
      {"computer on solids meets the 7", ball_big, player_AI, 0, {7}, 7, false},
      {"seven down: the 8 is right", ball_small, player_people, 7, {8}, 8, false},
      {"seven down: a solid is wrong", ball_small, player_people, 7, {1}, 1, true},
      {"not yet on the 8 meets the 8", ball_small, player_people, 3, {8}, 8, true},
      {"a cushion first never counts", ball_small, player_people, 0, {101, 3}, 3, false},
      {"only the first ball counts", ball_small, player_people, 0, {3, 12}, 3, false},
      {"a pocket ring is no ball", ball_small, player_people, 0, {222}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.people_ball = c.peopleBall;
    shooterIs(c.shooter);
    // Forgets the contact of the row before. Without it the pocket ring row, which expects 0,
    // would still see the 3 recorded just before it.
    shooter().reInit();
    shooter().intoNum = c.intoNum;
    report({c.contacts});
    EXPECT_EQ(shooter().fistCollison, c.recorded);
    EXPECT_EQ(shooter().fistCollisonFoul, c.foul);
  }
}

TEST_F(Rules8Test, NoContactOrADroppedCueBallIsAFoul) {
  struct Case {
    const char* name;
    std::vector<int> contacts;
    bool cueBallDropped;
    bool foul;
  };
  // The third row meets a right ball first and is still a foul, so the dropped cue ball counts on
  // its own.
  const Case cases[] = {
      {"nothing met", {}, false, true},
      {"only a cushion met", {102}, false, true},
      {"cue ball dropped after a right ball", {3}, true, true},
      {"a right ball, cue ball stays", {3}, false, false},
  };
  decidedTable();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shooter().reInit();
    report({c.contacts, {}, c.cueBallDropped});
    // Reporting contacts alone doesn't make an empty stroke a foul, as the pocket ring row of the
    // test above shows. This step, taken when the stroke is over, adds the missing contact and the
    // dropped cue ball.
    shooter().checkFoul();
    EXPECT_EQ(shooter().fistCollisonFoul, c.foul);
  }
}

// Calls the crediting step directly, without a stroke, to see how one ball settles both groups.
TEST_F(Rules8Test, TheFirstBallPottedAfterTheBreakGivesTheGroupsAndPromptsThePersonsGroup) {
  struct Case {
    const char* name;
    bool shooter;
    int ball;
    int peopleBall;
    // Always about the person's group, even when the computer pots: a stripe for the computer
    // gives the person solids. The part after the bar goes with the words of the prompt.
    std::string prompt;
  };
  const Case cases[] = {
      {"person pots a solid", player_people, 3, ball_small, dtq_language(string_GameSolids) + "|small_ball"},
      {"person pots a stripe", player_people, 11, ball_big, dtq_language(string_GameStripes) + "|big_ball"},
      {"computer pots a stripe", player_AI, 11, ball_small, dtq_language(string_GameSolids) + "|small_ball"},
      {"computer pots a solid", player_AI, 2, ball_big, dtq_language(string_GameStripes) + "|big_ball"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.isServerBall = false;
    // Crediting the ball decides the groups, so every row has to open the table again.
    G().match.people_ball = ball_choose;
    host.ballToasts.clear();
    shooterIs(c.shooter);
    shooter().initData();
    other().initData();
    steps.addBallToHome(host, c.ball);
    EXPECT_EQ(G().match.people_ball, c.peopleBall);
    EXPECT_EQ(host.ballToasts, std::vector<std::string>{c.prompt});
    // The ball counts for the current stroke and takes the first slot of the player who potted it.
    EXPECT_EQ(shooter().curInto, 1);
    EXPECT_EQ(slotShows(shooter(), 1), c.ball);
  }
}

TEST_F(Rules8Test, TheEightOnAnOpenTableDecidesNothingAndLosesTheMatch) {
  G().match.isServerBall = false;
  // Balls potted on the break wait here until the groups are known. The 8 must not hand them out,
  // so the list has to come through unchanged.
  table.server = {3, 12};  // balls of the break, still without owners
  report({{3}, {8}});
  EXPECT_EQ(G().match.people_ball, ball_choose);
  EXPECT_TRUE(people->intoBlackEight);
  EXPECT_EQ(people->curInto, 0);
  EXPECT_TRUE(host.ballToasts.empty());
  EXPECT_EQ(table.server, (std::vector<int>{3, 12}));
  EXPECT_EQ(slotsShown(*people, 2), (std::vector<int>{0, 0}));
  // Potting the 8 only sets a mark on the player; the match is ended by this later step.
  steps.afterShot(host);
  // The value tells whether the person won. It is optional, so this comparison also fails when the
  // match has not ended at all.
  EXPECT_EQ(host.ended, false);
}

TEST_F(Rules8Test, BreakBallsScoreAtOnceAndReachTheirOwnersWithTheBallThatDecidesTheGroups) {
  // The break meets the 1 and pots 3, 12 and 5. That pays 3 x 100 plus 10 for each ball beyond the
  // first, 320 in all, while the groups stay open because the break never decides them.
  play({{1}, {3, 12, 5}});
  EXPECT_EQ(people->score, 320);  // three balls and the run bonus of 20
  EXPECT_EQ(table.combos, std::vector<int>{3});
  EXPECT_FALSE(G().match.isServerBall);
  EXPECT_EQ(G().match.people_ball, ball_choose);
  EXPECT_EQ(slotsShown(*people, 7), std::vector<int>(7, 0));
  EXPECT_TRUE(host.showed(3));
  EXPECT_EQ(G().match.cur_player, player_people);

  play({{2}});  // a miss: the computer's turn
  ASSERT_EQ(G().match.cur_player, player_AI);
  host.ballToasts.clear();
  // The 10 gives the computer stripes, which settles the waiting balls as well: 3 and 5 go to the
  // person, 12 to the computer. The deciding ball takes the first slot, so the computer shows 10
  // before 12.
  play({{10}, {10}});
  EXPECT_EQ(G().match.people_ball, ball_small);
  EXPECT_EQ(host.ballToasts, std::vector<std::string>{dtq_language(string_GameSolids) + "|small_ball"});
  EXPECT_EQ(slotsShown(*people, 3), (std::vector<int>{3, 5, 0}));
  EXPECT_EQ(slotsShown(*ai, 3), (std::vector<int>{10, 12, 0}));
  EXPECT_EQ(people->intoNum, 2);
  EXPECT_EQ(ai->intoNum, 2);
  EXPECT_TRUE(table.server.empty());
  // Only the 10 pays here. The 12 fills a slot of the computer but was already paid to the person
  // on the break.
  EXPECT_EQ(ai->score, 100);
}

TEST_F(Rules8Test, TheEightOnTheBreakComesBackAndTheOpponentBreaksAgainFromBehindTheHeadString) {
  people->score = 250;
  // A legal first contact with the 1, so the trouble comes from the potted 8 alone.
  play({{1}, {8}});
  EXPECT_EQ(table.nightBalls, std::vector<int>{8});
  EXPECT_FALSE(people->intoBlackEight);
  // The stroke costs 100 of the 250 points instead of ending the match.
  EXPECT_EQ(people->score, 150);
  EXPECT_EQ(G().match.cur_player, player_AI);
  // 1 means ball in hand behind the head string, 2 anywhere on the table, 0 not at all.
  EXPECT_EQ(ai->isMoveWhite, 1);
  EXPECT_EQ(table.hand, true);
  EXPECT_TRUE(G().match.isServerBall);
  EXPECT_FALSE(host.ended);
  // One turn has started, and it doesn't need to bring the cue ball back because it never left the
  // table.
  EXPECT_EQ(host.turnsStarted, std::vector<bool>{false});
  // The turn prompt, then the person's foul prompt in red.
  ASSERT_EQ(host.toasts.size(), 2u);
  EXPECT_EQ(host.toasts[0].text, G().ui.tishiInfo[2]);
  EXPECT_EQ(host.toasts[1].text, G().ui.tishiInfo[4]);
  EXPECT_TRUE(host.toasts[1].red);
}

TEST_F(Rules8Test, AFoulGivesBallInHandBehindTheHeadStringOnTheBreakAndAnywhereAfter) {
  struct Case {
    const char* name;
    bool breakState;
    Stroke stroke;
    int opponentHand;
    bool breakAfter;
    bool cueBallBack;  // the next turn starts by bringing the cue ball back
  };
  // A foul on the break leaves the break state on, so the opponent breaks again with the cue ball
  // behind the line. A legal break ends it even without a pot. After that every foul gives the
  // freer placing, and only a dropped cue ball has to be brought back.
  const Case cases[] = {
      {"break meets nothing", true, {{}}, 1, true, false},
      {"break drops the cue ball", true, {{1}, {}, true}, 1, true, true},
      {"legal break without a pot ends the break", true, {{1}}, 0, false, false},
      {"later, the cue ball drops", false, {{3}, {}, true}, 2, false, true},
      {"later, the opponent's ball first", false, {{12}}, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.isServerBall = c.breakState;
    G().match.people_ball = c.breakState ? ball_choose : ball_small;
    shooterIs(player_people);
    people->initData();
    ai->initData();
    // Each stroke adds an entry, so the list is emptied to hold this row's turn alone.
    host.turnsStarted.clear();
    play(c.stroke);
    EXPECT_EQ(ai->isMoveWhite, c.opponentHand);
    EXPECT_EQ(G().match.isServerBall, c.breakAfter);
    EXPECT_EQ(G().match.cur_player, player_AI);
    EXPECT_EQ(host.turnsStarted, std::vector<bool>{c.cueBallBack});
  }
}

TEST_F(Rules8Test, TheEightDecidesTheMatchOnlyWhenPottedRightlyByAPlayerOnIt) {
  struct Case {
    const char* name;
    bool shooter;
    int intoNum;  // the shooter's balls down before the stroke
    // Whether the shooter was already on the 8 when the stroke began. It is kept apart from the
    // count, which can reach seven during the stroke itself.
    bool onEight;
    Stroke stroke;
    std::optional<bool> personWins;  // none: play goes on
  };
  // In the first row the 7 completes the group, but the 8 falls in the same stroke and still
  // loses. The result is the person's, so a clean 8 by the computer gives false and an early one
  // gives true. Meeting the 8 too early without potting it is a foul and play goes on.
  const Case cases[] = {
      {"six down, the seventh and the 8 together", player_people, 6, false, {{7}, {7, 8}}, false},
      {"on the 8, an opponent's ball first", player_people, 7, true, {{12}, {8}}, false},
      {"on the 8, the cue ball drops too", player_people, 7, true, {{8}, {8}, true}, false},
      {"on the 8, potted cleanly", player_people, 7, true, {{8}, {8}}, true},
      {"computer on the 8 pots it cleanly", player_AI, 7, true, {{8}, {8}}, false},
      {"computer pots the 8 too early", player_AI, 3, false, {{10}, {8}}, true},
      {"not yet on the 8, meets it first", player_people, 3, false, {{8}}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    decidedTable();
    people->initData();
    ai->initData();
    // A row that doesn't end the match expects no value, so the result of the row before must be
    // gone.
    host.ended.reset();
    shooterIs(c.shooter);
    // The earlier balls are not played in these rows, so the count and the mark are set by hand,
    // after initData has reset the player.
    shooter().intoNum = c.intoNum;
    shooter().curGoalBlackEight = c.onEight;
    play(c.stroke);
    EXPECT_EQ(host.ended, c.personWins);
  }
}

TEST_F(Rules8Test, MeetingTheEightTooEarlyCostsAHundredAndGivesBallInHandAnywhere) {
  decidedTable();
  people->score = 400;
  people->intoNum = 3;
  // Three solids are down, so the 8 is a wrong first ball. It isn't potted, hence 400 - 100 points
  // and a lost turn instead of a lost match.
  play({{8}});
  EXPECT_EQ(people->score, 300);
  EXPECT_EQ(G().match.cur_player, player_AI);
  EXPECT_EQ(ai->isMoveWhite, 2);
  EXPECT_EQ(people->shotNum, 1);
}

TEST_F(Rules8Test, AStrokeThatMeetsNothingIsAFoulButItsBallsStayCredited) {
  decidedTable();
  // The first list is empty although a ball drops: the 3 falls without any contact reported. It
  // fills the person's slot and counts as down, but the score ends at 0 and the turn is lost.
  play({{}, {3}});
  EXPECT_EQ(G().match.cur_player, player_AI);
  EXPECT_EQ(people->intoNum, 1);
  EXPECT_EQ(slotShows(*people, 1), 3);
  EXPECT_EQ(people->score, 0);
  EXPECT_EQ(ai->isMoveWhite, 2);
}

TEST_F(Rules8Test, AWinWithinThePersonsFirstVisitCountsALink) {
  struct Case {
    const char* name;
    int lostTurns;
    int links;
  };
  const Case cases[] = {{"never lost the turn", 0, 1}, {"lost the turn once", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Links add up in the record, so the first row's link would otherwise still count in the
    // second.
    resetRecord();
    decidedTable();
    people->initData();
    host.ended.reset();
    shooterIs(player_people);
    people->turnSelfDoing(false);
    // Each round hands the turn away and gives it straight back, which ends the first visit
    // without playing a stroke.
    for (int i = 0; i < c.lostTurns; ++i) {
      people->turnPlayer();
      shooterIs(player_people);
    }
    people->intoNum = 7;
    people->curGoalBlackEight = true;
    play({{8}, {8}});
    EXPECT_EQ(host.ended, true);
    EXPECT_EQ(playerRecord().singleData[stat_links], c.links);
  }
}

TEST_F(Rules8Test, OnlyThePersonsWinsCountLinks) {
  decidedTable();
  shooterIs(player_AI);
  // Puts the computer into the same winning position that brings the person a link above, so only
  // the winner's side differs.
  ai->shotNum = 1;
  ai->intoNum = 7;
  ai->curGoalBlackEight = true;
  play({{8}, {8}});
  EXPECT_EQ(host.ended, false);
  EXPECT_EQ(playerRecord().singleData[stat_links], 0);
}

TEST_F(Rules8Test, ARunOfOneBallAStrokeScoresAHundredAndTenMoreForEachBallBeyondTheFirst) {
  decidedTable();
  std::vector<int> scores;
  for (int ball : {1, 2, 3}) {
    // Each stroke meets and pots one ball, so the run grows across strokes: 100, then 100 + 10
    // more, then 100 + 20 more, giving 100, 210 and 330.
    play({{ball}, {ball}});
    scores.push_back(people->score);
  }
  EXPECT_EQ(scores, (std::vector<int>{100, 210, 330}));
  // A single ball is no run yet, so the first stroke reports nothing.
  EXPECT_EQ(table.combos, (std::vector<int>{2, 3}));
  EXPECT_EQ(people->comboNum, 3);
  EXPECT_EQ(GameData::get(7), 3);  // the best run of the record
  // The balls rise without a particle while the bonus carries one.
  ASSERT_EQ(table.particles.size(), 5u);
  EXPECT_FALSE(table.particles[1].particle);
  EXPECT_EQ(table.particles[2].points, 10);
  EXPECT_TRUE(table.particles[2].particle);
  EXPECT_EQ(table.particles[4].points, 20);
  // The label reaches the new score with a delay, while the score itself is right at once.
  frames(120);
  EXPECT_EQ(people->scoreText->getString(), "330");
}

TEST_F(Rules8Test, AStripeThenASolidOnAnOpenTableGiveTheShooterStripesAndTheOpponentTheSolid) {
  G().match.isServerBall = false;
  // The order of the potted balls matters: the 12 falls first and gives the person stripes, so the
  // 3 after it belongs to the computer.
  play({{12}, {12, 3}});
  EXPECT_EQ(G().match.people_ball, ball_big);
  EXPECT_EQ(slotShows(*people, 1), 12);
  EXPECT_EQ(slotShows(*ai, 1), 3);
  EXPECT_EQ(ai->intoNum, 1);
  // The computer has one ball down but potted none itself. The count of the current stroke is kept
  // apart from the total, and the 3 pays the person nothing either.
  EXPECT_EQ(ai->curInto, 0);
  EXPECT_EQ(people->score, 100);
  EXPECT_EQ(G().match.cur_player, player_people);
}

TEST_F(Rules8Test, APlayerWhoseSeventhBallDropsInTheOpponentsStrokeIsOnTheEight) {
  decidedTable();
  people->intoNum = 6;
  // The count of balls down and the slots that show them are separate, so both are filled to
  // match.
  for (int i = 1; i <= 6; ++i) people->showhomeBall(i, i);
  shooterIs(player_AI);
  // The computer pots its own 10 and then the person's last solid.
  play({{10}, {10, 7}});
  EXPECT_EQ(people->intoNum, 7);
  EXPECT_TRUE(people->curGoalBlackEight);
  // Reaching seven clears the row of potted balls and shows the 8 in the first slot as the one
  // ball left to play.
  EXPECT_EQ(slotsShown(*people, 7), (std::vector<int>{8, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(ai->curGoalBlackEight);
  EXPECT_TRUE(people->isMyBalls(8));
  // Once on the 8 a player's own group no longer counts as theirs, so meeting a solid first would
  // now be a foul.
  EXPECT_FALSE(people->isMyBalls(1));
}

}  // namespace
}  // namespace rulestest
