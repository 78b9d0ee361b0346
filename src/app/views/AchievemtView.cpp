/*
 * Shows the achievements as a list of rows cloned from a hidden template, in an order fixed when
 * the view is created. A first batch is built at creation and the rest once the show action has
 * run; built_ marks how far along order_ that has come. A row's look is derived from the table
 * each time it is filled, and a tap reads the table again before it claims, leads to the matching
 * game mode or just redraws. Closing goes through closeView, which brings the lobby's badge up to
 * date before the box hides.
 */
#include "app/views/AchievemtView.h"

#include <algorithm>
#include <stdexcept>

#include "app/data/tq_billiardlanguage.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/AwardTargets.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "packages/mvc/AppBase.h"

namespace game {

namespace {

constexpr const char* kClaimImage = "nomal/receive_button.png";
constexpr const char* kClaimPressedImage = "nomal/receive_button_press.png";
constexpr const char* kTickImage = "MenuScene/receive_gouxuan.png";
constexpr const char* kLevelScene = "LevelScene";
constexpr eng::Color3B kHintColour{0xA9, 0xB8, 0xCC};

// Presses a button of the lobby beneath as a finger would (began and ended at
// its centre), so that the lobby does exactly what its own button does.
bool pressButton(eng::Node* screen, const std::string& name) {
  // False means that no press took place, whether the button is missing or refused the touch, so
  // callers can fall back to another way.
  if (!screen) return false;
  auto* button = dynamic_cast<eng::ui::Widget*>(screen->findDescendant(name));
  if (!button) return false;
  const eng::Size s = button->getContentSize();
  const eng::Vec2 centre = button->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
  if (!button->handleTouchBegan(centre)) return false;
  button->handleTouchEnded(centre);
  return true;
}

}  // namespace

std::vector<int> AchievemtView::listOrder(const AchievementTable& table) {
  std::vector<int> ids;
  // One pass per state puts claimable rows first and claimed ones last, with table order kept
  // inside each group. Rows 1 claimed, 2 open, 3 waiting, 4 open give 3, 2, 4, 1.
  for (int state : {achi_waiting, achi_open, achi_claimed})
    for (const AchievementRow& r : table.rows())
      if (r.isReceived == state) ids.push_back(r.ID);
  // A state outside the three (never stored by this game) still gets its row shown.
  for (const AchievementRow& r : table.rows())
    if (std::find(ids.begin(), ids.end(), r.ID) == ids.end()) ids.push_back(r.ID);
  return ids;
}

AchievemtView::ItemLook AchievemtView::itemLook(const AchievementRow& row, int progress) {
  ItemLook look;
  // At least 1, so a row with Quantity 0 does not divide by zero.
  const int goal = std::max(1, row.Quantity);
  const std::string full = std::to_string(row.Quantity) + "/" + std::to_string(row.Quantity);
  switch (row.isReceived) {
    case achi_claimed:
      look.percent = 100;
      // A combo row counts as a single feat once claimed, whatever its Quantity.
      look.barText = row.Type == achi_combo ? "1/1" : full;
      look.button = ButtonRole::Claimed;
      break;
    case achi_waiting:
      look.percent = 100;
      look.barText = full;
      look.button = ButtonRole::Claim;
      break;
    default: {
      // An open row is below its goal once marked; held at it if not yet marked.
      const int shown = std::clamp(progress, 0, row.Quantity);
      // Progress 5 of Quantity 20 gives 25 percent and "5/20"; progress 27 is held at "20/20".
      look.percent = std::clamp(float(shown) * 100.0f / float(goal), 0.0f, 100.0f);
      look.barText = std::to_string(shown) + "/" + std::to_string(row.Quantity);
      // Login days cannot be played for, so such a row has nowhere to lead.
      look.button = row.Type == achi_logindays ? ButtonRole::Inactive : ButtonRole::Lead;
    }
  }
  return look;
}

void AchievemtView::showBadge(eng::Node* achievebtn, int waiting) {
  if (!achievebtn) return;
  eng::Node* num = achievebtn->getChildByName("num");
  UI::setNodeString(num, std::to_string(waiting));
  // With nothing waiting, both the number and the red mark are hidden.
  if (num) num->setVisible(waiting > 0);
  if (eng::Node* red = achievebtn->getChildByName("red")) red->setVisible(waiting > 0);
}

void AchievemtView::onCreate() {
  eng::Node* root = getResourceNode();
  const eng::Size win = eng::Director::getInstance().getVisibleSize();
  backdrop_ = get_child(root, "Panel");
  box_ = get_child(backdrop_, "box");
  // onEnter tests box_ again, since it still runs after this early return.
  if (!backdrop_ || !box_) {
    eng::log("AchievemtView: the layout has no \"Panel.box\"");
    return;
  }
  backdrop_->setPosition(0, 0);
  backdrop_->setContentSize(win);
  box_->setPosition(win.width / 2, win.height / 2);
  box_->setScale(kBaseScale);
  set_touch_end(backdrop_, [this](eng::ui::Widget*) { close(); });
  set_touch(
      box_->getChildByName("closebtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { close(); });

  list_ = dynamic_cast<eng::ui::ListView*>(box_->getChildByName("achiListView"));
  if (list_) list_->setScrollBarEnabled(false);
  template_ = root ? root->getChildByName("achi") : nullptr;
  // The template stays hidden as the source of the clones; buildItems makes each copy visible.
  if (template_) template_->setVisible(false);
  if (!list_ || !template_) {
    eng::log("AchievemtView: the layout has no list \"achiListView\" or item \"achi\"");
    return;
  }
  // Taken once: a row claimed while the view is open keeps its place, and built_ stays a valid
  // position in this order.
  order_ = listOrder(dtq_Achievement());
  buildItems(kFirstItems);
}

void AchievemtView::onEnter() {
  ViewBase::onEnter();
  // Entering again must not replay the show action or queue a second build.
  if (opened_ || !box_) return;
  opened_ = true;
  std::weak_ptr<eng::Node> weak = weak_from_this();
  box_->runAction(eng::Sequence::create(UI::createDialogShowAction(box_, backdrop_, kBaseScale),
                                        eng::DelayTime::create(kRestDelay), eng::CallFunc::create([weak] {
                                          auto self = weak.lock();
                                          auto* view = static_cast<AchievemtView*>(self.get());
                                          // Continues from built_, so the rows of the first batch
                                          // are not made twice. A view that is already closing
                                          // builds no more.
                                          if (view && !view->closing_) view->buildItems(view->order_.size());
                                        })));
}

void AchievemtView::setLanguage() {
  UI::setNodeString(get_child(box_, "title"), dtq_language(95));
  // Only rows built so far are refilled; later ones take the current language when buildItems
  // fills them.
  for (size_t i = 0; i < built_; ++i)
    if (const AchievementRow* row = dtq_Achievement().row(order_[i])) fillItem(item(row->ID), *row);
}

// Null for a row that is not built yet, which fillItem accepts.
eng::Node* AchievemtView::item(int id) const {
  return list_ ? list_->getChildByName(kItemPrefix + std::to_string(id)) : nullptr;
}

void AchievemtView::buildItems(size_t count) {
  if (!list_ || !template_) return;
  count = std::min(count, order_.size());
  for (; built_ < count; ++built_) {
    const AchievementRow* row = dtq_Achievement().row(order_[built_]);
    // The position still counts as built, so built_ can exceed the number of items in the list. It
    // indexes order_, not the list.
    if (!row) continue;
    eng::NodePtr copy = eng::ui::cloneNode(*template_);
    // This name is how item() finds the row again for a refill.
    copy->setName(kItemPrefix + std::to_string(row->ID));
    copy->setVisible(true);
    list_->pushBackCustomItem(copy);
    fillItem(copy.get(), *row);
    // The handler keeps the ID rather than the row pointer, so a tap looks up the row's state at
    // that moment.
    const int id = row->ID;
    set_touch(
        copy->getChildByName("Button"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
        [this, id](eng::ui::Widget*) { onItemButton(id); });
  }
}

void AchievemtView::fillItem(eng::Node* node, const AchievementRow& row) {
  if (!node) return;
  UI::setNodeString(node->getChildByName("title"), dtq_language(row.name));
  UI::setNodeString(node->getChildByName("coinnum"), std::to_string(row.Gold));
  if (eng::Node* content = node->getChildByName("content")) {
    UI::setNodeString(content->getChildByName("text"), dtq_format(row.des, row.Quantity));
    if (eng::Node* text = content->getChildByName("text")) {
      // A refill can meet a text that is still moving. Its action is stopped and its position
      // reset first, so that setMoveText starts from rest and not from wherever the text had got
      // to.
      text->stopAllActions();
      text->setPositionX(0);
    }
    UI::setMoveText(content);
  }
  if (auto* icon = node->getChildByName<eng::ui::ImageView>("icon")) icon->loadTexture("achiicon/" + row.icon);

  // The progress matters only to open rows; waiting and claimed ones are drawn full.
  const ItemLook look = itemLook(row, dtq_Achievement().GetAchievemtProgress(row.ID));
  if (auto* bar = node->getChildByName<eng::ui::LoadingBar>("LoadingBar")) {
    bar->setPercent(look.percent);
    UI::setNodeString(bar->getChildByName("title"), look.barText);
  }
  auto* button = node->getChildByName<eng::ui::Button>("Button");
  if (!button) return;
  eng::Node* label = button->getChildByName("Text");
  // A caption without a button picture reads as a hint, in the secondary colour.
  if (auto* caption = dynamic_cast<eng::ui::Text*>(label))
    caption->setTextColor(look.button == ButtonRole::Inactive ? kHintColour : eng::Color3B::white());
  switch (look.button) {
    case ButtonRole::Claimed:
      // The tick is given for the disabled state too, because the button is disabled just below.
      button->loadTextures(kTickImage, "", kTickImage);
      button->setContentSize(eng::Size(kTickWidth, kTickHeight));
      button->setEnabled(false);
      UI::setNodeString(label, "");
      break;
    case ButtonRole::Claim:
      button->loadTextures(kClaimImage, kClaimPressedImage, "");
      button->setEnabled(true);
      UI::setNodeString(label, dtq_language(96));
      break;
    case ButtonRole::Inactive:
      button->loadTextures("", "", "");
      button->setEnabled(false);
      UI::setNodeString(label, dtq_language(230));
      break;
    case ButtonRole::Lead:
      // No pictures are loaded here: the button keeps those it was cloned with.
      button->setEnabled(true);
      UI::setNodeString(label, dtq_language(97));
      break;
  }
}

void AchievemtView::onItemButton(int id) {
  const AchievementRow* row = dtq_Achievement().row(id);
  // Taps that arrive while the box is hiding are dropped.
  if (!row || closing_) return;
  if (row->isReceived == achi_waiting)
    receive(id);
  else if (row->isReceived == achi_open && row->Type != achi_logindays)
    leadTo(row->Type);
  else
    fillItem(item(id), *row);  // claimed elsewhere meanwhile: show it
}

void AchievemtView::receive(int id) {
  // Holds the view for the whole call, as paying runs lobby code that could remove it.
  auto keep = shared();
  eng::Node* lobby = getParent();
  // The claimed state and the coins are one write.
  DefaultUtil::Batch batch;
  // payCoins goes through the lobby when it is a CoinTarget and otherwise, also for a null parent,
  // straight to GameData.
  const int paid = dtq_Achievement().claim(id, [lobby](int gold) { payCoins(lobby, gold); });
  // A claim that paid nothing shows no coins, but the row is still redrawn from its present state.
  if (paid > 0) UtilEffects::BonusAnimalScene();
  if (const AchievementRow* row = dtq_Achievement().row(id)) fillItem(item(id), *row);
}

void AchievemtView::leadTo(int kind) {
  auto keep = shared();
  eng::Node* lobby = getParent();
  if (kind == achi_levels) {
    // The lobby's own button comes first; the scene is replaced directly only when that press
    // fails. Neither way calls closeView.
    if (pressButton(lobby, "challenges")) return;
    AppBase* app = getApp() ? getApp() : AppBase::current();
    if (!app || !(AppBase::hasView("app.views", kLevelScene) || AppBase::hasView("app.dialog", kLevelScene))) {
      eng::log("AchievemtView: no level select to lead to");
      return;
    }
    AppUtil::hideBannerAdv();
    try {
      app->replaceScene(kLevelScene);
    } catch (const std::exception& e) {
      eng::log("AchievemtView: %s", e.what());
    }
    return;
  }
  // Win runs lead to the online box, and every other kind that gets here to the single-player one.
  const bool online = kind == achi_winrun;
  if (auto* boxes = dynamic_cast<ModeBoxTarget*>(lobby))
    boxes->showModeBox(online);
  else if (!pressButton(lobby, online ? "online" : "single"))
    eng::log("AchievemtView: no lobby box to lead to");
  // The banner stays as it is, since the player moves on to a mode box instead of back to the
  // lobby.
  closeView(false);
}

void AchievemtView::close() { closeView(true); }

void AchievemtView::closeView(bool showBanner) {
  if (closing_) return;
  // Set before anything else, so a second tap during the hide action cannot start another close.
  closing_ = true;
  eng::Node* lobby = getParent();
  // The refresh also marks goals reached meanwhile; only the number waiting is used here, for the
  // badge.
  const int waiting = dtq_Achievement().updateReceiveData().first;
  showBadge(lobby ? lobby->findDescendant("achievebtn") : nullptr, waiting);

  auto finish = [this, showBanner] {
    // removeFromParent may drop the last owner while this lambda still runs, so the view is held
    // until it returns.
    auto keep = shared();
    if (showBanner) AppUtil::showBannerAdv();
    removeFromParent();
  };
  // Actions do not advance on a node that is not running, so waiting for the hide action would
  // leave the view in place.
  if (!box_ || !isRunning()) {
    finish();
    return;
  }
  // Ends a show action still under way, together with the delayed build queued behind it, so the
  // two do not fight over the box.
  box_->stopAllActions();
  box_->runAction(eng::Sequence::create(UI::createDialogHideAction(box_, backdrop_, kBaseScale),
                                        eng::CallFunc::create(finish)));
}

}  // namespace game
