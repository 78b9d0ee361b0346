// The player base: passing the turn, the score and its counter, the turn
// light, the online turn timer and its timeouts, home slots, the profile
// card, the made-up statistics and the dump.
#include <gtest/gtest.h>

#include <climits>

#include <set>

#include "RulesFixture.h"
#include "app/data/tq_billiardlanguage.h"
#include "engine/render/ProgressTimer.h"

namespace rulestest {
namespace {

using namespace game;

// Exercises the player behaviour that the modes share, with a recording table and host in place of
// the real screen. The class adds no set-up, so a test that needs the two players calls startMatch
// itself, and calls it again to get fresh ones. Time passes when frames or seconds ticks the
// director, at 60 frames a second, so counters, fades and the turn timer can be checked at chosen
// moments. The effects helper returns the sounds logged since its last call, and is often called
// just to empty the log.
class RulesPlayerTest : public RulesFixture {};

TEST_F(RulesPlayerTest, PassingTheTurnFlipsTheShooterAndStartsAFreshRun) {
  struct Case {
    const char* name;
    bool from;
    int prompt;
  };
  const Case cases[] = {{"to the computer", player_people, 2}, {"to the person", player_AI, 1}};
  startMatch(mode_sing8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.cur_player = c.from;
    Player& p = shooter();
    p.comboNum = 3;
    p.curInto = 2;
    p.shotNum = 4;
    // A pulse has to be running first, or the check that turnPlayer stops it would prove nothing.
    p.showLight();
    host.toasts.clear();
    effects();
    p.turnPlayer();
    EXPECT_EQ(G().match.cur_player, !c.from);
    // The player who gives up the turn counts it, here from 4 to 5, while the run of pots starts
    // over.
    EXPECT_EQ(p.shotNum, 5);
    EXPECT_EQ(p.comboNum, 0);
    EXPECT_EQ(p.curInto, 0);
    EXPECT_EQ(host.texts(), std::vector<std::string>{G().ui.tishiInfo[c.prompt]});
    EXPECT_EQ(effects(), std::vector<std::string>{Sound_Turn});
    EXPECT_EQ(p.light->getActionByTag(Player::kLightTag), nullptr);
  }
}

TEST_F(RulesPlayerTest, TheScoreNeverFallsBelowNothingAndTheLabelCountsToIt) {
  struct Case {
    const char* name;
    bool type;
    int before;
    int points;
    int after;
  };
  const Case cases[] = {
      {"a foul on 50", player_people, 50, -100, 0},
      {"nothing to add", player_people, 70, 0, 70},
      {"the computer gains", player_AI, 120, 35, 155},
      {"the person loses some", player_people, 155, -100, 55},
  };
  startMatch(mode_sing8);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player& p = c.type == player_people ? *people : *ai;
    p.score = c.before;
    // The score is assigned directly, which does not touch the label, so the label is set to match
    // before the counter starts.
    p.scoreText->setString(std::to_string(c.before));
    table.particles.clear();
    // The fake table starts the counter at once when a particle is asked for. A loss of 100 on a
    // score of 50 stops at 0.
    p.addScore(c.points, true);
    EXPECT_EQ(p.score, c.after);
    // Three frames let the counter begin but not finish, so the red of a falling score can still
    // be seen.
    frames(3);
    if (c.points < 0 && c.after != c.before) {
      EXPECT_EQ(p.scoreText->getTextColor(), color_red);
    }
    seconds(1.5f);
    EXPECT_EQ(p.scoreText->getString(), std::to_string(c.after));
    EXPECT_EQ(p.scoreText->getTextColor(), (eng::Color3B{255, 255, 255}));
    // Only the person's points rise on the table.
    EXPECT_EQ(table.particles.size(), c.type == player_people && c.points != 0 ? 1u : 0u);
  }
}

TEST_F(RulesPlayerTest, AScoreAddedWithoutAParticleWaitsForOneThatCatchesUp) {
  startMatch(mode_sing8);
  // Without a particle the score rises but no counter starts, so the label stays at 0.
  people->addScore(100, false);
  seconds(1);
  EXPECT_EQ(people->scoreText->getString(), "0");
  // The counter runs to the whole score, not just by the points added now: 100 + 10 shows as 110.
  people->addScore(10, true);
  seconds(1);
  EXPECT_EQ(people->scoreText->getString(), "110");
}

TEST_F(RulesPlayerTest, ANewMatchShowsNothingEvenWhileTheLastCounterRuns) {
  startMatch(mode_sing8);
  ai->addScore(500, true);
  // Five frames, a twelfth of a second, leave the counter still under way when initData resets the
  // score. If it kept running, it would write its old numbers over the 0.
  frames(5);
  ai->initData();
  seconds(2);
  EXPECT_EQ(ai->scoreText->getString(), "0");
  EXPECT_EQ(ai->score, 0);
}

TEST_F(RulesPlayerTest, TheTurnLightPulsesUntilStoppedAndAStartedFadeRunsToItsEnd) {
  startMatch(mode_sing8);
  people->showLight();
  people->showLight();  // a running pulse is not started twice
  seconds(0.4f);
  const int rising = people->light->getOpacity();
  EXPECT_GT(rising, 60);
  people->hideLight();
  // One second in, the glow is brighter than when hideLight was called: the repetition is stopped,
  // but the pulse in progress is left to finish.
  seconds(0.6f);
  EXPECT_GT(people->light->getOpacity(), rising);  // the fade goes on
  seconds(1.0f);
  EXPECT_EQ(people->light->getOpacity(), 0);  // and no new pulse follows
  EXPECT_EQ(people->light->getActionByTag(Player::kLightTag), nullptr);
}

TEST_F(RulesPlayerTest, TheHomePanelGivesEachSideItsOwnGlow) {
  startMatch(mode_sing8);
  EXPECT_EQ(people->light, people->Home->getChildByName("light"));
  EXPECT_EQ(ai->light, ai->Home->getChildByName("light_ai"));
  EXPECT_TRUE(ai->light->isVisible());
  EXPECT_EQ(ai->light->getOpacity(), 0);
  auto bare = std::make_shared<eng::Node>();
  // setHome looks the glow up again, so a panel without one leaves light null, and the calls below
  // have to do nothing.
  people->setHome(bare.get());
  EXPECT_EQ(people->light, nullptr);
  people->showLight();  // nothing to light
  people->showhomeBall(1, 3);  // no such slot: nothing happens
  EXPECT_TRUE(bare->getChildren().empty());
}

TEST_F(RulesPlayerTest, AHomeSlotKeepsItsBallForTheSameNumberAndReplacesItOtherwise) {
  startMatch(mode_sing8);
  people->showhomeBall(2, 5);
  eng::Node* slot = people->Home->getChildByName("goal_hole_2");
  eng::Node* first = slot->getChildByName("sb");
  ASSERT_NE(first, nullptr);
  // A new ball starts at a tenth of its size and is fully grown within 0.4 s.
  EXPECT_FLOAT_EQ(first->getScale(), 0.1f);
  seconds(0.4f);
  EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
  people->showhomeBall(2, 5);
  // Keeping the same node means that the growth does not start again for a ball already shown.
  EXPECT_EQ(slot->getChildByName("sb"), first);
  people->showhomeBall(2, 6);
  // The single child proves that ball 5 was removed when ball 6 came; slotShows alone would not
  // reveal a leftover, as it looks up one child by name.
  EXPECT_EQ(slot->getChildren().size(), 1u);
  EXPECT_EQ(slotShows(*people, 2), 6);
  people->hidehomeBall(2);
  EXPECT_EQ(slotShows(*people, 2), 0);
}

TEST_F(RulesPlayerTest, OnlineTheTurnTimerCountsDownThirtySecondsThenStrikesForThePlayer) {
  startMatch(mode_sing8, true);
  ASSERT_NE(people->protime, nullptr);
  // The ball in hand is set first, to see that the timeout takes it away.
  people->setMoveWhite(2);
  people->turnSelfDoing(false);
  EXPECT_TRUE(people->protime->isVisible());
  effects();
  // The countdown sound starts between 24.5 s and 24.7 s, a little over five seconds before the
  // timeout strikes.
  seconds(24.5f);
  EXPECT_TRUE(effects().empty());
  seconds(0.2f);  // 24.7 s
  EXPECT_EQ(effects(), std::vector<std::string>{Sound_timecout});
  EXPECT_TRUE(Player::timeCout.has_value());
  seconds(5.5f);  // 30.2 s: the ring is empty, the stroke is still to come
  EXPECT_TRUE(table.cueShots.empty());
  EXPECT_FLOAT_EQ(people->protime->getPercentage(), 0);
  seconds(0.2f);  // 30.4 s
  // The timeout plays the stroke itself, with a percent of 2, and adds one to noShot.
  EXPECT_EQ(table.cueShots, std::vector<float>{2});
  EXPECT_FALSE(people->protime->isVisible());
  EXPECT_EQ(people->noShot, 1);
  EXPECT_EQ(effects(), std::vector<std::string>{Sound_timeout});
  EXPECT_EQ(host.twoLineToasts,
            std::vector<std::string>{dtq_format(string_timeout, 1) + "|" + dtq_language(string_timeoutfailtishi)});
  // The ball in hand ends with it.
  EXPECT_EQ(people->isMoveWhite, 0);
  EXPECT_EQ(table.tishiQuRemoved, std::vector<int>{2});
  EXPECT_EQ(table.cueMask, 1u);
  EXPECT_EQ(table.markersHidden, 1);
  EXPECT_EQ(table.hand, false);
  seconds(1);
  EXPECT_EQ(table.cueShots.size(), 1u);  // the timer stopped with the timeout
}

TEST_F(RulesPlayerTest, ALostConnectionFreezesTheRing) {
  startMatch(mode_sing8, true);
  people->turnSelfDoing(false);
  seconds(3.05f);
  const float shown = people->protime->getPercentage();
  // 3 of 30 seconds gone leave 90 percent of the ring.
  EXPECT_FLOAT_EQ(shown, 90);
  G().match.isNetWork = false;
  // Longer than a whole turn, so a timer that kept running would have struck.
  seconds(40);
  EXPECT_FLOAT_EQ(people->protime->getPercentage(), shown);
  EXPECT_TRUE(table.cueShots.empty());
  G().match.isNetWork = true;
  seconds(3);
  // The time without a connection does not count: 3 + 3 of 30 seconds leave 80 percent.
  EXPECT_FLOAT_EQ(people->protime->getPercentage(), 80);
}

TEST_F(RulesPlayerTest, ARealStrokeStopsTheTimerAndItsCountdown) {
  startMatch(mode_sing8, true);
  people->noShot = 2;
  people->turnSelfDoing(false);
  // Far enough into the turn for the countdown sound to have started and its handle to be stored.
  seconds(25);
  ASSERT_TRUE(Player::timeCout.has_value());
  // Copied before the stop, which empties timeCout; the stop request has to name this same sound.
  const int handle = *Player::timeCout;
  people->stopProgressTime();
  EXPECT_EQ(people->noShot, 0);
  EXPECT_FALSE(Player::timeCout.has_value());
  ASSERT_FALSE(audio->requests().empty());
  EXPECT_EQ(audio->requests().back().kind, eng::NullAudio::Kind::StopEffect);
  EXPECT_EQ(audio->requests().back().handle, handle);
  EXPECT_TRUE(people->protime->isVisible());
  // Takes the clock to 35 s, past the moment when the timeout would have struck.
  seconds(10);
  EXPECT_TRUE(table.cueShots.empty());
}

TEST_F(RulesPlayerTest, ThreeTimedOutTurnsInARowLoseTheOnlineMatchWithAScoreOfNothing) {
  struct Case {
    const char* name;
    bool realStrokeAfterSecond;
    std::optional<bool> ended;
    int noShot;
  };
  const Case cases[] = {
      {"three in a row", false, false, 3},
      {"a real stroke between", true, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startMatch(mode_sing8, true);
    // Ends the break, so that its rules do not judge these strokes.
    G().match.isServerBall = false;
    people->score = 300;
    // The optional is tested for holding a value, so a loss stored as false also ends the loop.
    for (int turn = 1; turn <= 3 && !host.ended; ++turn) {
      G().match.cur_player = player_people;
      people->turnSelfDoing(false);
      if (c.realStrokeAfterSecond && turn == 3) {
        // Stopping the timer is what sets noShot back to 0, so the count over the three turns runs
        // 1, 2, 0.
        people->stopProgressTime();  // the person strikes in time...
        play({{3}});                 // ...and misses
      } else {
        // Just past the timeout, which raises noShot. The loss itself comes only when play judges
        // the stroke.
        seconds(30.5f);
        play({{}});  // the timed-out tap meets nothing
      }
      if (host.ended) break;
      ASSERT_EQ(G().match.cur_player, player_AI);
      play({{10}});  // the computer misses
    }
    // One more timed-out turn shows that the count starts again at 1 instead of reaching 3.
    if (c.realStrokeAfterSecond) {
      G().match.cur_player = player_people;
      people->turnSelfDoing(false);
      seconds(30.5f);
      play({{}});
    }
    EXPECT_EQ(host.ended, c.ended);
    EXPECT_EQ(people->noShot, c.noShot);
    if (c.ended) {
      EXPECT_EQ(people->score, 0);
    }
  }
}

TEST_F(RulesPlayerTest, AgainstTheComputerTurnsAreNotTimed) {
  startMatch(mode_sing8);
  EXPECT_EQ(people->protime, nullptr);
  people->turnSelfDoing(false);
  // Longer than an online turn, which would have ended in a forced stroke by now.
  seconds(31);
  EXPECT_TRUE(table.cueShots.empty());
  EXPECT_EQ(people->noShot, 0);
}

TEST_F(RulesPlayerTest, ThePersonsFirstTurnStartsTheTurnCount) {
  startMatch(mode_sing8);
  people->turnSelfDoing(false);
  ai->turnSelfDoing(false);
  // The person's first turn lifts the count from 0 to 1. Later turns are counted by turnPlayer, so
  // a count already at 3 is left alone below.
  EXPECT_EQ(people->shotNum, 1);
  EXPECT_EQ(ai->shotNum, 0);
  people->shotNum = 3;
  people->turnSelfDoing(false);
  EXPECT_EQ(people->shotNum, 3);
}

TEST_F(RulesPlayerTest, TheNearestLegalBallIsTheOneTheCueAimsAt) {
  startMatch(mode_sing8);
  G().match.people_ball = ball_small;
  table.cueBall = eng::Vec2{300, 300};
  table.balls = {
      {1, 3, {400, 300}},   // 100 away
      {2, 12, {350, 300}},  // a stripe: not the person's
      {3, 5, {300, 380}},   // 80 away
      {4, 4, {220, 300}},   // 80 away too, but later
  };
  auto near = people->getNearMyBall();
  ASSERT_TRUE(near);
  // Ball 12 is nearest at 50 but is not the person's. Balls 5 and 4 are both 80 away, and the one
  // earlier in the list wins the tie.
  EXPECT_EQ(near->num, 5);
  EXPECT_EQ(ai->getNearMyBall()->num, 12);
  table.balls = {{2, 12, {350, 300}}};
  EXPECT_FALSE(people->getNearMyBall());
  // Without a cue ball there is no distance to measure, so even the computer, whose ball 12 is on
  // the table, gets no result.
  table.cueBall.reset();
  EXPECT_FALSE(ai->getNearMyBall());
}

TEST_F(RulesPlayerTest, TheAvatarOpensTheProfileCardOnlyWhereThereIsOneToShow) {
  struct Case {
    const char* name;
    bool online;
    bool type;
    bool resultDialog;
    bool opens;
  };
  const Case cases[] = {
      {"the person against the computer", false, player_people, false, true},
      {"the computer against the computer", false, player_AI, false, false},
      {"the online opponent", true, player_AI, false, true},
      {"over a result dialog", false, player_people, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startMatch(mode_sing8, c.online);
    host.infoViews = 0;
    // Has to follow startMatch, which replaces the host with a new one.
    host.resultDialog = c.resultDialog;
    effects();
    (c.type == player_people ? people : ai)->showInfoView();
    EXPECT_EQ(host.infoViews, c.opens ? 1 : 0);
    EXPECT_EQ(effects(), c.opens ? std::vector<std::string>{Sound_btnpress} : std::vector<std::string>{});
  }
}

TEST_F(RulesPlayerTest, ThePersonShowsItsOwnRecordAndTheComputerAPlausibleOne) {
  struct Case {
    int played, won, exp;
  };
  const Case persons[] = {{0, 0, 0}, {3, 1, 40}, {120, 70, 3000}};
  for (const auto& person : persons) {
    SCOPED_TRACE(testing::Message() << "person " << person.played << "/" << person.won);
    // Both records get the same counts, so one set of limits serves offline and online.
    for (StatisticsList* l : {&playerRecord().singleData, &playerRecord().onlineData}) {
      *l = StatisticsList{};
      (*l)[stat_played] = person.played;
      (*l)[stat_won] = person.won;
      (*l)[stat_exp] = person.exp;
    }
    for (uint64_t seed = 1; seed <= 100; ++seed) {
      eng::Random::instance().seed(seed);
      // Creating the computer's player makes up its statistics around the person's, so the record
      // and the seed have to be set before this.
      auto bot = Player::create(player_AI, 0);
      for (bool online : {false, true}) {
        const StatisticsList& l = online ? *bot->onlineData : *bot->singleData;
        EXPECT_GE(l[stat_played], online ? 1 : 0);
        EXPECT_LE(std::abs(l[stat_played] - person.played), 20);
        EXPECT_LE(l[stat_won], l[stat_played]);
        // For example, 10 played and 4 won allow at most 2 links and, by the checks below, an exp
        // from 80 to 300.
        EXPECT_LE(l[stat_links], l[stat_won] / 2);
        EXPECT_GE(l[stat_links], 0);
        EXPECT_LE(l[stat_exp], l[stat_played] * 30);
        EXPECT_GE(l[stat_exp], std::min(l[stat_won] * 20, l[stat_played] * 30));
        EXPECT_DOUBLE_EQ(l.winRate, winRateOf(l[stat_won], l[stat_played]));
      }
    }
  }
  auto me = Player::create(player_people, 3);
  // Addresses are compared: the person reads the live record itself, not a copy.
  EXPECT_EQ(me->singleData, &playerRecord().singleData);
  EXPECT_EQ(me->onlineData, &playerRecord().onlineData);
}

// Counts at the very top of the 32-bit range (grown in play, or read from an
// old store) still give the computer a sound made-up record, never a wrapped one.
TEST_F(RulesPlayerTest, APersonsCountsAtTheTopOfTheRangeGiveTheComputerASoundRecord) {
  // Walks the fields by index, which relies on stat_played to stat_exp being consecutive.
  for (StatisticsList* l : {&playerRecord().singleData, &playerRecord().onlineData})
    for (int f = stat_played; f <= stat_exp; ++f) (*l)[f] = INT_MAX;
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    eng::Random::instance().seed(seed);
    auto bot = Player::create(player_AI, 0);
    for (bool online : {false, true}) {
      const StatisticsList& l = online ? *bot->onlineData : *bot->singleData;
      // The limit is written as INT_MAX minus a margin, because a sum such as INT_MAX + 20 would
      // itself overflow.
      ASSERT_GE(l[stat_played], INT_MAX - 20) << "seed " << seed;
      ASSERT_LE(l[stat_won], l[stat_played]);
      ASSERT_GE(l[stat_won], INT_MAX - 20);
      ASSERT_LE(l[stat_links], l[stat_won] / 2);
      ASSERT_GE(l[stat_links], 0);
      ASSERT_GE(l[stat_exp], INT_MAX - 15) << "held within range, never wrapped below";
    }
  }
}

TEST_F(RulesPlayerTest, TheOnlineOpponentsCueFollowsItsWins) {
  struct Case {
    int wins;
    std::set<int> cues;
  };
  // Each threshold is tested from both sides: 9 and 10 wins for cue 2, 24 and 25 for cue 3.
  const Case cases[] = {{0, {1}}, {9, {1}}, {10, {1, 2}}, {24, {1, 2}}, {25, {1, 2, 3}}, {400, {1, 2, 3}}};
  for (const auto& c : cases) {
    std::set<int> seen;
    // Enough draws for each allowed cue to turn up. The fixture seeds the generator, so the
    // outcome is the same on each run.
    for (int i = 0; i < 200; ++i) seen.insert(Player::chooseOnlineCue(c.wins));
    EXPECT_EQ(seen, c.cues) << c.wins << " wins";
  }
}

TEST_F(RulesPlayerTest, OnlyBallsCountAsTheFirstContact) {
  startMatch(mode_sing8);
  auto cushion = std::make_shared<eng::Node>();
  cushion->setTag(102);
  auto untagged = std::make_shared<eng::Node>();
  people->setFistCollision(cushion.get());
  people->setFistCollision(untagged.get());
  // The cast selects the version that takes a node. Null, like a cushion's tag or a node without
  // one, leaves fistCollison at 0, the value for no ball met yet.
  people->setFistCollision(static_cast<eng::Node*>(nullptr));
  EXPECT_EQ(people->fistCollison, 0);
  EXPECT_FALSE(people->fistCollisonFoul);
}

TEST_F(RulesPlayerTest, AChallengeLevelHasNoMatchJudgement) {
  startMatch(mode_level);
  people->fistCollison = 0;
  EXPECT_EQ(people->checkGame(), 0);
  // No ball has been met, yet the base check raises no foul.
  people->checkFoul();
  EXPECT_FALSE(people->fistCollisonFoul);
  // The pot counts as the player's own and joins curSnokerInto, the list that an attempt keeps.
  EXPECT_EQ(people->addIntoBall(3), Into_Self);
  EXPECT_EQ(people->curSnokerInto, std::vector<int>{3});
}

TEST_F(RulesPlayerTest, TheDumpCarriesTheRulesFieldsByTheirNames) {
  startMatch(mode_singS);
  people->score = 12;
  people->fistCollison = 4;
  people->curSnokerInto = {1, 5};
  people->isMoveWhite = 3;
  const auto j = people->playerJson();
  EXPECT_EQ(j["type"], "people");
  EXPECT_EQ(ai->playerJson()["type"], "ai");
  EXPECT_EQ(j["score"], 12);
  EXPECT_EQ(j["fistCollison"], 4);
  // Two numbers in braces make a JSON array, the form in which the dump gives the list of balls.
  EXPECT_EQ(j["curSnokerInto"], (nlohmann::json{1, 5}));
  EXPECT_EQ(j["isMoveWhite"], 3);
  // These keys are checked for presence only, as the test sets none of their values.
  for (const char* key : {"curInto", "intoNum", "comboNum", "shotNum", "fistCollisonFoul", "intoWhiteBall",
                          "noShot"})
    EXPECT_TRUE(j.contains(key)) << key;
}

}  // namespace
}  // namespace rulestest
