/*
 * Plays frame animations on sprites by stepping the action by hand, and checks which picture or
 * region the sprite shows. An Animation is built from a strip or from numbered files, Animate
 * wraps it, and play starts it on a sprite and steps it at 60 frames a second until it is done.
 * The strip's frames differ in their vertical origin (0, 10 or 20), so that one number tells which
 * frame is up. Only the missing-picture test renders and reads a pixel.
 */
#include "RenderFixture.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"

namespace {

using eng::Animate;
using eng::Animation;
using eng::Color4B;
using eng::Rect;
using eng::Sprite;

class AnimateTest : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Three 10 x 10 frames stacked in a strip, one colour each.
    rtest::writePng(root_ / "strip.png", 10, 30, [](int, int y) { return colours[y / 10]; });
    picture("still.png", 10, 10, Color4B(9, 9, 9, 255));
  }
  static constexpr Color4B colours[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};

  // Runs the action on the sprite frame by frame and records the region shown.
  static std::vector<float> play(Animate& a, Sprite& s, int frames) {
    std::vector<float> ys;
    a.startWithTarget(&s);
    // Each entry is taken after a step, so ys[i] shows the state at (i + 1) / 60 s. The frame
    // limit keeps an action that never finishes from hanging the test.
    for (int i = 0; i < frames && !a.isDone(); ++i) {
      a.step(1.f / 60);
      ys.push_back(s.getTextureRect().origin.y);
    }
    return ys;
  }
};

TEST_F(AnimateTest, framesCutFromAStripShowInTurnAndTheOriginalComesBack) {
  auto sprite = Sprite::create("still.png");
  const auto still = sprite->getSpriteFrame();
  auto anim = Animate::create(
      Animation::fromStrip("strip.png", Rect(0, 0, 10, 10), eng::Vec2(0, 10), 3, 0.1f, true));
  EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
  auto ys = play(*anim, *sprite, 100);
  ASSERT_EQ(ys.size(), 18u) << "0.3 s at 60 frames a second";
  EXPECT_FLOAT_EQ(ys[0], 0);
  EXPECT_FLOAT_EQ(ys[6], 10);   // 0.117 s: the second frame
  EXPECT_FLOAT_EQ(ys[13], 20);  // 0.233 s: the third
  // play only starts and steps the action, so the restoring has to happen within the steps
  // themselves.
  EXPECT_TRUE(sprite->isFrameDisplayed(still)) << "restored at the end";
  EXPECT_EQ(sprite->getResourcePath(), "still.png");
}

TEST_F(AnimateTest, withoutRestoreTheLastFrameStays) {
  auto sprite = Sprite::create("still.png");
  auto anim = Animate::create(
      Animation::fromStrip("strip.png", Rect(0, 0, 10, 10), eng::Vec2(0, 10), 3, 0.1f, false));
  play(*anim, *sprite, 100);
  EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.y, 20);
  EXPECT_EQ(sprite->getResourcePath(), "strip.png");
}

TEST_F(AnimateTest, frameIndicesCoverEveryLoopAndEndOnTheLastFrame) {
  Animation a = Animation::fromStrip("strip.png", Rect(0, 0, 10, 10), eng::Vec2(0, 10), 3, 0.1f);
  a.loops = 2;
  Animate anim(a);
  EXPECT_FLOAT_EQ(anim.getDuration(), 0.6f);
  struct { float t; int frame; } cases[] = {{0, 0}, {0.1f, 0}, {0.17f, 1}, {0.34f, 2},
                                            {0.5f, 0}, {0.99f, 2}, {1, 2}, {1.5f, 2}, {-1, 0}};
  // The argument is a fraction of the whole run, not seconds. Two loops of three frames give six
  // slots: 0.5 * 6 = 3 wraps to frame 0, and 0.99 * 6 = 5.94 is slot 5, frame 2. At 1 a plain wrap
  // would give frame 0, but the last frame is expected; values outside 0 to 1 are held to the
  // ends.
  for (auto& c : cases) EXPECT_EQ(anim.frameIndexAt(c.t), c.frame) << "t " << c.t;
}

TEST_F(AnimateTest, separatePicturesByNumberAndMissingOnesNeverCrash) {
  picture("fx/flash1.png", 4, 4, colours[0]);
  picture("fx/flash2.png", 4, 4, colours[1]);
  // flash3.png is missing.
  Animation a = Animation::fromFiles("fx/flash", 3, 0.2f);
  ASSERT_EQ(a.frames.size(), 3u);
  EXPECT_TRUE(a.frames[1].valid());
  EXPECT_FALSE(a.frames[2].valid());
  EXPECT_EQ(a.frames[2].path, "fx/flash3.png");
  // Checked before anything plays, so the message comes from building the animation.
  EXPECT_EQ(countLogged("texture: cannot load \"fx/flash3.png\""), 1);

  auto scene = eng::Node::create();
  auto sprite = Sprite::create("fx/flash1.png");
  sprite->setPosition(50, 50);
  scene->addChild(sprite);
  auto anim = Animate::create(a);
  play(*anim, *sprite, 1000);
  // The missing picture keeps its turn as the third frame and stays at the end, so neither earlier
  // colour may appear in the pixel below.
  EXPECT_EQ(sprite->getResourcePath(), "fx/flash3.png");
  render(*scene);
  EXPECT_TRUE(rtest::near(at(50, 50), Color4B(0, 0, 0, 255)));
}

TEST_F(AnimateTest, onANodeThatIsNotASpriteItOnlyTakesItsTime) {
  auto node = eng::Node::create();
  auto anim = Animate::create(Animation::fromFiles("fx/none", 2, 0.1f));
  anim->startWithTarget(node.get());
  // Two frames of 0.1 s last 0.2 s, which is 12 steps.
  for (int i = 0; i < 12; ++i) anim->step(1.f / 60);
  EXPECT_TRUE(anim->isDone());
}

}  // namespace
