/*
 * Books the reward of a match decided by two scores, fills in both players, and shows the outcome
 * once the slot machine offer is done. The reward is taken from the person's score and the win,
 * and the callback carries the earlier level and experience for the level bar.
 */
#include "app/dialog/GameResult.h"

#include <algorithm>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/entity/Player.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/Util.h"

namespace game {

void GameResult::onCreate() {
  bindBox("Layer.bg.matching_box");
  if (!box_) return;
  bindButton(box_->getChildByName("mainbtn"), [this] { leaveTo("ModeScene"); });
  bindButton(box_->getChildByName("replayBtn"), [this] { replayMatch(); });
}

void GameResult::setLanguage() {
  if (!box_) return;
  setCommonTexts();
  UI::setNodeString(get_child(box_, "mainbtn.Text"), dtq_language(string_Menu));
  UI::setNodeString(get_child(box_, "replayBtn.Text"), dtq_language(string_Replay));
}

void GameResult::setPlayer(Player* people, Player* ai, bool) {
  // Experience, coins, level, statistics and stars of the result reach the disk as one write.
  DefaultUtil::Batch batch;
  // A missing player counts as score 0, so without the person the match is always lost or tied,
  // and a tie is a loss.
  const int peopleScore = people ? people->score : 0;
  const int aiScore = ai ? ai->score : 0;
  const bool won = peopleWon(peopleScore, aiScore);

  // Read before addGameExp, which would overwrite the starting point of the level bar.
  const int oldLevel = GameData::get(LvID);
  const int oldExp = GameData::get(LvExpID);
  const int exp = GameData::getSnokerExp(peopleScore, won);
  GameData::addGameExp(exp);
  if (won) addData(stat_won, 1, false);
  AppUtil::commitEvent("vsCPU", won ? "win" : "lose");

  // Keeps the index within the three named opponents: a level of 0 becomes 1 and 5 becomes 3.
  const int level = std::clamp(G().player.singleLevel, 1, 3);
  fillPlayers(people ? people->headimage_ : G().player.headimage, ai ? ai->headimage_ : 0,
              G().player.robotName[level], peopleScore, aiScore);

  offerSlotThen(exp, [this, won, exp, oldLevel, oldExp] { showResult(won, exp, oldLevel, oldExp); });
  saveRecordNow();
}

void GameResult::showResult(bool won, int exp, int oldLevel, int oldExp) {
  showContent(exp, oldLevel, oldExp, 0, true);
  showMatchHeading(won);
  if (won) {
    AudioUtil::playEffect(Sound_Win);
    Util::addWin_effects(effectNode_);
  } else {
    // The marker is moved only on a loss; on a win it stays where the layout put it.
    if (eng::Node* marker = box_ ? box_->getChildByName("win") : nullptr) marker->setPositionX(kMarkerAiX);
    AudioUtil::playEffect(Sound_Lose);
  }
}

}  // namespace game
