// The first scene: the loading picture for two seconds, the privacy notice,
// then the hand-over to the mode lobby.
#pragma once

#include "packages/mvc/ViewBase.h"

namespace game {

class MenuScene : public ViewBase {
 public:
  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "LoadingScene/LoadingScene"; }
  void onCreate() override;
  void onEnter() override;

  // A repeating 0.1 s wait followed by one load tick.
  void firstBegin();
  // One load tick: the counter grows by 2; at exactly 40 the lobby takes over.
  void load();

  // Load ticks counted for the whole run of the application.
  static int loadCount;
  // The tick count at which the lobby takes over (the twentieth tick).
  static constexpr int kHandOverCount = 40;
};

}  // namespace game
