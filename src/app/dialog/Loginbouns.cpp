/*
 * Shows the login run as a scrolling row of day cards and pays today's coins once. onCreate binds
 * the nodes and keeps one card as a hidden pattern; offer stores the grant, and initList clones
 * the pattern for each day, so both need onCreate to have run first. receive books the grant and
 * pays, then close plays the pop-out and removes the view. claimed_ and closing_ are never reset,
 * which keeps a second tap from paying or closing again.
 */
#include "app/dialog/Loginbouns.h"

#include <algorithm>
#include <string>

#include "app/data/GameData.h"
#include "app/data/RecordPieces.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/util/AudioUtil.h"
#include "app/util/AwardTargets.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/LoginBounsSystem.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace game {

// The result is a zero-based item index: day 4 gives 3, day 6 gives 5, and day 7 would give 6 but
// is capped at 5.
int Loginbouns::jumpIndex(int runDay) {
  if (runDay <= 3) return -1;
  return std::min(runDay - 1, 5);
}

void Loginbouns::onCreate() {
  eng::Node* root = getResourceNode();
  panel_ = get_child(root, "Panel");
  box_ = get_child(panel_, "box");
  if (!panel_ || !box_) {
    eng::log("Loginbouns: the layout has no \"Layer.Panel.box\"");
    return;
  }
  // The panel covers whatever the window shows, and the box stays in its middle.
  const eng::Size win = eng::Director::getInstance().getVisibleSize();
  panel_->setContentSize(win);
  UI::moveCenter(panel_);
  UI::movePaneCenter(box_, panel_);
  list_ = dynamic_cast<eng::ui::ListView*>(box_->getChildByName("ListView"));
  if (list_) list_->setScrollBarEnabled(false);
  template_ = box_->getChildByName("daybox");
  // The pattern itself must not show; initList turns each clone visible again.
  if (template_) template_->setVisible(false);
  set_touch(
      box_->getChildByName("receivebtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { receive(); });
  initScrollArrows();
}

// The row holds seven cards and shows about five: an arrow at each end says
// that more days lie that way, and a tap on it moves the row by a card.
void Loginbouns::initScrollArrows() {
  prevArrow_ = box_->getChildByName("prevArrow");
  nextArrow_ = box_->getChildByName("nextArrow");
  if (!list_) return;
  // A step is one card plus the gap, so a tap moves by a whole card: with the fallback width of
  // 150 and a margin of 10, the arrows get -160 and 160.
  const float step = (template_ ? template_->getContentSize().width : 150) + list_->getItemsMargin();
  const std::pair<eng::Node*, float> arrows[] = {{prevArrow_, -step}, {nextArrow_, step}};
  for (const auto& [arrow, by] : arrows)
    set_touch(
        arrow, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
        [this, by = by](eng::ui::Widget*) {
          // The clamp ends a tap at the row's end: from offset 40, a step of -160 lands on 0 and
          // not on -120.
          if (list_) list_->setScrollOffset(std::clamp(list_->getScrollOffset() + by, 0.0f, list_->getMaxScrollOffset()));
          showScrollArrows();
        });
  // The row also moves under the finger: follow it every frame.
  scheduleUpdate([this](float) { showScrollArrows(); }, 0, "scrollArrows");
}

void Loginbouns::showScrollArrows() {
  if (!list_) return;
  // Half a point of slack: a row at its end must not keep an arrow.
  const float offset = list_->getScrollOffset(), most = list_->getMaxScrollOffset();
  if (prevArrow_) prevArrow_->setVisible(offset > 0.5f);
  if (nextArrow_) nextArrow_->setVisible(offset < most - 0.5f);
}

void Loginbouns::onEnter() {
  ViewBase::onEnter();
  // A node can enter the stage more than once; opened_ keeps the pop-in to the first time.
  if (opened_ || !box_) return;
  opened_ = true;
  box_->runAction(UI::createDialogShowAction(box_, panel_));
}

void Loginbouns::setLanguage() {
  UI::setNodeString(get_child(box_, "Text"), dtq_language(170));
  UI::setNodeString(get_child(box_, "receivebtn.Text"), dtq_language(96));
  if (!list_) return;
  // Cards are found by name, so a language change retitles them without a rebuild; before initList
  // there are none and the loop changes nothing.
  for (int day = 1; day <= LoginBounsSystem::kRunLength; ++day)
    if (eng::Node* card = list_->getChildByName(kDayPrefix + std::to_string(day)))
      UI::setNodeString(card->getChildByName("Title"), dtq_format(178, day));
}

void Loginbouns::offer(const LoginGrant& grant) {
  grant_ = grant;
  initList(grant.runDay);
}

void Loginbouns::initList(int runDay) {
  if (!list_ || !template_) return;
  runDay_ = runDay;
  // Emptying the row first lets initList run again for another day without doubling the cards.
  list_->removeAllItems();
  for (int day = 1; day <= LoginBounsSystem::kRunLength; ++day) {
    eng::NodePtr card = eng::ui::cloneNode(*template_);
    card->setName(kDayPrefix + std::to_string(day));
    card->setVisible(true);
    UI::setNodeString(card->getChildByName("Title"), dtq_format(178, day));
    UI::setNodeString(card->getChildByName("num"), std::to_string(LoginBounsSystem::coinsForDay(day)));
    if (auto* icon = card->getChildByName<eng::ui::ImageView>("icon"))
      icon->loadTexture("MenuScene/gold_prop" + std::to_string(day) + ".png");
    if (eng::Node* light = card->getChildByName("light")) light->setVisible(day == runDay);
    if (day < runDay) {
      auto mark = eng::Sprite::create("MenuScene/claimed.png");
      mark->setPosition(kClaimedX, kClaimedY);
      card->addChild(mark, 10, "claimed");
    }
    list_->pushBackCustomItem(card);
  }
  const int jump = jumpIndex(runDay);
  if (jump >= 0) {
    // The cards were only just added, so they are laid out now for the jump to work from their
    // final positions.
    list_->doLayout();
    list_->jumpToItem(size_t(jump), eng::Vec2(0.5f, 0.5f), eng::Vec2(1.0f, 0.5f));
  }
  showScrollArrows();
}

void Loginbouns::receive() {
  if (claimed_ || closing_) return;
  claimed_ = true;
  // Keeps the view alive to the end of the method, as close() removes it at once when it is not
  // running.
  auto keep = shared();
  UtilEffects::BonusAnimalScene();
  {
    // The day, the login-days count and the coins reach the disk together.
    DefaultUtil::Batch batch;
    // After initList alone runDay is 0: the coins for runDay_ are still paid, but no day is
    // recorded.
    if (grant_.runDay > 0) {
      LoginBounsSystem::grant(grant_);
      GameDataField& days = GameData::at(LoginDaysID);
      days.data = addClamped(days.data, 1);
      GameData::saveData();
    }
    // The lobby's counter rolls up and saves; without the lobby beneath, the
    // record takes the coins itself.
    payCoins(getParent(), LoginBounsSystem::coinsForDay(runDay_));
  }
  close();
}

void Loginbouns::close() {
  if (closing_) return;
  closing_ = true;
  // Actions advance only on a running node; off stage the callback would never come, so the view
  // goes at once.
  if (!box_ || !isRunning()) {
    removeFromParent();
    return;
  }
  // A pop-in still under way would work against the pop-out on the same box.
  box_->stopAllActions();
  box_->runAction(eng::Sequence::create(UI::createDialogHideAction(box_, panel_), eng::CallFunc::create([this] {
                                          auto keep = shared();
                                          removeFromParent();
                                        })));
}

}  // namespace game
