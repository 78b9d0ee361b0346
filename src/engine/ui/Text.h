// A line (or block) of text as a widget.
//
// The size follows the text as the font measures it, so it is right without
// a renderer (headless tests and layout maths). With a text area set, the
// text wraps at the area's width and is aligned inside it; the size is then
// the area's (a height of 0 keeps the height of the wrapped text).
// setContentSize sets the text area.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Text;
using TextPtr = std::shared_ptr<Text>;

class Text : public Widget {
 public:
  // fontPath "" is the default face; sizes are design points.
  explicit Text(const std::string& text = "", const std::string& fontPath = "", float fontSize = 24);
  static TextPtr create(const std::string& text = "", const std::string& fontPath = "", float fontSize = 24) {
    return std::make_shared<Text>(text, fontPath, fontSize);
  }

  void setString(const std::string& text);
  const std::string& getString() const { return label_->getString(); }
  // Characters, not bytes.
  size_t getStringLength() const;

  void setFontName(const std::string& fontPath);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float points);
  float getFontSize() const { return label_->getFontSize(); }
  void setTextColor(Color3B c);
  Color3B getTextColor() const { return textColor_; }
  void enableShadow(const Shadow& s = Shadow());
  void disableShadow();
  bool isShadowEnabled() const { return label_->isShadowEnabled(); }
  const Shadow& getShadow() const { return shadow_; }

  void setTextHorizontalAlignment(HAlign a);
  HAlign getTextHorizontalAlignment() const { return hAlign_; }
  void setTextVerticalAlignment(VAlign a);
  VAlign getTextVerticalAlignment() const { return vAlign_; }
  // Zero width: no wrapping, the size follows the text.
  void setTextAreaSize(Size area);
  Size getTextAreaSize() const { return area_; }
  void setContentSize(Size s) override { setTextAreaSize(s); }

  const Label& getLabel() const { return *label_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Text"; }

 protected:
  std::shared_ptr<Widget> createCloneInstance() const override { return Text::create(); }
  void copySpecialProperties(const Widget& from) override;

 private:
  void syncSize();

  LabelPtr label_;
  std::string fontName_;
  Color3B textColor_ = Color3B::white();
  Shadow shadow_;
  HAlign hAlign_ = HAlign::Left;
  VAlign vAlign_ = VAlign::Center;
  Size area_;
};

}  // namespace eng::ui
