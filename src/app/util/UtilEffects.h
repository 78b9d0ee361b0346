// The visual helpers of the Util family: the cue shines, the result stars,
// the experience bar that counts up, the win and level-up effects and the
// falling-coins overlay. (The language and network services of the family
// are in Util.h.)
//
// Like the UI helpers, they keep nothing between calls: each effect runs as
// actions on the nodes passed in, and removing a node ends its effects.
#pragma once

#include <functional>

#include "app/util/EffectAnimation.h"
#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace game {

// The level-up dialog ("LevelUp") implements this, so that the experience
// bar can hand it the levels passed.
class LevelUpShowable {
 public:
  virtual ~LevelUpShowable() = default;
  virtual void setLevelUp(int fromLevel, int toLevel) = 0;
};

// How the experience bar reaches the player-level table and the record. The
// record and the table install their own at start-up; empty members keep the
// defaults noted.
struct LevelBarAccess {
  // Experience needed to leave `level` (the table's `Exp`); 0 when the table
  // has no such level. Default: 100 × level² for levels 1..30.
  std::function<int(int level)> requiredExp;
  // The experience within the level the record holds now (entry 5,
  // "LVEXP"), which the bar shows when its count ends. Default: none, the
  // bar keeps the value it counted to.
  std::function<int()> getLevelExp;
  // Opens the level-up dialog. Default: adds the view "LevelUp" to the
  // running screen's view and calls its setLevelUp; a failure to open it is
  // logged (it runs inside a frame's timer, where an error must not escape).
  std::function<void(int fromLevel, int toLevel)> openLevelUp;
};

class UtilEffects {
 public:
  // The experience bar's timer tag, and the tag of the falling-coins overlay
  // on the running screen's view.
  static constexpr int kLevelBarTag = 11;
  static constexpr int kBonusOverlayTag = 999;

  // The shine of cue 2: 17 frames of 692 × 110 cut down the strip
  // "game/cue_texiao1.png", 0.07 s each, once, back to the first frame.
  static eng::FiniteTimeActionPtr getAnimal2();
  // The shine of cue 3: 12 frames of 713 × 110 down "game/cue_texiao2.png",
  // 0.1 s each.
  static eng::FiniteTimeActionPtr getAnimal3();

  // Gives the title's children "stars_1".."stars_<count>" the gold star
  // picture. Animated, star i lands after (i − 1) × 0.5 s: it jumps to z
  // 10 + i, scale 5 and −60 + 30 i degrees, plays its star sound, and settles
  // to scale 1 and 0 degrees in 0.5 s.
  static void showStars(eng::Node* title, int count, bool animate);

  // Counts the bar (children "lvnum", "LoadingBar", "Text") from `start` to
  // `target` experience within `level`, every 0.06 s (+10 while more than 20
  // short, then +1), passing into the next levels as their requirement is
  // reached, with the load-bar sound. When the count ends it shows the
  // record's own value and, if a level was passed, opens the level-up dialog.
  // A count already running on the bar is replaced.
  static void lvloadAction(eng::Node* bar, int start, int target, int level);

  // Adds "win_effects" to the node, pops the node from scale 0.2 to 1 in
  // 0.2 s and plays "win_effect" (or "upgrade_effect") once; the effect
  // removes itself when done.
  static EffectAnimationPtr addWin_effects(eng::Node* node);
  static EffectAnimationPtr addLvUp_effects(eng::Node* node);

  // The falling-coins overlay on the running screen's view: a dimmed panel
  // (tag 999) that swallows every touch, with two coin showers (the second
  // after 0.7 s); it closes itself when the last shower ends. Answers the
  // panel, or nullptr when no screen runs.
  static eng::Node* BonusAnimalScene();

  static void setLevelBarAccess(LevelBarAccess access);
  static const LevelBarAccess& levelBarAccess();
};

}  // namespace game
