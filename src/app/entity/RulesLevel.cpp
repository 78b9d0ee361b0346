// Challenge levels: the person alone must pot every green ball (3) within the
// shot limit. Meeting a red (1) or the black (7) first in an attempt, potting
// the black or the cue ball fails it. Unlike the matches, the first contact
// and the potted list are kept for the whole attempt: only its first ball
// contact is judged, so nothing here is cleared between shots.
#include <algorithm>

#include "app/data/Globals.h"
#include "app/entity/MatchRules.h"
#include "app/entity/Player.h"

namespace game {

namespace {
constexpr int kRed = 1;
constexpr int kGreen = 3;
constexpr int kBlack = 7;
}  // namespace

bool Player::isMyBalls_modeLevel(int num) { return num != kRed && num != kBlack; }

bool Player::setFistCollision_modeLevel(const Contact& contact) {
  if (!contact.isBall() || fistCollison != 0) return false;
  fistCollison = contact.number();
  if (fistCollison == kRed || fistCollison == kBlack) fistCollisonFoul = true;
  return true;
}

int Player::checkGame_level() {
  auto& m = G().match;
  ++m.curCueNum;
  const int greens = int(std::count(curSnokerInto.begin(), curSnokerInto.end(), kGreen));
  const bool blackPotted = std::find(curSnokerInto.begin(), curSnokerInto.end(), kBlack) != curSnokerInto.end();
  // The reason names the earliest rule broken: the first contact comes before
  // anything drops.
  levelFail = LevelFail::None;
  if (fistCollisonFoul && fistCollison == kRed)
    levelFail = LevelFail::RedFirst;
  else if (fistCollisonFoul && fistCollison == kBlack)
    levelFail = LevelFail::BlackFirst;
  else if (blackPotted)
    levelFail = LevelFail::BlackPotted;
  else if (intoWhiteBall)
    levelFail = LevelFail::CueBallPotted;
  if (blackPotted || intoWhiteBall) fistCollisonFoul = true;
  if (fistCollisonFoul) return -1;
  // A level without greens (its layout could not be read) is never passed.
  if (m.greenBallNum > 0 && greens == m.greenBallNum) return 1;
  if (m.curCueNum >= m.cueNum) {
    levelFail = LevelFail::OutOfShots;
    return -1;
  }
  return 0;
}

// [SECTION] the match screen's step -------------------------------------------------

void MatchRules::afterShot_modeLeve(RulesHost& host) {
  Player* self = host.getCurPlayer();
  if (!self) return;
  const int result = self->checkGame_level();
  host.showCueNum();
  if (result != 0) {
    host.gameEnd(result == 1);
    return;
  }
  // A dropped cue ball has already failed the attempt.
  host.curPlayerDoing(false);
}

}  // namespace game
