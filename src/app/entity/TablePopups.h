// The two animated overlays the rules show on the table: the score pop-up (a
// number rising from the middle of the table, which may send a particle to
// the person's score label) and the combo display (the "run" counter of the
// match layout's node "combo").
//
// Both belong to the one table of a match, so their state is class-wide.
// setCombo also installs the pop-ups as the table's own (the rules reach them
// through TableRules, and Table::clear releases them).
//
// The match driver waits for them before it opens a result dialog: it polls
// the table for children named "scoreText" and "particle" and the combo
// node's visibility; those names are the interface.
//
// Space: positions are table coordinates (the table node's own space, design
// points, origin bottom left, y up); times are seconds.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Types.h"

namespace eng {
class Node;
struct Animation;
}

namespace game {

class TablePopups {
 public:
  // Node names the match driver polls.
  static constexpr const char* kScoreTextName = "scoreText";
  static constexpr const char* kParticleName = "particle";
  // Action tags: the combo's movement on the combo node, its effect on
  // "blue_effects".
  static constexpr int kComboMoveTag = 771;
  static constexpr int kComboEffectTag = 772;

  // Keeps the combo node (children "num", the count: a character-map label
  // whose "/" cell is the times sign, or a Text in older layouts; and
  // "blue_effects", a sprite), hides it, builds the effect animation and
  // installs the pop-ups on the table (install).
  static void setCombo(eng::Node* comboNode);
  // Shows the combo display for a run of n on `table` (the node whose space
  // the display's place (770, 450) is given in). Nothing before setCombo.
  static void showCombo(eng::Node* table, int n);
  // The score pop-up for a change of `score` on `table`. With `particle` a
  // particle flies to `target` (table coordinates) and `callback` runs when
  // it arrives; without, `callback` is never called.
  static void addParticle(eng::Node* table, eng::Vec2 target, int score, bool particle,
                          std::function<void()> callback);
  // Releases the combo node and the effect animation (the table's clear).
  static void clear();

  // Routes the rules' pop-ups (TableRules) to the match table (Table::self_)
  // and the table's clear to clear().
  static void install();

  // The kept combo node, or null (none set, or it is gone).
  static eng::Node* combo();
  // The effect animation, or null before setCombo and after clear.
  static const eng::Animation* animation();
};

}  // namespace game
