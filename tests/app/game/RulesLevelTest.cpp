// Challenge levels: greens within the shot limit, the attempt's first ball
// contact, the black and the cue ball.
#include <gtest/gtest.h>

#include "RulesFixture.h"

namespace rulestest {
namespace {

using namespace game;

// Checks challenge levels, where one person plays against a shot limit instead of an opponent. The
// level helper sets the number of greens and shots and clears the attempt, then play runs each
// stroke through the mode's judgement, which ends the attempt or leaves it going. The host is
// given no computer player, so the turn has to stay with the person throughout.
class RulesLevelTest : public RulesFixture {
 protected:
  void SetUp() override {
    RulesFixture::SetUp();
    startMatch(mode_level);
    // The person plays alone.
    host.ai = nullptr;
  }
  void level(int greens, int shots) {
    G().match.greenBallNum = greens;
    G().match.cueNum = shots;
    G().match.curCueNum = 0;
    people->initData();
    host.ended.reset();
    host.turnsStarted.clear();
  }
};

TEST_F(RulesLevelTest, AnAttemptIsJudgedAfterEveryShot) {
  struct Case {
    const char* name;
    int greens;
    int shots;
    std::vector<Stroke> strokes;
    std::optional<bool> passed;  // none: still playing after the last stroke
    int shotsTaken;
  };
  const Case cases[] = {
      {"both greens on the last shot", 2, 3, {{{3}, {3}}, {{2}}, {{3}, {3}}}, true, 3},
      {"a green still up after the last shot", 2, 3, {{{3}, {3}}, {{2}}, {{3}}}, false, 3},
      {"a red first on the first shot", 2, 3, {{{1}}}, false, 1},
      {"the black first on the first shot", 1, 3, {{{7}}}, false, 1},
      {"a green first, then a red first on the next shot", 2, 3, {{{3}}, {{1}}}, std::nullopt, 2},
      {"the black potted with the last green", 1, 3, {{{3}, {3, 7}}}, false, 1},
      {"a red potted changes nothing", 1, 3, {{{2}, {1}}}, std::nullopt, 1},
      {"the cue ball dropped", 1, 3, {{{3}, {}, true}}, false, 1},
      {"other colours first and potted", 1, 3, {{{4}, {4, 5, 6, 2}}}, std::nullopt, 1},
      // A layout that could not be read racks no green: it is never passed.
      {"no green in the layout", 0, 2, {{{}}, {{}}}, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    level(c.greens, c.shots);
    for (const auto& s : c.strokes) {
      // A verdict may come only with the last stroke listed; an earlier one stops the test.
      ASSERT_FALSE(host.ended);
      play(s);
    }
    EXPECT_EQ(host.ended, c.passed);
    EXPECT_EQ(G().match.curCueNum, c.shotsTaken);
    EXPECT_EQ(host.cueNumShown, int(c.strokes.size()));
    // The level helper does not clear this counter, so it is reset here for the next case.
    host.cueNumShown = 0;
    // True only for an empty optional, that is, an attempt still going. A failed one holds false,
    // which counts as a value, and is skipped.
    if (!c.passed) {
      EXPECT_EQ(host.turnsStarted, std::vector<bool>(c.strokes.size(), false));
    }
  }
}

TEST_F(RulesLevelTest, TheRedsAndTheBlackAreNoTargets) {
  struct Case {
    int num;
    bool legal;
  };
  const Case cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, false}};
  for (const auto& c : cases) EXPECT_EQ(people->isMyBalls(c.num), c.legal) << "ball " << c.num;
}

TEST_F(RulesLevelTest, PotsAreKeptForTheWholeAttempt) {
  level(3, 5);
  play({{3}, {3}});
  play({{}, {1}});
  // Both values outlive the second stroke, which meets nothing. The first-contact rule rests on
  // this: a red met first on shot 2 does no harm once shot 1 has met a green.
  EXPECT_EQ(people->curSnokerInto, (std::vector<int>{3, 1}));
  EXPECT_EQ(people->fistCollison, 3);
}

}  // namespace
}  // namespace rulestest
