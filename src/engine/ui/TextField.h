// A one-line text input.
//
// A tap (a press released on it) gives the field the keyboard focus: SDL's
// text input starts and typed text arrives through the static entry points
// below, which the platform layer calls for SDL_TEXTINPUT and for the
// Backspace and Return keys. One field at a time has the focus; it loses it
// to another field, on Return, when a touch begins outside it, when its
// touch is switched off, and when it leaves the scene.
//
// The maximum length counts characters, not bytes: input beyond it is cut at
// a character boundary, and Backspace removes one whole character, however
// many bytes it takes. Malformed UTF-8 and control characters are dropped.
//
// The size follows the shown text (the placeholder while empty), at least one
// line high. A touch area, when set, widens what a tap can hit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class TextField;
using TextFieldPtr = std::shared_ptr<TextField>;

enum class TextFieldEvent { Attach, Detach, Insert, Delete };
using TextFieldCallback = std::function<void(TextField*, TextFieldEvent)>;

class TextField : public Widget {
 public:
  explicit TextField(const std::string& placeholder = "", const std::string& fontPath = "", float fontSize = 24);
  ~TextField() override;
  static TextFieldPtr create(const std::string& placeholder = "", const std::string& fontPath = "",
                             float fontSize = 24) {
    return std::make_shared<TextField>(placeholder, fontPath, fontSize);
  }

  // [SECTION] text ---------------------------------------------------------
  // Replaces the text (cleaned and cut to the maximum length); no event.
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  size_t getStringLength() const;
  void setPlaceholder(const std::string& text);
  const std::string& getPlaceholder() const { return placeholder_; }
  void setPlaceholderColor(Color3B c);
  Color3B getPlaceholderColor() const { return placeholderColor_; }
  void setTextColor(Color3B c);
  Color3B getTextColor() const { return textColor_; }
  void setFontName(const std::string& fontPath);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float points);
  float getFontSize() const { return label_->getFontSize(); }
  // In characters; 0 for no limit. Cuts a longer current text.
  void setMaxLength(int chars);
  int getMaxLength() const { return maxLength_; }

  // Typing, as the focused field receives it. insertText answers how many
  // characters it took (fewer than given at the maximum length).
  size_t insertText(std::string_view utf8);
  bool deleteBackward();

  // [SECTION] focus --------------------------------------------------------
  bool attachWithIME();
  void detachWithIME();
  bool isAttached() const { return attached_ == this; }
  static TextField* getAttached() { return attached_; }
  void addEventListener(TextFieldCallback cb) { eventCallback_ = std::move(cb); }

  // Entry points for the platform layer; each answers whether a field took it.
  static bool feedText(std::string_view utf8);
  static bool feedBackspace();
  static bool feedReturn();

  // [SECTION] look ---------------------------------------------------------
  // The field's own blinking caret (on by default; off when a layout draws its own).
  void setCaretEnabled(bool on);
  bool isCaretEnabled() const { return caretEnabled_; }
  // Whether the caret is drawn this frame (focused, enabled, in its "on" half).
  bool isCaretShown() const { return caretEnabled_ && isAttached() && caretPhase_; }
  // Seconds the caret stays on, then off.
  static constexpr float kCaretBlink = 0.5f;

  void setTouchAreaSize(Size s) { touchArea_ = s; }
  Size getTouchAreaSize() const { return touchArea_; }
  bool hitTest(Vec2 worldPoint) const override;

  const Label& getLabel() const { return *label_; }

  void onExit() override;
  void setVisible(bool v) override;
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "TextField"; }

 protected:
  void onReleased(bool inside) override;
  void onTouchBeganOutside() override;
  void onTouchEnabledChanged(bool enabled) override;
  std::shared_ptr<Widget> createCloneInstance() const override { return TextField::create(); }
  void copySpecialProperties(const Widget& from) override;

 private:
  void refresh();
  void fire(TextFieldEvent e);
  void startCaret();
  void stopCaret();

  static TextField* attached_;

  LabelPtr label_;
  std::string text_;
  std::string placeholder_;
  std::string fontName_;
  Color3B textColor_ = Color3B::white();
  Color3B placeholderColor_{169, 184, 204};
  int maxLength_ = 0;
  bool caretEnabled_ = true;
  bool caretPhase_ = true;
  Size touchArea_;
  TextFieldCallback eventCallback_;
};

}  // namespace eng::ui
