/*
 * Finds the host's person or computer player by type, and picks the pair of rule steps that a mode
 * runs.
 */
#include "app/entity/MatchRules.h"

#include "app/data/Constants.h"
#include "app/entity/Player.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// The current player is tested first, so it wins when both have the type; null when neither
// matches.
Player* ofType(RulesHost& host, bool type) {
  Player* cur = host.getCurPlayer();
  if (cur && cur->type == type) return cur;
  Player* other = host.getAnotherPlayer();
  if (other && other->type == type) return other;
  return nullptr;
}
}  // namespace

Player* MatchRules::peoplePlayer(RulesHost& host) { return ofType(host, player_people); }

Player* MatchRules::aiPlayer(RulesHost& host) { return ofType(host, player_AI); }

MatchRules::Steps MatchRules::stepsFor(int mode) {
  switch (mode) {
    case mode_sing8:
      return {&addBallToHome_mode8, &afterShot_mode8};
    case mode_sing9:
      return {&addBallToHome_mode9, &afterShot_mode9};
    case mode_singS:
      return {&addBallToHome_modeS, &afterShot_modeS};
    case mode_level:
      return {&addBallToHome_modeS, &afterShot_modeLeve};
    default:
      // An unknown mode is logged and gives two null pointers, so a step needs a null test before
      // it is called.
      eng::log("MatchRules: no steps for mode %d", mode);
      return {};
  }
}

}  // namespace game
