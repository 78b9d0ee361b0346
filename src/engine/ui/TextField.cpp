/*
 * Keeps an editable string in text_ and mirrors it into a private label, which also gives the
 * widget its size. Edits change text_ first, call refresh() to bring label, colour and size into
 * step, and fire their event last. Keyboard focus is one static pointer: attachWithIME() moves it
 * here, the feed functions send platform input through it, and leaving the scene, hiding,
 * switching touch off or destruction clears it if it names this field.
 */
#include "engine/ui/TextField.h"

#include <SDL.h>

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace eng::ui {

TextField* TextField::attached_ = nullptr;

namespace {
const char* kCaretKey = "ui.TextField.caret";

// Typed text minus malformed bytes and control characters (a pasted line
// break or tab has no place in a one-line field).
std::string cleanInput(std::string_view utf8) {
  // Sanitizing must come before control characters are erased: in C3 09 A9 the tab separates two
  // stray bytes, and erasing it first would join them into a valid character.
  std::string s = utf8Sanitize(utf8);
  // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, compare
  // below 0x20, and take every multi-byte character with them.
  s.erase(std::remove_if(s.begin(), s.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
          s.end());
  return s;
}

// Without SDL's video subsystem the text input calls are skipped, while focus, caret and events
// still work.
bool textInputAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

TextField::TextField(const std::string& placeholder, const std::string& fontPath, float fontSize)
    : label_(Label::createWithTTF("", fontPath, fontSize)), placeholder_(placeholder), fontName_(fontPath) {
  label_->setAnchorPoint(Vec2(0, 0));
  setTouchEnabled(true);
  refresh();
}

TextField::~TextField() {
  // Clears the pointer by hand instead of through detachWithIME(), so no Detach event hands a
  // field under destruction to the callback.
  if (attached_ == this) {
    attached_ = nullptr;
    if (textInputAvailable()) SDL_StopTextInput();
  }
}

void TextField::refresh() {
  const bool empty = text_.empty();
  label_->setString(empty ? placeholder_ : text_);
  label_->setTextColor(Color4B(empty ? placeholderColor_ : textColor_, 255));
  Size s = label_->getContentSize();
  // An empty text with an empty placeholder still gets one line of height.
  s.height = std::max(s.height, label_->getLineHeight());
  Node::setContentSize(s);
}

size_t TextField::getStringLength() const { return utf8Length(text_); }

void TextField::setString(const std::string& text) {
  text_ = cleanInput(text);
  // Cutting follows cleaning, so dropped bytes do not use up the limit.
  if (maxLength_ > 0) text_ = utf8Prefix(text_, static_cast<size_t>(maxLength_));
  refresh();
}

void TextField::setPlaceholder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void TextField::setPlaceholderColor(Color3B c) {
  placeholderColor_ = c;
  refresh();
}

void TextField::setTextColor(Color3B c) {
  textColor_ = c;
  refresh();
}

void TextField::setFontName(const std::string& fontPath) {
  fontName_ = fontPath;
  label_->setFontName(fontPath);
  refresh();
}

void TextField::setFontSize(float points) {
  label_->setFontSize(points);
  refresh();
}

void TextField::setMaxLength(int chars) {
  maxLength_ = std::max(0, chars);
  if (maxLength_ > 0 && utf8Length(text_) > static_cast<size_t>(maxLength_)) {
    text_ = utf8Prefix(text_, static_cast<size_t>(maxLength_));
    refresh();
  }
}

size_t TextField::insertText(std::string_view utf8) {
  std::string add = cleanInput(utf8);
  if (maxLength_ > 0) {
    size_t have = utf8Length(text_);
    // With a limit of 5 and 3 characters present, room is 2 and "abcd" adds "ab". The comparison
    // keeps the unsigned subtraction from wrapping; at room 0 nothing is added and no event fires.
    size_t room = have >= static_cast<size_t>(maxLength_) ? 0 : static_cast<size_t>(maxLength_) - have;
    add = utf8Prefix(add, room);
  }
  if (add.empty()) return 0;
  text_ += add;
  refresh();
  caretPhase_ = true;
  fire(TextFieldEvent::Insert);
  // Counts the local copy, because the callback may already have changed text_.
  return utf8Length(add);
}

bool TextField::deleteBackward() {
  if (!utf8PopBack(text_)) return false;
  refresh();
  caretPhase_ = true;
  fire(TextFieldEvent::Delete);
  return true;
}

void TextField::fire(TextFieldEvent e) {
  // The callback may release the last reference to this field or replace eventCallback_, so both
  // are held until it returns.
  auto keep = weak_from_this().lock();
  TextFieldCallback cb = eventCallback_;
  if (cb) cb(this, e);
}

// [SECTION] focus ------------------------------------------------------------

bool TextField::attachWithIME() {
  if (attached_ == this) return true;
  // The old field fires its Detach before this one takes the pointer.
  if (attached_) attached_->detachWithIME();
  attached_ = this;
  if (textInputAvailable()) SDL_StartTextInput();
  startCaret();
  fire(TextFieldEvent::Attach);
  return true;
}

void TextField::detachWithIME() {
  if (attached_ != this) return;
  // Cleared before the event, so the callback sees the field as unfocused and a nested detach
  // returns at once.
  attached_ = nullptr;
  if (textInputAvailable()) SDL_StopTextInput();
  stopCaret();
  fire(TextFieldEvent::Detach);
}

bool TextField::feedText(std::string_view utf8) {
  // The answer tells whether a field had the focus, not whether text was added: a full field still
  // gives true.
  if (!attached_) return false;
  attached_->insertText(utf8);
  return true;
}

bool TextField::feedBackspace() {
  if (!attached_) return false;
  attached_->deleteBackward();
  return true;
}

bool TextField::feedReturn() {
  if (!attached_) return false;
  attached_->detachWithIME();
  return true;
}

void TextField::onReleased(bool inside) {
  if (inside) attachWithIME();
}

void TextField::onTouchBeganOutside() { detachWithIME(); }

void TextField::onTouchEnabledChanged(bool enabled) {
  if (!enabled) detachWithIME();
}

void TextField::onExit() {
  // Detaching first removes the caret timer and fires Detach ahead of the base class teardown.
  detachWithIME();
  Widget::onExit();
}

void TextField::setVisible(bool v) {
  if (!v) detachWithIME();
  Widget::setVisible(v);
}

// [SECTION] look -------------------------------------------------------------

void TextField::setCaretEnabled(bool on) { caretEnabled_ = on; }

void TextField::startCaret() {
  caretPhase_ = true;
  if (isRunning())
    schedule([this](float) { caretPhase_ = !caretPhase_; }, kCaretBlink, kCaretKey);
}

void TextField::stopCaret() {
  if (isScheduled(kCaretKey)) unschedule(kCaretKey);
  caretPhase_ = true;
}

bool TextField::hitTest(Vec2 worldPoint) const {
  if (Widget::hitTest(worldPoint)) return true;
  if (touchArea_.width <= 0 || touchArea_.height <= 0) return false;
  // The touch area shares the field's anchor point.
  Vec2 a = getAnchorPoint();
  Vec2 ap = getAnchorPointInPoints();
  // With a content size of 100x30, a centred anchor and a 200x60 touch area, the rectangle starts
  // at (50 - 100, 15 - 30) = (-50, -15).
  Rect area(ap.x - a.x * touchArea_.width, ap.y - a.y * touchArea_.height, touchArea_.width, touchArea_.height);
  return area.contains(convertToNodeSpace(worldPoint));
}

void TextField::draw(Renderer& renderer, const DrawState& state) {
  if (!label_->getString().empty()) label_->draw(renderer, partState(state, *label_));
  if (isCaretShown() && isEnabled()) {
    // While the placeholder shows, the label's width is not that of typed text, so the caret stays
    // at the start.
    const float x = text_.empty() ? 0 : label_->getContentSize().width;
    const float h = std::max(label_->getLineHeight(), getContentSize().height);
    // A font size of 48 gives a width of 4; sizes of 24 and below get the minimum of 2.
    const float w = std::max(2.0f, label_->getFontSize() / 12);
    Color4B c(static_cast<uint8_t>(textColor_.r * state.color.r / 255),
              static_cast<uint8_t>(textColor_.g * state.color.g / 255),
              static_cast<uint8_t>(textColor_.b * state.color.b / 255), state.opacity);
    renderer.drawQuad(nullptr, state.world, Rect(x + 1, h * 0.1f, w, h * 0.8f), Rect(0, 0, 1, 1), c,
                      BlendMode::Normal, state.globalZ);
  }
}

void TextField::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const TextField&>(from);
  fontName_ = o.fontName_;
  label_->setFontName(o.fontName_);
  label_->setFontSize(o.getFontSize());
  placeholder_ = o.placeholder_;
  placeholderColor_ = o.placeholderColor_;
  textColor_ = o.textColor_;
  maxLength_ = o.maxLength_;
  caretEnabled_ = o.caretEnabled_;
  touchArea_ = o.touchArea_;
  text_ = o.text_;
  // One refresh after the direct assignments replaces the raw size set by copyProperties(); no
  // event fires, and focus and callback stay behind.
  refresh();
}

}  // namespace eng::ui
