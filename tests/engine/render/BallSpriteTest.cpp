/*
 * Renders shaded, textured spheres offscreen and checks their pixels, orientation and cost. A ball
 * reaches its picture by two paths: drawn as part of a scene, where it recomputes its sphere
 * texture on need, or through a direct renderSphere call, which needs no scene. Rolls build up in
 * an orientation matrix that decides which part of the map faces the viewer. centre() reads the
 * resulting texture, so a render must come before it.
 */
#include <chrono>

#include "RenderFixture.h"
#include "engine/render/BallSprite.h"

namespace {

using eng::BallSprite;
using eng::Color4B;
using eng::Mat3;

class BallSpriteTest : public rtest::RenderTest {
 protected:
  // An equirectangular test picture made in code (64 x 32): a red band of
  // longitudes around -90 degrees (the ball's left side), a blue southern
  // cap, white elsewhere.
  static eng::TexturePtr markedTexture() {
    // Each column spans 5.625 degrees of longitude and each row as much latitude. Red fills
    // columns 8 to 23 and blue rows 25 to 31.
    const int w = 64, h = 32;
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float lon = ((x + 0.5f) / w - 0.5f) * 360;  // -180 .. 180
        float lat = (0.5f - (y + 0.5f) / h) * 180;  // 90 .. -90
        Color4B c(255, 255, 255, 255);
        // Latitude is tested first, so the cap is blue at every longitude, even below the red
        // band.
        if (lat < -50) c = Color4B(0, 0, 255, 255);
        else if (lon > -135 && lon < -45) c = Color4B(255, 0, 0, 255);
        uint8_t* p = &px[size_t((y * w + x) * 4)];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
      }
    return eng::Texture::createFromPixels(w, h, px.data(), "test-ball");
  }

  // The sphere's centre pixel after the last render.
  static Color4B centre(const BallSprite& b) {
    const auto& t = b.renderedTexture();
    return t->pixelAt(t->getPixelsWide() / 2, t->getPixelsHigh() / 2);
  }
  // Shading dims all channels together, so the test compares ratios, with a margin of 20 against
  // near-black pixels. White fails it: 255 is not above 2 x 255 + 20.
  static bool reddish(Color4B c) { return c.r > 2 * c.g + 20 && c.r > 2 * c.b + 20; }
  static bool bluish(Color4B c) { return c.b > 2 * c.r + 20 && c.b > 2 * c.g + 20; }
};

TEST_F(BallSpriteTest, theLitUpperLeftIsBrighterThanTheShadowedLowerRight) {
  auto scene = eng::Node::create();
  auto ball = BallSprite::createWithTexture(nullptr, 40);  // plain white sphere
  ball->setPosition(160, 90);
  scene->addChild(ball);
  render(*scene);
  // Both probes lie about 25 points from the centre, well inside the radius of 40. Design y grows
  // upwards, so +18 is the upper side.
  const int lit = rtest::luminance(at(160 - 18, 90 + 18));
  const int shade = rtest::luminance(at(160 + 18, 90 - 18));
  EXPECT_GT(lit, shade + 60) << lit << " vs " << shade;
  // The edge is soft: outside the radius nothing, just inside something.
  EXPECT_TRUE(rtest::near(at(160 + 42, 90), Color4B(0, 0, 0, 255)));
  EXPECT_GT(rtest::luminance(at(160 - 38, 90)), 20);
  // A highlight: the brightest spot is near white.
  int best = 0;
  for (int y = 90; y < 130; ++y)
    for (int x = 120; x < 160; ++x) best = std::max(best, rtest::luminance(at(float(x), float(y))));
  EXPECT_GT(best, 240);
}

TEST_F(BallSpriteTest, rollingTurnsTheBallAboutTheAxisAcrossItsMotion) {
  // Rolling without slipping turns the ball by distance / radius: 31.4 / 20 is 1.57 radians, a
  // quarter turn.
  const float r = 20, quarter = eng::kPi * r / 2;
  struct Case {
    const char* what;
    float dx, dy;
    bool red, blue;  // what faces the viewer afterwards
  } cases[] = {
      {"at rest the front is white", 0, 0, false, false},
      {"a quarter turn to the right brings the left side to the front", quarter, 0, true, false},
      {"a quarter turn to the left shows the right side", -quarter, 0, false, false},
      {"a quarter turn upwards brings the south pole to the front", 0, quarter, false, true},
      {"a full turn comes back", 4 * quarter, 0, false, false},
  };
  for (const Case& c : cases) {
    // A new ball for each case, because rolls add up and would carry over.
    auto ball = BallSprite::createWithTexture(markedTexture(), r);
    ball->roll(c.dx, c.dy);
    // An odd size gives centre() a true middle pixel: 41 / 2 is 20, with 20 pixels on either side.
    ball->renderSphere(41);
    Color4B px = centre(*ball);
    EXPECT_EQ(reddish(px), c.red) << c.what << " " << rtest::str(px);
    EXPECT_EQ(bluish(px), c.blue) << c.what << " " << rtest::str(px);
  }
}

TEST_F(BallSpriteTest, manySmallRollsStayARotation) {
  auto ball = BallSprite::createWithTexture(markedTexture(), 18);
  // Each roll is about 0.76 points long, or 2.4 degrees at radius 18, so the loop makes over 33
  // turns and lets rounding errors pile up.
  for (int i = 0; i < 5000; ++i) ball->roll(0.7f, -0.3f);
  const Mat3& m = ball->getOrientation();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The rows of a rotation matrix have length 1 and stand at right angles, so a row times
      // itself gives 1 and times another gives 0.
      float dot = 0;
      for (int k = 0; k < 3; ++k) dot += m(i, k) * m(j, k);
      EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-3) << i << "," << j;
    }
}

TEST_F(BallSpriteTest, theSphereIsRecomputedOnlyWhenSomethingChanges) {
  auto scene = eng::Node::create();
  auto ball = BallSprite::createWithTexture(markedTexture(), 18);
  ball->setPosition(100, 100);
  scene->addChild(ball);
  render(*scene);
  render(*scene);
  ball->setPosition(120, 100);
  render(*scene);
  // Moving the node only changes where the finished texture is drawn, so three frames share one
  // computation.
  EXPECT_EQ(ball->renderCount(), 1);
  EXPECT_EQ(ball->renderedTexture()->getPixelsWide(), 36) << "2 x radius x renderer scale";
  ball->roll(3, 0);
  render(*scene);
  EXPECT_EQ(ball->renderCount(), 2);
  ball->setScale(2);
  render(*scene);
  EXPECT_EQ(ball->renderCount(), 3);
  EXPECT_EQ(ball->renderedTexture()->getPixelsWide(), 72) << "crisp when scaled up";
}

TEST_F(BallSpriteTest, eulerAnglesTurnXThenYThenZ) {
  // The order matters: with y first, +y would stay put and then go to +z, giving (0, 0, 1) instead
  // of (1, 0, 0).
  Mat3 m = Mat3::fromEulerDegrees(90, 90, 0);
  float out[3];
  // +y, turned 90 about x, goes to +z; then 90 about y takes +z to +x.
  m.apply(0, 1, 0, out);
  EXPECT_NEAR(out[0], 1, 1e-5);
  EXPECT_NEAR(out[1], 0, 1e-5);
  EXPECT_NEAR(out[2], 0, 1e-5);
}

TEST_F(BallSpriteTest, sixteenRollingBallsCostWellUnderAMillisecondAFrame) {
#if defined(__SANITIZE_ADDRESS__) || defined(BILLIARDS_SANITIZED)
  GTEST_SKIP() << "timings mean nothing under the sanitizers";
#endif
  std::vector<eng::BallSpritePtr> balls;
  auto tex = markedTexture();
  for (int i = 0; i < 16; ++i) balls.push_back(BallSprite::createWithTexture(tex, 18));
  for (auto& b : balls) b->renderSphere(32);  // warm the lookups
  const int frames = 30;
  auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f)
    for (auto& b : balls) {
      b->roll(2.5f, 1.0f);
      b->renderSphere(32);  // 18-point balls x 0.89 at a 1280 x 720 window
    }
  // The time is for one frame of all 16 balls, so the 1 ms limit leaves about 62 microseconds for
  // each roll and render.
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / frames;
  RecordProperty("ms_per_frame", std::to_string(ms));
  EXPECT_LT(ms, 1.0) << ms << " ms per frame for 16 balls";
}

}  // namespace
