// The window draws a frame only when something on it changed: the real match
// screen, the person aiming with nothing rolling, drawn frame by frame the
// way the window loop draws it (Renderer::renderIfChanged).
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "app/entity/Player.h"
#include "app/entity/PlayerSelf.h"
#include "app/util/UI.h"
#include "app/views/MainScene.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "main/MyApp.h"

namespace game {
namespace {

class MatchRedraw : public ScreenFixture {
 protected:
  MatchRedraw() : ScreenFixture("match-redraw") {}
  void registerViews() override { game::registerViews(); }

  // Frames run, and how many of them the window would have drawn.
  int drawnIn(int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      ScreenFixture::frames(1);
      if (renderer->renderIfChanged(*eng::Director::getInstance().getRunningScene())) ++drawn;
    }
    return drawn;
  }

  std::unique_ptr<eng::Renderer> renderer = eng::Renderer::createOffscreen(1280, 720);
};

TEST_F(MatchRedraw, AStillMatchScreenDrawsNoNewFrameUntilSomethingChanges) {
  G().match.cur_mode = mode_sing8;
  useGeometry(TableKind::Pool);
  GameDataStore::loadAll();
  // The coin toss of this seed gives the person the break.
  eng::Random::instance().seed(2);
  runView("MainScene");
  auto* match = runningView<MainScene>();
  ASSERT_NE(match, nullptr);
  // The opening's toast and slides come and go.
  drawnIn(6 * 60);
  ASSERT_EQ(G().match.cur_player, player_people);
  Player* person = match->getCurPlayer();
  ASSERT_NE(person, nullptr);

  // The turn light pulses in steps and the ball-in-hand hint turns its four
  // pictures a second: some 16 frames a second are drawn, the other frames
  // cost no drawing at all.
  const int pulsing = drawnIn(3 * 60);
  EXPECT_GT(pulsing, 0) << "the light pulses";
  EXPECT_LE(pulsing, int(3 * (UI::kSlowPulseSteps + 4 + 2))) << "drawn " << pulsing << " of 180 frames";

  // With the light and the hint at rest nothing on the screen moves: no
  // frame is drawn.
  person->hideLight();
  Table::whiteball->showHand(false);
  drawnIn(2 * 60);  // the fade under way ends
  EXPECT_EQ(drawnIn(2 * 60), 0);

  // The person turns the cue: that frame is drawn, and then nothing again.
  auto* self = dynamic_cast<PlayerSelf*>(match->getPlayerSelf());
  ASSERT_NE(self, nullptr);
  ASSERT_EQ(self->aim(170), std::nullopt);
  EXPECT_EQ(drawnIn(1), 1) << "the turned cue and its aim line are drawn at once";
  EXPECT_EQ(drawnIn(60), 0);
}

}  // namespace
}  // namespace game
