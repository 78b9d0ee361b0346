/*
 * Shows a banner for each newly finished achievement and lets the player claim its coins there.
 * addAchievements clones the layout's hidden template once per known id; one clone is visible at a
 * time and the rest wait hidden among the layer's children, which serve as the queue. A tap runs
 * receive, which claims, slides the banner out and then either calls slideInNext or removes the
 * dialog once no banner is left.
 */
#include "app/dialog/AchiFinishDialog.h"

#include <string>

#include "app/data/tq_billiardachievement.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/RunningView.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace game {

namespace {
// Above the match screen's result dialogs and the lobby's boxes; the falling
// coins of a claim are drawn above the banners.
constexpr float kBannerZ = MainScene::kOverlayZ + 100;
constexpr float kCoinsZ = MainScene::kOverlayZ + 200;
}  // namespace

eng::Vec2 AchiFinishDialog::shownPosition() {
  const eng::Size win = eng::Director::getInstance().getVisibleSize();
  return {win.width / 2, win.height};
}

// Same x as the shown position, so a banner moves only vertically between the two.
eng::Vec2 AchiFinishDialog::hiddenPosition() { return shownPosition() + eng::Vec2(0, kSlideDistance); }

void AchiFinishDialog::onCreate() {
  setGlobalZOrder(kBannerZ);
  layer_ = getResourceNode();
  template_ = layer_ ? layer_->getChildByName("achi") : nullptr;
  if (!template_) {
    eng::log("AchiFinishDialog: the layout has no banner \"achi\"");
    return;
  }
  template_->setVisible(false);
}

// May be called again while banners are up: the new ones join the queue. Ids without a row are
// skipped, and if that leaves no banner at all the dialog removes itself.
void AchiFinishDialog::addAchievements(const std::vector<int>& ids) {
  if (!template_) return;
  for (int id : ids) {
    const AchievementRow* row = dtq_Achievement().row(id);
    if (!row) continue;
    eng::NodePtr banner = eng::ui::cloneNode(*template_);
    banner->setName(kBannerPrefix + std::to_string(id));
    // One banner hangs from the top edge at a time; the others wait their turn
    // hidden, in the order they arrived (see slideInNext).
    const bool showNow = shownBanner() == nullptr;
    banner->setVisible(showNow);
    UI::setNodeString(banner->getChildByName("title"), dtq_format(231, dtq_language(row->name)));
    UI::setNodeString(banner->getChildByName("coinnum"), std::to_string(row->Gold));
    if (auto* icon = banner->getChildByName<eng::ui::ImageView>("icon")) icon->loadTexture("achiicon/" + row->icon);
    eng::Node* button = banner->getChildByName("Button");
    if (button) {
      // The tag carries the achievement ID to receive, which passes it to claim.
      button->setTag(id);
      UI::setNodeString(button->getChildByName("Text"), dtq_language(96));
    }
    layer_->addChild(banner);
    banner->setPosition(hiddenPosition());
    if (showNow) banner->runAction(eng::MoveTo::create(kSlideTime, shownPosition()));

    // Held weakly because the banner's own button stores this callback; a strong pointer would
    // form a cycle and keep the banner alive.
    std::weak_ptr<eng::Node> weakBanner = banner;
    set_touch(
        button, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
        [this, weakBanner](eng::ui::Widget*) {
          if (auto b = weakBanner.lock()) receive(b.get());
        });
  }
  if (banners().empty()) removeFromParent();
}

void AchiFinishDialog::receive(eng::Node* banner) {
  if (!banner || banner->getParent() != layer_) return;
  auto* button = dynamic_cast<eng::ui::Widget*>(banner->getChildByName("Button"));
  if (!button || !button->isEnabled()) return;  // already on its way out
  // Disabled before the claim, so a second tap during the slide-out stops at the check above.
  button->setEnabled(false);
  auto keep = shared();

  ViewBase* screen = runningMainView();
  // The claimed state and the coins are one write.
  DefaultUtil::Batch batch;
  const int paid = dtq_Achievement().claim(button->getTag(), [screen](int gold) { payCoins(screen, gold); });
  // Zero means the achievement was not waiting, for instance because it was claimed in the
  // achievements view; no coins fall, but the banner still leaves.
  if (paid > 0) {
    if (eng::Node* coins = UtilEffects::BonusAnimalScene()) coins->setGlobalZOrder(kCoinsZ);
  }

  banner->stopAllActions();
  std::weak_ptr<eng::Node> weakSelf = weak_from_this();
  banner->runAction(eng::Sequence::create(
      eng::MoveTo::create(kSlideTime, hiddenPosition()), eng::CallFuncN::create([weakSelf](eng::Node* b) {
        // The dialog may be gone when the slide ends, hence the weak pointer. keepBanner holds the
        // banner through its own removal, which happens inside an action it is running.
        auto self = weakSelf.lock();
        auto keepBanner = b->shared();
        b->removeFromParent();
        auto* dialog = static_cast<AchiFinishDialog*>(self.get());
        if (!dialog) return;
        if (dialog->banners().empty())
          dialog->removeFromParent();
        else
          dialog->slideInNext();
      })));
}

eng::Node* AchiFinishDialog::shownBanner() const {
  for (eng::Node* b : banners())
    if (b->isVisible()) return b;
  return nullptr;
}

void AchiFinishDialog::slideInNext() {
  // A banner sliding out still counts as shown until it is removed, so two never overlap.
  if (shownBanner()) return;
  const auto waiting = banners();
  if (waiting.empty()) return;
  eng::Node* next = waiting.front();
  next->setVisible(true);
  next->setPosition(hiddenPosition());
  next->runAction(eng::MoveTo::create(kSlideTime, shownPosition()));
}

// Selects by name prefix, in child order, so slideInNext takes the first one left.
std::vector<eng::Node*> AchiFinishDialog::banners() const {
  std::vector<eng::Node*> out;
  if (!layer_) return out;
  const std::string prefix = kBannerPrefix;
  for (const eng::NodePtr& child : layer_->getChildren())
    if (child->getName().rfind(prefix, 0) == 0) out.push_back(child.get());
  return out;
}

}  // namespace game
