// A button: a picture for each of its states (normal, pressed, disabled),
// optionally nine-sliced, with an optional title text centred on it.
//
// Look: the disabled picture while the button is disabled or not bright
// (the normal one when no disabled picture is given), the pressed picture
// while a press is inside (the normal one when none is given), and the
// whole button, children included, drawn a few percent larger while
// pressed. The zoom is drawing only: the hit area does not grow.
//
// Size: the normal picture's own size until one is set; then the pictures
// are stretched or nine-sliced to it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Label.h"
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button;
using ButtonPtr = std::shared_ptr<Button>;

class Button : public Widget {
 public:
  Button();
  Button(const std::string& normal, const std::string& pressed, const std::string& disabled);
  static ButtonPtr create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "") {
    return std::make_shared<Button>(normal, pressed, disabled);
  }

  // Resource paths; "" leaves that state without a picture of its own.
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void loadTextureNormal(const std::string& path);
  void loadTexturePressed(const std::string& path) { pressed_.load(path); }
  void loadTextureDisabled(const std::string& path) { disabled_.load(path); }
  const std::string& getNormalImage() const { return normal_.path(); }
  const std::string& getPressedImage() const { return pressed_.path(); }
  const std::string& getDisabledImage() const { return disabled_.path(); }
  // The path of the picture shown now (for node dumps).
  const std::string& getShownImage() const;

  void setScale9Enabled(bool on);
  bool isScale9Enabled() const { return normal_.isScale9(); }
  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return normal_.capInsets(); }

  void setContentSize(Size s) override;
  bool hasFixedSize() const { return fixedSize_; }

  // Title text (UTF-8), centred on the button.
  void setTitleText(const std::string& text);
  std::string getTitleText() const { return title_ ? title_->getString() : std::string(); }
  void setTitleFontName(const std::string& fontPath);
  std::string getTitleFontName() const { return titleFont_; }
  void setTitleFontSize(float points);
  float getTitleFontSize() const { return titleSize_; }
  void setTitleColor(Color3B c);
  Color3B getTitleColor() const { return titleColor_; }
  void enableTitleShadow(const Shadow& s = Shadow());
  void disableTitleShadow();
  // The title's label, made on first use.
  Label* getTitleLabel();

  // Extra scale while pressed: 0.05 draws the button 5 % larger; 0 turns it off.
  void setZoomScale(float extra) { zoom_ = extra; }
  float getZoomScale() const { return zoom_; }

  void visit(Renderer& renderer, const DrawState& parent) override;
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "Button"; }

 protected:
  std::shared_ptr<Widget> createCloneInstance() const override { return Button::create(); }
  void copySpecialProperties(const Widget& from) override;

 private:
  enum class Look { Normal, Pressed, Disabled };
  Look currentLook() const;
  ImageRenderer& shownRenderer();
  void layoutTitle();

  ImageRenderer normal_, pressed_, disabled_;
  bool fixedSize_ = false;
  LabelPtr title_;
  std::string titleFont_;
  float titleSize_ = 24;
  Color3B titleColor_ = Color3B::white();
  float zoom_ = 0.05f;
};

}  // namespace eng::ui
