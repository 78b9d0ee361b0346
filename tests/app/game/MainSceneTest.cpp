// The match screen's pieces that do not need a running match.
#include <gtest/gtest.h>

#include "app/views/MainScene.h"

namespace game {
namespace {

// The background moves up on tall windows and down on short ones, so the
// table keeps its place under the top panels.
TEST(MainSceneOffset, FollowsTheWindowHeight) {
  const struct {
    float height;
    float dy;
  } cases[] = {{720, 0}, {640, 40}, {760, -20}, {780, -30}, {781, 30}, {800, 30}, {960, 30}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(MainScene::dyForHeight(c.height), c.dy) << c.height;
}

}  // namespace
}  // namespace game
