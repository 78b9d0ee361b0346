// What the four result dialogs share: the box that scales in, the level bar,
// the experience and coin counters, the win effect, the buttons with their
// press sound and interstitial, the slot machine's turn, and the closing.
//
// Spaces: the box and its children are in the layout's design points (the
// box's own space, origin at its lower left); the box's parent is centred in
// the window when the dialog is built. Durations are seconds.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"

#include "packages/mvc/ViewBase.h"

namespace game {

class ResultDialog : public ViewBase {
 public:
  // Timer tags on the dialog: the box's scale-in and scale-out.
  static constexpr int kBoxActionTag = 41;
  // The box scales in over this, and out to 0.2 over kCloseTime.
  static constexpr float kShowTime = 0.3f;
  static constexpr float kCloseTime = 0.14f;
  // The gold of a good result's heading (a bad one is color_red).
  static constexpr eng::Color3B kHeadingGood{244, 192, 74};

  // Shows the player record on a level bar (children "lvnum", "LoadingBar",
  // "Text"): the bar at field 5 × 100 ÷ the level's Exp, "field5/Exp" and
  // "Lv.<level>". Nothing for a null bar.
  static void showLvInfo(eng::Node* bar);

  // Scales the box to 0.2 and removes the dialog (once; a second call does nothing).
  void close() override;

  // Content shown: the box is visible and the counters run. For the tests
  // and the automation dump of the flow.
  bool contentShown() const { return contentShown_; }
  eng::Node* box() const { return box_; }

 protected:
  // Finds the box at `boxPath` (its parent is the backdrop, centred) and the
  // counters, the bar and the effect node among the box's and backdrop's
  // children; hides the dialog until its content shows.
  void bindBox(const std::string& boxPath);

  // Press sound on touch began, `action` on touch ended. Nothing for a null node.
  static void bindButton(eng::Node* button, std::function<void()> action);
  // Through the interstitial (when one is loaded) to the scene of that name.
  void leaveTo(const std::string& scene);
  // Through the interstitial to the lobby, whose matchmaking box opens at once.
  void leaveToNewMatch();
  // Through the interstitial: the dialog closes and the match screen replays.
  void replayMatch();

  // The slot machine's offer for `exp`: when it opens, the dialog waits
  // hidden and `content` runs once the slot machine has gone; otherwise
  // `content` runs now.
  void offerSlotThen(int exp, std::function<void()> content);

  // The common content: the dialog shows, the box scales from `fromScale`
  // to 1, the bar counts from (oldLevel, oldExp) to the record's state (when
  // `fillBarFirst`, the bar is first filled from the record), the counters
  // count to `exp`, and newly reached achievements are announced.
  void showContent(int exp, int oldLevel, int oldExp, float fromScale, bool fillBarFirst);
  // The counters alone, from "0" and "/0" to `exp`.
  void countNumbers(int exp);
  // The texts every result box shares ("exp_label").
  void setCommonTexts();
  // The result in words on the box's "resultText": the text of `textId`, in
  // gold for a good result and in the danger red for a bad one, so the result
  // reads without telling colours apart. The words stay in the language they
  // were set in until the dialog is opened again.
  void showHeading(bool good, int textId);
  // The heading of a match: "You win!" or "You lose".
  void showMatchHeading(bool won);
  // Writes the record and the current statistics list now, so that stars,
  // wins and the slot progress of this result survive a quit at once.
  static void saveRecordNow();
  // The two players' avatars ("player1", "player2": a sprite of the avatar
  // at (51.5, 51.5) in each holder), name plates ("name1"/"name2" with their
  // "text", widened to it) and scores ("score1", "score2").
  void fillPlayers(int peopleAvatar, int aiAvatar, const std::string& aiName, int peopleScore, int aiScore);
  // Runs `fn` while keeping the dialog alive (a button may remove it).
  void withSelf(const std::function<void()>& fn);

  eng::Node* box_ = nullptr;
  eng::Node* backdrop_ = nullptr;
  eng::Node* effectNode_ = nullptr;  // "Node" beside the box: the win effect
  eng::Node* bar_ = nullptr;         // "loadingbar"
  eng::Node* expnum_ = nullptr;
  eng::Node* coinnum_ = nullptr;
  bool contentShown_ = false;
  bool leaving_ = false;  // a button has started to leave; further presses do nothing
  bool closing_ = false;
};

}  // namespace game
