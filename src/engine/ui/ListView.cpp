/*
 * Keeps an ordered vector of items beside the child list and turns it into positions. Inserting or
 * removing an item, or changing a setting, ends in doLayout, which clamps the scroll offset and
 * moves the items one after another. Drags and jumps go through setScrollOffset, so they share its
 * clamp. Each visit lays out again before drawing, so an item that changed size since the last
 * frame is placed by its new box.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace eng::ui {

void ListView::pushBackCustomItem(const NodePtr& item) { insertCustomItem(item, items_.size()); }

// An item already in the list is moved, not duplicated. It is erased before the index is clamped,
// so the index counts positions without it: in A, B, C, inserting A at 2 leaves B, C and then
// gives B, C, A. A null item is ignored.
void ListView::insertCustomItem(const NodePtr& item, size_t index) {
  if (!item) return;
  pruneItems();
  if (item->getParent() != this) {
    if (item->getParent()) item->removeFromParent(false);
    // The item must be a child before doLayout runs, because pruning there drops entries whose
    // parent is not this list.
    addChild(item, item->getLocalZOrder());
  }
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
  items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), item);
  doLayout();
}

void ListView::removeItem(size_t index) {
  pruneItems();
  if (index >= items_.size()) return;
  // This copy keeps the item alive after the erase, until removeChild has used its raw pointer.
  NodePtr item = items_[index];
  items_.erase(items_.begin() + static_cast<long>(index));
  removeChild(item.get(), true);
  doLayout();
}

void ListView::removeLastItem() {
  // Pruning first makes the last index refer to an item still in the list.
  pruneItems();
  if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
  std::vector<NodePtr> items;
  // The swap empties items_ before any child is removed, so the loop walks a local vector that
  // calls made during removal cannot change. Children that were never items stay.
  items.swap(items_);
  for (auto& item : items)
    if (item->getParent() == this) removeChild(item.get(), true);
  offset_ = 0;
}

// An item can leave through its own removeFromParent without the list being told. The vector still
// owns it then, so its parent can be read here; callers prune before they use an index or a
// length.
void ListView::pruneItems() {
  items_.erase(std::remove_if(items_.begin(), items_.end(), [this](const NodePtr& n) { return n->getParent() != this; }),
               items_.end());
}

// The reference is to the live vector, so a later insert, removal or prune can invalidate
// iterators into it.
const std::vector<NodePtr>& ListView::getItems() {
  pruneItems();
  return items_;
}

Node* ListView::getItem(size_t index) {
  pruneItems();
  return index < items_.size() ? items_[index].get() : nullptr;
}

long ListView::getIndex(const Node* item) {
  pruneItems();
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == item) return static_cast<long>(i);
  return -1;
}

void ListView::setDirection(ListDirection d) {
  direction_ = d;
  doLayout();
}

void ListView::setGravity(ListGravity g) {
  gravity_ = g;
  doLayout();
}

void ListView::setItemsMargin(float margin) {
  margin_ = std::max(0.0f, margin);
  doLayout();
}

void ListView::setContentSize(Size s) {
  Layout::setContentSize(s);
  doLayout();
}

float ListView::itemLength(const Node& item) const {
  Rect b = item.getBoundingBox();
  return scrollsHorizontally() ? b.size.width : b.size.height;
}

float ListView::getContentLength() {
  pruneItems();
  float len = 0;
  // The margin goes before every item but the first: three items of 50 with a margin of 10 make
  // 170.
  for (size_t i = 0; i < items_.size(); ++i) len += itemLength(*items_[i]) + (i ? margin_ : 0);
  return len;
}

float ListView::getMaxScrollOffset() {
  const Size view = getContentSize();
  // Content shorter than the view gives 0, not a negative range; 170 of content in a view of 100
  // gives 70.
  return std::max(0.0f, getContentLength() - (scrollsHorizontally() ? view.width : view.height));
}

void ListView::setScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.0f, getMaxScrollOffset());
  doLayout();
}

void ListView::doLayout() {
  pruneItems();
  const Size view = getContentSize();
  // Removing items or enlarging the view shrinks the range, so the stored offset is clamped again.
  // At offset 70 with 170 of content in a view of 100, dropping one item of 50 and its margin of
  // 10 leaves a range of 10, and the offset becomes 10.
  offset_ = std::clamp(offset_, 0.0f, getMaxScrollOffset());
  float along = 0;
  for (auto& item : items_) {
    // Move the item so that its bounding box lands where it belongs; this
    // keeps whatever anchor, scale or rotation the item has.
    Rect box = item->getBoundingBox();
    // The vector from the box's corner to the position does not change when the item moves, so
    // adding it to the wanted corner gives the new position.
    Vec2 toBox = item->getPosition() - box.origin;
    Vec2 origin;
    if (scrollsHorizontally()) {
      origin.x = along - offset_;
      switch (gravity_) {
        // y grows upward, so Start means the top edge in a horizontal list.
        case ListGravity::Start: origin.y = view.height - box.size.height; break;
        case ListGravity::Center: origin.y = (view.height - box.size.height) / 2; break;
        case ListGravity::End: origin.y = 0; break;
      }
      along += box.size.width + margin_;
    } else {
      // Items run down from the top while y grows up. In a view 100 high at offset 0, a first item
      // of 30 gets y = 70; with a margin of 10 a second one of 30 gets y = 30. A larger offset
      // raises them all.
      origin.y = view.height + offset_ - along - box.size.height;
      switch (gravity_) {
        case ListGravity::Start: origin.x = 0; break;
        case ListGravity::Center: origin.x = (view.width - box.size.width) / 2; break;
        case ListGravity::End: origin.x = view.width - box.size.width; break;
      }
      along += box.size.height + margin_;
    }
    item->setPosition(origin + toBox);
  }
}

void ListView::onDragBy(float delta) {
  // A finger moving up (vertical) or left (horizontal) shows later items.
  setScrollOffset(offset_ + (scrollsHorizontally() ? -delta : delta));
}

// Ratios count from the bottom but the offset from the top, hence the 1 - y in the vertical case.
// With items of 50, a margin of 10 and a view of 100, centring item 2 gives 120 + 25 - 50 = 95,
// which setScrollOffset then limits to the scroll range.
void ListView::jumpToItem(size_t index, Vec2 viewRatio, Vec2 itemRatio) {
  pruneItems();
  if (index >= items_.size()) return;
  float along = 0;
  for (size_t i = 0; i < index; ++i) along += itemLength(*items_[i]) + margin_;
  const float len = itemLength(*items_[index]);
  const Size view = getContentSize();
  float offset = scrollsHorizontally()
                     ? along + itemRatio.x * len - viewRatio.x * view.width
                     : along + (1 - itemRatio.y) * len - (1 - viewRatio.y) * view.height;
  setScrollOffset(offset);
}

void ListView::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  doLayout();
  Layout::visit(renderer, parent);
  if (!scrollBar_ || !isDragging()) return;
  const Size view = getContentSize();
  const float content = getContentLength();
  const float viewLen = scrollsHorizontally() ? view.width : view.height;
  if (content <= viewLen || viewLen <= 0) return;
  // A 4-point bar inside the far edge, as long as the visible share.
  const float barLen = std::max(20.0f, viewLen * viewLen / content);
  // The bar's start moves over what the bar leaves free: a view of 100 over 200 of content gives a
  // bar of 50 and a travel of 50, so offset 50 of 100 puts it 25 from the start.
  const float travel = viewLen - barLen;
  const float t = getMaxScrollOffset() > 0 ? offset_ / getMaxScrollOffset() : 0;
  DrawState s = childState(parent);
  Rect bar = scrollsHorizontally() ? Rect(t * travel, 2, barLen, 4)
                                   : Rect(view.width - 6, view.height - barLen - t * travel, 4, barLen);
  renderer.drawQuad(nullptr, s.world, bar, Rect(0, 0, 1, 1), Color4B(255, 255, 255, uint8_t(120 * s.opacity / 255)),
                    BlendMode::Normal, s.globalZ);
}

void ListView::copySpecialProperties(const Widget& from) {
  Layout::copySpecialProperties(from);
  auto& o = static_cast<const ListView&>(from);
  direction_ = o.direction_;
  gravity_ = o.gravity_;
  margin_ = o.margin_;
  scrollBar_ = o.scrollBar_;
  offset_ = o.offset_;
}

// Pairs each source child with its copy, then rebuilds the items in the source's item order, which
// can differ from child order. Children that are not items are copied as children only, and a
// source item that has left its list finds no pair and is skipped.
void ListView::copyClonedChildren(const Widget& from) {
  auto& o = static_cast<const ListView&>(from);
  std::vector<std::pair<const Node*, NodePtr>> copies;
  for (const auto& child : o.getChildren()) {
    NodePtr copy = cloneNode(*child);
    addChild(copy, child->getLocalZOrder());
    copies.emplace_back(child.get(), copy);
  }
  for (const auto& item : o.items_)
    for (const auto& [src, copy] : copies)
      if (src == item.get()) items_.push_back(copy);
  doLayout();
}

}  // namespace eng::ui
