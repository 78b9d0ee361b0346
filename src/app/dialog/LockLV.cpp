/*
 * Asks whether to open a locked level for coins. init takes the level's button, reads the level
 * from its tag and the price from LevelScene, fills in the texts and starts the show animation. On
 * OK the coins are compared with the price; if they suffice, the button and price go to the parent
 * LevelScene, which finishes the opening, and the dialog closes. Nothing is deducted here.
 */
#include "app/dialog/LockLV.h"

#include <string>

#include "app/data/GameData.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Widget.h"

namespace game {

namespace {

// The string ids of the dialog's fixed texts.
constexpr int kTitleText = 240;
constexpr int kOkText = 241;
constexpr int kTooFewCoinsText = 57;

}  // namespace

void LockLV::onCreate() {
  panel_ = get_child(this, "Layer.Panel");
  box_ = get_child(panel_, "box");
  if (!panel_ || !box_) return;
  UI::moveCenter(panel_);
  // The box swallows its own touches, so a release that reaches the panel is outside it.
  if (auto* backdrop = dynamic_cast<eng::ui::Widget*>(panel_)) {
    backdrop->setTouchEnabled(true);
    backdrop->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t == eng::ui::TouchEventType::Ended) close();
    });
  }
  if (auto* b = dynamic_cast<eng::ui::Widget*>(box_)) b->setTouchEnabled(true);
  // Plays the press sound on touch down and acts on release. act is copied into the listener,
  // which outlives this call; a missing node or one that is no Widget is skipped.
  auto bind = [](eng::Node* n, std::function<void()> act) {
    auto* w = dynamic_cast<eng::ui::Widget*>(n);
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([act](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t == eng::ui::TouchEventType::Began) AudioUtil::btnpressEffect();
      if (t == eng::ui::TouchEventType::Ended) act();
    });
  };
  bind(box_->getChildByName("okbtn"), [this] { openLv(); });
  bind(box_->getChildByName("closebtn"), [this] { close(); });
}

void LockLV::setLanguage() {
  if (!box_) return;
  UI::setNodeString(get_child(box_, "title_bar.Ttitle"), dtq_language(kTitleText));
  UI::setNodeString(get_child(box_, "okbtn.Text"), dtq_language(kOkText));
  // level_ is 0 until init has run, so an earlier call leaves this label alone; init calls
  // setLanguage again to fill it.
  if (level_ > 0) UI::setNodeString(box_->getChildByName("lv"), dtq_language(string_Mission) + " " + std::to_string(level_));
}

void LockLV::init(eng::Node* button) {
  if (!button) return;
  // Held weakly, so the dialog does not keep the button alive if the screen drops it.
  button_ = button->weak_from_this();
  level_ = button->getTag();
  price_ = LevelScene::lockPrice(level_);
  setLanguage();
  if (box_) UI::setNodeString(box_->getChildByName("price"), std::to_string(price_));
  if (box_) box_->runAction(UI::createDialogShowAction(box_, panel_));
}

void LockLV::openLv() {
  if (closing_) return;
  // at() reads the stored record first: the coins are never judged from defaults.
  if (GameData::at(CoinID).data < price_) {
    // The dialog stays open after this message. Coins equal to the price are enough: with a price
    // of 100, 99 ends here and 100 goes on.
    UI::toastOnlyInfo(box_, dtq_language(kTooFewCoinsText), kToastTime, std::nullopt, kToastAt);
    return;
  }
  // If the button is gone or the parent is no LevelScene, nothing is opened and the dialog just
  // closes.
  auto button = button_.lock();
  if (auto* screen = dynamic_cast<LevelScene*>(getParent()); screen && button)
    screen->openLevelFinish(button.get(), price_);
  close();
}

void LockLV::close() {
  if (closing_) return;
  // Also read by openLv, so a second OK during the hide animation cannot hand the level over
  // twice.
  closing_ = true;
  UI::removeAfter(this, box_, box_ ? UI::createDialogHideAction(box_, panel_) : nullptr);
}

}  // namespace game
