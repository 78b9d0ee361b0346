// The table drawn for real, offscreen at 1280 x 720: the felt where the
// picture puts it, every racked ball drawn at its place, and the aim line with
// its ghost ball. The PNGs stay in the build tree for people to look at.
#include <gtest/gtest.h>

#include "TableTestHarness.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

using namespace game;
using namespace game::testing;

namespace {

struct ShotCase {
  int mode;
  const char* file;
};

class TableScreenshot : public ::testing::TestWithParam<ShotCase> {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    renderer = eng::Renderer::createOffscreen(1280, 720);
    ASSERT_NE(renderer, nullptr);
    renderer->setResolution(eng::computeResolution(1280, 720));
  }
  void TearDown() override {
    renderer.reset();
    eng::TextureCache::getInstance().removeAllTextures();
  }
  std::unique_ptr<eng::Renderer> renderer;
};

int brightness(eng::Color4B c) { return c.r + c.g + c.b; }

}  // namespace

TEST_P(TableScreenshot, TheRackAndTheAimAreDrawnWhereTheTableHasThem) {
  TableScene t({GetParam().mode});
  t.table->setPosition(640, 360);  // centred, as the match screen shows it
  t.frames(2);
  renderer->render(*t.scene);

  // The picture's pixel of a table point (table space -> world -> pixel).
  auto pixelOf = [&](eng::Vec2 tablePoint) {
    eng::Vec2 world = t.table->convertToWorldSpace(tablePoint);
    return renderer->toPixel(world);
  };
  auto colourAt = [&](eng::Vec2 tablePoint) {
    eng::Vec2 p = pixelOf(tablePoint);
    return renderer->readPixel(int(p.x), int(p.y));
  };
  // The felt: green dominates halfway between the cue ball and the rack.
  eng::Color4B felt = colourAt(eng::Vec2{560, 150});
  EXPECT_GT(felt.g, felt.r + 30) << "felt " << int(felt.r) << "," << int(felt.g) << "," << int(felt.b);
  // Every ball on the table is drawn: a lit sphere is bright on its upper
  // left and dark on its lower right, which flat felt never is (and a green
  // ball on green cloth still shows).
  int drawn = 0, total = 0;
  const float r = G().geo.Ball_R * 0.6f;
  for (const auto& [slot, ball] : Table::balls) {
    if (!ball || ball->isIntoHole) continue;
    ++total;
    eng::Vec2 c = ball->getPosition();
    int lit = brightness(colourAt(c + eng::Vec2{-r, r}));
    int shade = brightness(colourAt(c + eng::Vec2{r, -r}));
    if (lit - shade > 40) ++drawn;
    else ADD_FAILURE() << "ball " << ball->num << " looks flat: " << lit << " vs " << shade;
  }
  EXPECT_GT(total, 0);
  EXPECT_EQ(drawn, total) << "balls drawn over the felt";

  // Aimed along the table at the rack: the aim line runs bright over the felt
  // from the cue ball towards the ghost ball. Kept for people to look at.
  t.aim(0);
  t.frames(1);
  renderer->render(*t.scene);
  ASSERT_TRUE(renderer->saveScreenshot(std::string(BILLIARDS_BUILD_DIR) + "/screenshots/" + GetParam().file));
  eng::Vec2 w = t.white()->getPosition();
  eng::Color4B line = colourAt(w + eng::Vec2{80, 0});
  EXPECT_GT(brightness(line), brightness(felt) + 150) << "the aim line in front of the cue ball";
}

INSTANTIATE_TEST_SUITE_P(Modes, TableScreenshot,
                         ::testing::Values(ShotCase{mode_sing8, "table-8ball.png"},
                                           ShotCase{mode_sing9, "table-9ball.png"},
                                           ShotCase{mode_singS, "table-snooker.png"}),
                         [](const auto& info) { return std::string(info.param.file).substr(6, info.param.file[6] == 's' ? 7 : 5); });
