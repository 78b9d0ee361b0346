#include "engine/ui/Layout.h"

namespace eng::ui {

Layout::Layout() { setAnchorPoint(Vec2(0, 0)); }

void Layout::setBackgroundColor(Color3B color, uint8_t opacity) {
  bgColor_ = color;
  bgOpacity_ = opacity;
}

void Layout::setBackgroundImage(const std::string& path) { bgImage_.load(path); }

void Layout::visit(Renderer& renderer, const DrawState& parent) {
  if (!clip_ || !isVisible()) {
    Widget::visit(renderer, parent);
    return;
  }
  renderer.pushClip(childState(parent).world, Rect(Vec2(), getContentSize()));
  Widget::visit(renderer, parent);
  renderer.popClip();
}

void Layout::draw(Renderer& renderer, const DrawState& state) {
  const Size size = getContentSize();
  if (bgColor_ && size.width > 0 && size.height > 0) {
    Color3B c = *bgColor_;
    Color4B fill(static_cast<uint8_t>(c.r * state.color.r / 255), static_cast<uint8_t>(c.g * state.color.g / 255),
                 static_cast<uint8_t>(c.b * state.color.b / 255),
                 static_cast<uint8_t>(bgOpacity_ * state.opacity / 255));
    if (fill.a > 0)
      renderer.drawQuad(nullptr, state.world, Rect(Vec2(), size), Rect(0, 0, 1, 1), fill, BlendMode::Normal,
                        state.globalZ);
  }
  if (bgImage_.hasPicture()) {
    bgImage_.fit(size);
    bgImage_.draw(renderer, state);
  }
}

void Layout::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const Layout&>(from);
  bgColor_ = o.bgColor_;
  bgOpacity_ = o.bgOpacity_;
  bgImage_.copyFrom(o.bgImage_);
  clip_ = o.clip_;
}

}  // namespace eng::ui
