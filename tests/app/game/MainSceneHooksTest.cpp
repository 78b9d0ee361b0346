// The match screen wires every class-wide hook the match relies on when it is
// built: a hook left unset fails silently in the game (a bank shot that is
// never steered, a level rack that stays empty, combos that never show), so
// the real screen is built here and each hook is looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/entity/GasserBtn.h"
#include "app/entity/PlayerSelf.h"
#include "app/entity/Table.h"
#include "app/entity/TableRules.h"
#include "app/views/MainScene.h"
#include "ScreenFixture.h"

namespace game {
namespace {

struct Hook {
  const char* name;
  std::function<bool()> isSet;
  std::function<void()> unset;
};

template <class F>
Hook hook(const char* name, F& slot) {
  return {name, [&slot] { return bool(slot); }, [&slot] { slot = nullptr; }};
}

std::vector<Hook> matchHooks() {
  return {hook("Table::levelRackSource", Table::levelRackSource),
          hook("Table::onClear", Table::onClear),
          hook("Table::onTutorialTap", Table::onTutorialTap),
          hook("TableRules::showComboHook", TableRules::showComboHook),
          hook("TableRules::addParticleHook", TableRules::addParticleHook)};
}

// The lessons of levels 1 to 5 hand on from hint to hint through these.
std::vector<Hook> lessonHooks() {
  return {hook("PlayerSelf::onWheelHint", PlayerSelf::onWheelHint),
          hook("PlayerSelf::onForceHint", PlayerSelf::onForceHint),
          hook("GasserBtn::onForceHint", GasserBtn::onForceHint)};
}

class MainSceneHooks : public ScreenFixture {
 protected:
  MainSceneHooks() : ScreenFixture("mainscene-hooks") {}
  void registerViews() override {
    AppBase::registerView("app.views", "MainScene", [] { return std::make_shared<MainScene>(); });
  }
  void open(int mode, int level = 0) {
    for (auto& h : matchHooks()) h.unset();
    for (auto& h : lessonHooks()) h.unset();
    G().match.cur_mode = mode;
    G().match.curLevel = level;
    useGeometry(tableKindOfMode(mode));
    runView("MainScene");
    frames(70);  // past the opening banner
    ASSERT_NE(MainScene::self_, nullptr);
  }
};

TEST_F(MainSceneHooks, EveryMatchHookIsSetOnceTheScreenIsBuilt) {
  struct Case {
    const char* name;
    int mode;
    int level;
  };
  for (const Case& c : {Case{"eight-ball", mode_sing8, 0}, Case{"nine-ball", mode_sing9, 0},
                        Case{"snooker", mode_singS, 0}, Case{"level 12", mode_level, 12}}) {
    SCOPED_TRACE(c.name);
    open(c.mode, c.level);
    for (const auto& h : matchHooks()) EXPECT_TRUE(h.isSet()) << h.name << " is not wired";
  }
}

TEST_F(MainSceneHooks, ALessonLevelSetsTheHintHooksToo) {
  open(mode_level, 2);
  for (const auto& h : lessonHooks()) EXPECT_TRUE(h.isSet()) << h.name << " is not wired";
}

}  // namespace
}  // namespace game
