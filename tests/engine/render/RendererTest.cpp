/*
 * Draws small node trees into an offscreen target and reads single pixels back to check placement,
 * draw order, opacity, blending, clipping, batching, letterboxing and screenshots. A typical test
 * hangs solid-colour sprites under scene_, calls render, then compares at() with an expected
 * colour, using design points whose y grows upwards. Uncovered points read black, so a kBlack
 * probe shows that nothing was drawn there. A change to a node shows only after another render,
 * which is why several tests render again between checks.
 */
#include <SDL_image.h>

#include <fstream>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

namespace {

using eng::Color4B;
using eng::Node;
using eng::Sprite;
using eng::Vec2;
using rtest::near;
using rtest::str;

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

class RendererScene : public rtest::RenderTest {
 protected:
  // GoogleTest calls only this override, so the base SetUp has to be called by hand, and before
  // root_ is used as the picture folder.
  void SetUp() override {
    RenderTest::SetUp();
    scene_ = Node::create();
    // 20 x 10: left half red, right half blue, so turns and flips show.
    rtest::writePng(root_ / "halves.png", 20, 10,
                    [](int x, int) { return x < 10 ? kRed : kBlue; });
  }
  std::shared_ptr<Node> scene_;
};

// A probe: a design point and the colour expected there.
struct Probe {
  Vec2 at;
  Color4B expect;
};

// setup runs on a fresh sprite before it joins the scene; the probes are read after a single
// render.
struct PlacementCase {
  const char* what;
  std::function<void(Sprite&)> setup;
  std::vector<Probe> probes;
};

// At (100, 60) the 20 x 10 picture covers x 90..110, y 55..65. Probes sit about a point inside or
// outside an edge, so a small placement error already changes a colour.
TEST_F(RendererScene, spritesLandWhereTheirAnchorRotationScaleAndFlipsPutThem) {
  const std::vector<PlacementCase> cases = {
      {"centre anchor by default",
       [](Sprite& s) { s.setPosition(100, 60); },
       {{{91, 56}, kRed}, {{109, 64}, kBlue}, {{111, 60}, kBlack}, {{100, 66}, kBlack}}},
      {"lower-left anchor, scaled 2",
       [](Sprite& s) {
         // The anchor is the point that lands on the position and that scaling grows from: the
         // picture spans x 100..140, y 60..80, with the colours meeting at x 120.
         s.setAnchorPoint({0, 0});
         s.setPosition(100, 60);
         s.setScale(2);
       },
       {{{101, 61}, kRed}, {{139, 79}, kBlue}, {{141, 61}, kBlack}, {{101, 81}, kBlack}}},
      {"turned 90 degrees clockwise: the left half goes up",
       [](Sprite& s) {
         s.setPosition(100, 60);
         // The turned picture spans x 95..105, y 50..70. The probe at (108, 60) would be covered
         // without the turn, so black there shows that the outline turned too.
         s.setRotation(90);
       },
       {{{100, 68}, kRed}, {{100, 52}, kBlue}, {{108, 60}, kBlack}}},
      {"mirrored in x",
       [](Sprite& s) {
         s.setPosition(100, 60);
         s.setFlippedX(true);
       },
       {{{91, 56}, kBlue}, {{109, 64}, kRed}}},
      {"scaled -1 in x mirrors like a flip",
       [](Sprite& s) {
         s.setPosition(100, 60);
         // The negative scale works about the centre anchor, so the outline stays put and only the
         // halves swap. With a corner anchor the picture would land on the other side of its
         // position.
         s.setScaleX(-1);
       },
       {{{91, 56}, kBlue}, {{109, 64}, kRed}}},
  };
  for (const PlacementCase& c : cases) {
    // Without this, the sprite of the previous case would still be drawn and could cover a probe
    // that expects black.
    scene_->removeAllChildren();
    auto s = Sprite::create("halves.png");
    c.setup(*s);
    scene_->addChild(s);
    render(*scene_);
    for (const Probe& p : c.probes)
      EXPECT_TRUE(near(at(p.at.x, p.at.y), p.expect))
          << c.what << ": at (" << p.at.x << ", " << p.at.y << ") got " << str(at(p.at.x, p.at.y));
  }
}

TEST_F(RendererScene, aRotatedParentCarriesItsChildren) {
  auto parent = Node::create();
  parent->setPosition(160, 90);
  parent->setRotation(180);
  auto s = Sprite::create("halves.png");
  s->setAnchorPoint({0, 0});
  s->setPosition(10, 0);  // in the parent's space: to its right, turned to its left
  parent->addChild(s);
  scene_->addChild(parent);
  render(*scene_);
  // Turned half a circle about (160, 90): the picture spans x 130..150, y 80..90, mirrored.
  EXPECT_TRUE(near(at(132, 85), kBlue)) << str(at(132, 85));
  // The red half is x 10..20 in the parent, which the half turn maps to x 160 - 20 .. 160 - 10,
  // that is 140..150.
  EXPECT_TRUE(near(at(148, 85), kRed)) << str(at(148, 85));
  // This is x 5 in the parent, inside the 10-point gap between its origin and the child.
  EXPECT_TRUE(near(at(155, 85), kBlack));
}

TEST_F(RendererScene, laterSiblingsAndHigherLocalZDrawOnTop) {
  auto a = Sprite::create(picture("red.png", 10, 10, kRed));
  auto b = Sprite::create(picture("green.png", 10, 10, kGreen));
  a->setPosition(50, 50);
  b->setPosition(50, 50);
  scene_->addChild(a);
  scene_->addChild(b);
  render(*scene_);
  EXPECT_TRUE(near(at(50, 50), kGreen));
  // The order is changed after a frame has been drawn, so the next render has to sort the siblings
  // again rather than reuse the old order.
  a->setLocalZOrder(1);
  render(*scene_);
  EXPECT_TRUE(near(at(50, 50), kRed));
}

TEST_F(RendererScene, globalZOverridesTheTreeOrderAndKeepsOrderAmongEquals) {
  auto deep = Node::create();
  scene_->addChild(deep);
  auto a = Sprite::create(picture("red.png", 10, 10, kRed));
  a->setPosition(50, 50);
  deep->addChild(a);  // deep in the tree, drawn first by tree order
  auto b = Sprite::create(picture("green.png", 10, 10, kGreen));
  b->setPosition(50, 50);
  scene_->addChild(b);
  auto c = Sprite::create(picture("blue.png", 10, 10, kBlue));
  c->setPosition(80, 50);
  scene_->addChild(c);
  auto d = Sprite::create(picture("red.png", 10, 10, kRed));
  d->setPosition(80, 50);
  scene_->addChild(d);

  a->setGlobalZOrder(5);  // above everything at 0
  c->setGlobalZOrder(2);  // c and d equal at 2: tree order decides, d drawn last
  d->setGlobalZOrder(2);
  render(*scene_);
  EXPECT_TRUE(near(at(50, 50), kRed)) << str(at(50, 50));
  EXPECT_TRUE(near(at(80, 50), kRed)) << str(at(80, 50));
  // Negative values sort among themselves as well: a at -2 is drawn before b at -1, so green now
  // covers red.
  b->setGlobalZOrder(-1);
  a->setGlobalZOrder(-2);
  render(*scene_);
  EXPECT_TRUE(near(at(50, 50), kGreen));
}

TEST_F(RendererScene, opacityCascadesOnlyWhenTheParentAsksForIt) {
  auto parent = Node::create();
  parent->setOpacity(128);
  auto s = Sprite::create(picture("white.png", 10, 10, Color4B(255, 255, 255, 255)));
  s->setPosition(50, 50);
  parent->addChild(s);
  scene_->addChild(parent);

  parent->setCascadeOpacityEnabled(false);
  render(*scene_);
  // The parent's 128 has to be ignored here; white stays near 255.
  EXPECT_GE(at(50, 50).r, 250);

  parent->setCascadeOpacityEnabled(true);
  render(*scene_);
  EXPECT_NEAR(at(50, 50).r, 128, 6);

  s->setOpacity(128);  // own × cascaded: a quarter
  render(*scene_);
  // 255 x 128/255 x 128/255 is about 64 over black; the margin of 6 allows for rounding at each
  // step.
  EXPECT_NEAR(at(50, 50).r, 64, 6);
}

TEST_F(RendererScene, colourTintsMultiplyThePicture) {
  auto s = Sprite::create(picture("white.png", 10, 10, Color4B(255, 255, 255, 255)));
  s->setPosition(50, 50);
  // On a white picture the product is the tint itself: green gives 255 x 128 / 255 = 128.
  s->setColor(eng::Color3B(255, 128, 0));
  scene_->addChild(s);
  render(*scene_);
  Color4B c = at(50, 50);
  EXPECT_TRUE(near(c, Color4B(255, 128, 0, 255))) << str(c);
}

TEST_F(RendererScene, additiveBlendingAddsColours) {
  auto base = Sprite::create(picture("blue.png", 10, 10, kBlue));
  auto glow = Sprite::create(picture("red.png", 10, 10, kRed));
  base->setPosition(50, 50);
  glow->setPosition(50, 50);
  // Red (255, 0, 0) plus blue (0, 0, 255) gives magenta. Normal blending of an opaque red sprite
  // would hide the blue completely.
  glow->setBlendMode(eng::BlendMode::Additive);
  scene_->addChild(base);
  scene_->addChild(glow);
  render(*scene_);
  EXPECT_TRUE(near(at(50, 50), Color4B(255, 0, 255, 255))) << str(at(50, 50));
}

TEST_F(RendererScene, premultipliedBlendingFallsBackToNormalAlphaOnTheSoftwareRenderer) {
  auto s = Sprite::create(picture("half.png", 10, 10, Color4B(255, 255, 255, 128)));
  s->setPosition(50, 50);
  s->setBlendMode(eng::BlendMode::Premultiplied);
  scene_->addChild(s);
  render(*scene_);
  // The second frame meets the same unsupported mode again, yet the count below stays at 1: the
  // message is logged once, not per frame.
  render(*scene_);
  // Normal alpha gives 255 x 128 / 255 = 128 over black; true premultiplied blending would add the
  // full 255.
  EXPECT_NEAR(at(50, 50).r, 128, 8);
  EXPECT_EQ(countLogged("premultiplied blending unsupported"), 1);
}

TEST_F(RendererScene, clippingCutsChildrenEvenWhenGlobalZMovesThem) {
  auto clip = eng::ClippingNode::create({50, 50});
  clip->setAnchorPoint({0, 0});
  // With the lower-left anchor the clip covers x 10..60, y 10..60 in the scene, while big reaches
  // 110 both ways.
  clip->setPosition(10, 10);
  auto big = Sprite::create(picture("red.png", 100, 100, kRed));
  big->setAnchorPoint({0, 0});
  clip->addChild(big);
  auto lifted = Sprite::create(picture("green.png", 100, 20, kGreen));
  lifted->setAnchorPoint({0, 0});
  lifted->setPosition(0, 70);  // above the clip
  // Another global z takes the sprite out of its parent's place in the draw order, so the clip
  // must travel with the sprite rather than depend on when the parent is drawn.
  lifted->setGlobalZOrder(3);
  clip->addChild(lifted);
  scene_->addChild(clip);
  render(*scene_);
  EXPECT_TRUE(near(at(30, 30), kRed));
  EXPECT_TRUE(near(at(70, 30), kBlack)) << str(at(70, 30));
  EXPECT_TRUE(near(at(30, 65), kBlack));
  EXPECT_TRUE(near(at(30, 80), kBlack)) << "a child sorted to another global z stays clipped";

  // A nested clip intersects with its parent's.
  auto inner = eng::ClippingNode::create({100, 10});
  inner->setAnchorPoint({0, 0});
  inner->setPosition(20, 20);  // x 30..130, y 30..40 in the scene; the outer clip stops at 60
  // big has to leave its old parent before it gets a new one; the local pointer keeps it alive in
  // between. Under inner it starts at (30, 30).
  big->removeFromParent();
  inner->addChild(big);
  clip->addChild(inner);
  render(*scene_);
  EXPECT_TRUE(near(at(40, 35), kRed));
  EXPECT_TRUE(near(at(40, 45), kBlack));
  // Inside the inner clip but past x 60, so only the outer clip can make it black.
  EXPECT_TRUE(near(at(65, 35), kBlack));
}

TEST_F(RendererScene, invisibleNodesAndTheirChildrenDrawNothing) {
  auto parent = Node::create();
  auto s = Sprite::create(picture("red.png", 10, 10, kRed));
  s->setPosition(50, 50);
  parent->addChild(s);
  scene_->addChild(parent);
  // Only the parent is hidden; the child's own flag is untouched, so the parent's must stop the
  // whole subtree.
  parent->setVisible(false);
  render(*scene_);
  EXPECT_TRUE(near(at(50, 50), kBlack));
}

TEST_F(RendererScene, neighboursSharingATextureAreBatchedIntoOneCall) {
  const std::string red = picture("red.png", 4, 4, kRed);
  for (int i = 0; i < 20; ++i) {
    // All twenty sprites use one path and follow each other in tree order, so nothing breaks their
    // run.
    auto s = Sprite::create(red);
    s->setPosition(10.f + i * 5, 20);
    scene_->addChild(s);
  }
  auto other = Sprite::create(picture("green.png", 4, 4, kGreen));
  other->setPosition(10, 60);
  scene_->addChild(other);
  render(*scene_);
  EXPECT_EQ(renderer_->lastFrameStats().commands, 21);
  // One batch for the red run and one for the green sprite, whose different texture starts a new
  // one.
  EXPECT_EQ(renderer_->lastFrameStats().batches, 2);
}

TEST_F(RendererScene, theLetterboxStaysBlackAndNothingDrawsIntoIt) {
  auto box = eng::Renderer::createOffscreen(400, 300);  // r 1.333: show all
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->resolution().policy, eng::ResolutionPolicy::ShowAll);
  // Larger than the design area on every side.
  auto s = Sprite::create(picture("red.png", 2000, 1000, kRed));
  s->setPosition(640, 360);
  scene_->addChild(s);
  // The clear colour differs from black, so a border that took the clear colour would be noticed.
  box->render(*scene_, Color4B(0, 0, 80, 255));
  // Visible area: 400 x 225 at y 38..263.
  EXPECT_TRUE(near(box->readPixel(200, 10), kBlack));
  // readPixel counts rows from the top, so row 290 lies in the lower border.
  EXPECT_TRUE(near(box->readPixel(200, 290), kBlack));
  EXPECT_TRUE(near(box->readPixel(200, 150), kRed));
  s->setVisible(false);
  box->render(*scene_, Color4B(0, 0, 80, 255));
  EXPECT_TRUE(near(box->readPixel(200, 150), Color4B(0, 0, 80, 255)));
  EXPECT_TRUE(near(box->readPixel(200, 10), kBlack));
}

TEST_F(RendererScene, theDesignMappingScalesTheWholeCanvasToTheTarget) {
  renderer_->resize(kW, kH);  // back to the policy: 1280x720 onto 320x180, scale 0.25
  ASSERT_FLOAT_EQ(renderer_->scale(), 0.25f);
  auto s = Sprite::create(picture("red.png", 80, 40, kRed));
  s->setAnchorPoint({0, 0});
  // At scale 0.25 the 80 x 40 sprite becomes 20 x 10 pixels at x 300..320, rows 0..10 from the
  // top. The two black probes lie just left of it and below it.
  s->setPosition(1200, 680);  // the top-right corner of the design
  scene_->addChild(s);
  render(*scene_);
  EXPECT_TRUE(near(renderer_->readPixel(315, 4), kRed));
  EXPECT_TRUE(near(renderer_->readPixel(295, 4), kBlack));
  EXPECT_TRUE(near(renderer_->readPixel(315, 15), kBlack));
}

TEST_F(RendererScene, aScreenshotIsAPngOfThePixelSizeInANewFolder) {
  auto s = Sprite::create(picture("red.png", 10, 10, kRed));
  s->setPosition(50, 50);
  scene_->addChild(s);
  render(*scene_);
  // Two missing folder levels, so saving has to create the whole chain and not just the last
  // folder.
  const auto file = root_ / "shots" / "deeper" / "frame.png";
  ASSERT_TRUE(renderer_->saveScreenshot(file.string()));
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, kW);
  EXPECT_EQ(png->h, kH);
  // IMG_Load picks a pixel format to suit the file; RGBA32 fixes the byte order to R, G, B, A so
  // the bytes below can be indexed.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  // Surface rows run from the top, so design y 50 is row 180 - 1 - 50 = 129. Rows are stepped by
  // pitch because they may be padded.
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + (kH - 1 - 50) * rgba->pitch + 50 * 4;
  EXPECT_GE(p[0], 250);
  EXPECT_LE(p[1], 5);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

TEST_F(RendererScene, aScreenshotIntoAnUnwritablePlaceFailsWithALogLine) {
  render(*scene_);
  // A plain file holds the folder's name, so the save fails whatever the user's permissions are.
  // The temporary stream closes at the end of this statement, before the save is tried.
  std::ofstream(root_ / "blocker") << "a file where a folder would go";
  EXPECT_FALSE(renderer_->saveScreenshot((root_ / "blocker" / "x.png").string()));
  EXPECT_TRUE(logged("renderer: cannot save screenshot"));
}

}  // namespace
