/*
 * Builds the screens' passing effects from engine nodes and the actions run on them. A toast
 * helper lays out its texts, adds the plate to the sender and hands both to a lifetime routine
 * that ends by removing the plate, unless the toast is permanent. The number count and the wait
 * for the slot machine both run on repeatEvery, whose tick decides by its return value whether to
 * go on. The slot trigger reaches its counter through one static access record, whose empty
 * members are filled with defaults before use.
 */
#include "app/util/UI.h"

#include <algorithm>
#include <memory>

#include "app/util/RunningView.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "packages/mvc/ViewBase.h"

namespace game {

using eng::Vec2;

namespace {

// [SECTION] toast parts -------------------------------------------------------

constexpr const char* kSidePlate = "game/side_information_box.png";
constexpr const char* kMiddlePlate = "game/middle_information_box.png";
constexpr const char* kChatBubble = "game/dialogue_box.png";
const eng::Rect kSidePlateInsets{15, 15, 300, 37};
const eng::Rect kChatBubbleInsets{40, 20, 160, 60};
constexpr float kToastFontSize = 40;
constexpr float kToastLayerFontSize = 30;
constexpr float kChatFontSize = 30;
const eng::Color3B kChatTextColor{17, 62, 97};

// Black at 200, (2, -2), blur 0.5: the toasts' drop shadow.
eng::ui::Shadow toastShadow() { return eng::ui::Shadow{}; }
// The plain text shadow of the dark-panel toast: the label's own default.
eng::ui::Shadow plainShadow() {
  eng::ui::Shadow s;
  s.opacity = 128;
  s.blur = 0;
  return s;
}

eng::ui::TextPtr toastText(const std::string& text, float fontSize, const eng::ui::Shadow& shadow,
                           std::optional<eng::Color3B> color) {
  auto t = eng::ui::Text::create(text, "", fontSize);
  t->enableShadow(shadow);
  if (color) t->setTextColor(*color);
  return t;
}

// The side plate of toastInfo, toastInfo2Str and toastOnlyInfo. Its opacity
// is its own: texts on it fade by their own actions.
eng::Scale9SpritePtr sidePlate(float width, float height) {
  auto bg = eng::Scale9Sprite::create(kSidePlate, kSidePlateInsets);
  bg->setAnchorPoint(Vec2(0.5f, 0.5f));
  bg->setContentSize(eng::Size(width, height));
  bg->setCascadeOpacityEnabled(false);
  return bg;
}

// The default place of a toast shown "in the middle of sender": the centre
// of its content in its own space. Views are plain nodes without a size;
// for them the middle of the window is used instead.
Vec2 middleOf(eng::Node* sender) {
  eng::Size s = sender->getContentSize();
  if (s.width > 0 && s.height > 0) return Vec2(s.width / 2, s.height / 2);
  eng::Size win = eng::Director::getInstance().getWinSize();
  return sender->convertToNodeSpace(Vec2(win.width / 2, win.height / 2));
}

// How far up a new toastInfo goes: 80 points for every toast of that name
// still fully shown. One that has begun to fade makes room.
float toastInfoStackOffset(eng::Node* sender) {
  // Two such toasts give 160, so with the callers' base of 50 the third sits at y 210.
  float d = 0;
  for (const auto& c : sender->getChildren())
    if (c->getName() == "toastInfo" && c->getOpacity() > 200) d += 80;
  return d;
}

// toastInfo's lifetime for the plate and its texts.
void runToastInfoLife(const eng::NodePtr& bg, const std::vector<eng::Node*>& texts, float time) {
  if (time > 99) {
    for (auto* t : texts) t->runAction(eng::FadeIn::create(1));
    bg->runAction(eng::FadeIn::create(1));
    return;
  }
  // The plate does not pass its opacity on, so the texts need the same timing: with time 2 both
  // hold 1.6 s and fade in 0.4 s.
  for (auto* t : texts)
    t->runAction(eng::Sequence::create(eng::DelayTime::create(0.8f * time),
                                       eng::FadeOut::create(0.2f * time)));
  bg->runAction(eng::Sequence::create(eng::DelayTime::create(0.8f * time),
                                      eng::FadeOut::create(0.2f * time), eng::RemoveSelf::create()));
}

// The lifetime of toastOnlyInfo, toastBall and toast: the texts fade over
// the whole time, the plate holds and then fades in the last 30 %.
void runFadingToastLife(const eng::NodePtr& bg, const std::vector<eng::Node*>& parts, float time) {
  for (auto* p : parts) p->runAction(eng::FadeOut::create(time));
  // The two steps add up to the full time, so the parts reach 0 just as the plate goes: with time
  // 2, after 1.4 s and 0.6 s.
  bg->runAction(eng::Sequence::create(eng::FadeTo::create(0.7f * time, 250),
                                      eng::FadeTo::create(0.3f * time, 0), eng::RemoveSelf::create()));
}

void removeChildrenNamed(eng::Node* parent, const std::string& name, bool stopActionsFirst) {
  // The name is looked up again after each removal, so several children sharing it all go.
  while (auto* old = parent->getChildByName(name)) {
    if (stopActionsFirst) old->stopAllActions();
    parent->removeChild(old);
  }
}

// [SECTION] slot counter -----------------------------------------------------

SlotCounterAccess& slotAccess() {
  static SlotCounterAccess access;
  return access;
}
int& memorySlotExp() {
  static int v = 0;
  return v;
}
void fillSlotDefaults(SlotCounterAccess& a) {
  if (!a.getSlotExp) a.getSlotExp = [] { return memorySlotExp(); };
  if (!a.setSlotExp) a.setSlotExp = [](int v) { memorySlotExp() = v; };
  if (!a.getLevel) a.getLevel = [] { return 1; };
}

}  // namespace

// [SECTION] layout and dialogs -------------------------------------------------

void UI::moveCenter(eng::Node* object, eng::Node* pane) {
  if (!object) return;
  if (pane) {
    eng::Size ps = pane->getContentSize();
    Vec2 corner = pane->convertToWorldSpace(Vec2(0, 0));
    object->setPosition(corner + Vec2(ps.width / 2, ps.height / 2));
    return;
  }
  eng::Size win = eng::Director::getInstance().getWinSize();
  eng::Rect box = object->getBoundingBox();
  Vec2 a = object->getAnchorPoint();
  if (object->isIgnoreAnchorPointForPosition()) a = Vec2(0, 0);
  // The position is where the anchor goes, so it is offset by the anchor's distance from the box's
  // middle: in a window 960 wide, a box 200 wide with anchor 0 gets x 480 - 100 = 380 and covers
  // 380 to 580.
  object->setPosition(win.width / 2 + box.size.width * (a.x - 0.5f),
                      win.height / 2 + box.size.height * (a.y - 0.5f));
}

void UI::movePaneCenter(eng::Node* object, eng::Node* pane) {
  if (!object) return;
  if (!pane) {
    moveCenter(object);
    return;
  }
  eng::Size ps = pane->getContentSize();
  object->setPosition(ps.width / 2, ps.height / 2);
}

// Starts the backdrop's fade itself but only returns the box's part: until the caller runs that
// action, the box stays at scale 0.7 and opacity 100.
eng::FiniteTimeActionPtr UI::createDialogShowAction(eng::Node* box, eng::Node* backdrop,
                                                    float baseScale) {
  if (backdrop) {
    backdrop->setCascadeOpacityEnabled(false);
    backdrop->setOpacity(100);
    backdrop->runAction(eng::FadeTo::create(0.1f, 200));
  }
  if (box) {
    box->setScale(0.7f);
    box->setOpacity(100);
  }
  // The two scale steps last 0.15 s together, as long as the fade. With a base of 0.8 the box
  // swells to 0.88 and settles at 0.8.
  return eng::Spawn::create(eng::FadeTo::create(0.15f, 255),
                            eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f * baseScale),
                                                  eng::ScaleTo::create(0.05f, baseScale)));
}

eng::FiniteTimeActionPtr UI::createDialogHideAction(eng::Node* box, eng::Node* backdrop,
                                                    float baseScale) {
  (void)box;
  if (backdrop) {
    backdrop->setCascadeOpacityEnabled(false);
    backdrop->runAction(eng::FadeTo::create(0.1f, 0));
  }
  return eng::Spawn::create(eng::FadeTo::create(0.15f, 0),
                            eng::ScaleTo::create(0.1f, 0.7f * baseScale));
}

void UI::fullTextBg(eng::Node* background, eng::Node* text) {
  if (!background || !text) return;
  float textWidth = text->getContentSize().width;
  eng::Size size = background->getContentSize();
  // A text of 164 just fits a plate of 180 and nothing is touched; one of 200 widens the plate to
  // 216.
  if (textWidth + 16 <= size.width) return;
  const eng::Rect insets{20, 15, 121, 12};
  if (auto* image = dynamic_cast<eng::ui::ImageView*>(background)) {
    image->setScale9Enabled(true);
    image->setCapInsets(insets);
  } else if (auto* slice = dynamic_cast<eng::Scale9Sprite*>(background)) {
    slice->setCapInsets(insets);
  }
  background->setContentSize(eng::Size(textWidth + 16, size.height));
  // The text's own box centred: its anchor decides where its position sits.
  float anchorShift = textWidth * text->getScaleX() * (text->getAnchorPoint().x - 0.5f);
  if (text->getParent() == background) {
    // In the plate's own space its middle is half the new width. For a text of 200 that is 108; a
    // left anchor at scale 1 shifts it by -100 to x 8, leaving 8 points at each end.
    text->setPositionX((textWidth + 16) / 2 + anchorShift);
  } else {
    // A sibling is placed in the parent's space; the bounding box is read after the resize, so it
    // has the new width.
    text->setPositionX(background->getBoundingBox().midX() + anchorShift);
  }
}

eng::ui::LayoutPtr UI::createLayout(eng::Size size, eng::Color3B color, uint8_t opacity) {
  auto panel = eng::ui::Layout::create();
  panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  panel->setContentSize(size);
  panel->setBackgroundColor(color, opacity);
  return panel;
}

void UI::setMoveText(eng::Node* panel) {
  if (!panel) return;
  auto* text = panel->getChildByName("text");
  if (!text) return;
  float overflow = text->getContentSize().width - panel->getContentSize().width;
  if (overflow <= 0) return;
  // An overflow of 90 slides for 3 s, so one round with its two waits lasts 8 s. The moves are
  // relative and equal, so each round ends where the text began.
  float slide = overflow / 30;  // 30 points a second
  text->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(1), eng::MoveBy::create(slide, Vec2(-overflow, 0)),
      eng::DelayTime::create(1), eng::MoveBy::create(slide, Vec2(overflow, 0)))));
}

// [SECTION] toasts -------------------------------------------------------------

void UI::removeAfter(eng::Node* view, eng::Node* box, eng::FiniteTimeActionPtr leave) {
  if (!view) return;
  if (!box || !leave) {
    view->removeFromParent();
    return;
  }
  // A pop-in still running would go on changing the box's scale and opacity against the leaving
  // action.
  box->stopAllActions();
  std::weak_ptr<eng::Node> weak = view->weak_from_this();
  box->runAction(eng::Sequence::create(std::move(leave), eng::CallFunc::create([weak] {
    if (auto self = weak.lock()) self->removeFromParent();
  })));
}

eng::NodePtr UI::toastInfo(eng::Node* sender, const std::string& text, float time,
                           std::optional<eng::Color3B> color, std::optional<Vec2> position) {
  if (!sender) return nullptr;
  auto label = toastText(text, kToastFontSize, toastShadow(), color);
  float width = label->getContentSize().width + 30;
  auto bg = sidePlate(width, 67);
  bg->setName("toastInfo");
  label->setPosition(width / 2, 33);
  bg->addChild(label);
  // The offset is taken before the new plate is added; otherwise the plate, already named, would
  // count itself and sit 80 points too high.
  Vec2 at(300, 50 + toastInfoStackOffset(sender));
  // Keeps the left edge of a wide plate at 0, as the plate is anchored at its centre: a width of
  // 700 gives x 350, and 350 - 350 = 0.
  if (width > 600) at.x = 300 + (width - 600) / 2;
  bg->setPosition(position.value_or(at));
  sender->addChild(bg);
  runToastInfoLife(bg, {label.get()}, time);
  return bg;
}

eng::NodePtr UI::toastInfo2Str(eng::Node* sender, const std::string& text, float time,
                               std::optional<eng::Color3B> color, std::optional<Vec2> position,
                               const std::string& text2) {
  if (!sender) return nullptr;
  auto first = toastText(text, kToastFontSize, toastShadow(), color);
  auto second = toastText(text2, kToastFontSize, toastShadow(), color);
  float width = std::max(first->getContentSize().width, second->getContentSize().width) + 30;
  auto bg = sidePlate(width, 134);
  bg->setName("toastInfo");
  first->setPosition(width / 2, 100);
  second->setPosition(width / 2, 33);
  bg->addChild(first);
  bg->addChild(second);
  Vec2 at(300, 50 + toastInfoStackOffset(sender));
  if (width > 600) at.x = 300 + (width - 600) / 2;
  bg->setPosition(position.value_or(at));
  sender->addChild(bg);
  runToastInfoLife(bg, {first.get(), second.get()}, time);
  return bg;
}

void UI::toastOnlyInfo(eng::Node* sender, const std::string& text, float time,
                       std::optional<eng::Color3B> color, std::optional<Vec2> position) {
  if (!sender) return;
  removeChildrenNamed(sender, "toastInfoOnly", false);
  auto label = toastText(text, kToastFontSize, toastShadow(), color);
  float width = label->getContentSize().width + 30;
  auto bg = sidePlate(width, 67);
  bg->setName("toastInfoOnly");
  label->setPosition(width / 2, 33);
  bg->addChild(label);
  bg->setPosition(position.value_or(Vec2(300, 50)));
  sender->addChild(bg);
  runFadingToastLife(bg, {label.get()}, time);
}

void UI::toastBall(eng::Node* sender, const std::string& text, float time, const std::string& type) {
  if (!sender) return;
  auto bg = eng::Sprite::create(kMiddlePlate);
  bg->setName("toastBall");
  bg->setCascadeOpacityEnabled(false);
  auto label = toastText(text, kToastFontSize, toastShadow(), std::nullopt);
  label->setPosition(180, 80);
  bg->addChild(label);
  auto icon = eng::Sprite::create(type + ".png");
  icon->setPosition(360, 80);
  bg->addChild(icon);
  bg->setPosition(middleOf(sender));
  sender->addChild(bg);
  runFadingToastLife(bg, {label.get(), icon.get()}, time);
}

void UI::toast(eng::Node* sender, const std::string& text, float time, std::optional<Vec2> position) {
  if (!sender) return;
  removeChildrenNamed(sender, "ToastLayer", true);
  auto label = toastText(text, kToastLayerFontSize, plainShadow(), std::nullopt);
  eng::Size ts = label->getContentSize();
  auto panel = createLayout(eng::Size(ts.width + 30, ts.height + 10), eng::Color3B::black(), 128);
  panel->setName("ToastLayer");
  panel->setCascadeOpacityEnabled(false);
  label->setPosition((ts.width + 30) / 2, (ts.height + 10) / 2);
  panel->addChild(label);
  panel->setPosition(position.value_or(middleOf(sender)));
  sender->addChild(panel, 999);
  runFadingToastLife(panel, {label.get()}, time);
}

// [SECTION] chat bubble and frames ---------------------------------------------

eng::NodePtr UI::creatChatDialog(const std::vector<std::string>& lines, float time, Vec2 position,
                                 bool mirrored) {
  auto holder = eng::Node::create();
  holder->setPosition(position);

  auto bubble = eng::Scale9Sprite::create(kChatBubble, kChatBubbleInsets);
  bubble->setPosition(-30, 0);
  if (mirrored) {
    // Anchoring at the right edge makes the flip turn the bubble about that edge, so it still
    // reaches from x -30 to the right and the texts need no change.
    bubble->setAnchorPoint(Vec2(1, 1));
    bubble->setScaleX(-1);
  } else {
    bubble->setAnchorPoint(Vec2(0, 1));
  }
  holder->addChild(bubble);

  float widest = 0, widestHeight = 0;
  int i = 0;
  for (const auto& line : lines) {
    ++i;
    auto t = eng::ui::Text::create(line, "", kChatFontSize);
    t->setTextColor(kChatTextColor);
    t->setAnchorPoint(Vec2(0, 0));
    eng::Size s = t->getContentSize();
    float y = lines.size() == 1 ? -30 - s.height : -10 - s.height * float(i);
    t->setPosition(0, y);
    if (s.width > widest) {
      widest = s.width;
      widestHeight = s.height;
    }
    holder->addChild(t);
  }
  // Sized last, once the widest line is known; 30 points stay free on both sides of it. Three
  // lines of 36 give a height of 30 + 108 = 138, and an empty list a bubble of 60 by 100.
  bubble->setContentSize(
      eng::Size(60 + widest, std::max(100.0f, 30 + float(lines.size()) * widestHeight)));

  if (time <= 10) {
    // The action belongs to the holder, so a strong pointer inside it would keep the holder alive
    // through its own action.
    std::weak_ptr<eng::Node> weak = holder;
    holder->runAction(eng::Sequence::create(
        eng::DelayTime::create(time), eng::CallFunc::create([weak] {
          auto h = weak.lock();
          if (!h) return;
          // Each child gets its own fade; the wait that follows lasts as long, so the holder goes
          // once they have vanished.
          for (const auto& c : h->getChildren()) c->runAction(eng::FadeOut::create(0.3f));
        }),
        eng::DelayTime::create(0.3f), eng::RemoveSelf::create()));
  }
  return holder;
}

eng::FiniteTimeActionPtr UI::createTouchAction() {
  return createFrameAction("game/touchAction/finger_", 26, 0.04f);
}

eng::FiniteTimeActionPtr UI::createFrameAction(const std::string& prefix, int n,
                                               float secondsPerFrame) {
  return eng::Animate::create(eng::Animation::fromFiles(prefix, n, secondsPerFrame, true));
}

eng::NodePtr UI::createFrameAnimate(const std::string& prefix, int n, float secondsPerFrame,
                                    bool forever, eng::Node* node) {
  eng::NodePtr target = node ? node->shared() : eng::NodePtr(eng::Sprite::create(prefix + "1.png"));
  auto once = createFrameAction(prefix, n, secondsPerFrame);
  if (forever)
    target->runAction(eng::RepeatForever::create(once));
  else
    target->runAction(eng::Sequence::create(once, eng::RemoveSelf::create()));
  return target;
}

// [SECTION] numbers and coins --------------------------------------------------

int UI::numChangeStep(int value, int target) {
  if (value < target) {
    // The tests run one after another on the changed value, so one call can add 80 + 15 + 1.
    // Towards 200, 0 becomes 80, 95 and then 96; the next call gives 192, and from there it climbs
    // by 1. Each margin is larger than its step (100 over 80, 20 over 15), so the target is not
    // passed.
    if (value < target - 100) value += 80;
    if (value < target - 20) value += 15;
    if (value < target) value += 1;
  } else if (value > target) {
    if (value > target + 100) value -= 80;
    if (value > target + 20) value -= 15;
    if (value > target) value -= 1;
  }
  return value;
}

void UI::setNumChangeAction(eng::Node* text, int start, int target, const std::string& prefix,
                            bool pop) {
  if (!text || start == target) return;
  // Two counts on one text would fight over it: the new one wins.
  text->stopAllActionsByTag(kNumChangeTag);
  const bool up = start < target;
  // Held through a shared pointer because the tick is a std::function, and a copy of it must go on
  // with the same value.
  auto value = std::make_shared<int>(start);
  // The first change comes after 0.03 s; the start value itself is not written. From 0 to 200
  // takes ten ticks, about 0.3 s. The raw text pointer relies on the timer being an action of that
  // same text.
  repeatEvery(text, kNumChangeTag, 0.03f, [text, value, target, prefix, pop, up] {
    *value = numChangeStep(*value, target);
    bool landed = up ? *value >= target : *value <= target;
    if (landed) *value = target;
    setNodeString(text, prefix + std::to_string(*value));
    if (landed && pop) {
      text->setScale(1.3f);
      text->runAction(eng::ScaleTo::create(0.1f, 1));
    }
    return !landed;
  });
}

std::shared_ptr<eng::ActionInterval> UI::slowPulse(std::shared_ptr<eng::ActionInterval> action) {
  return eng::Stepped::create(std::move(action), kSlowPulseSteps);
}

void UI::addCoinEffect(eng::Node* coinBox) {
  if (!coinBox) return;
  if (auto* gold = coinBox->getChildByName("gold")) {
    auto flash = eng::Sprite::create("game/coineffects/a_flash1.png");
    flash->setPosition(32, 33);
    // Each round toggles twice, so the sprite must start hidden: the first toggle shows it for
    // three frames of 0.2 s, the second hides it for the 8 s wait.
    flash->setVisible(false);
    gold->addChild(flash);
    flash->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ToggleVisibility::create(),
        eng::Animate::create(eng::Animation::fromFiles("game/coineffects/a_flash", 3, 0.2f)),
        eng::ToggleVisibility::create(), eng::DelayTime::create(8))));
  }
  if (auto* ray = coinBox->getChildByName("shanguang")) {
    ray->setOpacity(0);
    // The pulse is started as an action of its own, so it does not lengthen the 10 s round. It
    // lasts 0.4 + 4 + 0.4 = 4.8 s and is over before the next one starts.
    ray->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(10), eng::CallFuncN::create([](eng::Node* n) {
          n->runAction(slowPulse(eng::Sequence::create(eng::FadeTo::create(0.4f, 255),
                                                       eng::RotateBy::create(4, 360),
                                                       eng::FadeTo::create(0.4f, 0))));
        }))));
  }
}

// [SECTION] slot machine ---------------------------------------------------------

int UI::slotThreshold(int level) {
  if (level <= 5) return 400;
  if (level <= 10) return 700;
  return 1200;
}

void UI::setSlotCounterAccess(SlotCounterAccess access) {
  fillSlotDefaults(access);
  slotAccess() = std::move(access);
}

const SlotCounterAccess& UI::slotCounterAccess() {
  // Needed here too, for calls made before any record is installed. The reference is to the one
  // static record, so a later setSlotCounterAccess changes what it shows.
  fillSlotDefaults(slotAccess());
  return slotAccess();
}

bool UI::addSlotExp(int amount) {
  const auto& a = slotCounterAccess();
  int counter = a.getSlotExp() + amount;
  int threshold = slotThreshold(a.getLevel());
  bool opens = counter > threshold;
  // The surplus is carried over: at level 3, 350 plus 60 makes 410, above 400, so 10 is stored.
  // Exactly 400 does not open, and the threshold comes off once per call.
  if (opens) counter -= threshold;
  a.setSlotExp(counter);
  return opens;
}

bool UI::showSlotDialog(eng::Node* sender, int amount) {
  if (!addSlotExp(amount)) return false;
  ViewBase* screen = runningMainView();
  if (!screen) {
    eng::log("UI.showSlotDialog: no running screen to open the slot machine on");
    return false;
  }
  if (sender) sender->setVisible(false);
  ViewPtr view = screen->addView("SlotDialog");
  int bonus = amount + eng::randomInt(10, 150);
  if (auto* slot = dynamic_cast<SlotShowable*>(view.get()))
    slot->show(sender, bonus);
  else
    eng::log("UI.showSlotDialog: the view \"SlotDialog\" cannot show a bonus");
  return true;
}

void UI::checkIsShow(eng::Node* sender, std::function<void()> continuation) {
  if (!sender) return;
  // The first look comes after 0.3 s, so the continuation is not called from inside checkIsShow
  // even when no dialog is open. The tag has the same value as kNumChangeTag: a rolling number
  // started on this node would end the wait.
  repeatEvery(sender, kSlotWaitTag, 0.3f, [sender, continuation = std::move(continuation)] {
    eng::Node* parent = sender->getParent();
    // The parent is looked up on each tick; a sender without one ends the wait as well.
    if (parent && parent->getChildByName("SlotDialog")) return true;
    if (continuation) continuation();
    return false;
  });
}

// [SECTION] timers -----------------------------------------------------------------

eng::Action* UI::repeatEvery(eng::Node* node, int tag, float interval, std::function<bool()> tick) {
  if (!node) return nullptr;
  // The callback has to know its timer, which does not exist yet, so it gets a shared slot that is
  // filled below. The slot is weak because the timer owns the callback, and a strong pointer would
  // close a ring that is never freed.
  auto self = std::make_shared<std::weak_ptr<eng::Action>>();
  auto timer = eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(interval), eng::CallFunc::create([node, self, tick = std::move(tick)] {
        // The tick may remove the node (which stops this timer) or start
        // another timer with the same tag: stop exactly this one, if still on.
        auto keep = self->lock();
        auto stopTimer = [&] {
          // The node may be gone after the tick, so it is touched only while the timer still runs,
          // which the locked pointer can tell.
          if (keep && !keep->isStopped()) node->stopAction(keep.get());
        };
        bool again = false;
        try {
          again = tick();
        } catch (...) {
          // A tick that fails is not repeated (a continuation runs once).
          stopTimer();
          throw;
        }
        if (!again) stopTimer();
      })));
  // Tag and slot are both set before the action starts, so the tick can find its timer from the
  // first run on.
  timer->setTag(tag);
  *self = timer;
  return node->runAction(timer);
}

// A null node fails all three casts and so is ignored as well.
void UI::setNodeString(eng::Node* node, const std::string& text) {
  if (auto* t = dynamic_cast<eng::ui::Text*>(node))
    t->setString(text);
  else if (auto* l = dynamic_cast<eng::Label*>(node))
    l->setString(text);
  else if (auto* a = dynamic_cast<eng::LabelAtlas*>(node))
    a->setString(text);
}

}  // namespace game
