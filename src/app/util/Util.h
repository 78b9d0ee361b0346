// Miscellaneous services: the language choice and the network query, and
// the visual helpers (implemented in UtilEffects, reachable here by the
// names the screens use).
#pragma once

#include <vector>

#include "app/util/UtilEffects.h"

namespace game {

class Util {
 public:
  // [SECTION] achievements (UtilAchievements.cpp) ---------------------------
  // Marks newly reached achievements; shows the finish dialog for them.
  static void checkNewReceive();
  // Adds the finish dialog "AchiFinishDialog" for these IDs to the running main view.
  static void showReceiveDialog(const std::vector<int>& ids);
  // Removes every child of the running main view whose name contains "AchiFinishDialog".
  static void removeReceiveDialog();

  // The device language through the engine: English -> Language_EN,
  // Chinese -> Language_CH, anything else leaves CurrentLanguageType as it is.
  static void getCurLanguage();
  // On Android only: hands the native side the two callback names, then
  // takes its language answer as it is when the call succeeds.
  static void getCurLanguageFromJava();
  // Whether the device is online: true off Android; false when the call fails.
  static bool isNetworkConnected();
  // The foreground notice's language re-check: asks the native side again and,
  // when the answer differs, stores it and refreshes the running screen's view 0.1 s later.
  static void recheckLanguageFromNative();

  static eng::FiniteTimeActionPtr getAnimal2() { return UtilEffects::getAnimal2(); }
  static eng::FiniteTimeActionPtr getAnimal3() { return UtilEffects::getAnimal3(); }
  static void showStars(eng::Node* title, int count, bool animate) { UtilEffects::showStars(title, count, animate); }
  static void lvloadAction(eng::Node* bar, int start, int target, int level) {
    UtilEffects::lvloadAction(bar, start, target, level);
  }
  static EffectAnimationPtr addWin_effects(eng::Node* node) { return UtilEffects::addWin_effects(node); }
  static EffectAnimationPtr addLvUp_effects(eng::Node* node) { return UtilEffects::addLvUp_effects(node); }
  static eng::Node* BonusAnimalScene() { return UtilEffects::BonusAnimalScene(); }
};

}  // namespace game
