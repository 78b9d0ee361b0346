/*
 * Holds a current page index and a horizontal offset, and places page i at i × width minus that
 * offset. The index changes at once, while the offset may catch up through a scheduled glide. A
 * drag moves only the offset; its release picks the index from the distance covered and starts the
 * glide. Code that puts the offset straight on a page stops a running glide first, or the next
 * tick would overwrite it.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {
// Names the scheduled glide so that stopGlide can find and remove it.
const char* kGlideKey = "ui.PageView.glide";
}

void PageView::addPage(const NodePtr& page) { insertPage(page, pages_.size()); }

void PageView::insertPage(const NodePtr& page, size_t index) {
  if (!page) return;
  prunePages();
  if (page->getParent() != this) {
    if (page->getParent()) page->removeFromParent(false);
    addChild(page, page->getLocalZOrder());
  }
  // Erasing before clamping makes this a move for a page already here, with the index counted
  // without it.
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  pages_.insert(pages_.begin() + static_cast<long>(std::min(index, pages_.size())), page);
  doLayout();
}

void PageView::removePage(Node* page) {
  prunePages();
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].get() == page) {
      // Removal changes the vector being walked, so the loop ends right after it.
      removePageAtIndex(i);
      return;
    }
}

void PageView::removePageAtIndex(size_t index) {
  prunePages();
  if (index >= pages_.size()) return;
  NodePtr page = pages_[index];
  pages_.erase(pages_.begin() + static_cast<long>(index));
  removeChild(page.get(), true);
  // Removing the last of three pages while it is current moves the index from 2 to 1.
  if (current_ >= pages_.size()) current_ = pages_.empty() ? 0 : pages_.size() - 1;
  stopGlide();
  offset_ = current_ * getContentSize().width;
  doLayout();
}

void PageView::removeAllPages() {
  std::vector<NodePtr> pages;
  pages.swap(pages_);
  for (auto& p : pages)
    if (p->getParent() == this) removeChild(p.get(), true);
  stopGlide();
  current_ = 0;
  offset_ = 0;
}

void PageView::prunePages() {
  auto gone = [this](const NodePtr& n) { return n->getParent() != this; };
  // With nothing to drop the index is left alone, even over an empty vector, so an index copied
  // into a clone that has no pages yet survives.
  if (std::none_of(pages_.begin(), pages_.end(), gone)) return;
  pages_.erase(std::remove_if(pages_.begin(), pages_.end(), gone), pages_.end());
  if (current_ >= pages_.size()) current_ = pages_.empty() ? 0 : pages_.size() - 1;
}

const std::vector<NodePtr>& PageView::getPages() {
  prunePages();
  return pages_;
}

Node* PageView::getPage(size_t index) {
  prunePages();
  return index < pages_.size() ? pages_[index].get() : nullptr;
}

float PageView::maxOffset() {
  prunePages();
  // The empty case is split off because size() - 1 would wrap around. Three pages of width 200
  // give 400.
  return pages_.empty() ? 0 : float(pages_.size() - 1) * getContentSize().width;
}

void PageView::setCurrentPageIndex(size_t index) {
  prunePages();
  stopGlide();
  current_ = pages_.empty() ? 0 : std::min(index, pages_.size() - 1);
  offset_ = current_ * getContentSize().width;
  doLayout();
}

void PageView::scrollToPage(size_t index, float seconds) {
  prunePages();
  current_ = pages_.empty() ? 0 : std::min(index, pages_.size() - 1);
  glideTo(current_ * getContentSize().width, seconds);
}

void PageView::setTurnThreshold(float fraction) { threshold_ = std::clamp(fraction, 0.01f, 1.0f); }

void PageView::glideTo(float target, float seconds) {
  stopGlide();
  // Jumps when there is nothing to animate; this also keeps a zero duration out of the division
  // below.
  if (!isRunning() || seconds <= 0 || target == offset_) {
    offset_ = target;
    doLayout();
    return;
  }
  animating_ = true;
  from_ = offset_;
  to_ = target;
  elapsed_ = 0;
  duration_ = seconds;
  schedule(
      [this](float dt) {
        elapsed_ += dt;
        // Capped at 1 so that a long frame cannot overshoot. Halfway in time, the easing below
        // gives 0.75: a glide from 0 to 200 is then at 150.
        float t = std::min(1.0f, elapsed_ / duration_);
        // Ease out: quick start, gentle arrival.
        float e = 1 - (1 - t) * (1 - t);
        offset_ = from_ + (to_ - from_) * e;
        if (t >= 1) {
          // Lands on the exact target, without rounding left over from the interpolation.
          offset_ = to_;
          stopGlide();
        }
        doLayout();
      },
      0, kGlideKey);
}

void PageView::stopGlide() {
  if (!animating_) return;
  animating_ = false;
  if (isScheduled(kGlideKey)) unschedule(kGlideKey);
}

void PageView::onPressed() { stopGlide(); }

void PageView::onDragBy(float delta) {
  // Pages follow the finger: moving it left shows the page to the right.
  offset_ = std::clamp(offset_ - delta, 0.0f, maxOffset());
  doLayout();
}

void PageView::onDragEnded(bool dragged) {
  if (!dragged) return;
  prunePages();
  const float width = getContentSize().width;
  if (pages_.empty() || width <= 0) return;
  const size_t before = current_;
  // Distance from the current page's resting offset, so one drag turns at most one page. With
  // width 200 and threshold 0.25, page 1 rests at 200: a release at 260 has moved 60, more than
  // 50, and turns to page 2, while one at 240 glides back.
  const float moved = offset_ - current_ * width;
  if (moved > threshold_ * width && current_ + 1 < pages_.size()) {
    ++current_;
  } else if (moved < -threshold_ * width && current_ > 0) {
    --current_;
  }
  glideTo(current_ * width, kScrollTime);
  if (current_ != before) {
    // The callback may release the last reference to this view or replace the listener, so both
    // the view and the function are held for the call.
    auto keep = weak_from_this().lock();
    PageViewCallback cb = eventCallback_;
    if (cb) cb(this, PageViewEvent::Turning);
  }
}

void PageView::doLayout() {
  prunePages();
  const float width = getContentSize().width;
  for (size_t i = 0; i < pages_.size(); ++i) {
    auto& page = pages_[i];
    Rect box = page->getBoundingBox();
    Vec2 toBox = page->getPosition() - box.origin;
    page->setPosition(Vec2(i * width - offset_, 0) + toBox);
  }
}

void PageView::setContentSize(Size s) {
  Layout::setContentSize(s);
  // The offset is in points, so a new width must rescale it: page 2 goes from 400 at width 200 to
  // 600 at width 300.
  if (!animating_) offset_ = current_ * s.width;
  doLayout();
}

void PageView::visit(Renderer& renderer, const DrawState& parent) {
  if (!isVisible()) return;
  doLayout();
  Layout::visit(renderer, parent);
}

void PageView::onExit() {
  // A glide cut short by leaving the scene lands on its page.
  if (animating_) {
    stopGlide();
    offset_ = current_ * getContentSize().width;
    doLayout();
  }
  ScrollContainer::onExit();
}

void PageView::copySpecialProperties(const Widget& from) {
  Layout::copySpecialProperties(from);
  auto& o = static_cast<const PageView&>(from);
  threshold_ = o.threshold_;
  current_ = o.current_;
  // Taken from the index, not the source's offset, so a clone of a view in mid-glide rests on its
  // page.
  offset_ = o.current_ * o.getContentSize().width;
}

void PageView::copyClonedChildren(const Widget& from) {
  auto& o = static_cast<const PageView&>(from);
  std::vector<std::pair<const Node*, NodePtr>> copies;
  for (const auto& child : o.getChildren()) {
    NodePtr copy = cloneNode(*child);
    addChild(copy, child->getLocalZOrder());
    copies.emplace_back(child.get(), copy);
  }
  // Follows the source's page order, which can differ from its child order.
  for (const auto& page : o.pages_)
    for (const auto& [src, copy] : copies)
      if (src == page.get()) pages_.push_back(copy);
  doLayout();
}

}  // namespace eng::ui
