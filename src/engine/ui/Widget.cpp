/*
 * Turns touch phases into press state and callbacks, and makes deep copies of node trees. A press
 * opens in handleTouchBegan(), which sets tracking_; the later handlers ignore a touch without it.
 * Once takenOver_ is set, the widget's own callback stays quiet and the remaining phases only go
 * on to the enclosing scroll container. The listener follows touchEnabled_ and the running state
 * through syncTouchListener(). A clone is built in a fixed order: instance, common settings, the
 * kind's own settings, children.
 */
#include "engine/ui/Widget.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/WidgetTouch.h"

namespace eng::ui {

Widget::Widget() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

// The listener was attached with a reference to this widget, so it must not outlive it.
Widget::~Widget() { removeTouchListener(); }

// [SECTION] touch ----------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (!enabled && tracking_) {
    // The rest of this touch will not arrive: drop the press quietly.
    tracking_ = false;
    takenOver_ = false;
    setHighlighted(false);
  }
  syncTouchListener();
  onTouchEnabledChanged(enabled);
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  syncTouchListener();
}

void Widget::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Written directly, not through setHighlighted(), so onPressStateChanged() runs once for both
  // changes.
  if (!enabled) highlighted_ = false;
  onPressStateChanged();
}

void Widget::setBright(bool bright) {
  if (bright_ == bright) return;
  bright_ = bright;
  onPressStateChanged();
}

void Widget::setHighlighted(bool h) {
  // handleTouchMoved() calls this on each move; the early return keeps the look from being rebuilt
  // when nothing changed.
  if (highlighted_ == h) return;
  highlighted_ = h;
  onPressStateChanged();
}

bool Widget::hitTest(Vec2 worldPoint) const {
  // Testing in local space makes the rectangle follow the widget's rotation and scale.
  Vec2 local = convertToNodeSpace(worldPoint);
  return Rect(Vec2(), getContentSize()).contains(local);
}

bool Widget::isInsideClippingAncestors(Vec2 worldPoint) const {
  for (const Node* a = getParent(); a; a = a->getParent()) {
    bool clips = false;
    if (auto* w = dynamic_cast<const Widget*>(a)) clips = w->isClippingChildren();
    else if (auto* c = dynamic_cast<const ClippingNode*>(a)) clips = c->isClippingEnabled();
    // One clipping ancestor that misses the point is enough to reject it, however far up it sits;
    // each is tested in its own space.
    if (clips && !Rect(Vec2(), a->getContentSize()).contains(a->convertToNodeSpace(worldPoint))) return false;
  }
  return true;
}

Widget* Widget::scrollContainerAncestor() const {
  // The search starts at the parent, so a container never finds itself, and with nested containers
  // the innermost one wins.
  for (Node* a = getParent(); a; a = a->getParent())
    if (auto* w = dynamic_cast<Widget*>(a); w && w->isScrollContainer()) return w;
  return nullptr;
}

void Widget::fireTouchEvent(TouchEventType type) {
  // The callback may remove this widget or install a new callback: keep
  // both alive until it returns.
  auto keep = weak_from_this().lock();
  TouchCallback cb = touchCallback_;
  if (cb) cb(this, type);
}

void Widget::passToContainers(TouchEventType type, Vec2 p, bool self) {
  // A container scrolls on its own drags as on those of the widgets in it.
  if (self && isScrollContainer()) interceptTouchEvent(type, this, p);
  // A container inside another one also reports its own drags outward, which lets the outer one
  // take them over.
  if (propagate_)
    if (Widget* c = scrollContainerAncestor()) c->interceptTouchEvent(type, this, p);
}

bool Widget::handleTouchBegan(Vec2 p) {
  // A new press starts over even if an older one never ended (its end can
  // be lost when the widget was hidden meanwhile): a widget must never get
  // stuck waiting for a release that will not come.
  if (!touchEnabled_ || !enabled_ || !isShown()) return false;
  if (!hitTest(p) || !isInsideClippingAncestors(p)) {
    // Only an enabled, visible widget with touch on learns of a miss; a text field uses this to
    // give up the focus. Returning false leaves the touch unclaimed.
    onTouchBeganOutside();
    return false;
  }
  // The handlers below may remove the widget, and members are still read after they return.
  auto keep = weak_from_this().lock();
  tracking_ = true;
  takenOver_ = false;
  beganPos_ = movePos_ = endPos_ = p;
  setHighlighted(true);
  fireTouchEvent(TouchEventType::Began);
  // The Began callback may have switched touch off or taken the widget out of the scene, which
  // clears tracking_; containers then hear nothing of this press.
  if (tracking_) passToContainers(TouchEventType::Began, p, true);
  return true;
}

void Widget::handleTouchMoved(Vec2 p) {
  if (!tracking_) return;
  auto keep = weak_from_this().lock();
  movePos_ = p;
  // The container still needs the positions to scroll. Passing false keeps this widget, if it is a
  // container itself, from scrolling along with the one that took over.
  if (takenOver_) {
    passToContainers(TouchEventType::Moved, p, false);
    return;
  }
  // The highlight goes off when the finger slides out and returns when it slides back;
  // handleTouchEnded() reads it as the answer to whether the release was inside.
  setHighlighted(hitTest(p) && isInsideClippingAncestors(p));
  // Containers come first because they may call cancelCurrentTouch() here. The check below then
  // suppresses Moved, so the callback does not get it after Canceled.
  passToContainers(TouchEventType::Moved, p, true);
  if (!takenOver_ && tracking_) fireTouchEvent(TouchEventType::Moved);
}

void Widget::handleTouchEnded(Vec2 p) {
  if (!tracking_) return;
  // Hidden (or disabled) while pressed: the game must not act on a widget
  // that is no longer there, so the press ends as cancelled.
  if (!isShown() || !enabled_) {
    handleTouchCancelled(p);
    return;
  }
  auto keep = weak_from_this().lock();
  endPos_ = p;
  // Both values are saved before the resets below overwrite them.
  const bool taken = takenOver_;
  const bool inside = highlighted_;
  // The press is closed before any callback runs, so isTouchInProgress() is already false there
  // and a nested end or cancel does nothing.
  tracking_ = false;
  takenOver_ = false;
  setHighlighted(false);
  if (!taken) {
    onReleased(inside);
    fireTouchEvent(TouchEventType::Ended);
  }
  // The container hears of the end even after taking over, since this widget still holds the
  // touch.
  passToContainers(TouchEventType::Ended, p, !taken);
}

void Widget::handleTouchCancelled(Vec2 p) {
  if (!tracking_) return;
  auto keep = weak_from_this().lock();
  endPos_ = p;
  const bool taken = takenOver_;
  tracking_ = false;
  takenOver_ = false;
  setHighlighted(false);
  if (!taken) fireTouchEvent(TouchEventType::Canceled);
  passToContainers(TouchEventType::Canceled, p, !taken);
}

void Widget::cancelCurrentTouch() {
  // The second condition limits a press to one Canceled, even if a container asks again.
  if (!tracking_ || takenOver_) return;
  auto keep = weak_from_this().lock();
  // tracking_ stays true on purpose of the forwarding: later moves and the release still pass
  // through this widget's handlers to the container.
  takenOver_ = true;
  setHighlighted(false);
  fireTouchEvent(TouchEventType::Canceled);
  // A container that loses its touch must also end its own scrolling, because later phases no
  // longer reach its interceptTouchEvent() from this widget.
  if (isScrollContainer()) interceptTouchEvent(TouchEventType::Canceled, this, movePos_);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Vec2) {}

// [SECTION] lifecycle ------------------------------------------------------

void Widget::onEnter() {
  // The base call comes first because syncTouchListener() attaches only while isRunning() is true.
  Node::onEnter();
  syncTouchListener();
}

void Widget::onExit() {
  removeTouchListener();
  // Leaving the scene ends a press without a Canceled callback; later phases find tracking_ false
  // and return.
  tracking_ = false;
  takenOver_ = false;
  highlighted_ = false;
  Node::onExit();
}

void Widget::cleanup() {
  removeTouchListener();
  Node::cleanup();
}

void Widget::syncTouchListener() {
  if (!touchEnabled_ || !isRunning()) {
    removeTouchListener();
    return;
  }
  // A listener that is no longer registered is dropped here, otherwise the non-null pointer would
  // block attaching a new one.
  if (listener_ && !isTouchListenerRegistered(listener_)) listener_.reset();
  if (!listener_) listener_ = attachTouchListener(*this);
  setTouchListenerSwallow(listener_, swallow_);
}

void Widget::removeTouchListener() {
  if (listener_) detachTouchListener(listener_);
  listener_.reset();
}

// [SECTION] copies ---------------------------------------------------------

NodePtr Widget::clone() const {
  std::shared_ptr<Widget> w = createCloneInstance();
  // The order matters: the common copy sets the raw size, which the kind's own copy may then
  // replace, as a text field does when it measures its label.
  w->copyProperties(*this);
  w->copySpecialProperties(*this);
  w->copyClonedChildren(*this);
  return w;
}

void Widget::copyProperties(const Widget& from) {
  copyNodeProperties(from, *this);
  // The raw size: each kind's own copy decides what its size follows.
  Node::setContentSize(from.getContentSize());
  setTouchEnabled(from.touchEnabled_);
  setSwallowTouches(from.swallow_);
  propagate_ = from.propagate_;
  // Direct assignments followed by one onPressStateChanged() update the look once, with both
  // values in place.
  enabled_ = from.enabled_;
  bright_ = from.bright_;
  onPressStateChanged();
}

void Widget::copyClonedChildren(const Widget& from) {
  // Passing each child's local z-order keeps the copies in the same drawing order.
  for (const auto& child : from.getChildren()) addChild(cloneNode(*child), child->getLocalZOrder());
}

DrawState partState(const DrawState& owner, const Node& part) {
  DrawState s = owner;
  // The part's transform is applied first and the owner's world transform after it, so the part
  // moves with its owner.
  s.world = owner.world * part.getNodeToParentTransform();
  // Opacities multiply on a 0 to 255 scale: 128 and 128 give 128 * 128 / 255 = 64 after
  // truncation. The colour channels work the same way.
  s.opacity = static_cast<uint8_t>(owner.opacity * part.getOpacity() / 255);
  Color3B c = part.getColor();
  s.color = Color3B(static_cast<uint8_t>(owner.color.r * c.r / 255), static_cast<uint8_t>(owner.color.g * c.g / 255),
                    static_cast<uint8_t>(owner.color.b * c.b / 255));
  // A part with global order 0 inherits the owner's; any other value replaces it.
  if (part.getGlobalZOrder() != 0) s.globalZ = part.getGlobalZOrder();
  return s;
}

void copyNodeProperties(const Node& from, Node& to) {
  to.setName(from.getName());
  to.setTag(from.getTag());
  to.setAnchorPoint(from.getAnchorPoint());
  to.setIgnoreAnchorPointForPosition(from.isIgnoreAnchorPointForPosition());
  to.setPosition(from.getPosition());
  to.setScaleX(from.getScaleX());
  to.setScaleY(from.getScaleY());
  to.setRotation(from.getRotation());
  to.setVisible(from.isVisible());
  to.setOpacity(from.getOpacity());
  to.setCascadeOpacityEnabled(from.isCascadeOpacityEnabled());
  to.setColor(from.getColor());
  to.setCascadeColorEnabled(from.isCascadeColorEnabled());
  to.setLocalZOrder(from.getLocalZOrder());
  to.setGlobalZOrder(from.getGlobalZOrder());
  to.userData() = const_cast<Node&>(from).userData();
}

NodePtr cloneNode(const Node& node) {
  // Widgets leave here with their children already copied by clone(), so the child loop at the end
  // does not add them twice.
  if (auto* w = dynamic_cast<const Widget*>(&node)) return w->clone();
  NodePtr copy;
  // The exact type is compared, so a class derived from Sprite or Label is not copied as its base
  // but falls through to the logged branch.
  const std::type_info& t = typeid(node);
  if (t == typeid(Sprite)) {
    auto& s = static_cast<const Sprite&>(node);
    auto c = Sprite::createWithSpriteFrame(s.getSpriteFrame());
    c->setFlippedX(s.isFlippedX());
    c->setFlippedY(s.isFlippedY());
    c->setBlendMode(s.getBlendMode());
    copy = c;
  } else if (t == typeid(Scale9Sprite)) {
    auto& s = static_cast<const Scale9Sprite&>(node);
    auto c = Scale9Sprite::createWithSpriteFrame(s.getSpriteFrame(), s.getCapInsets());
    c->setBlendMode(s.getBlendMode());
    copy = c;
  } else if (t == typeid(Label)) {
    auto& s = static_cast<const Label&>(node);
    auto c = Label::createWithTTF(s.getString(), s.getFontName(), s.getFontSize(), s.getDimensions(),
                                  s.getHorizontalAlignment(), s.getVerticalAlignment());
    c->setTextColor(s.getTextColor());
    if (s.isShadowEnabled()) c->enableShadow(s.getShadowColor(), s.getShadowOffset());
    copy = c;
  } else if (t == typeid(LabelAtlas)) {
    auto& s = static_cast<const LabelAtlas&>(node);
    auto c = LabelAtlas::create(s.getString(), s.getResourcePath(), s.getItemWidth(), s.getItemHeight(),
                                s.getStartChar());
    c->setBlendMode(s.getBlendMode());
    copy = c;
  } else {
    // A true plain node also lands here and is copied without a log entry.
    if (t != typeid(Node))
      log("ui: copying a node of type %s (\"%s\") as a plain node; its drawing is not copied", node.typeName(),
          node.getName().c_str());
    copy = Node::create();
  }
  copyNodeProperties(node, *copy);
  copy->setContentSize(node.getContentSize());
  // The recursion goes through cloneNode(), so widgets nested under plain nodes still get their
  // full copy.
  for (const auto& child : node.getChildren()) copy->addChild(cloneNode(*child), child->getLocalZOrder());
  return copy;
}

}  // namespace eng::ui
