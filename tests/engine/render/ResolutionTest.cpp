/*
 * Checks how a screen size in pixels becomes a policy, a visible design area, a scale and a border
 * offset, and how a renderer then uses these to map points both ways. The table feeds
 * computeResolution directly and needs no renderer; in its case names r is width divided by
 * height. The last test goes through an offscreen renderer, where design y grows upwards and pixel
 * y downwards.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace {

using eng::ResolutionPolicy;

// Visible sizes are in design points, offsets in pixels, and scale is pixels per point. They fit
// together as visible x scale + 2 x offset = screen: for 1024x768, 720 x 0.8 + 2 x 96 = 768.
struct PolicyCase {
  const char* what;
  int w, h;
  ResolutionPolicy policy;
  float visibleW, visibleH;
  float scale;
  float offsetX, offsetY;
};

class ResolutionPolicyCases : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(ResolutionPolicyCases, pickThePolicyVisibleSizeScaleAndBorders) {
  const PolicyCase& c = GetParam();
  eng::Resolution r = eng::computeResolution(c.w, c.h);
  EXPECT_EQ(r.policy, c.policy) << c.what;
  EXPECT_NEAR(r.visible.width, c.visibleW, 0.01) << c.what;
  EXPECT_NEAR(r.visible.height, c.visibleH, 0.01) << c.what;
  EXPECT_NEAR(r.scale, c.scale, 1e-4) << c.what;
  // Half a pixel of tolerance lets the table hold rounded borders: 1340x1000 really gives (1000 -
  // 753.75) / 2 = 123.125.
  EXPECT_NEAR(r.offset.x, c.offsetX, 0.5) << c.what;
  EXPECT_NEAR(r.offset.y, c.offsetY, 0.5) << c.what;
}

// Both limits belong to the lower policy: 1.34 still shows all and 1.8 still fits the width, while
// 1.801 fits the height.
INSTANTIATE_TEST_SUITE_P(
    Screens, ResolutionPolicyCases,
    ::testing::Values(
        PolicyCase{"1024x768 (r 1.333) shows all, letterboxed top and bottom", 1024, 768,
                   ResolutionPolicy::ShowAll, 1280, 720, 0.8f, 0, 96},
        PolicyCase{"1280x800 (r 1.6) fits the width", 1280, 800, ResolutionPolicy::FixedWidth,
                   1280, 800, 1, 0, 0},
        PolicyCase{"2160x1080 (r 2.0) fits the height", 2160, 1080, ResolutionPolicy::FixedHeight,
                   1440, 720, 1.5f, 0, 0},
        PolicyCase{"r exactly 1.34 still shows all", 1340, 1000, ResolutionPolicy::ShowAll, 1280,
                   720, 1.046875f, 0, 123},
        PolicyCase{"r exactly 1.8 fits the width", 1296, 720, ResolutionPolicy::FixedWidth, 1280,
                   711.11f, 1.0125f, 0, 0},
        PolicyCase{"just above 1.8 fits the height", 1801, 1000, ResolutionPolicy::FixedHeight,
                   1296.72f, 720, 1.38889f, 0, 0},
        PolicyCase{"16:9 is the design itself", 1280, 720, ResolutionPolicy::FixedWidth, 1280,
                   720, 1, 0, 0},
        PolicyCase{"a portrait screen shows all with borders top and bottom", 720, 1280, ResolutionPolicy::ShowAll, 1280, 720, 0.5625f, 0, 437.5f}));

TEST(ResolutionPolicy, aDegenerateScreenAnswersTheDesignSizeAtScaleOne) {
  // A zero or negative side gives no usable ratio or scale, so the design size at scale 1 stands
  // in.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{-5, 100}, std::pair{100, 0}}) {
    eng::Resolution r = eng::computeResolution(w, h);
    EXPECT_EQ(r.visible, eng::kDesignSize);
    EXPECT_EQ(r.scale, 1);
  }
}

TEST(ResolutionPolicy, designCornersLandOnTheVisibleAreaWithYUp) {
  auto ren = eng::Renderer::createOffscreen(1024, 768);
  ASSERT_NE(ren, nullptr);
  // Bottom left of the design is the bottom of the letterboxed area.
  eng::Vec2 bl = ren->toPixel({0, 0});
  eng::Vec2 tr = ren->toPixel({1280, 720});
  EXPECT_NEAR(bl.x, 0, 1e-3);
  // The visible area is 720 x 0.8 = 576 pixels high below a 96-pixel border, so design y 0 lands
  // on pixel row 672.
  EXPECT_NEAR(bl.y, 96 + 576, 1e-3);
  EXPECT_NEAR(tr.x, 1024, 1e-3);
  EXPECT_NEAR(tr.y, 96, 1e-3);
  // The way back removes the border before dividing: 512 / 0.8 = 640 and (384 - 96) / 0.8 = 360.
  eng::Vec2 back = ren->toDesign({512, 384});
  EXPECT_NEAR(back.x, 640, 1e-3);
  EXPECT_NEAR(back.y, 360, 1e-3);
}

}  // namespace
