// Horizontal pages, one visible at a time, turned by a swipe.
//
// Pages are the view's children, page i placed i page-widths to the right
// (its bounding box's lower-left corner at (i × width, 0) while page 0 is
// shown). Dragging moves the pages with the finger; on release the view
// turns to the next or previous page when the drag covered more than the
// turn threshold (a fraction of the width), else it settles back. Settling
// and scrollToPage glide over kScrollTime seconds; the current page index
// changes at once. A page turned by a swipe is reported as Turning.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ScrollContainer.h"

namespace eng::ui {

class PageView;
using PageViewPtr = std::shared_ptr<PageView>;

enum class PageViewEvent { Turning };
using PageViewCallback = std::function<void(PageView*, PageViewEvent)>;

class PageView : public ScrollContainer {
 public:
  static constexpr float kScrollTime = 0.3f;  // seconds to glide to a page

  PageView() = default;
  static PageViewPtr create() { return std::make_shared<PageView>(); }

  // [SECTION] pages --------------------------------------------------------
  void addPage(const NodePtr& page);
  void insertPage(const NodePtr& page, size_t index);
  void removePage(Node* page);
  void removePageAtIndex(size_t index);
  void removeAllPages();
  const std::vector<NodePtr>& getPages();
  Node* getPage(size_t index);
  size_t getPageCount() { return getPages().size(); }

  // [SECTION] turning ------------------------------------------------------
  // The page shown, or being glided to; 0 without pages.
  size_t getCurrentPageIndex() const { return current_; }
  // Shows the page at once (clamped to the pages there are).
  void setCurrentPageIndex(size_t index);
  // Glides to the page (at once when the view is not in a running scene).
  void scrollToPage(size_t index, float seconds = kScrollTime);
  bool isScrolling() const { return animating_; }
  void setTurnThreshold(float fractionOfWidth);
  float getTurnThreshold() const { return threshold_; }
  void addEventListener(PageViewCallback cb) { eventCallback_ = std::move(cb); }

  // The pages' horizontal scroll, design points: page i shows at i × width.
  float getScrollOffset() const { return offset_; }

  void doLayout();
  void setContentSize(Size s) override;
  void visit(Renderer& renderer, const DrawState& parent) override;
  void onExit() override;
  const char* typeName() const override { return "PageView"; }

 protected:
  bool scrollsHorizontally() const override { return true; }
  void onDragBy(float delta) override;
  void onDragEnded(bool dragged) override;
  void onPressed() override;
  std::shared_ptr<Widget> createCloneInstance() const override { return PageView::create(); }
  void copySpecialProperties(const Widget& from) override;
  void copyClonedChildren(const Widget& from) override;

 private:
  void prunePages();
  float maxOffset();
  void stopGlide();
  void glideTo(float target, float seconds);

  std::vector<NodePtr> pages_;
  size_t current_ = 0;
  float offset_ = 0;
  float threshold_ = 0.25f;
  // Glide state.
  bool animating_ = false;
  float from_ = 0, to_ = 0, elapsed_ = 0, duration_ = 0;
  PageViewCallback eventCallback_;
};

}  // namespace eng::ui
