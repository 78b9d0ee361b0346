/*
 * Announces gained levels on top of the match. setLevelUp stores the range and keeps the dialog
 * invisible while a timer checks the parent for a covering child; once that is gone, showUp hides
 * the visible result dialogs, plays the effects and runs the count. close brings those dialogs
 * back and then shrinks the box away, so hidden_ ties the two together.
 */
#include "app/dialog/LevelUp.h"

#include <algorithm>
#include <string>

#include "app/data/GameLevel.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"

namespace game {

// Sums the rows after fromLevel up to and including toLevel: from 3 to 5 adds rows 4 and 5, from 5
// to 5 adds none. The bounds keep the index within 1..MaxPlayerLevel for whatever is passed in.
int LevelUp::coinsFor(int fromLevel, int toLevel) {
  int coins = 0;
  for (int lv = std::max(fromLevel + 1, 1); lv <= std::min(toLevel, MaxPlayerLevel); ++lv) coins += GameLevel()[lv].Gold;
  return coins;
}

void LevelUp::onCreate() {
  // Over the match: above the table, its balls, the cue and the pop-ups.
  setGlobalZOrder(MainScene::kOverlayZ);
  panel_ = get_child(this, "Layer.Panel");
  box_ = panel_ ? panel_->getChildByName("box") : nullptr;
  if (!box_) {
    eng::log("LevelUp: the layout has no box \"Layer.Panel.box\"");
    return;
  }
  UI::moveCenter(panel_);
  box_->setScale(kFromScale);
  box_->runAction(eng::ScaleTo::create(kGrowTime, 1));
  set_touch_end(panel_, [this](eng::ui::Widget*) { close(); });
  // The same, on a button that says so.
  set_touch(
      box_->getChildByName("levelupclose"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { close(); });
}

void LevelUp::setLanguage() {
  if (box_) UI::setNodeString(box_->getChildByName("title"), dtq_language(string_LevelUp));
}

void LevelUp::setLevelUp(int fromLevel, int toLevel) {
  from_ = std::clamp(fromLevel, 1, MaxPlayerLevel);
  // from_ is the lower bound here, so it must be clamped first. The range never runs backwards: 7
  // to 5 becomes 7 to 7, which shows no count and 0 coins.
  to_ = std::clamp(toLevel, from_, MaxPlayerLevel);
  setVisible(false);
  UI::repeatEvery(this, kWaitTag, kWaitInterval, [this] {
    eng::Node* parent = getParent();
    // True keeps the timer waiting for another round; false ends it after showUp has run.
    if (parent && parent->getChildByTag(kCoverTag)) return true;
    showUp();
    return false;
  });
}

void LevelUp::showUp() {
  shown_ = true;
  setVisible(true);
  if (eng::Node* parent = getParent()) {
    for (const auto& child : parent->getChildren()) {
      // Dialogs that are already invisible are left out of hidden_, so close does not reveal one
      // that something else had hidden.
      if (child.get() == this || child->getTag() != kResultTag || !child->isVisible()) continue;
      child->setVisible(false);
      hidden_.push_back(child);
    }
  }
  AudioUtil::playEffect(Sound_lvup);
  Util::addLvUp_effects(panel_ ? panel_->getChildByName("Node") : nullptr);
  if (!box_) return;
  eng::Node* lvnum = box_->getChildByName("lvnum");
  UI::setNodeString(lvnum, std::to_string(from_));
  // From 3 to 5 the label starts at 3, turns to 4 after 0.4 s at double size, shrinks back in 0.2
  // s, waits 0.2 s and turns to 5 at 0.8 s. With no gain it simply keeps the starting level.
  if (lvnum && to_ > from_) {
    std::vector<eng::FiniteTimeActionPtr> steps;
    for (int lv = from_ + 1; lv <= to_; ++lv) {
      steps.push_back(eng::DelayTime::create(lv == from_ + 1 ? kFirstStep : kNextStep));
      steps.push_back(eng::CallFuncN::create([lv](eng::Node* n) {
        n->setScale(kPopScale);
        UI::setNodeString(n, std::to_string(lv));
      }));
      steps.push_back(eng::ScaleTo::create(kPopBack, 1));
    }
    lvnum->runAction(eng::Sequence::create(steps));
  }
  UI::setNodeString(box_->getChildByName("coinnum"), "/" + std::to_string(coinsFor(from_, to_)));
  if (eng::Node* crown = box_->getChildByName("crown"))
    crown->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(kBobTime, eng::Vec2(0, kBobHeight)),
                              eng::MoveBy::create(kBobTime, eng::Vec2(0, -kBobHeight)))));
}

void LevelUp::close() {
  if (closing_) return;
  closing_ = true;
  // The pointers are weak, so a dialog removed in the meantime is skipped and not kept alive by
  // this list.
  for (const auto& weak : hidden_)
    if (auto dialog = weak.lock()) dialog->setVisible(true);
  hidden_.clear();
  if (!box_) {
    removeFromParent();
    return;
  }
  box_->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, kFromScale), eng::CallFunc::create([this] {
                                          // Holds the dialog until the callback ends, as leaving
                                          // the parent may release its last owner.
                                          auto keep = shared();
                                          removeFromParent();
                                        })));
}

}  // namespace game
