/*
 * Keeps a selected flag that a release inside flips and draw reads to decide whether the mark goes
 * over the box. Box and mark are separate renderers, and the box is stretched to the content size.
 */
#include "engine/ui/CheckBox.h"

namespace eng::ui {

CheckBox::CheckBox(const std::string& box, const std::string& mark) {
  loadTextures(box, mark);
  setTouchEnabled(true);
}

void CheckBox::loadTextures(const std::string& box, const std::string& mark) {
  box_.load(box);
  mark_.load(mark);
  Size s = box_.originalSize();
  // Without a usable box picture the mark gives the size, so the widget can still have an area.
  if (s.width <= 0 || s.height <= 0) s = mark_.originalSize();
  Node::setContentSize(s);
}

void CheckBox::onReleased(bool inside) {
  if (!inside) return;
  selected_ = !selected_;
  // The listener may drop the last outside reference to this box or replace the listener itself,
  // so both are held locally during the call.
  auto keep = weak_from_this().lock();
  CheckBoxCallback cb = eventCallback_;
  if (cb) cb(this, selected_ ? CheckBoxEvent::Selected : CheckBoxEvent::Unselected);
}

void CheckBox::draw(Renderer& renderer, const DrawState& state) {
  const Size s = getContentSize();
  const uint8_t dim = isEnabled() && isBright() ? 255 : 128;
  box_.fit(s);
  box_.draw(renderer, state, dim);
  if (selected_) {
    // The mark keeps its own size, centred on the box.
    Size m = mark_.originalSize();
    DrawState ms = state;
    // A 24-wide mark on a 40-wide box is shifted by (40 - 24) / 2 = 8.
    ms.world = state.world * Affine{1, 0, 0, 1, (s.width - m.width) / 2, (s.height - m.height) / 2};
    mark_.fit(m);
    mark_.draw(renderer, ms, dim);
  }
}

void CheckBox::copySpecialProperties(const Widget& from) {
  auto& o = static_cast<const CheckBox&>(from);
  box_.copyFrom(o.box_);
  mark_.copyFrom(o.mark_);
  selected_ = o.selected_;
  Node::setContentSize(o.getContentSize());
}

}  // namespace eng::ui
