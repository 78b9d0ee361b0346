/*
 * Checks how pictures are loaded, shared, purged and drawn, by asking the texture cache directly
 * and by rendering sprites that use it. The tests write image files under the fixture's root_,
 * build a small scene, render it, and then look at screen pixels, frame statistics or captured log
 * lines. Pixels are expected to outlive both the cache entry and the renderer, as long as a sprite
 * still holds the texture.
 */
#include "RenderFixture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

namespace {

using eng::Color4B;
using eng::Sprite;
using eng::TextureCache;

class TextureCacheTest : public rtest::RenderTest {};

TEST_F(TextureCacheTest, aMissingPictureLogsOneClearLineAndItsSpritesDrawNothing) {
  auto scene = eng::Node::create();
  auto a = Sprite::create("game/x.png");
  auto b = Sprite::create("game/x.png");
  auto nine = eng::Scale9Sprite::create("game/x.png", eng::Rect(1, 1, 1, 1));
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(nine);
  a->setPosition(50, 50);
  render(*scene);

  // Three nodes ask for the same path, yet one line is expected, so a failed load has to be
  // remembered per path.
  EXPECT_EQ(countLogged("texture: cannot load \"game/x.png\": "), 1);
  EXPECT_EQ(a->getTexture(), nullptr);
  EXPECT_EQ(a->getContentSize(), eng::Size());
  EXPECT_EQ(a->getResourcePath(), "game/x.png") << "node dumps still name the picture";
  EXPECT_EQ(renderer_->lastFrameStats().commands, 0);
  EXPECT_FALSE(a->setTexture("game/x.png"));
  // This pattern is shorter than the one above, so a second message in other words about the same
  // picture would also be counted.
  EXPECT_EQ(countLogged("game/x.png"), 1);
}

TEST_F(TextureCacheTest, anUnreadablePictureNamesThePathAndTheReason) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before addImage reads it.
  std::ofstream(root_ / "broken.png") << "not a png at all";
  EXPECT_EQ(TextureCache::getInstance().addImage("broken.png"), nullptr);
  ASSERT_EQ(logs_.size(), 1u);
  // With a start position of 0, rfind can match at index 0 and nowhere else, so this tests the
  // beginning of the line. The size check after it then demands some reason behind the prefix.
  EXPECT_EQ(logs_[0].rfind("texture: cannot load \"broken.png\": ", 0), 0u) << logs_[0];
  EXPECT_GT(logs_[0].size(), std::string("texture: cannot load \"broken.png\": ").size());
}

TEST_F(TextureCacheTest, picturesAreSharedAndOnlyUnusedOnesArePurged) {
  auto& cache = TextureCache::getInstance();
  const auto kept = picture("kept.png", 4, 4, Color4B(1, 2, 3, 255));
  const auto dropped = picture("dropped.png", 4, 4, Color4B(4, 5, 6, 255));
  auto sprite = Sprite::create(kept);
  // The result is dropped on purpose for the purge below: no sprite holds this picture, while the
  // other one is held by sprite.
  cache.addImage(dropped);
  EXPECT_EQ(cache.addImage(kept), sprite->getTexture()) << "one texture per path";
  ASSERT_EQ(cache.size(), 2u);

  cache.removeUnusedTextures();
  EXPECT_TRUE(cache.hasTexture(kept));
  EXPECT_FALSE(cache.hasTexture(dropped));

  cache.removeAllTextures();
  EXPECT_EQ(cache.size(), 0u);
  ASSERT_NE(sprite->getTexture(), nullptr) << "a sprite keeps its picture after a purge";
  EXPECT_EQ(sprite->getTexture()->pixelAt(0, 0), Color4B(1, 2, 3, 255));
}

TEST_F(TextureCacheTest, picturesLoadBeforeAnyRendererAndSurviveItsReplacement) {
  renderer_.reset();
  ASSERT_EQ(eng::Renderer::current(), nullptr);
  auto scene = eng::Node::create();
  auto s = Sprite::create(picture("red.png", 10, 10, Color4B(255, 0, 0, 255)));
  EXPECT_EQ(s->getContentSize(), eng::Size(10, 10)) << "measured without a renderer";
  s->setPosition(50, 50);
  scene->addChild(s);

  for (int round = 0; round < 2; ++round) {
    // Each renderer makes the SDL texture again from the kept pixels.
    renderer_ = eng::Renderer::createOffscreen(kW, kH);
    useUnitScale();
    render(*scene);
    EXPECT_TRUE(rtest::near(at(50, 50), Color4B(255, 0, 0, 255))) << "round " << round;
    // The old renderer is gone before the next is made, so round 1 cannot draw with a texture that
    // belonged to round 0.
    renderer_.reset();
  }
  // The loop ends with no renderer, so the fixture gets a live one back.
  renderer_ = eng::Renderer::createOffscreen(kW, kH);
}

TEST_F(TextureCacheTest, aRegionOfAPictureIsShownAtItsOwnSize) {
  // A strip of four 10 x 5 frames, one colour each, top to bottom.
  const Color4B colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  // Integer division turns a row into a frame: rows 10 to 14 give 2 and rows 15 to 19 give 3,
  // matching the two rectangles used below.
  rtest::writePng(root_ / "strip.png", 10, 20, [&](int, int y) { return colours[y / 5]; });
  auto scene = eng::Node::create();
  auto s = Sprite::create("strip.png", eng::Rect(0, 10, 10, 5));
  s->setPosition(50, 50);
  scene->addChild(s);
  EXPECT_EQ(s->getContentSize(), eng::Size(10, 5));
  render(*scene);
  EXPECT_TRUE(rtest::near(at(50, 50), colours[2])) << rtest::str(at(50, 50));
  s->setTextureRect(eng::Rect(0, 15, 10, 5));
  render(*scene);
  EXPECT_TRUE(rtest::near(at(50, 50), colours[3]));
}

}  // namespace
