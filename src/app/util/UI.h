// The screens' shared UI helpers: centring, the dialog pop-in and pop-out,
// toasts, the chat bubble, frame animations, the rolling number, the coin
// shine and the hook that opens the slot machine after a match.
//
// Nothing here keeps state between calls (except the slot counter's access,
// set once at start-up): every effect runs as actions on the nodes passed in,
// so removing a node ends its effects. Positions are design points in the
// space of the node a helper adds to; durations are seconds; opacities 0..255.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Types.h"
#include "engine/ui/Layout.h"

namespace eng {
class ActionInterval;
}

namespace game {

// The slot machine dialog ("SlotDialog") implements this, so that the
// trigger can hand it the dialog that gave way and the bonus to pay.
class SlotShowable {
 public:
  virtual ~SlotShowable() = default;
  // `sender`: the result dialog, hidden while the slot machine runs.
  // `amount`: the coins the reels will show and pay.
  virtual void show(eng::Node* sender, int amount) = 0;
};

// How the slot trigger reaches the player record: its slot counter (entry
// 12, "slotexp", experience gathered towards the next slot machine) and the
// player level. The record installs its own at start-up; until then a
// counter kept in memory and level 1 answer.
struct SlotCounterAccess {
  std::function<int()> getSlotExp;
  std::function<void(int)> setSlotExp;
  std::function<int()> getLevel;  // 1..30
};

class UI {
 public:
  // Timer tags: the rolling number on its text, and the slot-machine wait
  // on a result dialog. Stopping the action with the tag stops the effect.
  static constexpr int kNumChangeTag = 111;
  static constexpr int kSlotWaitTag = 111;
  // Steps a second of a slow pulse or shine (a turn light, a hint ring, the
  // coin's ray): a still screen then changes about a dozen times a second
  // instead of every frame, and the window redraws only then.
  static constexpr float kSlowPulseSteps = 12;

  // The action moved on in steps of kSlowPulseSteps.
  static std::shared_ptr<eng::ActionInterval> slowPulse(std::shared_ptr<eng::ActionInterval> action);

  // [SECTION] layout and dialogs -------------------------------------------

  // Without a pane: centres the object's bounding box in the window (its
  // position is taken as window space). With a pane: puts the object at the
  // pane's lower-left corner in world space plus half the pane's size.
  // Nothing happens for a null object.
  static void moveCenter(eng::Node* object, eng::Node* pane = nullptr);
  // With a pane: (pane width / 2, pane height / 2), the centre in the pane's
  // own space for a child of it. Without: as moveCenter.
  static void movePaneCenter(eng::Node* object, eng::Node* pane = nullptr);

  // The pop-in: the backdrop (may be null) is set to opacity 100 and fades to
  // 200 in 0.1 s without passing its opacity to its children; the box is set
  // to scale 0.7 and opacity 100. Returns the box's action (run it on the
  // box): a fade to 255 in 0.15 s together with a scale to 1.1 × base in
  // 0.1 s and then to base in 0.05 s.
  static eng::FiniteTimeActionPtr createDialogShowAction(eng::Node* box, eng::Node* backdrop,
                                                         float baseScale = 1);
  // The pop-out: the backdrop fades to 0 in 0.1 s; returns the box's action,
  // a fade to 0 in 0.15 s together with a scale to 0.7 × base in 0.1 s. The
  // dialog follows it with the call that removes its view.
  static eng::FiniteTimeActionPtr createDialogHideAction(eng::Node* box, eng::Node* backdrop,
                                                         float baseScale = 1);
  // A dialog's way out: stops the box's actions, runs `leave` on it, then
  // removes `view` (held weakly, so a view already gone is left alone).
  // Without a box or an action the view is removed at once.
  static void removeAfter(eng::Node* view, eng::Node* box, eng::FiniteTimeActionPtr leave);

  // Widens a nine-slice name plate (ImageView or Scale9Sprite) to its text
  // when the text + 16 points does not fit: new insets (20, 15, 121, 12),
  // width text + 16, same height, the text centred across it (a text that
  // is the plate's child, or its sibling). A text that fits changes nothing.
  static void fullTextBg(eng::Node* background, eng::Node* text);

  // A panel of that size anchored at its centre, filled with one colour at
  // that opacity. Takes no touch until turned on.
  static eng::ui::LayoutPtr createLayout(eng::Size size, eng::Color3B color, uint8_t opacity);

  // A marquee for the panel's child "text" when it is wider than the panel:
  // forever wait 1 s, slide left by the overflow at 30 points a second, wait
  // 1 s, slide back. A text that fits stays still.
  static void setMoveText(eng::Node* panel);

  // [SECTION] toasts --------------------------------------------------------
  // Every toast is added to `sender` and placed in its space.

  // A message on the side plate, stacking above the toasts of this kind that
  // are still fully shown (opacity above 200): (300, 50 + 80 per such toast),
  // shifted right when the plate is wider than 600. A time above 99 makes it
  // permanent (remove the returned node); otherwise it shows for 0.8 × time,
  // fades for 0.2 × time and removes itself.
  static eng::NodePtr toastInfo(eng::Node* sender, const std::string& text, float time,
                                std::optional<eng::Color3B> color = std::nullopt,
                                std::optional<eng::Vec2> position = std::nullopt);
  // The same with two lines (`text` above, `text2` below), one plate 134 high.
  static eng::NodePtr toastInfo2Str(eng::Node* sender, const std::string& text, float time,
                                    std::optional<eng::Color3B> color,
                                    std::optional<eng::Vec2> position, const std::string& text2);
  // A single message at (300, 50) replacing the earlier one; the text fades
  // over `time`, the plate fades out in its last 30 % and removes itself.
  static void toastOnlyInfo(eng::Node* sender, const std::string& text, float time,
                            std::optional<eng::Color3B> color = std::nullopt,
                            std::optional<eng::Vec2> position = std::nullopt);
  // A message with a ball icon (`type` + ".png": "small_ball" or "big_ball")
  // in the middle of `sender`, fading over `time`.
  static void toastBall(eng::Node* sender, const std::string& text, float time,
                        const std::string& type);
  // A message on a dark panel drawn above its siblings, in the middle of
  // `sender` unless placed; replaces the earlier one at once.
  static void toast(eng::Node* sender, const std::string& text, float time,
                    std::optional<eng::Vec2> position = std::nullopt);

  // [SECTION] chat bubble and frame animations ------------------------------

  // A speech bubble holding the lines, its holder placed at `position` (the
  // caller adds it). Mirrored, the tail points the other way. A time above 10
  // keeps it until the caller removes it; otherwise after `time` seconds it
  // fades for 0.3 s and removes itself.
  static eng::NodePtr creatChatDialog(const std::vector<std::string>& lines, float time,
                                      eng::Vec2 position, bool mirrored);

  // The finger of the tutorials: "game/touchAction/finger_1..26.png", 0.04 s
  // a frame, played once and back to the first frame.
  static eng::FiniteTimeActionPtr createTouchAction();
  // prefix + 1..n + ".png", `secondsPerFrame` each, once, back to the first frame.
  static eng::FiniteTimeActionPtr createFrameAction(const std::string& prefix, int n,
                                                    float secondsPerFrame);
  // Runs createFrameAction on `node`, or on a new sprite showing prefix +
  // "1.png" when none is given, and returns that node (the caller adds a new
  // one). Forever: repeats without end; otherwise plays once and the node
  // removes itself.
  static eng::NodePtr createFrameAnimate(const std::string& prefix, int n, float secondsPerFrame,
                                         bool forever, eng::Node* node = nullptr);

  // [SECTION] numbers and coins ---------------------------------------------

  // Counts the text from `start` to `target` every 0.03 s (steps of 80, 15
  // and 1, at most 96 a tick), showing prefix + value; with `pop` the text
  // bounces from scale 1.3 when it lands. Nothing when start == target. A
  // count already running on the text is stopped first. Works on ui::Text,
  // Label and LabelAtlas.
  static void setNumChangeAction(eng::Node* text, int start, int target,
                                 const std::string& prefix = "", bool pop = false);
  // One tick of the rolling number: the value after it (before the landing
  // check). Exposed for the tests of the step rule.
  static int numChangeStep(int value, int target);

  // The shine on a coin counter: a flash on its child "gold" for 0.6 s about
  // every 8.6 s, and its light ray "shanguang" turning once every 10 s.
  static void addCoinEffect(eng::Node* coinBox);

  // [SECTION] slot machine ---------------------------------------------------

  // Adds `amount` to the slot counter; when the counter passes the level's
  // threshold, takes the threshold off it, hides `sender`, opens "SlotDialog"
  // on the running screen's view and shows it with amount + a random 10..150.
  // True when it opened the slot machine. (The view must be registered:
  // otherwise the not-found error of addView propagates.)
  static bool showSlotDialog(eng::Node* sender, int amount);
  // Every 0.3 s checks whether `sender`'s parent still holds "SlotDialog";
  // at the first check that finds none calls `continuation` once and stops.
  static void checkIsShow(eng::Node* sender, std::function<void()> continuation);

  // The experience the slot counter must exceed: 400 up to level 5, 700 up to
  // level 10, 1200 above.
  static int slotThreshold(int level);
  // The counter's part of showSlotDialog: adds `amount` and, when the counter
  // exceeds the threshold, subtracts it and answers true.
  static bool addSlotExp(int amount);
  // Replaces the record access; empty members keep the in-memory defaults.
  static void setSlotCounterAccess(SlotCounterAccess access);
  static const SlotCounterAccess& slotCounterAccess();

  // [SECTION] timers ---------------------------------------------------------

  // A repeating timer as an action with `tag` on `node`: `tick` runs every
  // `interval` seconds while it returns true; returning false stops it.
  // Stopping the tagged action or removing the node ends it too.
  static eng::Action* repeatEvery(eng::Node* node, int tag, float interval,
                                  std::function<bool()> tick);
  // Sets the text of a ui::Text, Label or LabelAtlas; other nodes are left alone.
  static void setNodeString(eng::Node* node, const std::string& text);
};

}  // namespace game
