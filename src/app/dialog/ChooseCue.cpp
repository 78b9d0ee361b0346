/*
 * Builds one row per cue from a hidden template and turns presses into calls on CueShop, then
 * redraws from the shared state. A purchase runs through buying, the coin display and the same
 * path as the use button, and ends with the celebration dialog on the parent screen. Rows are
 * found again by name ("cue1" and so on), so they must be in the box before texts or states are
 * set. Opening and closing move the sheet between the same two heights while the backdrop fades.
 */
#include "app/dialog/ChooseCue.h"

#include <string>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/dialog/CueShop.h"
#include "app/dialog/NewCue.h"
#include "app/entity/Cue.h"
#include "app/entity/Table.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace game {
namespace {

// Texts of the rows, by their ids in the text table.
constexpr int kTextPower = 54;
constexpr int kTextAim = 55;
constexpr int kTextInUse = 56;
constexpr int kTextTooFewCoins = 57;
constexpr int kTextUse = 58;

// Where the refusal toast shows, in the backdrop's space: the middle of the sheet.
constexpr eng::Vec2 kToastAt{740, 480};
// The cue picture in a row, the shine at 48 % of its width, and the price
// label and coin icon of cue 3, whose five-digit price needs the room.
constexpr eng::Vec2 kCuePictureAt{400, 76};
constexpr float kShineAt = 0.48f;
constexpr float kWidePriceX = 113;
constexpr float kWideCoinX = 38;

float visibleHeight() { return eng::Director::getInstance().getVisibleSize().height; }

// The height as drawn, scale included: a box 600 high at scale 0.5 counts as 300. A missing box
// counts as 0.
float boxHeight(eng::Node* box) { return box ? box->getContentSize().height * box->getScaleY() : 0; }

// The cue picture with the shine of cues 2 and 3 laid over it.
eng::SpritePtr cuePicture(int cue, float shineX) {
  // The picture's size is read from its texture, so the shine can be placed by a fraction of the
  // width: 0.48 on a picture 500 wide gives x 240. Cue 1 gets no shine.
  auto picture = eng::Sprite::create("game/qiugan" + std::to_string(cue) + ".png");
  picture->setName("cueImage");
  if (cue >= 2) {
    auto shine = eng::Sprite::create();
    shine->setName("shine");
    const eng::Size s = picture->getContentSize();
    shine->setPosition(s.width * shineX, s.height / 2);
    shine->runAction(eng::RepeatForever::create(cue == 2 ? UtilEffects::getAnimal2() : UtilEffects::getAnimal3()));
    picture->addChild(shine);
  }
  return picture;
}

}  // namespace

// The window's middle is at y 480 in the backdrop, so its bottom edge is at 480 - h / 2, and the
// box's middle rests half a box above that. With h 720 and a box of 600 the edge is at 120 and the
// result is 420.
float ChooseCue::restY(float h, float boxH) { return 480 - (h / 2 - boxH / 2); }
// With h 720 and a box of 600 this gives -660, so the box's top edge is at -360, well below the
// window's bottom edge at 120.
float ChooseCue::startY(float h, float boxH) { return -boxH / 2 - h / 2; }

void ChooseCue::onCreate() {
  panel_ = get_child(this, "Layer.panel");
  box_ = panel_ ? panel_->getChildByName("box") : nullptr;
  if (!panel_ || !box_) {
    eng::log("ChooseCue: the layout has no \"Layer.panel.box\"");
    return;
  }
  UI::moveCenter(panel_);
  // Without this the sheet, a child of the backdrop, would fade in with it and stay at the
  // backdrop's partial opacity.
  panel_->setCascadeOpacityEnabled(false);
  panel_->setOpacity(0);
  panel_->runAction(eng::FadeTo::create(kFadeTime, kBackdropOpacity));
  set_touch_end(panel_, [this](eng::ui::Widget*) { close(); });
  set_touch(
      box_->getChildByName("closebtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { close(); });

  const float h = visibleHeight(), bh = boxHeight(box_);
  // The start position must be set before the move is run, since MoveTo travels from where the
  // node is then.
  box_->setPosition(kBoxX, startY(h, bh));
  box_->runAction(eng::MoveTo::create(kRiseTime, {kBoxX, restY(h, bh)}));

  if (eng::Node* coinBox = box_->getChildByName("coinbox")) UI::addCoinEffect(coinBox);
  showCoins();
  // Comes after the box is found, as the rows are added to it; it also sets the texts and the row
  // states.
  initCue();
}

void ChooseCue::setLanguage() {
  if (!box_) return;
  UI::setNodeString(box_->getChildByName("Title"), dtq_language(string_CueTitle));
  for (int i = 1; i <= cue_count; ++i) {
    eng::Node* r = row(i);
    // A row is missing until initCue has built it, so a call before that sets only the title.
    if (!r) continue;
    UI::setNodeString(r->getChildByName("Text1"), dtq_language(kTextPower) + " " + std::to_string(CueForce[i]));
    UI::setNodeString(r->getChildByName("Text2"), dtq_language(kTextAim) + " " + std::to_string(CueReticle[i]));
    UI::setNodeString(get_child(r, "btn.Text"), dtq_language(kTextUse));
    UI::setNodeString(get_child(r, "usingImage.Text"), dtq_language(kTextInUse));
  }
}

eng::Node* ChooseCue::row(int cue) const {
  return box_ ? box_->getChildByName("cue" + std::to_string(cue)) : nullptr;
}

void ChooseCue::showCoins() {
  UI::setNodeString(get_child(box_, "coinbox.coinnum"), std::to_string(GameData::at(CoinID).data));
}

// May be called again: an old row of the same name is removed before its replacement is added, so
// no row appears twice.
void ChooseCue::initCue() {
  eng::Node* tmpl = box_ ? box_->getChildByName("cuebox") : nullptr;
  if (!tmpl) {
    eng::log("ChooseCue: the layout has no row template \"cuebox\"");
    return;
  }
  tmpl->setVisible(false);
  // Must come before refreshRows below, which would otherwise offer a cue for sale that the store
  // already holds as owned.
  CueShop::mergeStoredOwnership();
  for (int i = 1; i <= cue_count; ++i) {
    if (eng::Node* old = row(i)) old->removeFromParent();
    eng::NodePtr copy = eng::ui::cloneNode(*tmpl);
    copy->setVisible(true);
    copy->setName("cue" + std::to_string(i));
    // Rows run downwards: cue 1 at y 340, cue 2 at 180, cue 3 at 20.
    copy->setPosition(kRowX, kRowTop - kRowStep * float(i));
    auto picture = cuePicture(i, kShineAt);
    picture->setPosition(kCuePictureAt);
    copy->addChild(picture);

    eng::Node* use = copy->getChildByName("btn");
    eng::Node* buy = copy->getChildByName("btn2");
    // The tag carries the cue number to the press handlers, which read it back from the pressed
    // widget. Both buttons need it.
    if (use) use->setTag(i);
    if (buy) buy->setTag(i);
    UI::setNodeString(get_child(buy, "Text"), std::to_string(CuePrice[i]));
    if (i == 3) {
      if (eng::Node* price = get_child(buy, "Text")) price->setPositionX(kWidePriceX);
      if (eng::Node* coin = get_child(buy, "Image")) coin->setPositionX(kWideCoinX);
    }
    // No press sound is wired here because setCue plays it itself.
    set_touch_end(use, [this](eng::ui::Widget* w) { setCue(w->getTag()); });
    set_touch(
        buy, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
        [this](eng::ui::Widget* w) { setLockCue(w->getTag()); });
    box_->addChild(copy);
  }
  // Both calls look the rows up by name in the box, so they must follow the loop that adds them.
  setLanguage();
  refreshRows();
}

void ChooseCue::refreshRows() {
  const auto& p = G().player;
  for (int i = 1; i <= cue_count; ++i) {
    eng::Node* r = row(i);
    if (!r) continue;
    // Each row has exactly one state, so at most one of the badge, the use button and the buy
    // button shows. The lock goes with the buy button.
    const CueRowState state = CueShop::rowState(i, p.curCue, p.CueLock);
    if (eng::Node* n = r->getChildByName("usingImage")) n->setVisible(state == CueRowState::InUse);
    if (eng::Node* n = r->getChildByName("btn")) n->setVisible(state == CueRowState::Owned);
    if (eng::Node* n = r->getChildByName("btn2")) n->setVisible(state == CueRowState::ForSale);
    if (eng::Node* n = r->getChildByName("lock")) n->setVisible(state == CueRowState::ForSale);
  }
}

void ChooseCue::applyToTable(int cue) {
  // Only between strokes of the person: during a stroke the prediction must
  // not run, and the opponent's turn keeps its stick until the person's
  // turn begins (which takes the cue in use).
  const auto& m = G().match;
  // Leaving here loses nothing: the choice is already in the player's data and in the store, and
  // only the stick on the table waits.
  if (m.cur_player != player_people || m.isWorldRun || !Table::Cue) return;
  Table::Cue->setCue(cue);
  if (MainScene::self_ && MainScene::self_->Table) MainScene::self_->Table->pathPredict();
}

void ChooseCue::setCue(int cue) {
  AudioUtil::btnpressEffect();
  // A refused cue changes nothing, so the rows are drawn again from the state that still holds.
  if (!CueShop::use(cue)) {
    eng::log("ChooseCue: cue %d is not owned; the cue in use stays %d", cue, G().player.curCue);
    refreshRows();
    return;
  }
  applyToTable(cue);
  refreshRows();
}

void ChooseCue::setLockCue(int cue) {
  // Bought and taken into use in one write.
  DefaultUtil::Batch batch;
  switch (CueShop::buy(cue)) {
    case CueBuyResult::TooFewCoins:
      UI::toastOnlyInfo(panel_, dtq_language(kTextTooFewCoins), kToastTime, std::nullopt, kToastAt);
      return;
    case CueBuyResult::AlreadyOwned:
    case CueBuyResult::NoSuchCue:
      refreshRows();
      return;
    case CueBuyResult::Bought:
      break;
  }
  // From here the cue is paid for. The buy button goes first, then the coins are shown less the
  // price, and setCue takes the cue into use and redraws the rows.
  if (eng::Node* buy = get_child(row(cue), "btn2")) buy->setVisible(false);
  showCoins();
  setCue(cue);
  // The celebration goes over the screen beneath, above this sheet.
  auto* screen = dynamic_cast<ViewBase*>(getParent());
  if (!screen) return;
  ViewPtr dialog = screen->addView("GetNewCue");
  if (!dialog) return;
  // One above this sheet's own global order, so the dialog is drawn over it even though both hang
  // from the same screen.
  dialog->setGlobalZOrder(getGlobalZOrder() + 1);
  if (auto* newCue = dynamic_cast<NewCue*>(dialog.get())) newCue->setCue(cue);
}

void ChooseCue::close() {
  if (closing_) return;
  // Set before anything else so that a second touch or the back key during the sinking does not
  // start the removal again.
  closing_ = true;
  if (!panel_ || !box_) {
    removeFromParent();
    return;
  }
  // Ends a fade-in that may still be running; otherwise two fades would set the opacity at once.
  panel_->stopAllActions();
  panel_->runAction(eng::FadeTo::create(kFadeTime, 0));
  // The sheet sinks in the fade's time, not the longer rise time, so both end together.
  UI::removeAfter(this, box_, eng::MoveTo::create(kFadeTime, {kBoxX, startY(visibleHeight(), boxHeight(box_))}));
}

}  // namespace game
