/*
 * Records shapes in a DrawNode, renders them offscreen and probes single pixels inside and just
 * outside each shape. The recorded shapes stay in the node until clear(), so opacity and transform
 * set afterwards still apply to them at the next render.
 */
#include "RenderFixture.h"
#include "engine/render/DrawNode.h"

namespace {

using eng::Color4B;
using eng::DrawNode;
using eng::Vec2;

class DrawNodeTest : public rtest::RenderTest {};

const Color4B kBlack(0, 0, 0, 255);

TEST_F(DrawNodeTest, shapesFillWhereTheyAreAndNowhereElse) {
  auto scene = eng::Node::create();
  auto d = DrawNode::create();
  scene->addChild(d);
  const Color4B white(255, 255, 255, 255);
  d->drawSolidRect({10, 10}, {40, 30}, white);
  d->drawSolidCircle({100, 100}, 20, white);
  // A width of 6 reaches 3 to each side, from y 17 to 23, so the probe at y 24 must be dark.
  d->drawSegment({150, 20}, {250, 20}, 6, white);
  d->drawSolidRoundedRect(eng::Rect(200, 100, 60, 40), 15, white);
  // The fill has alpha 0, so only the white border may light up.
  d->drawPolygon({{280, 10}, {310, 10}, {295, 40}}, Color4B(0, 0, 0, 0), 2, white);
  render(*scene);
  struct { float x, y; bool lit; const char* what; } probes[] = {
      {11, 11, true, "rect corner"},     {39, 29, true, "rect far corner"},
      {41, 20, false, "right of rect"},  {100, 100, true, "circle centre"},
      {100, 119, true, "circle top"},    {115, 115, false, "outside the circle's rim"},
      {200, 20, true, "segment"},        {200, 24, false, "beyond half the width"},
      {230, 120, true, "rounded middle"}, {201, 101, false, "rounded corner is cut"},
      {201, 120, true, "rounded left edge"}, {295, 10, true, "polygon border"},
      {295, 20, false, "unfilled polygon inside"},
  };
  for (auto& p : probes) {
    Color4B c = at(p.x, p.y);
    EXPECT_EQ(c.r > 128, p.lit) << p.what << " " << rtest::str(c);
  }
}

TEST_F(DrawNodeTest, translucentColoursBlendAndTheNodesOpacityMultiplies) {
  auto scene = eng::Node::create();
  auto d = DrawNode::create();
  d->drawSolidRect({0, 0}, {50, 50}, Color4B(255, 255, 255, 128));
  scene->addChild(d);
  render(*scene, Color4B(0, 0, 0, 255));
  // White at alpha 128 over black gives 128. Node opacity 128 then scales it again: 128 x 128 /
  // 255 is about 64.
  EXPECT_NEAR(at(25, 25).r, 128, 6);
  d->setOpacity(128);
  render(*scene);
  EXPECT_NEAR(at(25, 25).r, 64, 6);
  d->clear();
  EXPECT_TRUE(d->isEmpty());
  render(*scene);
  EXPECT_TRUE(rtest::near(at(25, 25), kBlack));
}

TEST_F(DrawNodeTest, shapesFollowTheNodesTransform) {
  auto scene = eng::Node::create();
  auto d = DrawNode::create();
  d->drawSolidRect({0, 0}, {20, 5}, Color4B(255, 255, 255, 255));
  d->setPosition(100, 100);
  // The bar now covers x 95 to 100 and y 100 to 120. The dark probe at (115, 102) lies where it
  // would be without the rotation.
  d->setRotation(-90);  // counter-clockwise: the bar points up
  scene->addChild(d);
  render(*scene);
  EXPECT_GT(at(98, 115).r, 128);
  EXPECT_LT(at(115, 102).r, 128);
}

}  // namespace
