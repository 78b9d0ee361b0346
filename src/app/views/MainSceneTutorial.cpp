// The match screen's part in the tutorial of levels 1 to 5: the first hint
// of each level and the hint builders the person's controls hand on to.
#include "app/data/Globals.h"
#include "app/entity/Cue.h"
#include "app/views/MainScene.h"
#include "engine/core/Log.h"

namespace game {

using eng::Vec2;

std::optional<float> MainScene::addTutorial() {
  auto& m = G().match;
  m.isTutorial = false;
  if (m.cur_mode != mode_level) return std::nullopt;
  switch (m.curLevel) {
    case 1:
      m.isTutorial = true;
      addHandShowHua();
      if (Table::Cue) Table::Cue->setRotation(172);
      return 172.0f;
    case 2:
    case 3:
      // The spin control's hints come with the tutorial levels.
      m.isTutorial = true;
      return std::nullopt;
    case 4:
      m.isTutorial = true;
      addHandShow2({340, 580}, 4);
      return std::nullopt;
    case 5:
      m.isTutorial = true;
      addHandShow2({950, 580}, 5);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// [SECTION] tutorial ---------------------------------------------------------------------------------------

void MainScene::addHandShowHua() {
  // The swipe hint is drawn with the tutorial levels; the level's check
  // (PlayerSelf's tutorial predicate) works without it.
  eng::log("MainScene: the swipe hint of level %d", G().match.curLevel);
}

void MainScene::addHandShowJiaodu() { eng::log("MainScene: the wheel hint of level %d", G().match.curLevel); }

void MainScene::addHandShow2(Vec2 point, int level) {
  if (Table) Table->addHandShow2(point, level);
}

}  // namespace game
