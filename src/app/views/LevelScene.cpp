/*
 * Drives the level select from the stored level progress. onCreate loads the progress, clones a
 * button for each level into the page view, binds the touches and then jumps to the page the
 * player most likely wants. A released button is judged by lookOf() at that moment and either
 * starts its level, opens the unlock dialog or does nothing. A purchase comes back through
 * openLevelFinish(), which changes coins and progress first and lets the button's animation catch
 * up. The flag leaving_ is shared by the back button and the level start, so only one of them can
 * replace the scene.
 */
#include "app/views/LevelScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/views/LevelBalls.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "packages/mvc/AppBase.h"

namespace game {

using eng::Vec2;

namespace {

// Page space: the first button's centre and the steps between buttons.
constexpr float kFirstX = 192, kStepX = 220;
// Y grows upwards here, so the upper row has the larger value.
constexpr float kUpperRowY = 392, kLowerRowY = 142;
constexpr int kPerRow = 5;
// The string id of the title: the lobby's "Levels".
constexpr int kTitleText = 1;
// Opacity of a pressed button's icon.
constexpr uint8_t kPressedOpacity = 128;
// The unlock show: wait, fade to 50 over 0.4 s, pop at 1.3, settle over 0.1 s.
constexpr float kShowDelay = 0.1f, kShowFade = 0.4f, kShowPop = 1.3f, kShowSettle = 0.1f;
constexpr uint8_t kShowFadedOpacity = 50;

// The refusal of a broken level: 3 s on the band the level buttons fill.
constexpr float kBrokenToastTime = 3;
constexpr Vec2 kBrokenToastAt{864, 480};  // the middle of the 1728 x 960 background

eng::ui::Widget* widget(eng::Node* n) { return dynamic_cast<eng::ui::Widget*>(n); }

// A null node or one that is not an image is skipped, so callers can pass the result of a child
// lookup unchecked.
void setImage(eng::Node* node, const std::string& picture) {
  if (auto* image = dynamic_cast<eng::ui::ImageView*>(node)) image->loadTexture(picture);
}

// One picture serves all three button states, so the arrow looks the same while pressed. A grey
// arrow still takes touches; turnPage() is what stops at the ends.
void setArrow(eng::Node* arrow, bool green) {
  auto* b = dynamic_cast<eng::ui::Button*>(arrow);
  if (!b) return;
  const char* picture = green ? LevelScene::kArrowGreen : LevelScene::kArrowGrey;
  b->loadTextures(picture, picture, picture);
}

}  // namespace

// [SECTION] formulas --------------------------------------------------------------------------

int LevelScene::pageIndexOf(int level) {
  // Rounds up to a 1-based page, then steps back to 0-based: level 10 gives 19 / 10 - 1 = 0, level
  // 11 gives 20 / 10 - 1 = 1, and level 85 gives 94 / 10 - 1 = 8. Clamping the level first makes a
  // stored 0 or an oversized number land on the first or last page.
  const int page = (std::clamp(level, 1, MaxLevel) + kLevelsPerPage - 1) / kLevelsPerPage - 1;
  return std::clamp(page, 0, pageCount() - 1);
}

// Button 7 is the second of the lower row: (7 - 1) % 5 = 1, so x = 220 + 192 = 412 and y = 142.
Vec2 LevelScene::buttonPosition(int i) {
  return {kStepX * float((i - 1) % kPerRow) + kFirstX, i <= kPerRow ? kUpperRowY : kLowerRowY};
}

// The price rises by 5 coins about every three levels: level 3 costs 30 (3 / 3.3 floors to 0),
// level 4 costs 35, and level 10 costs 30 + 3 × 5 = 45.
int LevelScene::lockPrice(int level) { return 30 + int(std::floor(level / 3.3)) * 5; }

int LevelScene::firstPageIndex(const LevelProgress& progress, int lastPlayLevel) {
  // With nothing left to pass, minUnpassLv no longer points at a useful level, so the last one
  // started decides.
  if (progress.totalPassLv >= MaxLevel) return pageIndexOf(lastPlayLevel);
  return pageIndexOf(progress.minUnpassLv);
}

LevelScene::Look LevelScene::lookOf(const LevelProgress& progress, int level) {
  // A level a short stored string left without a state shows like a passed one.
  const bool known = level >= 1 && size_t(level) <= progress.LevelState.size();
  const int state = known ? progress.LevelState[size_t(level - 1)] : 1;
  // Stored states are -1 for locked and 0 for open; any other value counts as passed. Among the
  // locked levels only minLockLv can be bought, so there is a single Unlock button at a time.
  if (state == -1) return level == progress.minLockLv ? Look::Unlock : Look::Grey;
  return state == 0 ? Look::Open : Look::Passed;
}

// [SECTION] view --------------------------------------------------------------------------------

void LevelScene::onCreate() {
  bg_ = get_child(this, "Scene.bg");
  if (!bg_) {
    eng::log("LevelScene: the layout has no \"Scene/bg\"");
    return;
  }
  UI::moveCenter(bg_);
  pageView_ = dynamic_cast<eng::ui::PageView*>(bg_->getChildByName("PageView"));
  coinnum_ = get_child(bg_, "coinbox.coinnum");
  // The progress must be loaded before buildPages(), which derives every button's look from it.
  if (!levelDataLoaded()) getLevelData();
  buildPages();
  bindButtons();

  const LevelProgress& progress = LevelData();
  // Has to follow buildPages(), which recomputes the minUnpassLv that firstPageIndex() reads.
  const int first = firstPageIndex(progress, DefaultUtil::getInteger(kLastPlayLevelKey, curOpenLevel));
  if (pageView_) pageView_->setCurrentPageIndex(size_t(first));
  showPageState(first);
}

void LevelScene::onEnter() {
  ViewBase::onEnter();
  UI::setNodeString(coinnum_, std::to_string(GameData::at(CoinID).data));
  UI::addCoinEffect(get_child(bg_, "coinbox"));
}

void LevelScene::key_back() { goBack(); }

void LevelScene::setLanguage() {
  // The lobby's label of this screen serves as its title.
  if (bg_) UI::setNodeString(bg_->getChildByName("title"), dtq_language(kTitleText));
  showPassedCount();
}

void LevelScene::showPassedCount() {
  if (!bg_) return;
  UI::setNodeString(bg_->getChildByName("passnum"), dtq_language(string_LevelsPassed) + " " +
                                                        std::to_string(LevelData().totalPassLv) + "/" +
                                                        std::to_string(MaxLevel));
}

void LevelScene::goBack() {
  // startLevel() sets the same flag, so a back press after a level has been started is ignored, as
  // is a second back press.
  if (leaving_) return;
  leaving_ = true;
  AudioUtil::playEffect(Sound_btnpress);
  if (AppBase* app = getApp()) app->replaceScene("ModeScene");
}

// Relies on bg_ being set, which onCreate checks before calling. A button absent from the layout
// is simply left unbound.
void LevelScene::bindButtons() {
  auto onRelease = [](eng::Node* n, std::function<void()> act) {
    auto* w = widget(n);
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([act](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t == eng::ui::TouchEventType::Ended) act();
    });
  };
  onRelease(bg_->getChildByName("prePage"), [this] { turnPage(-1); });
  onRelease(bg_->getChildByName("nextPage"), [this] { turnPage(+1); });
  onRelease(bg_->getChildByName("back"), [this] { goBack(); });
  if (pageView_) {
    // A finger lifted from the page view and a page event both refresh the display. A swipe that
    // began on a level button reaches that button's listener instead, which refreshes on Canceled.
    pageView_->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t == eng::ui::TouchEventType::Ended || t == eng::ui::TouchEventType::Canceled) refreshPage();
    });
    pageView_->addEventListener([this](eng::ui::PageView*, eng::ui::PageViewEvent) { refreshPage(); });
  }
}

// [SECTION] pages -------------------------------------------------------------------------------

void LevelScene::buildPages() {
  eng::Node* pageTemplate = get_child(this, "Scene.Panel");
  eng::Node* buttonTemplate = get_child(this, "Scene.level");
  if (!pageView_ || !pageTemplate || !buttonTemplate) {
    eng::log("LevelScene: the layout lacks \"bg/PageView\", \"Panel\" or \"level\"");
    return;
  }
  pageTemplate->setVisible(false);
  buttonTemplate->setVisible(false);
  // The template's picture is noted before any clone is restyled; setButtonLook() uses it for
  // passed levels.
  if (auto* icon = dynamic_cast<eng::ui::ImageView*>(buttonTemplate->getChildByName("icon")))
    passedIcon_ = icon->getImagePath();

  LevelProgress& progress = LevelData();
  // Recomputed from the states rather than trusted from storage: it starts at the top and each
  // open level can lower it. With levels 12 and 15 open it ends at 12; with none open it stays at
  // MaxLevel.
  progress.minUnpassLv = MaxLevel;
  for (int p = 1; p <= pageCount(); ++p) {
    eng::NodePtr page = eng::ui::cloneNode(*pageTemplate);
    // Page tags are 1-based while page indexes are 0-based; levelButton() adds 1 to find a page
    // again.
    page->setTag(p);
    page->setName("page" + std::to_string(p));
    page->setVisible(true);
    for (int i = 1; i <= kLevelsPerPage; ++i) {
      const int level = (p - 1) * kLevelsPerPage + i;
      // The last page is only partly filled: page 9 starts at level 81 and stops after 85.
      if (level > MaxLevel) break;
      eng::NodePtr button = eng::ui::cloneNode(*buttonTemplate);
      button->setTag(level);
      button->setName("level" + std::to_string(level));
      button->setVisible(true);
      button->setPosition(buttonPosition(i));
      UI::setNodeString(button->getChildByName("text"), std::to_string(level));
      const Look look = lookOf(progress, level);
      if (look == Look::Open) progress.minUnpassLv = std::min(progress.minUnpassLv, level);
      setButtonLook(button.get(), look);
      page->addChild(button);
      bindLevelButton(button.get(), level);
    }
    pageView_->addPage(page);
  }
}

int LevelScene::currentPageIndex() const { return pageView_ ? int(pageView_->getCurrentPageIndex()) : 0; }

void LevelScene::showPageState(int pageIndex) {
  if (!bg_) return;
  setArrow(bg_->getChildByName("prePage"), pageIndex > 0);
  setArrow(bg_->getChildByName("nextPage"), pageIndex < pageCount() - 1);
  UI::setNodeString(bg_->getChildByName("pagenum"),
                    std::to_string(pageIndex + 1) + "/" + std::to_string(pageCount()));
}

void LevelScene::refreshPage() {
  showPageState(currentPageIndex());
  // Again once a swipe's glide has settled; a newer refresh replaces this one.
  stopAllActionsByTag(kRefreshTag);
  // The page index is read anew when the delay ends, not captured now, since the page view may
  // have moved on to another page by then.
  auto again = eng::Sequence::create(eng::DelayTime::create(kRefreshSettle),
                                     eng::CallFunc::create([this] { showPageState(currentPageIndex()); }));
  // Without the tag the next refresh could not find and cancel this pending one, and they would
  // pile up.
  again->setTag(kRefreshTag);
  runAction(again);
}

void LevelScene::turnPage(int step) {
  const int from = currentPageIndex();
  const int to = from + step;
  // currentPageIndex() answers 0 when there is no page view, so the pointer needs its own check
  // here.
  if (!pageView_ || to < 0 || to >= pageCount()) return;
  pageView_->scrollToPage(size_t(to));
  // Shows the computed target rather than reading the index back, so the arrows and number do not
  // depend on how far the scroll has got.
  showPageState(to);
  AudioUtil::btnpressEffect();
}

// [SECTION] level buttons ----------------------------------------------------------------------

eng::Node* LevelScene::levelButton(int level) const {
  if (!pageView_ || level < 1 || level > MaxLevel) return nullptr;
  eng::Node* page = pageView_->getChildByTag(pageIndexOf(level) + 1);
  return page ? page->getChildByTag(level) : nullptr;
}

void LevelScene::setButtonLook(eng::Node* button, Look look) {
  eng::Node* icon = button->getChildByName("icon");
  eng::Node* text = button->getChildByName("text");
  switch (look) {
    case Look::Unlock: setImage(icon, kUnlockIcon); break;
    case Look::Grey: setImage(icon, kGreyIcon); break;
    case Look::Open: setImage(icon, kOpenIcon); break;
    case Look::Passed: setImage(icon, passedIcon_); break;
  }
  // Locked levels hide their number; it returns when a purchase switches the button to Open.
  if (text) text->setVisible(look == Look::Open || look == Look::Passed);
}

void LevelScene::bindLevelButton(eng::Node* button, int level) {
  auto* w = widget(button);
  if (!w) return;
  w->setTouchEnabled(true);
  w->addTouchEventListener([this, level](eng::ui::Widget* sender, eng::ui::TouchEventType t) {
    eng::Node* icon = sender->getChildByName("icon");
    switch (t) {
      case eng::ui::TouchEventType::Began:
        AudioUtil::playEffect(Sound_btnpress);
        // The dimmed icon is restored on both Canceled and Ended; a new way out of a press must
        // restore it too.
        if (icon) icon->setOpacity(kPressedOpacity);
        break;
      case eng::ui::TouchEventType::Canceled:
        // Usually a swipe of the page that started on the button.
        if (icon) icon->setOpacity(255);
        refreshPage();
        break;
      case eng::ui::TouchEventType::Ended:
        if (icon) icon->setOpacity(255);
        onLevelReleased(sender, level);
        break;
      case eng::ui::TouchEventType::Moved: break;
    }
  });
}

void LevelScene::onLevelReleased(eng::Node* button, int level) {
  const LevelProgress& progress = LevelData();
  // The look is worked out at release, not when the listener was bound, so a level bought during
  // this visit can be played at once without rebinding its button.
  switch (lookOf(progress, level)) {
    case Look::Open:
    case Look::Passed: startLevel(button); break;
    case Look::Unlock: {
      ViewPtr dialog = addView("LockLV");
      // The dialog is reached only through the LockLVTarget interface, so this screen does not
      // depend on its concrete class. The button carries the level number in its tag.
      if (auto* lock = dynamic_cast<LockLVTarget*>(dialog.get())) lock->init(button);
      break;
    }
    case Look::Grey: break;
  }
}

void LevelScene::startLevel(eng::Node* button) {
  if (leaving_) return;
  // A level whose layout cannot be read is refused here, before anything of
  // the progress could be touched.
  std::string error;
  if (!LevelBalls::read(button->getTag(), error)) {
    eng::log("level %d cannot be played: %s", button->getTag(), error.c_str());
    UI::toastInfo2Str(bg_ ? bg_ : this, dtq_language(string_LevelBroken), kBrokenToastTime, eng::Color3B{255, 255, 255},
                      kBrokenToastAt, dtq_language(string_LevelBroken2));
    return;
  }
  // Set only after the layout has been read, so a refused level leaves the screen usable and
  // another can be chosen.
  leaving_ = true;
  // A second tap cannot start the level twice.
  if (auto* w = widget(button)) w->setTouchEnabled(false);
  auto& m = G().match;
  m.curLevel = button->getTag();
  // Stored only when every level is passed, the one case in which firstPageIndex() uses it.
  if (LevelData().totalPassLv >= MaxLevel) DefaultUtil::putInteger(kLastPlayLevelKey, m.curLevel);
  m.cur_mode = mode_level;
  useGeometry(TableKind::Pool);
  // The application outlives this screen, which the replacement removes.
  AppBase* app = getApp();
  AppUtil::showInterstitialAdvWithFun([app] {
    if (app) app->replaceScene("MainScene");
  });
}

// [SECTION] purchase ---------------------------------------------------------------------------

void LevelScene::openLevelFinish(eng::Node* button, int price) {
  // The level comes from the button's tag and is checked again here, as the progress or the coins
  // may differ from what the dialog was opened with.
  if (!button) return;
  const int level = button->getTag();
  LevelProgress& progress = LevelData();
  const int coins = GameData::at(CoinID).data;  // loads the stored record first
  // Only the lowest locked level is for sale, and never on credit.
  if (level != progress.minLockLv || level < 1 || level > MaxLevel || coins < price) return;
  if (eng::Node* icon = button->getChildByName("icon")) icon->setOpacity(255);

  // The coins and the opened level are one write.
  DefaultUtil::Batch batch;
  // The batch object stays in scope until the function returns, so both this save and
  // saveLevelState() below happen while it is alive.
  GameData::addCoin(-price, false);
  GameData::saveData();
  // The old amount was taken before the deduction, so the counter runs from old to new: 100 coins
  // and a price of 45 go from 100 to 55.
  UI::setNumChangeAction(coinnum_, coins, GameData::get(CoinID));

  // The progress changes now, before the animation, so the button's picture lags behind its real
  // state for about half a second.
  progress.LevelState[size_t(level - 1)] = 0;
  // Buying the last level moves this to MaxLevel + 1, meaning nothing is left for sale; the reveal
  // checks for that before looking up the next button.
  progress.minLockLv += 1;
  saveLevelState();

  // The button runs the action that holds this callback, so a strong pointer here would make the
  // button keep itself alive until the action is gone.
  std::weak_ptr<eng::Node> weakButton = button->weak_from_this();
  auto reveal = [this, weakButton] {
    auto b = weakButton.lock();
    if (!b) return;
    AudioUtil::playEffect(Sound_giftOpen);
    b->setOpacity(255);
    b->setScale(kShowPop);
    setButtonLook(b.get(), Look::Open);
    // minLockLv was already advanced above, so this is the level after the bought one, which turns
    // from grey to purchasable.
    const int next = LevelData().minLockLv;
    if (next <= MaxLevel)
      if (eng::Node* nextButton = levelButton(next)) setButtonLook(nextButton, Look::Unlock);
    eng::NodePtr anim = UI::createFrameAnimate(kUnlockFrames, kUnlockFrameCount, kUnlockFrameTime, false);
    anim->setName("jiesuo");
    anim->setPosition(kUnlockAnimAt);
    b->addChild(anim);
  };
  // The fade is applied to the button, while the picture and number are its children; cascading
  // makes them fade with it.
  button->setCascadeOpacityEnabled(true);
  // The reveal runs between the fade and the scaling because it sets full opacity and the enlarged
  // scale that ScaleTo then brings back to 1. These steps take 0.1 + 0.4 + 0.1 = 0.6 s, while the
  // ten unlock frames last 1.5 s and so play on after the button has settled.
  button->runAction(eng::Sequence::create(eng::DelayTime::create(kShowDelay), eng::FadeTo::create(kShowFade, kShowFadedOpacity),
                                          eng::CallFunc::create(reveal), eng::ScaleTo::create(kShowSettle, 1.0f)));
}

}  // namespace game
