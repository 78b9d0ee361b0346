/*
 * Picks a picture from the current state on each draw instead of storing a choice, so a change of
 * state, picture or size shows up at the next frame with nothing to refresh. Drawing goes through
 * visit, which may enlarge the transform handed down, and then draw, which fits the picture and
 * lays the title over it. The title label is made lazily: font, size and colour live in fields,
 * and the setters update those first and then the label if there is one.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

Button::Button() { setTouchEnabled(true); }

Button::Button(const std::string& normal, const std::string& pressed, const std::string& disabled) : Button() {
  loadTextures(normal, pressed, disabled);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& path) {
  normal_.load(path);
  // Once a size has been fixed, a new normal picture must not change it. The pressed and disabled
  // pictures have no say in the size.
  if (!fixedSize_) {
    Node::setContentSize(normal_.originalSize());
    layoutTitle();
  }
}

Button::Look Button::currentLook() const {
  // Disabled is tested before pressed, so a highlighted button that is also disabled still gets
  // the disabled look.
  if (!isEnabled() || !isBright()) return Look::Disabled;
  if (isHighlighted()) return Look::Pressed;
  return Look::Normal;
}

ImageRenderer& Button::shownRenderer() {
  switch (currentLook()) {
    case Look::Disabled:
      if (disabled_.hasPicture()) return disabled_;
      break;
    case Look::Pressed:
      if (pressed_.hasPicture()) return pressed_;
      break;
    case Look::Normal:
      break;
  }
  return normal_;
}

// The cast only lets this const getter share the lookup that draw uses; shownRenderer changes
// nothing.
const std::string& Button::getShownImage() const { return const_cast<Button*>(this)->shownRenderer().path(); }

void Button::setScale9Enabled(bool on) {
  normal_.setScale9(on);
  pressed_.setScale9(on);
  disabled_.setScale9(on);
}

void Button::setCapInsets(const Rect& insets) {
  normal_.setCapInsets(insets);
  pressed_.setCapInsets(insets);
  disabled_.setCapInsets(insets);
}

void Button::setContentSize(Size s) {
  fixedSize_ = true;
  // The base setter is called by name because this override would call itself and
  // loadTextureNormal must not set fixedSize_.
  Node::setContentSize(s);
  layoutTitle();
}

Label* Button::getTitleLabel() {
  if (!title_) {
    title_ = Label::createWithTTF("", titleFont_, titleSize_);
    title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    title_->setTextColor(Color4B(titleColor_, 255));
    layoutTitle();
  }
  return title_.get();
}

void Button::setTitleText(const std::string& text) {
  // Clearing a title that was never made should not create a label, but an existing label still
  // has to be emptied.
  if (!title_ && text.empty()) return;
  getTitleLabel()->setString(text);
}

void Button::setTitleFontName(const std::string& fontPath) {
  titleFont_ = fontPath;
  if (title_) title_->setFontName(fontPath);
}

void Button::setTitleFontSize(float points) {
  titleSize_ = points;
  if (title_) title_->setFontSize(points);
}

void Button::setTitleColor(Color3B c) {
  titleColor_ = c;
  if (title_) title_->setTextColor(Color4B(c, 255));
}

void Button::enableTitleShadow(const Shadow& s) {
  getTitleLabel()->enableShadow(Color4B(s.color, s.opacity), Size(s.offset.x, s.offset.y), s.blur);
}

void Button::disableTitleShadow() {
  if (title_) title_->disableShadow();
}

void Button::layoutTitle() {
  if (!title_) return;
  Size s = getContentSize();
  title_->setPosition(s.width / 2, s.height / 2);
}

void Button::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible() || !isHighlighted() || zoom_ == 0) {
    Widget::visit(renderer, parent);
    return;
  }
  // Zoom about the button's centre, expressed in the parent's space, so the
  // children grow with it.
  Size s = getContentSize();
  Vec2 c = getNodeToParentTransform().apply(Vec2(s.width / 2, s.height / 2));
  float k = 1 + zoom_;
  // Scaling by k about c is k * p + (c - k * c), which leaves c in place. With c.x = 100 and zoom_
  // = 0.05, the offset is 100 - 105 = -5, and the centre maps to 105 - 5 = 100.
  Affine z{k, 0, 0, k, c.x - k * c.x, c.y - k * c.y};
  DrawState zoomed = parent;
  zoomed.world = parent.world * z;
  Widget::visit(renderer, zoomed);
}

void Button::draw(Renderer& renderer, const DrawState& state) {
  ImageRenderer& r = shownRenderer();
  r.fit(getContentSize());
  r.draw(renderer, state);
  if (title_ && !title_->getString().empty()) {
    // getTitleLabel hands the label out, so a caller may have moved it; centring again here
    // overrides such a position.
    layoutTitle();
    title_->draw(renderer, partState(state, *title_));
  }
}

void Button::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const Button&>(from);
  normal_.copyFrom(o.normal_);
  pressed_.copyFrom(o.pressed_);
  disabled_.copyFrom(o.disabled_);
  fixedSize_ = o.fixedSize_;
  // Going through the override would mark the copy as fixed in size even when the source still
  // follows its picture.
  Node::setContentSize(o.getContentSize());
  titleFont_ = o.titleFont_;
  titleSize_ = o.titleSize_;
  titleColor_ = o.titleColor_;
  zoom_ = o.zoom_;
  // The font fields are copied before this because getTitleLabel builds a new label from them.
  if (o.title_) {
    Label* t = getTitleLabel();
    t->setString(o.title_->getString());
    if (o.title_->isShadowEnabled()) t->enableShadow(o.title_->getShadowColor(), o.title_->getShadowOffset());
  }
  layoutTitle();
}

}  // namespace eng::ui
