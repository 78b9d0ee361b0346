/*
 * Shows a player card with statistics for single, online and total play, and on the person's own
 * card lets the name and avatar be changed. The opener hands in an avatar, whose card it is and
 * two lists; until then the card shows the person's own. The card and the avatar chooser are two
 * boxes that swap places. A confirmed change goes to the shared player data, to the store and to
 * the screen beneath, which is either the match or the lobby.
 */
#include "app/dialog/InfoView.h"

#include <algorithm>

#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/RecordPieces.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/dialog/Nickname.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace game {
namespace {

constexpr const char* kHeadKey = "headimage";
// Where the lobby shows the person, in its own layout.
constexpr const char* kLobbyName = "Scene.bg.main_box.infobox.name";
// The node here may be a Sprite or an ImageView; updateParentAvatar tries both.
constexpr const char* kLobbyAvatar = "Scene.bg.main_box.player.icon";
// The avatar sprite in a frame, frame space.
constexpr eng::Vec2 kIconAt{55, 55};

std::string avatarPath(int n) { return "headimage/people_" + std::to_string(n) + ".png"; }

// Keeps a stored number inside the existing pictures, so that 0 becomes 1.
int clampAvatar(int n) { return std::clamp(n, 1, headimage_count); }

// A rate of exactly 0 is written as a plain "0%", without winRateText's formatting.
std::string rateText(double rate) { return (rate == 0 ? std::string("0") : winRateText(rate)) + "%"; }

// The press sound on touch began and the action on release.
void wire(eng::Node* node, std::function<void()> action) {
  set_touch(
      node, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [action = std::move(action)](eng::ui::Widget*) { action(); });
}

// A picture centred on `owner`, drawn at its own size whatever the owner's scale.
eng::SpritePtr centredMark(eng::Node* owner, const std::string& path, const std::string& name) {
  auto mark = eng::Sprite::create(path);
  mark->setName(name);
  const eng::Size s = owner->getContentSize();
  mark->setPosition(s.width / 2, s.height / 2);
  // The owner's scale also applies to its children, so the inverse cancels it: 0.5 on the owner
  // gives 2 on the mark, together 1. A zero scale is left out to avoid dividing by it.
  if (owner->getScaleX() != 0) mark->setScale(1 / owner->getScaleX());
  owner->addChild(mark);
  return mark;
}

}  // namespace

// [SECTION] figures ---------------------------------------------------------------------

std::array<std::string, 5> InfoView::columnTexts(StatisticsList& list) {
  // Changes the list it is given, which is why it is not const: the rate is worked out anew and
  // stays in the list.
  list.updateWinRate();
  return {std::to_string(list[stat_played]), std::to_string(list[stat_won]), std::to_string(list[stat_links]),
          std::to_string(list[stat_exp]), rateText(list.winRate)};
}

std::array<std::string, 5> InfoView::totalTexts(const StatisticsList& a, const StatisticsList& b) {
  int sums[4];
  // The fields are numbered from 1 and the array from 0, hence the shift. addClamped keeps large
  // sums from overflowing.
  for (int f = stat_played; f <= stat_exp; ++f) sums[f - 1] = addClamped(a[f], b[f]);
  const int played = sums[stat_played - 1], won = sums[stat_won - 1];
  // The rate comes from the summed games, not from the mean of both rates: 1 win in 2 and 0 in 8
  // make 1 in 10, not the 25% between 50% and 0%. No games played gives "0%" without a division.
  const std::string rate = played == 0 || won == 0 ? "0%" : winRateText(winRateOf(won, played)) + "%";
  return {std::to_string(sums[0]), std::to_string(sums[1]), std::to_string(sums[2]), std::to_string(sums[3]), rate};
}

// The caret stands one point after the name, but stops one point past kNameWidthMax when the name
// is wider.
float InfoView::caretX(float nameWidth) { return std::min(nameWidth, kNameWidthMax) + 1; }

// Pages count from 0 while avatars count from 1. With ten to a page, avatar 10 is on page 0 and
// avatar 11 on page 1.
int InfoView::pageOf(int avatar) { return (clampAvatar(avatar) - 1) / kAvatarsPerPage; }

eng::Vec2 InfoView::slotOnPage(int i) {
  // Slots count from 1, five to a row, 160 apart: slot 1 is at (40, 170), slot 5 at (680, 170),
  // and slot 6 starts the lower row at (40, 30).
  return {160.0f * float((i - 1) % 5) + 40, i <= 5 ? 170.0f : 30.0f};
}

// [SECTION] creation ----------------------------------------------------------------------

void InfoView::onCreate() {
  panel_ = get_child(this, "Layer.Panel");
  box_ = panel_ ? panel_->getChildByName("box") : nullptr;
  headbox_ = panel_ ? panel_->getChildByName("headbox") : nullptr;
  if (!box_ || !headbox_) {
    eng::log("InfoView: the layout has no \"Layer.Panel.box\" or \"Layer.Panel.headbox\"");
    return;
  }
  UI::moveCenter(panel_);
  // These two nodes are only patterns that openChooser clones, so they must not show themselves.
  for (const char* tmpl : {"Layer.pagePanel", "Layer.Panel.headimage"})
    if (eng::Node* n = get_child(this, tmpl)) n->setVisible(false);
  headbox_->setVisible(false);
  box_->runAction(UI::createDialogShowAction(box_, panel_));

  // A touch on the backdrop goes through close(), which shuts an open chooser first and the card
  // only on the next touch.
  wire(panel_, [this] { close(); });
  wire(box_->getChildByName("closebtn"), [this] { close(); });
  wire(headbox_->getChildByName("closebtn"), [this] { closeChooser(); });
  wire(headbox_->getChildByName("changebtn"), [this] { changebtn(); });
  set_touch_end(box_->getChildByName("player"), [this](eng::ui::Widget*) { openChooser(); });
  set_touch_end(box_->getChildByName("change_head"), [this](eng::ui::Widget*) { openChooser(); });
  set_touch_end(get_child(box_, "nicknametext.nickname.penbtn"), [this](eng::ui::Widget*) { penbtn(); });
  set_touch_end(get_child(box_, "nicknametext.nickname.okbtn"), [this](eng::ui::Widget*) { okbtn(); });

  pages_ = headbox_->getChildByName<eng::ui::PageView>("ListView");
  field_ = get_child<eng::ui::TextField>(box_, "nicknametext.nickname.name");
  caret_ = field_ ? field_->getChildByName("biao") : nullptr;
  // This label is never shown; nameWidth puts the name into it to read how wide the text is.
  measure_ = get_child(box_, "nicknametext.Text");
  if (measure_) measure_->setVisible(false);
  // The field's own caret is off because the "biao" node is moved and blinked by hand.
  if (field_) field_->setCaretEnabled(false);

  // Until the opener says otherwise, the card is the person's own.
  init(G().player.headimage, player_people);
  // Null lists stand for the person's own record, as initData reads them.
  initData(nullptr, nullptr);
}

void InfoView::setLanguage() {
  if (!box_) return;
  UI::setNodeString(box_->getChildByName("Ttitle"), dtq_language(string_userdetail));
  const int rows[] = {string_PlayTime, string_Win, string_Link, string_Exp, string_WinRate};
  for (int i = 0; i < 5; ++i)
    UI::setNodeString(box_->getChildByName("Text_" + std::to_string(i + 1)), dtq_language(rows[i]));
  UI::setNodeString(get_child(box_, "singlebox.Text"), dtq_language(string_single));
  UI::setNodeString(get_child(box_, "onlinebox.Text"), dtq_language(string_online));
  UI::setNodeString(get_child(box_, "totalbox.Text"), dtq_language(string_total));
  if (eng::Node* label = box_->getChildByName("nicknametext")) {
    UI::setNodeString(label, dtq_language(string_nickname) + ": ");
    // The name follows its label, whose width depends on the language, so it can be placed only
    // after the label's text is set.
    if (eng::Node* nick = label->getChildByName("nickname")) nick->setPositionX(label->getContentSize().width);
  }
  UI::setNodeString(get_child(box_, "change_head.Text"), dtq_language(string_change));
  UI::setNodeString(headbox_->getChildByName("Text"), dtq_language(string_avator));
  UI::setNodeString(get_child(headbox_, "changebtn.Text"), dtq_language(string_Ok));
}

// The lists go on by address: initData compares those with the record's own to tell the person's
// statistics from someone else's.
void InfoView::setInfo(int headimage, bool type, const StatisticsList& single, const StatisticsList& online) {
  init(headimage, type);
  initData(&single, &online);
}

void InfoView::init(int headimage, bool type) {
  if (!box_) return;
  person_ = type == player_people;
  headimage_ = headimage;
  showAvatarOnCard(headimage);
  // Puts an edit in progress back to rest: the caret goes, the field takes no touch and the ok
  // button is hidden.
  stopCaret();
  const auto& p = G().player;
  if (field_) {
    field_->setString(person_ ? p.UserName : p.AIName);
    field_->setTouchEnabled(false);
  }
  if (eng::Node* ok = get_child(box_, "nicknametext.nickname.okbtn")) ok->setVisible(false);
  if (eng::Node* pen = get_child(box_, "nicknametext.nickname.penbtn")) pen->setVisible(person_);
  if (eng::Node* change = box_->getChildByName("change_head")) change->setVisible(person_);
  // On the opponent's card the frame takes no touch, so the avatar chooser cannot be opened from
  // it.
  if (auto* frame = box_->getChildByName<eng::ui::Widget>("player")) frame->setTouchEnabled(person_);
}

void InfoView::initData(const StatisticsList* single, const StatisticsList* online) {
  if (!box_) return;
  PlayerRecord& r = playerRecord();
  // The person's own lists get their win rate put back into the record.
  const bool ownSingle = !single || single == &r.singleData;
  const bool ownOnline = !online || online == &r.onlineData;
  // Must run before the lists are copied or shown, or the person's own figures could be read
  // before they are loaded.
  if (ownSingle || ownOnline) ensureStatisticsLoaded();
  // A list that is not the person's is worked on as a copy, because columnTexts writes the win
  // rate and the caller's list is const.
  StatisticsList singleCopy = single ? *single : StatisticsList();
  StatisticsList onlineCopy = online ? *online : StatisticsList();
  StatisticsList& s = ownSingle ? r.singleData : singleCopy;
  StatisticsList& o = ownOnline ? r.onlineData : onlineCopy;
  fillColumn(box_->getChildByName("singlebox"), columnTexts(s));
  fillColumn(box_->getChildByName("onlinebox"), columnTexts(o));
  fillColumn(box_->getChildByName("totalbox"), totalTexts(s, o));
}

void InfoView::fillColumn(eng::Node* column, const std::array<std::string, 5>& values) {
  // "data1" to "data5" take the values in the order columnTexts and totalTexts return them.
  for (int i = 0; i < 5; ++i) UI::setNodeString(get_child(column, "data" + std::to_string(i + 1)), values[size_t(i)]);
}

void InfoView::showAvatarOnCard(int n) {
  eng::Node* frame = box_ ? box_->getChildByName("player") : nullptr;
  if (!frame) return;
  auto* icon = frame->getChildByName<eng::Sprite>("icon");
  // The sprite is made once and later calls only change its texture. Order -1 puts it beneath
  // siblings of order 0.
  if (!icon) {
    auto sprite = eng::Sprite::create();
    sprite->setName("icon");
    sprite->setPosition(kIconAt);
    frame->addChild(sprite, -1);
    icon = sprite.get();
  }
  icon->setTexture(avatarPath(n));
}

// [SECTION] nickname ----------------------------------------------------------------------

float InfoView::nameWidth() const {
  if (!field_) return 0;
  if (measure_) {
    UI::setNodeString(measure_, field_->getString());
    return measure_->getContentSize().width;
  }
  // Without the measuring label the field's own width has to serve.
  return field_->getContentSize().width;
}

void InfoView::followCaret() {
  if (caret_) caret_->setPositionX(caretX(nameWidth()));
}

void InfoView::penbtn() {
  if (!person_ || !field_) return;
  AudioUtil::btnpressEffect();
  field_->setTouchEnabled(true);
  // Kept so that okbtn can hand Nickname::save the name from before the edit next to the new one.
  remembered_ = field_->getString();
  if (eng::Node* ok = get_child(box_, "nicknametext.nickname.okbtn")) ok->setVisible(true);
  if (eng::Node* pen = get_child(box_, "nicknametext.nickname.penbtn")) pen->setVisible(false);
  field_->attachWithIME();
  if (!caret_) return;
  // Placed before it is shown, so it does not flash at the position of an earlier edit.
  followCaret();
  caret_->setVisible(true);
  caret_->setOpacity(255);
  eng::Node* caret = caret_;
  UI::repeatEvery(caret_, kCaretTag, kCaretPeriod, [this, caret] {
    followCaret();
    // Blinks by turning around at half opacity: from 255 it fades to 0, and at the next turn from
    // 0 back to 255.
    caret->runAction(eng::FadeTo::create(kCaretFade, caret->getOpacity() > 127 ? 0 : 255));
    return true;
  });
}

void InfoView::stopCaret() {
  if (!caret_) return;
  // Ends a fade still under way on the caret as well, so penbtn can start again from full opacity.
  caret_->stopAllActions();
  caret_->setVisible(false);
}

void InfoView::okbtn() {
  if (!person_ || !field_) return;
  // A negative limit would turn into a huge number in the unsigned type, so it is raised to 0
  // first.
  const size_t maxChars = size_t(std::max(0, field_->getMaxLength()));
  const Nickname::Saved saved = Nickname::save(field_->getString(), remembered_, maxChars);
  UI::toast(panel_, dtq_language(saved.refused ? string_NameEmpty : string_save), kToastTime);
  // Nickname::save decides the final name, so the field, the player data and the store all take
  // its result and not the typed text.
  field_->setString(saved.name);
  field_->detachWithIME();
  field_->setTouchEnabled(false);
  if (eng::Node* ok = get_child(box_, "nicknametext.nickname.okbtn")) ok->setVisible(false);
  if (eng::Node* pen = get_child(box_, "nicknametext.nickname.penbtn")) pen->setVisible(true);
  G().player.UserName = saved.name;
  DefaultUtil::putString(Nickname::kUserNameKey, saved.name);
  stopCaret();
  AudioUtil::btnpressEffect();
  // Reads the name from the player data, so it must follow the assignment above.
  updateParentName();
}

void InfoView::updateParentName() {
  const std::string& name = G().player.UserName;
  if (auto* match = dynamic_cast<MainScene*>(getParent())) {
    if (match->PlayerSelf_ && match->PlayerSelf_->nameText) match->PlayerSelf_->nameText->setString(name);
    // Over a match the lobby's path is not tried, even when the player has no name label.
    return;
  }
  UI::setNodeString(get_child(getParent(), kLobbyName), name);
}

// [SECTION] avatar chooser ----------------------------------------------------------------

bool InfoView::chooserShown() const { return headbox_ && headbox_->isVisible(); }

void InfoView::swapBoxes(eng::Node* from, eng::Node* to) {
  from->stopAllActions();
  // The box is hidden only after it has shrunk, so it counts as visible until then; chooserShown
  // therefore stays true for kSwapTime after the chooser begins to close.
  from->runAction(eng::Sequence::create(eng::ScaleTo::create(kSwapTime, kSwapScale), eng::Hide::create()));
  // A swap back may come while this box is still shrinking. Its pending Hide would make it vanish
  // again after it had grown.
  to->stopAllActions();
  to->setScale(kSwapScale);
  to->setOpacity(255);
  to->setVisible(true);
  to->runAction(eng::ScaleTo::create(kSwapTime, 1));
}

void InfoView::openChooser() {
  // Refused on the opponent's card, while the chooser is still visible and once the card is
  // closing.
  if (!person_ || !pages_ || chooserShown() || closing_) return;
  AudioUtil::btnpressEffect();
  swapBoxes(box_, headbox_);
  eng::Node* pageTmpl = get_child(this, "Layer.pagePanel");
  eng::Node* headTmpl = get_child(this, "Layer.Panel.headimage");
  if (!pageTmpl || !headTmpl) {
    eng::log("InfoView: the layout has no avatar templates");
    return;
  }
  // Every opening builds the pages anew, so those of an earlier one must go first.
  pages_->removeAllPages();
  // Whole pages only: headimage_count has to be a multiple of kAvatarsPerPage for every avatar to
  // get a place.
  for (int j = 0; j < headimage_count / kAvatarsPerPage; ++j) {
    eng::NodePtr page = eng::ui::cloneNode(*pageTmpl);
    page->setVisible(true);
    page->setName("page" + std::to_string(j + 1));
    for (int i = 1; i <= kAvatarsPerPage; ++i) {
      // Numbers run on across the pages: with ten to a page, j 1 and i 3 give avatar 13. Name, tag
      // and picture all use this number.
      const int n = kAvatarsPerPage * j + i;
      eng::NodePtr avatar = eng::ui::cloneNode(*headTmpl);
      avatar->setVisible(true);
      avatar->setName("image" + std::to_string(n));
      avatar->setTag(n);
      avatar->setScale(kAvatarScale);
      avatar->setPosition(slotOnPage(i));
      if (auto* icon = avatar->getChildByName<eng::ui::ImageView>("icon")) icon->loadTexture(avatarPath(n));
      centredMark(avatar.get(), "MenuScene/head_black.png", "ring");
      set_touch_end(avatar.get(), [this](eng::ui::Widget* w) { chooseAvatar(w->getTag()); });
      page->addChild(avatar);
    }
    pages_->addPage(page);
  }
  const int current = clampAvatar(G().player.headimage);
  // With no earlier choice, chooseAvatar marks the current avatar without a press sound and
  // without looking for an old mark.
  choice_ = 0;
  chooseAvatar(current);
  pages_->setCurrentPageIndex(size_t(pageOf(current)));
}

void InfoView::chooseAvatar(int n) {
  if (!pages_ || n < 1 || n > headimage_count) return;
  if (choice_ != 0) AudioUtil::btnpressEffect();
  if (choice_ != 0)
    if (eng::Node* old = pages_->getPage(size_t(pageOf(choice_))))
      if (eng::Node* prev = old->getChildByName("image" + std::to_string(choice_)))
        if (eng::Node* mark = prev->getChildByName("selectbox")) mark->removeFromParent();
  eng::Node* page = pages_->getPage(size_t(pageOf(n)));
  eng::Node* avatar = page ? page->getChildByName("image" + std::to_string(n)) : nullptr;
  if (!avatar) return;
  centredMark(avatar, "MenuScene/selection_state.png", "selectbox");
  choice_ = n;
}

void InfoView::changebtn() {
  // Zero means nothing is chosen. Since it is reset below, a second press while the chooser
  // shrinks does nothing.
  if (choice_ == 0) return;
  G().player.headimage = choice_;
  DefaultUtil::putInteger(kHeadKey, choice_);
  headimage_ = choice_;
  choice_ = 0;
  // Needs no null check: choice_ becomes non-zero only in chooseAvatar, which requires pages_.
  pages_->removeAllPages();
  swapBoxes(headbox_, box_);
  showAvatarOnCard(headimage_);
  updateParentAvatar();
}

void InfoView::closeChooser() {
  if (!chooserShown()) return;
  // Drops the choice without storing it; only changebtn keeps one.
  choice_ = 0;
  if (pages_) pages_->removeAllPages();
  swapBoxes(headbox_, box_);
}

void InfoView::updateParentAvatar() {
  const int n = G().player.headimage;
  if (auto* match = dynamic_cast<MainScene*>(getParent())) {
    if (match->PlayerSelf_) {
      // Number and picture are set together, so that later readers of headimage_, such as the
      // result dialog, agree with what the table shows.
      match->PlayerSelf_->headimage_ = n;
      match->PlayerSelf_->loadTexture(avatarPath(n));
    }
    return;
  }
  if (auto* icon = get_child<eng::Sprite>(getParent(), kLobbyAvatar)) icon->setTexture(avatarPath(n));
  else if (auto* image = get_child<eng::ui::ImageView>(getParent(), kLobbyAvatar)) image->loadTexture(avatarPath(n));
}

// [SECTION] closing -----------------------------------------------------------------------

void InfoView::close() {
  // The back step is taken one level at a time: with the chooser open, only that closes and the
  // card stays.
  if (chooserShown()) {
    closeChooser();
    return;
  }
  if (closing_) return;
  closing_ = true;
  stopCaret();
  // Leaving does not save: a name typed without the ok button is dropped.
  if (field_) field_->detachWithIME();
  // Worked out now and captured as a value, so the callback need not ask for the parent later.
  const bool overLobby = dynamic_cast<MainScene*>(getParent()) == nullptr;
  if (!box_) {
    removeFromParent();
    return;
  }
  // Stops a show animation that may still be running, so that it does not work against the hiding
  // one.
  box_->stopAllActions();
  // The callback lives in an action of the view's own child. A weak pointer does not keep the view
  // alive from there, and if the view is gone before the animation ends, nothing happens.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  box_->runAction(eng::Sequence::create(UI::createDialogHideAction(box_, panel_), eng::CallFunc::create([weak, overLobby] {
                                          auto self = weak.lock();
                                          if (!self) return;
                                          // The banner comes back only over the lobby; over a
                                          // match it is left alone.
                                          if (overLobby) AppUtil::showBannerAdv();
                                          self->removeFromParent();
                                        })));
}

}  // namespace game
