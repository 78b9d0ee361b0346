// Nine-ball: the players' rule functions and the match screen's two steps.
//
// The shooter must meet the lowest-numbered ball on the table first; any ball
// potted on a legal stroke keeps the turn and the 9 potted on a legal stroke
// wins, on the break too. The break ends after the first stroke, foul or not.
// Scoring and turn passing are eight-ball's.
#include "app/data/Globals.h"
#include "app/entity/MatchRules.h"
#include "app/entity/Player.h"

namespace game {

namespace {
// Balls that must meet a cushion on a break that pots nothing.
constexpr int kBreakCushionBalls = 4;
}  // namespace

int Player::addIntoBall_mode9(int num) {
  if (num == 9) intoBlackEight = true;
  ++curInto;
  return Into_Self;
}

bool Player::isMyBalls_mode9(int num) { return num == G().match.curGoalNum; }

bool Player::setFistCollision_mode9(const Contact& contact) {
  if (!contact.isBall() || fistCollison != 0) return false;
  fistCollison = contact.number();
  if (fistCollison != G().match.curGoalNum) fistCollisonFoul = true;
  return true;
}

void Player::checkFoul_mode9() {
  const auto& m = G().match;
  if (fistCollison == 0 || intoWhiteBall) fistCollisonFoul = true;
  if (m.isServerBall) {
    int driven = 0;
    for (bool touched : m.isMode9collision) driven += touched ? 1 : 0;
    // A break that pots a ball is legal whatever the cushions.
    if (driven < kBreakCushionBalls && curInto == 0) fistCollisonFoul = true;
  }
}

int Player::checkGame_mode9() {
  auto& m = G().match;
  if (noShot >= kMaxNoShot) {
    score = 0;
    return 2;
  }
  if (fistCollison == 0 || fistCollisonFoul) {
    fistCollisonFoul = true;
    turnPlayer();
    prompt(type == player_AI ? 9 : 4, true);
    addScore(-100, true);
    if (intoBlackEight) {
      // The 9 potted on a foul comes back; other balls stay down.
      if (Table) Table->addNightBall(9);
      intoBlackEight = false;
      m.isMode9Into[9] = false;
      showhomeBall(9, 9);
    }
    return 0;
  }
  if (curInto == 0) {
    turnPlayer();
    return 0;
  }
  mode8Into();
  if (intoBlackEight) return type == player_people ? 1 : 2;
  curInto = 0;
  prompt(3, false);
  return 0;
}

// [SECTION] the match screen's steps ----------------------------------------------------

void MatchRules::addBallToHome_mode9(RulesHost& host, int num) {
  auto& dropped = G().match.isMode9Into;
  if (dropped.has(num)) dropped[num] = true;
  Player* shooter = host.getCurPlayer();
  if (!shooter) return;
  shooter->addIntoBall(num);
  shooter->hidehomeBall(num);
}

void MatchRules::afterShot_mode9(RulesHost& host) {
  Player* shooter = host.getCurPlayer();
  if (!shooter) return;
  Player* other = host.getAnotherPlayer();
  auto& m = G().match;
  const bool whiteDropped = shooter->intoWhiteBall;
  // The break rule applies to the first stroke only.
  shooter->checkFoul();
  m.isServerBall = false;
  const int result = shooter->checkGame();
  if (shooter->fistCollisonFoul && other) other->setMoveWhite(2);
  shooter->reInit();
  if (result != 0) {
    host.gameEnd(result == 1);
    return;
  }
  for (int n = 1; n <= 9; ++n) {
    if (!m.isMode9Into[n]) {
      m.curGoalNum = n;
      break;
    }
  }
  host.curPlayerDoing(whiteDropped);
}

}  // namespace game
