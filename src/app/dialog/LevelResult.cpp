/*
 * Settles a finished level and offers the ways on from it. setResult is the hub: it writes the
 * heading, remembers level and experience as they were, grants experience on a pass, then shows
 * the box with both old values so that the gain can be displayed. A pass may have to wait for the
 * slot machine before its box appears, while a failure appears at once. The replay and next
 * buttons both end in replayLevel, where leaving_ lets just one of them through.
 */
#include "app/dialog/LevelResult.h"

#include <memory>
#include <string>

#include "app/data/Constants.h"
#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/ImageView.h"

namespace game {

namespace {

// A node that is missing or is no ImageView is skipped, since the cast then gives null.
void setPicture(eng::Node* node, const char* picture) {
  if (auto* image = dynamic_cast<eng::ui::ImageView*>(node)) image->loadTexture(picture);
}

}  // namespace

int LevelResult::expFor(int level, bool firstPass, int shotsLeft) {
  return firstPass ? GameData::getLevelExp(level, shotsLeft) : 0;
}

// The range test comes first, so the state of a level past MaxLevel is not asked for. A state of
// -1 means locked; after failing the last level the answer is false.
bool LevelResult::nextOpenAfterFailure(int level) {
  return level < MaxLevel && LevelData().state(level + 1) != -1;
}

void LevelResult::onCreate() {
  bindBox("Layer.winbg.winbgbox");
  if (!box_) return;
  bindButton(box_->getChildByName("menubtn"), [this] { leaveTo("LevelScene"); });
  bindButton(box_->getChildByName("replaybtn"), [this] { replayLevel(); });
  bindButton(box_->getChildByName("nextBtn"), [this] { nextLevel(); });
}

void LevelResult::setLanguage() {
  if (!box_) return;
  setCommonTexts();
  UI::setNodeString(get_child(box_, "menubtn.Text"), dtq_language(string_challenges));
  UI::setNodeString(get_child(box_, "replaybtn.Text"), dtq_language(string_Replay));
  UI::setNodeString(get_child(box_, "nextBtn.Text"), dtq_language(string_NextLevel));
  UI::setNodeString(get_child(box_, "radio.Text"), dtq_language(string_NextLevel));
}

// Needs the box bound by onCreate; without it nothing is shown or granted.
void LevelResult::setResult(bool passed, bool firstPass, int shotsLeft, LevelFail reason) {
  if (!box_) return;
  // The words show from the start: a pass may wait hidden behind the slot machine.
  showHeading(passed, passed ? string_LevelPassed : string_LevelFailed);
  const int why = passed ? 0 : levelFailText(reason);
  UI::setNodeString(box_->getChildByName("reasonText"), why ? dtq_language(why) : std::string());
  // Experience, coins, level, statistics and slot progress of the result reach the disk as one write.
  DefaultUtil::Batch batch;
  const int level = G().match.curLevel;
  eng::Node* radio = box_->getChildByName("radio");
  eng::Node* next = box_->getChildByName("nextBtn");
  // Read before addGameExp below changes the record. Read later, they would already hold the new
  // values and the gain could not be shown.
  const int oldLevel = GameData::get(LvID);
  const int oldExp = GameData::get(LvExpID);
  showLvInfo(bar_);

  if (passed) {
    if (radio) radio->removeFromParent();
    if (eng::Node* crown = box_->getChildByName("crown"))
      crown->runAction(eng::RepeatForever::create(eng::Sequence::create(
          eng::MoveBy::create(kBobTime, eng::Vec2(0, kBobHeight)),
          eng::MoveBy::create(kBobTime, eng::Vec2(0, -kBobHeight)))));
    // No level follows the last one, so its button goes and the other two move to x 440 and 840.
    if (level >= MaxLevel) dropNext(kPassedMenuX, kPassedReplayX);
    const int exp = expFor(level, firstPass, shotsLeft);
    if (exp > 0) {
      GameData::addGameExp(exp);
      // The slot progress the offer adds is written at once.
      const bool slot = UI::showSlotDialog(this, exp);
      // Saving comes before the display, which may still be waiting for the slot machine, so the
      // grant does not depend on the box having been seen.
      GameData::saveData();
      auto content = [this, exp, oldLevel, oldExp] { showPassed(exp, oldLevel, oldExp); };
      if (slot)
        UI::checkIsShow(this, content);
      else
        content();
    } else {
      showPassed(0, oldLevel, oldExp);
    }
    return;
  }

  // Failed: shown at once, nothing granted.
  setPicture(box_->getChildByName("flag"), "Dialog/lose_grey.png");
  setPicture(box_->getChildByName("crown"), "Dialog/crown_grey.png");
  // Zero experience with the old values, as a failure grants nothing; the box grows from 0.2 where
  // a pass starts from 0.
  showContent(0, oldLevel, oldExp, kFailedFromScale, false);
  AudioUtil::playEffect(Sound_Lose);
  const bool nextOpen = nextOpenAfterFailure(level);
  if (nextOpen && AppUtil::isRadioAd()) {
    if (next) next->setVisible(false);
    // The handler looks both buttons up by name when it is pressed instead of keeping pointers
    // from now, so one that has left the box by then is skipped.
    bindButton(radio, [this] {
      AppUtil::showRewardedVideoAd();
      if (eng::Node* r = box_->getChildByName("radio")) r->removeFromParent();
      if (eng::Node* n = box_->getChildByName("nextBtn")) n->setVisible(true);
    });
    return;
  }
  // Without a video to offer the radio button has no use. The next button stays if the level is
  // open; otherwise it goes too, and the rest move to x 385 and 785.
  if (radio) radio->removeFromParent();
  if (!nextOpen) dropNext(kFailedMenuX, kFailedReplayX);
}

// May run well after setResult, once the slot machine is gone, so the old level and experience
// come in as arguments rather than from the record, which has changed by then.
void LevelResult::showPassed(int exp, int oldLevel, int oldExp) {
  showContent(exp, oldLevel, oldExp, 0, false);
  AudioUtil::playEffect(Sound_Win);
  Util::addWin_effects(effectNode_);
}

void LevelResult::dropNext(float menuX, float replayX) {
  if (eng::Node* next = box_->getChildByName("nextBtn")) next->removeFromParent();
  if (eng::Node* menu = box_->getChildByName("menubtn")) menu->setPositionX(menuX);
  if (eng::Node* replay = box_->getChildByName("replaybtn")) replay->setPositionX(replayX);
}

// leaving_ is set before the ad starts, so further presses while it shows do nothing. The callback
// holds a weak pointer because the dialog may be gone when the ad ends; in that case neither the
// replay nor the close happens.
void LevelResult::replayLevel() {
  if (leaving_) return;
  leaving_ = true;
  std::weak_ptr<eng::Node> weak = weak_from_this();
  AppUtil::showInterstitialAdvWithFun([weak] {
    auto self = weak.lock();
    if (!self) return;
    if (MainScene::self_) MainScene::self_->replay();
    static_cast<LevelResult*>(self.get())->close();
  });
}

// Replay starts whatever curLevel says, so raising it first turns a replay into the next level.
// The leaving_ test must come before the raise: from level 5 a first press sets 6, and a second
// returns without reaching 7.
void LevelResult::nextLevel() {
  if (leaving_) return;
  G().match.curLevel = std::min(G().match.curLevel + 1, MaxLevel);
  replayLevel();
}

void LevelResult::close() {
  if (closing_) return;
  closing_ = true;
  // Removal may drop the last owner; this reference keeps the object alive until the method
  // returns.
  auto keep = shared();
  removeFromParent();
}

}  // namespace game
