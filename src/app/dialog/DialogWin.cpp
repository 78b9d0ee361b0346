/*
 * Pays out a match result and then presents it. The rewards are booked at once in setResult, while
 * the display is handed on as a callback that may have to wait for the slot machine. The level and
 * experience from before the reward travel with that callback so that the level bar can start from
 * them.
 */
#include "app/dialog/DialogWin.h"

#include <string>

#include "app/data/GameData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/RecordPieces.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "engine/ui/ImageView.h"

namespace game {

namespace {

void setTitle(eng::Node* title, const std::string& picture) {
  // A missing node or one that is not an ImageView is passed over, so callers need not check.
  if (auto* image = dynamic_cast<eng::ui::ImageView*>(title)) image->loadTexture(picture);
}

}  // namespace

int DialogWin::starsFor(int score) {
  // Tested from the top down, each bound inclusive: 900 gives 3, 899 gives 2, 299 gives 0.
  if (score >= 900) return 3;
  if (score >= 600) return 2;
  if (score >= 300) return 1;
  return 0;
}

void DialogWin::onCreate() {
  bindBox("Layer.blackbg.win_box");
  if (!box_) return;
  title_ = box_->getChildByName("titile");
  setTitle(title_, kTitleBuilt);
  bindButton(box_->getChildByName("mainbtn"), [this] { leaveTo("ModeScene"); });
  bindButton(box_->getChildByName("replayBtn"), [this] { replayMatch(); });
}

void DialogWin::setLanguage() {
  if (!box_) return;
  setCommonTexts();
  UI::setNodeString(get_child(box_, "mainbtn.Text"), dtq_language(string_Menu));
  UI::setNodeString(get_child(box_, "replayBtn.Text"), dtq_language(string_Replay));
}

void DialogWin::setResult(bool won, int score) {
  // Experience, coins, level, statistics and stars of the result reach the disk as one write.
  DefaultUtil::Batch batch;
  // Both must be read before addGameExp, which changes them.
  const int oldLevel = GameData::get(LvID);
  const int oldExp = GameData::get(LvExpID);
  const int exp = GameData::getModeExp(score, won);
  GameData::addGameExp(exp);

  // Stars count on a loss too; the win goes to the statistics.
  GameData::at(StarsID).data = addClamped(GameData::get(StarsID), starsFor(score));
  if (won) addData(stat_won, 1, false);
  AppUtil::commitEvent("vsCPU", won ? "win" : "lose");

  // The values are captured by copy because the callback may run after this function has returned.
  offerSlotThen(exp, [this, won, score, exp, oldLevel, oldExp] { showResult(won, score, exp, oldLevel, oldExp); });
  saveRecordNow();
}

void DialogWin::showResult(bool won, int score, int exp, int oldLevel, int oldExp) {
  showContent(exp, oldLevel, oldExp, 0, true);
  if (!box_) return;
  UI::setNodeString(box_->getChildByName("score"), dtq_language(string_score) + ": " + std::to_string(score));
  showMatchHeading(won);
  const int stars = starsFor(score);
  // Without stars the first star picture turns grey instead of staying as the layout has it.
  if (stars == 0) setTitle(title_ ? title_->getChildByName("stars_1") : nullptr, "Dialog/stars_grey.png");
  Util::showStars(title_, stars, won);
  if (won) {
    setTitle(title_, kTitleWon);
    AudioUtil::playEffect(Sound_Win);
    Util::addWin_effects(effectNode_);
  } else {
    setTitle(title_, kTitleLost);
    AudioUtil::playEffect(Sound_Lose);
  }
}

}  // namespace game
