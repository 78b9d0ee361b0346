// The base of every UI widget: a node that can take touches.
//
// Touches. A widget with touch enabled has its own one-by-one touch listener
// bound to it (scene-graph priority: what is drawn on top is asked first). A
// touch starting inside its content rectangle (in world space, through the
// inverse world transform) claims it when the widget is shown (it and every
// ancestor visible), enabled, and not cut away by a clipping ancestor. With
// swallowing on (the default) nothing below gets that touch.
//
// The widget then reports Began, Moved while the finger moves, and Ended on
// release wherever the finger is (the game decides what a release outside
// means), or Canceled for a cancelled touch, and also for a release after
// the widget was hidden or disabled during the press (nothing acts on a
// widget that is gone). While a press is inside, the widget is highlighted.
// One callback per widget: a new one replaces the old; the callback may
// replace itself or remove its widget.
//
// Inside a ListView or PageView, a widget also passes its touch to the
// nearest one of them, which takes the touch over (and sends the widget
// Canceled) once the finger has moved far enough to be a scroll.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/ui/UiTypes.h"

namespace eng {
class EventListenerTouchOneByOne;
}

namespace eng::ui {

class Widget;
using WidgetPtr = std::shared_ptr<Widget>;
using TouchCallback = std::function<void(Widget*, TouchEventType)>;

class Widget : public Node {
 public:
  Widget();
  ~Widget() override;

  static std::shared_ptr<Widget> create() { return std::make_shared<Widget>(); }

  // [SECTION] touch --------------------------------------------------------
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  // Pass touches on to the enclosing ListView/PageView (on by default).
  void setPropagateTouchEvents(bool on) { propagate_ = on; }
  bool isPropagateTouchEvents() const { return propagate_; }

  // A disabled widget takes no touch.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // A widget that is not bright shows its disabled look (buttons).
  void setBright(bool bright);
  bool isBright() const { return bright_; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool h);

  // The one touch callback (nullptr removes it).
  void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }

  // Whether a world-space point falls on the widget (its content rectangle).
  virtual bool hitTest(Vec2 worldPoint) const;
  // Whether every clipping ancestor lets the point through.
  bool isInsideClippingAncestors(Vec2 worldPoint) const;

  // World positions of the current or last touch.
  Vec2 getTouchBeganPosition() const { return beganPos_; }
  Vec2 getTouchMovePosition() const { return movePos_; }
  Vec2 getTouchEndPosition() const { return endPos_; }

  // The touch phases, in world space. The widget's listener calls these; a
  // scroll container and tests may too. handleTouchBegan answers whether
  // the widget claims the touch.
  bool handleTouchBegan(Vec2 worldPoint);
  void handleTouchMoved(Vec2 worldPoint);
  void handleTouchEnded(Vec2 worldPoint);
  void handleTouchCancelled(Vec2 worldPoint);

  // Ends the current press without a release: the widget reports Canceled
  // and ignores the rest of this touch (a scroll container took it over).
  void cancelCurrentTouch();
  bool isTouchInProgress() const { return tracking_; }

  // [SECTION] copies -------------------------------------------------------
  // A deep copy: the widget's settings, pictures and texts, and copies of
  // its children. Callbacks, actions and timers are not copied.
  NodePtr clone() const;

  // [SECTION] lifecycle ----------------------------------------------------
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  const char* typeName() const override { return "Widget"; }

  // Whether the widget cuts its children to its content rectangle.
  virtual bool isClippingChildren() const { return false; }

 protected:
  // The look depends on highlighted/enabled/bright: called when one changes.
  virtual void onPressStateChanged() {}
  // Touch was switched on or off (the listener is already in step).
  virtual void onTouchEnabledChanged(bool enabled) { (void)enabled; }
  // A touch began that this widget's listener saw but that missed it.
  virtual void onTouchBeganOutside() {}
  // A press ended by a release (not a cancel); `inside` when the finger was
  // still on the widget. Runs before the Ended callback.
  virtual void onReleased(bool inside) { (void)inside; }
  // A scroll container hears the touches of the widgets inside it through
  // this; `sender` is the widget that holds the touch.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Vec2 worldPoint);
  // Runs the touch callback (safely: the callback may replace itself or
  // remove the widget).
  void fireTouchEvent(TouchEventType type);

  // Cloning, in two steps each kind extends: a new empty instance of the
  // same kind, then the kind's own settings copied onto it.
  virtual std::shared_ptr<Widget> createCloneInstance() const { return Widget::create(); }
  virtual void copySpecialProperties(const Widget& from) { (void)from; }
  // Adds copies of `from`'s children; containers override to keep their items.
  virtual void copyClonedChildren(const Widget& from);
  void copyProperties(const Widget& from);

  // The nearest ListView/PageView ancestor, or nullptr.
  Widget* scrollContainerAncestor() const;
  virtual bool isScrollContainer() const { return false; }

 private:
  void syncTouchListener();
  void removeTouchListener();
  void passToContainers(TouchEventType type, Vec2 p, bool self);

  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool propagate_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool tracking_ = false;       // a touch claimed by this widget is in progress
  bool takenOver_ = false;      // ... and a scroll container took it over
  Vec2 beganPos_, movePos_, endPos_;
  TouchCallback touchCallback_;
  std::shared_ptr<EventListenerTouchOneByOne> listener_;
};

// A deep copy of any node of a layout: widgets through Widget::clone,
// sprites, nine-slice sprites, labels and character-map labels with their
// pictures and texts, and plain nodes; a node of another type is copied as a
// plain node (logged).
NodePtr cloneNode(const Node& node);
// The DrawState of a private part drawn inside a widget (a picture, a
// label): its transform composed with the owner's DrawState, its own
// opacity and colour multiplied in.
DrawState partState(const DrawState& owner, const Node& part);
// Copies the base node state (geometry, colour, opacity, flags, name, tag).
void copyNodeProperties(const Node& from, Node& to);

}  // namespace eng::ui
