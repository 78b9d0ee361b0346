// A window frame is drawn again only when something on it changed.
#include "RenderFixture.h"

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

using namespace rtest;

// renderIfChanged returns true when it drew and false when it left the last frame standing, so
// each change must give one true followed by false.
TEST_F(RenderTest, AnUnchangedFrameIsNotDrawnAgainButEveryKindOfChangeIs) {
  auto scene = eng::Node::create<eng::Node>();
  auto sprite = eng::Sprite::create(picture("red.png", 20, 20, eng::Color4B(255, 0, 0, 255)));
  sprite->setPosition(50, 50);
  scene->addChild(sprite);

  EXPECT_TRUE(renderer_->renderIfChanged(*scene)) << "the first frame is always drawn";
  EXPECT_FALSE(renderer_->renderIfChanged(*scene));
  EXPECT_TRUE(near(at(50, 50), eng::Color4B(255, 0, 0, 255))) << "what is on screen stays";

  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"moved", [&] { sprite->setPosition(80, 60); }},
      {"faded", [&] { sprite->setOpacity(120); }},
      {"tinted", [&] { sprite->setColor(eng::Color3B(0, 255, 0)); }},
      {"hidden", [&] { sprite->setVisible(false); }},
      {"shown again", [&] { sprite->setVisible(true); }},
      {"picture changed in place", [&] { sprite->getTexture()->markDirty(); }},
      {"asked to redraw", [&] { renderer_->invalidate(); }},
  };
  // The changes build on one another in order: "shown again" is a change only because "hidden"
  // came before. The last two alter no property of the sprite, so comparing node state alone would
  // miss them.
  for (auto& c : changes) {
    c.make();
    EXPECT_TRUE(renderer_->renderIfChanged(*scene)) << c.what;
    EXPECT_FALSE(renderer_->renderIfChanged(*scene)) << c.what << ", then still";
  }
  // The scene is untouched here, so the clear colour must count as part of the frame.
  EXPECT_TRUE(renderer_->renderIfChanged(*scene, eng::Color4B(0, 0, 80, 255))) << "a new clear colour";
}
