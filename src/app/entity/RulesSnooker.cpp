// Snooker: the players' rule functions and the match screen's two steps.
//
// One frame of 15 reds and six colours. While reds remain the shooter takes
// a red and then any colour, and potted colours come back to their spots;
// then the colours go down in order from yellow (2) to black (7). A ball's
// number is its value; every red is number 1. The ball on is curGoalNum:
// 1 a red, -1 any colour, 2..7 that colour, 8 once the black went down on a
// legal stroke. A foul gives the opponent the highest value among the balls
// potted on it, at least 4.
#include <algorithm>
#include <string>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/entity/MatchRules.h"
#include "app/entity/Player.h"

namespace game {

namespace {
constexpr int kAnyColour = -1;
constexpr int kRed = 1;
constexpr int kBlack = 7;
constexpr int kReds = 15;
constexpr int kMinPenalty = 4;

// Whether meeting `num` first is allowed with that ball on.
bool rightFirstBall(int num, int goal) { return goal == kAnyColour ? num != kRed : num == goal; }
}  // namespace

int Player::addIntoBall_modeS(int num) {
  ++curInto;
  curSnokerInto.push_back(num);
  return Into_Self;
}

bool Player::isMyBalls_modeS(int num) {
  const int goal = G().match.curGoalNum;
  return goal == kAnyColour ? num > kRed : num == goal;
}

bool Player::setFistCollision_modeS(const Contact& contact) {
  if (!contact.isBall() || fistCollison != 0) return false;
  // Snooker tags are slots, so the number tells the ball.
  fistCollison = contact.number();
  if (!rightFirstBall(fistCollison, G().match.curGoalNum)) fistCollisonFoul = true;
  return true;
}

void Player::checkFoul_modeS() {
  if (fistCollison == 0 || intoWhiteBall)
    fistCollisonFoul = true;
  else if (!rightFirstBall(fistCollison, G().match.curGoalNum))
    fistCollisonFoul = true;
}

int Player::checkGame_modeS() {
  auto& m = G().match;
  if (noShot >= kMaxNoShot) {
    score = 0;
    return -10;
  }
  int penalty = 0;
  if (fistCollison == 0) fistCollisonFoul = true;
  const int goal = m.curGoalNum;
  for (int v : curSnokerInto) {
    if (v != fistCollison) {
      fistCollisonFoul = true;
      penalty = std::max(penalty, v);
    }
    if (goal == kAnyColour && v == kRed) {
      fistCollisonFoul = true;
      penalty = std::max(penalty, 1);
    }
    if (goal != kAnyColour && v != goal) {
      // The last red and one more ball on the same stroke: only the
      // first-contact rule above judges them.
      const bool lastRedPair = goal == kRed && m.curRedNum == kReds && curSnokerInto.size() == 2;
      if (!lastRedPair) {
        fistCollisonFoul = true;
        penalty = std::max(penalty, v);
      }
    }
  }
  if (fistCollisonFoul || goal == kRed || goal == kAnyColour) {
    // Colours come back on a foul and throughout the reds; reds stay down.
    for (int v : curSnokerInto)
      if (v > kRed && Table) Table->addSnokerBall(v);
  }
  if (fistCollisonFoul) {
    turnPlayer();
    penalty = std::max(penalty, kMinPenalty);
    if (mainScene) {
      const int slot = type == player_people ? 8 : 10;
      mainScene->toastInfo(G().ui.tishiInfo[slot] + " +" + std::to_string(penalty), color_red);
    }
    curSnokerInto.clear();
    snokerAnotherChangeColor();
    return penalty;
  }
  if (curInto == 0) {
    turnPlayer();
    snokerAnotherChangeColor();
    curSnokerInto.clear();
    return -1;
  }
  int points = 0;
  if (goal == kRed)
    points = curInto;
  else if (goal == kAnyColour)
    points = fistCollison;  // the colour met first is the colour potted
  else
    points = goal;
  addScore(points, true);
  comboNum += curInto;
  GameData::setMaxCombo(comboNum);
  if (comboNum > 1 && Table) Table->showCombo(comboNum);
  snokerChangeColor();
  curInto = 0;
  curSnokerInto.clear();
  if (m.curGoalNum <= kBlack) prompt(3, false);
  return 0;
}

void Player::snokerChangeColor() {
  auto& m = G().match;
  if (m.curGoalNum == kRed)
    m.curGoalNum = kAnyColour;
  else if (m.curGoalNum == kAnyColour)
    m.curGoalNum = m.curRedNum < kReds ? kRed : 2;
  else
    m.curGoalNum += 1;
}

void Player::snokerAnotherChangeColor() {
  auto& m = G().match;
  if (m.curRedNum < kReds)
    m.curGoalNum = kRed;
  else if (m.curGoalNum == kRed || m.curGoalNum == kAnyColour)
    m.curGoalNum = 2;
}

void Player::showSnokerHomeBall(int goal) {
  if (goal > kBlack) return;
  // Small-ball pictures: 21 a red, 20 + number a colour.
  if (goal == kAnyColour) {
    for (int i = 1; i <= 6; ++i) showhomeBall(i, 21 + i);
    return;
  }
  hideSnokerHomeBall();
  showhomeBall(1, goal + 20);
}

void Player::hideSnokerHomeBall() {
  for (int i = 1; i <= 6; ++i) hidehomeBall(i);
}

// [SECTION] the match screen's steps ----------------------------------------------------

void MatchRules::addBallToHome_modeS(RulesHost& host, int num) {
  if (num == kRed) ++G().match.curRedNum;
  if (Player* shooter = host.getCurPlayer()) shooter->addIntoBall(num);
}

void MatchRules::afterShot_modeS(RulesHost& host) {
  Player* shooter = host.getCurPlayer();
  if (!shooter) return;
  Player* other = host.getAnotherPlayer();
  auto& m = G().match;
  const bool whiteDropped = shooter->intoWhiteBall;
  shooter->checkFoul();
  m.isServerBall = false;
  const int result = shooter->checkGame();
  // A pocketed cue ball is placed in the D; after any other foul the
  // opponent plays from where the cue ball lies.
  if (whiteDropped && other) other->setMoveWhite(3);
  shooter->reInit();
  if (result > 0) {
    if (Player* now = host.getCurPlayer()) now->addScore(result, true);
  }
  if (result == -10) {
    host.gameEnd(false);
    return;
  }
  if (m.curGoalNum > kBlack) {
    Player* people = peoplePlayer(host);
    Player* ai = aiPlayer(host);
    const int peopleScore = people ? people->score : 0;
    const int aiScore = ai ? ai->score : 0;
    if (peopleScore == aiScore) {
      // A tie re-spots the black and the same player plays on it.
      if (Player::Table) Player::Table->addSnokerBall(kBlack);
      m.curGoalNum = kBlack;
      host.curPlayerDoing(whiteDropped);
      if (shooter->mainScene) shooter->mainScene->toastInfo(G().ui.tishiInfo[3], std::nullopt);
      return;
    }
    host.gameEnd(peopleScore > aiScore);
    return;
  }
  host.curPlayerDoing(whiteDropped);
}

}  // namespace game
