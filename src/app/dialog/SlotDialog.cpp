/*
 * Runs the slot machine from its setup to the payout. show stores the amount, onCreate builds the
 * reels and schedules step, and spin_touch sets the columns falling. On each update step recycles
 * the digit copies and, when time and height allow, calls stopReel for reels 3, 2 and 1 in turn.
 * Each stop ends in reelStopped, which for reel 1 turns the spin button into the claim button.
 * spin_touchend then pays and schedules hide, which brings the result dialog back.
 */
#include "app/dialog/SlotDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/Util.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace game {

namespace {

// Indexed by tag from the bottom, so a falling column passes 7, 6, 5 and so on. Tag 9 shows 8 and
// is followed by tag 0 with 7, which lets the strip wrap without a jump in the count.
constexpr int kCopyDigits[SlotDialog::kCopies] = {7, 6, 5, 4, 3, 2, 1, 0, 9, 8};
constexpr int kTextSpin = 211;
constexpr int kTextClaim = 212;
const std::string kUpdateKey = "SlotDialog.update";
const std::string kSoundKey = "SlotDialog.sound";
const std::string kHideKey = "SlotDialog.hide";

// The sound of each column's stop, column 1 to 3: the rightmost reel stops
// first with the first chime.
const std::string& stopSound(int reel) {
  if (reel == 1) return Sound_slot3;
  if (reel == 2) return Sound_slot2;
  return Sound_slot1;
}

}  // namespace

std::array<int, SlotDialog::kReels> SlotDialog::reelDigits(int amount) {
  std::array<int, kReels> digits{0, 0, 0};
  // A negative amount reads as 0, which keeps a minus sign out of the digit arithmetic below.
  const std::string text = std::to_string(std::max(amount, 0));
  for (int i = 0; i < kReels && i < int(text.size()); ++i) digits[size_t(i)] = text[size_t(i)] - '0';
  return digits;
}

// The second remainder brings negative tags into range: -1 becomes 9 and gives digit 8, while 12
// becomes 2 and gives 5.
int SlotDialog::digitOfCopy(int tag) { return kCopyDigits[((tag % kCopies) + kCopies) % kCopies]; }

int SlotDialog::copyOfDigit(int digit) {
  for (int t = 0; t < kCopies; ++t)
    if (kCopyDigits[t] == digit) return t;
  // A value outside 0 to 9 matches no copy and falls back to tag 0.
  return 0;
}

void SlotDialog::onCreate() {
  setTag(kTag);
  // Over the match: above the table, its balls, the cue and the pop-ups.
  setGlobalZOrder(MainScene::kOverlayZ);
  panel_ = get_child(this, "Layer.Panel");
  box_ = panel_ ? panel_->getChildByName("box") : nullptr;
  if (!box_) {
    eng::log("SlotDialog: the layout has no box \"Layer.Panel.box\"");
    return;
  }
  UI::moveCenter(panel_);
  slotNode_ = box_->getChildByName("slot_node");
  spinBtn_ = box_->getChildByName("btn_spin");
  videoBtn_ = box_->getChildByName("viderobtn");
  box_->runAction(UI::createDialogShowAction(box_, nullptr));
  // The video button stays hidden until reel 1 has stopped.
  if (videoBtn_) videoBtn_->setVisible(false);
  set_touch(
      spinBtn_, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { spin_touch(); });
  buildColumns();
  std::weak_ptr<eng::Node> weak = weak_from_this();
  scheduleUpdate(
      [weak](float dt) {
        if (auto self = weak.lock()) static_cast<SlotDialog*>(self.get())->step(dt);
      },
      0, kUpdateKey);
}

void SlotDialog::setLanguage() {
  if (!spinBtn_) return;
  // One button serves for spinning and claiming, so a language change has to choose the text by
  // the state of the reels.
  UI::setNodeString(spinBtn_->getChildByName("Text"), dtq_language(stopped() ? kTextClaim : kTextSpin));
  if (videoBtn_) UI::setNodeString(videoBtn_->getChildByName("Text"), "X2");
}

void SlotDialog::buildColumns() {
  eng::Node* item = panel_ ? panel_->getChildByName("item") : nullptr;
  if (!slotNode_ || !item) {
    eng::log("SlotDialog: the layout has no reels (\"slot_node\" and the template \"item\")");
    return;
  }
  const eng::Size window = slotNode_->getContentSize();
  const float w = window.width, h = window.height;
  for (int i = 1; i <= kReels; ++i) {
    auto column = eng::Node::create();
    column->setName("column" + std::to_string(i));
    for (int t = 0; t < kCopies; ++t) {
      eng::NodePtr copy = eng::ui::cloneNode(*item);
      copy->setVisible(true);
      copy->setTag(t);
      copy->setName("");
      // Copies stand at the centres of a grid of thirds and whole windows. For a panel 300 wide
      // and 100 high the columns lie at x 50, 150 and 250, and the copies at y 50, 150 and so on
      // up to 950.
      copy->setPosition(w / 3 / 2 * float(2 * i - 1), h / 2 * float(2 * t + 1));
      UI::setNodeString(copy->getChildByName("num"), std::to_string(digitOfCopy(t)));
      column->addChild(copy);
    }
    slotNode_->addChild(column);
    columns_[size_t(i - 1)] = column.get();
  }
}

void SlotDialog::show(eng::Node* sender, int amount) {
  // Held weakly, so the slot machine neither keeps the result dialog alive nor reaches for it
  // after it has gone.
  sender_ = sender ? sender->weak_from_this() : std::weak_ptr<eng::Node>();
  amount_ = amount;
  started_ = false;
  nextReel_ = kReels;
  stoppedReels_ = 0;
  sinceSpin_ = 0;
  sinceStop_ = 0;
  claimed_ = false;
}

void SlotDialog::startFall(eng::Node* column) {
  // The move lasts one second and repeats for ever, so its distance is also the speed in points
  // per second.
  auto fall = eng::RepeatForever::create(eng::MoveBy::create(1, eng::Vec2(0, -kFallSpeed)));
  fall->setTag(kReelTag);
  column->runAction(fall);
}

void SlotDialog::spin_touch() {
  if (started_) return;
  started_ = true;
  for (eng::Node* column : columns_) {
    if (!column) continue;
    auto windUp = eng::Sequence::create(
        eng::DelayTime::create(kSpinDelay),
        eng::EaseBackIn::create(eng::MoveBy::create(kWindUpTime, eng::Vec2(0, -kWindUp))),
        eng::CallFuncN::create([this](eng::Node* c) { startFall(c); }));
    // The wind-up carries the same tag as the fall that follows it, so stopReel can end either of
    // them.
    windUp->setTag(kReelTag);
    column->runAction(windUp);
  }
  if (auto* spin = dynamic_cast<eng::ui::Widget*>(spinBtn_)) {
    spin->setEnabled(false);
    spin->setBright(false);
  }
  AudioUtil::playEffect(Sound_slotrun);
  std::weak_ptr<eng::Node> weak = weak_from_this();
  scheduleOnce(
      [weak](float) {
        auto self = weak.lock();
        if (!self) return;
        auto* slot = static_cast<SlotDialog*>(self.get());
        // Only while a reel still turns: a stop before it would leave the loop on.
        if (slot->stoppedReels_ == 0) slot->loopSound_ = AudioUtil::playEffectLoops(Sound_slotAction);
        slot->addCoins();
      },
      kSoundDelay, kSoundKey);
}

void SlotDialog::addCoins() {
  if (!box_) return;
  auto coins = eng::ParticleSystem::create(std::string(kCoinsParticle));
  coins->setPosition(kCoinsAt);
  box_->addChild(coins, 20);
}

void SlotDialog::step(float dt) {
  if (!started_ || !slotNode_) return;
  const float h = slotNode_->getContentSize().height;
  sinceSpin_ += dt;
  // The gap is counted only from kFirstStop on, and the first reel waits for it too: 1.5 s plus
  // 0.5 s puts the earliest stop about 2 s after the press.
  if (sinceSpin_ >= kFirstStop) sinceStop_ += dt;
  if (nextReel_ >= 1 && sinceStop_ > kStopGap) {
    eng::Node* column = columns_[size_t(nextReel_ - 1)];
    const int digit = reelDigits(amount_)[size_t(nextReel_ - 1)];
    // A column's position plus a copy's own gives the copy's height in the panel. If the wanted
    // copy is still too low, the reel keeps falling until wrapping has carried that copy back up.
    eng::Node* copy = column ? column->getChildByTag(copyOfDigit(digit)) : nullptr;
    if (copy && column->getPositionY() + copy->getPositionY() >= kStopHeightInWindows * h) stopReel(nextReel_);
  }
  // Each column is an endless strip: a copy fallen a window below the
  // clipping panel goes one window above the copy tagged one less.
  for (eng::Node* column : columns_) {
    if (!column) continue;
    for (int t = 0; t < kCopies; ++t) {
      eng::Node* copy = column->getChildByTag(t);
      if (!copy || column->getPositionY() + copy->getPositionY() >= -h) continue;
      // With a window of 100, a copy that has reached -110 is moved. Tag 0 goes above tag 9, since
      // (0 + 10 - 1) % 10 is 9; a copy at exactly -100 stays for now.
      eng::Node* below = column->getChildByTag((t + kCopies - 1) % kCopies);
      if (below) copy->setPositionY(below->getPositionY() + h);
    }
  }
}

void SlotDialog::stopReel(int reel) {
  eng::Node* column = columns_[size_t(reel - 1)];
  const float h = slotNode_->getContentSize().height;
  // step calls this only after finding the column and this copy, so neither is tested again here.
  eng::Node* copy = column->getChildByTag(copyOfDigit(reelDigits(amount_)[size_t(reel - 1)]));
  column->stopAllActionsByTag(kReelTag);
  // The distance from the copy to the middle of the window: at height 760 in a window of 100 the
  // column has 710 points left to fall.
  const float drop = column->getPositionY() + copy->getPositionY() - h / 2;
  column->runAction(eng::Sequence::create(
      eng::EaseSineOut::create(eng::MoveBy::create(kStopTime, eng::Vec2(0, -drop))),
      eng::CallFunc::create([this, reel] { reelStopped(reel); })));
  // Advanced as the stop begins, not as it ends, so with a gap of 0.5 s and a stop of 1 s two
  // reels may be easing at once. After reel 1 the value is 0, and step looks for no further stop.
  nextReel_ = reel - 1;
  sinceStop_ = 0;
}

void SlotDialog::reelStopped(int reel) {
  ++stoppedReels_;
  AudioUtil::playEffect(stopSound(reel));
  AudioUtil::stopEffect(loopSound_);
  // The first reel to arrive ends the loop, and -1 records that no loop is held any more.
  loopSound_ = -1;
  // Reel 1 begins its stop last and all stops take equally long, so by now the three have been
  // counted and stopped() is true.
  if (reel != 1) return;
  addCoins();
  if (auto* spin = dynamic_cast<eng::ui::Button*>(spinBtn_)) {
    spin->setEnabled(true);
    spin->setBright(true);
    spin->setPositionX(spin->getPositionX() - kClaimShift);
    spin->loadTextures("nomal/receive_button.png", "nomal/receive_button_press.png", "");
    set_touch(
        spin, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
        [this](eng::ui::Widget*) { spin_touchend(); });
  }
  UI::setNodeString(spinBtn_ ? spinBtn_->getChildByName("Text") : nullptr, dtq_language(kTextClaim));
  AudioUtil::playEffect(Sound_slotcoin);
  if (auto* video = dynamic_cast<eng::ui::Widget*>(videoBtn_)) {
    video->setVisible(true);
    UI::setNodeString(video->getChildByName("Text"), "X2");
    // The button appears either way, but it is enabled and given its handler only when a video is
    // ready.
    const bool ready = AppUtil::isRadioAd();
    video->setEnabled(ready);
    video->setBright(ready);
    if (ready) {
      set_touch(
          video, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
          [this](eng::ui::Widget*) { Videotouch(); });
      video->setEnabled(true);
    }
  }
}

void SlotDialog::spin_touchend() {
  // The bonus is paid once, however often the button is pressed.
  if (!stopped() || claimed_) return;
  claimed_ = true;
  AudioUtil::playEffect(Sound_slotget);
  // The dialog is drawn at kOverlayZ, so the coins need one step more to appear in front of it.
  if (eng::Node* coins = Util::BonusAnimalScene()) coins->setGlobalZOrder(MainScene::kOverlayZ + 1);
  // Paid at the press rather than on closing, so the payment does not depend on the delayed hide.
  GameData::addCoin(amount_, true);
  std::weak_ptr<eng::Node> weak = weak_from_this();
  scheduleOnce(
      [weak](float) {
        if (auto self = weak.lock()) static_cast<SlotDialog*>(self.get())->hide();
      },
      kCloseDelay, kHideKey);
}

void SlotDialog::Videotouch() {
  AppUtil::showRewardedVideoAd();
  AudioUtil::playEffect(Sound_slotget);
}

void SlotDialog::hide() {
  if (hiding_) return;
  // Both close() and the delayed call after a claim lead here; the flag keeps the exit from
  // running twice.
  hiding_ = true;
  if (auto sender = sender_.lock()) sender->setVisible(true);
  unschedule(kUpdateKey);
  // Leaving before a reel has stopped would otherwise let the looping sound play on.
  AudioUtil::stopEffect(loopSound_);
  loopSound_ = -1;
  if (!box_) {
    removeFromParent();
    return;
  }
  box_->runAction(eng::Sequence::create(UI::createDialogHideAction(box_, nullptr), eng::CallFunc::create([this] {
                                          // Removal may drop the last reference to the dialog, so
                                          // one is held until the callback ends.
                                          auto keep = shared();
                                          removeFromParent();
                                        })));
}

std::array<int, SlotDialog::kReels> SlotDialog::shownDigits() const {
  std::array<int, kReels> shown{0, 0, 0};
  if (!slotNode_) return shown;
  const float h = slotNode_->getContentSize().height;
  for (int i = 0; i < kReels; ++i) {
    eng::Node* column = columns_[size_t(i)];
    if (!column) continue;
    float best = 1e9f;
    for (int t = 0; t < kCopies; ++t) {
      eng::Node* copy = column->getChildByTag(t);
      if (!copy) continue;
      // The digit whose copy lies nearest the middle wins: in a window of 100, copies at 40 and
      // 140 are 10 and 90 away, so the first is reported even while the reel is moving.
      const float off = std::fabs(column->getPositionY() + copy->getPositionY() - h / 2);
      if (off < best) {
        best = off;
        shown[size_t(i)] = digitOfCopy(t);
      }
    }
  }
  return shown;
}

}  // namespace game
