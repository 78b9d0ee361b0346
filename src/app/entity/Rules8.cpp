// Eight-ball: the players' rule functions and the match screen's two steps.
//
// The break state lasts until a stroke is judged without a foul; while it
// lasts pocketed balls are kept aside (Table's serverBalls) and the table
// stays open. The first object ball other than the 8 that drops after the
// break decides the groups; the break balls then go to their owners.
#include "app/data/GameData.h"
#include "app/data/Geometry.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/entity/MatchRules.h"
#include "app/entity/Player.h"

namespace game {

int Player::addIntoBall_mode8(int num) {
  if (!isRightBalls(num)) return 0;
  if (isMyBalls(num)) {
    if (G().match.cur_player == type) ++curInto;
    addMode8Ball(num);
    return Into_Self;
  }
  return Into_Your;
}

bool Player::isRightBalls(int num) {
  auto& m = G().match;
  if (m.people_ball == ball_choose) {
    if (IsEightBall(num)) {
      intoBlackEight = true;
      return false;
    }
    // This player takes the group of the ball; the prompt always names the
    // person's group.
    const bool peopleSolids = (IsSmallBall(num) && type == player_people) || (IsBigBall(num) && type == player_AI);
    m.people_ball = peopleSolids ? ball_small : ball_big;
    if (mainScene) {
      if (peopleSolids)
        mainScene->toastBall(dtq_language(string_GameSolids), "small_ball");
      else
        mainScene->toastBall(dtq_language(string_GameStripes), "big_ball");
    }
    return true;
  }
  if (IsEightBall(num)) {
    intoBlackEight = true;
    return curGoalBlackEight;
  }
  return true;
}

bool Player::isMyBalls_mode8(int num) {
  const int group = G().match.people_ball;
  if (group == ball_choose) return IsNotEightBall(num);
  if (intoNum == 7) return IsEightBall(num);
  const bool mySolids = (type == player_people) == (group == ball_small);
  return mySolids ? IsSmallBall(num) : IsBigBall(num);
}

bool Player::addMode8Ball(int num) {
  if (!isMyBalls(num)) return false;
  ++intoNum;
  showhomeBall(intoNum, num);
  return true;
}

bool Player::setFistCollision_mode8(const Contact& contact) {
  if (!contact.isBall() || fistCollison != 0) return false;
  // Eight-ball keeps the tag, which equals the ball's number.
  fistCollison = contact.tag;
  if (!isMyBalls(fistCollison)) fistCollisonFoul = true;
  return true;
}

void Player::checkFoul_mode8() {
  if (fistCollison == 0 || intoWhiteBall) fistCollisonFoul = true;
}

void Player::setChangeGoBlack() {
  if (curGoalBlackEight || intoNum != 7) return;
  curGoalBlackEight = true;
  for (int slot = 1; slot <= 7; ++slot) hidehomeBall(slot);
  showhomeBall(1, 8);
}

void Player::mode8Into() {
  comboNum += curInto;
  GameData::setMaxCombo(comboNum);
  if (comboNum > 1) {
    // The balls rise without a particle; the run bonus carries it, so the
    // label counts once to the whole gain.
    addScore(100 * curInto, false);
    addScore(10 * comboNum - 10, true);
    if (Table) Table->showCombo(comboNum);
  } else {
    addScore(100 * curInto, true);
  }
}

int Player::checkGame_mode8() {
  auto& m = G().match;
  if (noShot >= kMaxNoShot) {
    score = 0;
    return 2;
  }
  if (intoBlackEight) {
    if (m.isServerBall) {
      // The 8 on the break comes back and the break is a foul.
      if (Table) Table->addNightBall(8);
      intoBlackEight = false;
      fistCollisonFoul = true;
    } else if (curGoalBlackEight && fistCollison == 8 && !fistCollisonFoul) {
      mode8Into();
      if (type == player_people) {
        // Cleared within the person's first visit: a link (saved with the result).
        if (shotNum == 1) addData(stat_links, 1, false);
        return 1;
      }
      return 2;
    } else {
      // Too early, after a wrong first contact, or on a foul.
      return type == player_AI ? 1 : 2;
    }
  }
  if (fistCollison == 0 || fistCollisonFoul) {
    fistCollisonFoul = true;
    turnPlayer();
    prompt(type == player_AI ? 9 : 4, true);
    addScore(-100, true);
    return 0;
  }
  if (curInto == 0) {
    turnPlayer();
    return 0;
  }
  mode8Into();
  prompt(3, false);
  curInto = 0;
  return 0;
}

// [SECTION] the match screen's steps ----------------------------------------------------

void MatchRules::addBallToHome_mode8(RulesHost& host, int num) {
  Player* shooter = host.getCurPlayer();
  if (!shooter) return;
  if (G().match.isServerBall) {
    ++shooter->curInto;
    if (IsEightBall(num))
      shooter->intoBlackEight = true;
    else if (Player::Table)
      Player::Table->serverBalls().push_back(num);
    return;
  }
  if (shooter->addIntoBall(num) == Into_Your)
    if (Player* other = host.getAnotherPlayer()) other->addIntoBall(num);
  // The groups are decided now: the break balls reach their owners. Only the
  // 8 leaves the table open, and then nobody owns them yet (that stroke ends
  // the match, so they stay aside).
  if (!Player::Table || G().match.people_ball == ball_choose) return;
  auto& kept = Player::Table->serverBalls();
  Player* people = peoplePlayer(host);
  Player* ai = aiPlayer(host);
  for (int n : kept) {
    if (people && people->addMode8Ball(n)) continue;
    if (ai) ai->addMode8Ball(n);
  }
  kept.clear();
}

void MatchRules::afterShot_mode8(RulesHost& host) {
  Player* shooter = host.getCurPlayer();
  if (!shooter) return;
  Player* other = host.getAnotherPlayer();
  shooter->setChangeGoBlack();
  if (other) other->setChangeGoBlack();
  const bool whiteDropped = shooter->intoWhiteBall;
  shooter->checkFoul();
  const int result = shooter->checkGame();
  auto& m = G().match;
  if (shooter->fistCollisonFoul) {
    if (other) other->setMoveWhite(m.isServerBall ? 1 : 2);
  } else {
    m.isServerBall = false;
  }
  if (result == 0) {
    shooter->reInit();
    host.curPlayerDoing(whiteDropped);
  } else {
    host.gameEnd(result == 1);
  }
}

}  // namespace game
