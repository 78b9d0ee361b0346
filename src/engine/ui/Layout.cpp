/*
 * Draws a panel's fill and then its picture over one rectangle, worked out afresh from the
 * transform on each draw. That rectangle is the panel's own, or one enlarged to take in the
 * visible canvas when coverScreen_ is set. Clipping is wrapped around the inherited visit, and the
 * cover flag also makes every hit test succeed.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include "engine/core/Director.h"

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
  // The rectangle is in the panel's own space, so it is paired with the panel's world transform.
  // Each push needs its pop; the early return above pushes nothing.
  renderer.pushClip(childState(parent).world, Rect(Vec2(), getContentSize()));
  Widget::visit(renderer, parent);
  renderer.popClip();
}

bool Layout::hitTest(Vec2 worldPoint) const { return coverScreen_ || Widget::hitTest(worldPoint); }

Rect Layout::backgroundRect(const DrawState& state) const {
  const Size own = getContentSize();
  if (!coverScreen_) return Rect(Vec2(), own);
  // The visible canvas's corners (design points, origin bottom left) in the
  // panel's space, joined with its own rectangle.
  const Size vis = Director::getInstance().getVisibleSize();
  // An unscaled 200 x 100 panel at (300, 200) on a 960 x 640 canvas sees the corners at (-300,
  // -200) and (660, 440), giving a 960 x 640 area. All four corners are mapped because rotation
  // can make any of them the extreme one.
  const Affine toNode = state.world.inverse();
  float x0 = 0, y0 = 0, x1 = own.width, y1 = own.height;
  for (Vec2 corner : {Vec2(0, 0), Vec2(vis.width, 0), Vec2(0, vis.height), Vec2(vis.width, vis.height)}) {
    const Vec2 p = toNode.apply(corner);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void Layout::draw(Renderer& renderer, const DrawState& state) {
  const Rect area = backgroundRect(state);
  const Size size = area.size;
  if (bgColor_ && size.width > 0 && size.height > 0) {
    Color3B c = *bgColor_;
    // drawQuad gets a finished colour, so the node's tint and opacity are multiplied in here.
    Color4B fill(static_cast<uint8_t>(c.r * state.color.r / 255), static_cast<uint8_t>(c.g * state.color.g / 255),
                 static_cast<uint8_t>(c.b * state.color.b / 255),
                 static_cast<uint8_t>(bgOpacity_ * state.opacity / 255));
    if (fill.a > 0)
      renderer.drawQuad(nullptr, state.world, area, Rect(0, 0, 1, 1), fill, BlendMode::Normal, state.globalZ);
  }
  if (bgImage_.hasPicture()) {
    bgImage_.fit(size);
    if (area.origin.x == 0 && area.origin.y == 0) {
      bgImage_.draw(renderer, state);
    } else {
      DrawState moved = state;
      // The renderer fills from (0, 0), so an area starting elsewhere needs its origin moved into
      // the transform.
      moved.world = state.world * Affine{1, 0, 0, 1, area.origin.x, area.origin.y};
      bgImage_.draw(renderer, moved);
    }
  }
}

void Layout::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const Layout&>(from);
  bgColor_ = o.bgColor_;
  bgOpacity_ = o.bgOpacity_;
  bgImage_.copyFrom(o.bgImage_);
  clip_ = o.clip_;
  coverScreen_ = o.coverScreen_;
}

}  // namespace eng::ui
