/*
 * Wraps a Label and keeps the node's size equal to the label's. Setters for the string, font and
 * area pass the value on and then call syncSize; those for colour, shadow and alignment do not.
 * Values that the label takes in its own types are also stored here in the UI's types, and a clone
 * is rebuilt from them.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Utf8.h"

namespace eng::ui {
namespace {
TextHAlignment toLabel(HAlign a) {
  switch (a) {
    case HAlign::Left: return TextHAlignment::Left;
    case HAlign::Center: return TextHAlignment::Center;
    case HAlign::Right: return TextHAlignment::Right;
  }
  // Reached only by a value outside the enumerators.
  return TextHAlignment::Left;
}
TextVAlignment toLabel(VAlign a) {
  switch (a) {
    case VAlign::Top: return TextVAlignment::Top;
    case VAlign::Center: return TextVAlignment::Center;
    case VAlign::Bottom: return TextVAlignment::Bottom;
  }
  return TextVAlignment::Center;
}
}  // namespace

Text::Text(const std::string& text, const std::string& fontPath, float fontSize)
    : label_(Label::createWithTTF(text, fontPath, fontSize)), fontName_(fontPath) {
  label_->setAnchorPoint(Vec2(0, 0));
  // Passes on the members' initial alignments, so the label and the stored values agree from the
  // start.
  label_->setAlignment(toLabel(hAlign_), toLabel(vAlign_));
  syncSize();
}

// Calls Node's version directly, so no override of setContentSize runs.
void Text::syncSize() { Node::setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
  label_->setString(text);
  syncSize();
}

size_t Text::getStringLength() const { return utf8Length(label_->getString()); }

void Text::setFontName(const std::string& fontPath) {
  fontName_ = fontPath;
  label_->setFontName(fontPath);
  syncSize();
}

void Text::setFontSize(float points) {
  label_->setFontSize(points);
  syncSize();
}

void Text::setTextColor(Color3B c) {
  textColor_ = c;
  label_->setTextColor(Color4B(c, 255));
}

void Text::enableShadow(const Shadow& s) {
  shadow_ = s;
  label_->enableShadow(Color4B(s.color, s.opacity), Size(s.offset.x, s.offset.y), s.blur);
}

// shadow_ keeps its last values; whether a shadow shows is the label's state.
void Text::disableShadow() { label_->disableShadow(); }

void Text::setTextHorizontalAlignment(HAlign a) {
  hAlign_ = a;
  label_->setHorizontalAlignment(toLabel(a));
}

void Text::setTextVerticalAlignment(VAlign a) {
  vAlign_ = a;
  label_->setVerticalAlignment(toLabel(a));
}

void Text::setTextAreaSize(Size area) {
  area_ = area;
  label_->setDimensions(area.width, area.height);
  syncSize();
}

void Text::draw(Renderer& renderer, const DrawState& state) {
  if (label_->getString().empty()) return;
  label_->draw(renderer, partState(state, *label_));
}

// The font and string go straight to the label without resizing the node. setTextAreaSize comes
// last, and its syncSize then measures the label with everything applied. A disabled shadow is not
// copied, nor are its stored values.
void Text::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const Text&>(from);
  label_->setFontName(o.fontName_);
  fontName_ = o.fontName_;
  label_->setFontSize(o.getFontSize());
  label_->setString(o.getString());
  setTextColor(o.textColor_);
  if (o.isShadowEnabled()) enableShadow(o.shadow_);
  setTextHorizontalAlignment(o.hAlign_);
  setTextVerticalAlignment(o.vAlign_);
  setTextAreaSize(o.area_);
}

}  // namespace eng::ui
