// A scrolling list of items laid out one after another, top to bottom
// (vertical) or left to right (horizontal), with a margin between them.
//
// The items are the list's children, so lookups by name reach them; the list
// places them itself (setting their positions), from the top or left edge,
// and across the axis by its gravity. Dragging scrolls the list; it stops at
// either end, without inertia or bounce. The scroll offset is the distance
// scrolled from the start (top or left), 0..getMaxScrollOffset(); it is kept
// as items come and go, so a list stays at its top while it is filled.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/ScrollContainer.h"

namespace eng::ui {

class ListView;
using ListViewPtr = std::shared_ptr<ListView>;

class ListView : public ScrollContainer {
 public:
  ListView() = default;
  static ListViewPtr create() { return std::make_shared<ListView>(); }

  // [SECTION] items --------------------------------------------------------
  void pushBackCustomItem(const NodePtr& item);
  // At `index` (clamped to the end).
  void insertCustomItem(const NodePtr& item, size_t index);
  void removeItem(size_t index);
  void removeLastItem();
  void removeAllItems();
  // The items in order (items removed from the list elsewhere are dropped).
  const std::vector<NodePtr>& getItems();
  Node* getItem(size_t index);
  // The item's index, or -1.
  long getIndex(const Node* item);

  // [SECTION] arrangement --------------------------------------------------
  void setDirection(ListDirection d);
  ListDirection getDirection() const { return direction_; }
  void setGravity(ListGravity g);
  ListGravity getGravity() const { return gravity_; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  // Places the items now (it also happens on every change and every frame).
  void doLayout();
  // Length of all items and margins along the axis, design points.
  float getContentLength();

  // [SECTION] scrolling ----------------------------------------------------
  float getScrollOffset() const { return offset_; }
  void setScrollOffset(float offset);
  float getMaxScrollOffset();
  void jumpToTop() { setScrollOffset(0); }
  void jumpToBottom() { setScrollOffset(getMaxScrollOffset()); }
  void jumpToLeft() { setScrollOffset(0); }
  void jumpToRight() { setScrollOffset(getMaxScrollOffset()); }
  // Scrolls so that the item's point at `itemRatio` (fractions of its box,
  // 0,0 bottom left) sits at `viewRatio` of the list's area, within the
  // scroll range: (0.5, 0.5) and (0.5, 0.5) centre the item.
  void jumpToItem(size_t index, Vec2 viewRatio, Vec2 itemRatio);

  // A thin bar showing the visible part while a drag scrolls (on by default).
  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }

  void setContentSize(Size s) override;
  void visit(Renderer& renderer, const DrawState& parent) override;
  const char* typeName() const override { return "ListView"; }

 protected:
  bool scrollsHorizontally() const override { return direction_ == ListDirection::Horizontal; }
  void onDragBy(float delta) override;
  std::shared_ptr<Widget> createCloneInstance() const override { return ListView::create(); }
  void copySpecialProperties(const Widget& from) override;
  void copyClonedChildren(const Widget& from) override;

 private:
  void pruneItems();
  float itemLength(const Node& item) const;

  std::vector<NodePtr> items_;
  ListDirection direction_ = ListDirection::Vertical;
  ListGravity gravity_ = ListGravity::Center;
  float margin_ = 0;
  float offset_ = 0;
  bool scrollBar_ = true;
};

}  // namespace eng::ui
