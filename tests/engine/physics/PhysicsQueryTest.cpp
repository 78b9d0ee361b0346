// Segment, point and rectangle queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsTestSupport.h"

namespace {

using namespace physics_test;
using eng::PhysicsShape;
using eng::Rect;
using eng::RayCastInfo;

// Along the ray from (0, 0) to (400, 0), added out of order on purpose:
//   tag 1 a circle at (100, 10), r 18, entered off-centre
//   tag 2 an edge at x = 200, border 1
//   tag 3 a circle at (300, 0), r 18
//   tag 4 a circle at (350, 0), r 10, with every mask 0 (a cue ball gliding)
//   tag 5 a disabled circle at (150, 0)
class PhysicsRayCast : public ::testing::Test {
 protected:
  // The edge is built around its own origin and shifted to x = 200 by its position, like the
  // circles. The order of adding is 3, 2, 4, 1, 5, so a query that reported bodies in insertion
  // order would fail the nearest-first checks.
  void SetUp() override {
    add(PhysicsBody::createCircle(18), {300, 0}, 3, 0x4);
    add(PhysicsBody::createEdgeSegment({0, -50}, {0, 50}), {200, 0}, 2, 0x3);
    add(PhysicsBody::createCircle(10), {350, 0}, 4, 0x0);
    add(PhysicsBody::createCircle(18), {100, 10}, 1, 0x1);
    add(PhysicsBody::createCircle(18), {150, 0}, 5, 0x1)->setEnabled(false);
  }

  // Returns the body so that a caller can go on changing it after it has joined the world, as the
  // set-up does to disable tag 5. The three masks share one value, so that value is also the
  // category the filter test selects by.
  std::shared_ptr<PhysicsBody> add(std::shared_ptr<PhysicsBody> body, Vec2 at, int tag, uint32_t masks) {
    body->setPosition(at);
    body->setTag(tag);
    setMasks(*body, masks, masks, masks);
    world.addBody(body);
    return body;
  }

  // Without a mask the cast is unfiltered. The callback stores the hit before it compares, so
  // stopAfter = 2 answers true at one hit (1 < 2) and false at two, leaving exactly two. The
  // default of 100 is far above the five bodies here and never stops a cast.
  std::vector<RayCastInfo> cast(std::optional<uint32_t> mask = std::nullopt, size_t stopAfter = 100) {
    std::vector<RayCastInfo> hits;
    world.rayCast(
        {0, 0}, {400, 0},
        [&](PhysicsWorld& w, const RayCastInfo& info) {
          EXPECT_EQ(&w, &world);
          hits.push_back(info);
          return hits.size() < stopAfter;
        },
        mask);
    return hits;
  }

  static std::vector<int> tags(const std::vector<RayCastInfo>& hits) {
    std::vector<int> out;
    for (const auto& h : hits) out.push_back(h.body->getTag());
    return out;
  }

  PhysicsWorld world;
};

TEST_F(PhysicsRayCast, reportsEveryShapeOnTheSegmentNearestFirstWhateverItsMasks) {
  auto hits = cast();

  // Tag 5 is missing because it is disabled, while tag 4 is present: masks of 0 don't hide a body
  // from an unfiltered cast.
  ASSERT_EQ(tags(hits), (std::vector<int>{1, 2, 3, 4}));
  // The off-centre circle: entered where (x - 100)² + 10² = 18².
  const float x1 = 100 - std::sqrt(224.0f);
  // x1 is 100 - 14.97 = 85.03, so the normal is about (-0.83, -0.56) and the fraction about 0.213
  // of the 400 points.
  EXPECT_NEAR(hits[0].contact.x, x1, 1e-3);
  EXPECT_NEAR(hits[0].contact.y, 0, 1e-4);
  EXPECT_NEAR(hits[0].normal.x, (x1 - 100) / 18, 1e-4);
  EXPECT_NEAR(hits[0].normal.y, -10.0f / 18, 1e-4);
  EXPECT_NEAR(hits[0].fraction, x1 / 400, 1e-5);
  // The edge's band starts 1 point before its line.
  EXPECT_NEAR(hits[1].contact.x, 199, 1e-3);
  EXPECT_NEAR(hits[1].normal.x, -1, 1e-5);
  EXPECT_NEAR(hits[2].contact.x, 282, 1e-3);
  EXPECT_NEAR(hits[2].normal.x, -1, 1e-5);
  EXPECT_NEAR(hits[3].contact.x, 340, 1e-3);
  // Each hit carries the whole segment as it was asked for, not the part up to the contact.
  for (const auto& h : hits) {
    EXPECT_EQ(h.start, Vec2(0, 0));
    EXPECT_EQ(h.end, Vec2(400, 0));
    EXPECT_EQ(h.shape->getBody(), h.body);
  }
}

TEST_F(PhysicsRayCast, stopsWhenTheCallbackSaysSo) { EXPECT_EQ(tags(cast(std::nullopt, 2)), (std::vector<int>{1, 2})); }

TEST_F(PhysicsRayCast, aCategoryFilterKeepsOnlyMatchingBodies) {
  // One shared bit is enough to match: 0x3 & 0x1 is 1, so the edge stays. Tag 4 has category 0 and
  // can match no filter.
  EXPECT_EQ(tags(cast(0x1u)), (std::vector<int>{1, 2}));  // categories 0x1 and 0x3
  EXPECT_EQ(tags(cast(0x4u)), (std::vector<int>{3}));
}

TEST_F(PhysicsRayCast, aBodyRemovedByAnEarlierCallbackIsNotReported) {
  std::vector<int> seen;
  world.rayCast({0, 0}, {400, 0}, [&](PhysicsWorld& w, const RayCastInfo& info) {
    seen.push_back(info.body->getTag());
    // Tag 3 lies further along the ray and would have been the third hit. Removing it must neither
    // report it later nor end the cast, so tag 4 still follows.
    if (info.body->getTag() == 1) w.removeBody(w.getBody(3));
    return true;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(world.getBody(3), nullptr);
}

TEST_F(PhysicsRayCast, aBodyMovedSinceTheLastStepIsFoundWhereItIsNow) {
  // No step runs between the move and the cast. The circle is now entered at 380 - 18 = 362,
  // behind tag 4's 340, so it goes from first to last.
  world.getBody(1)->setPosition({380, 0});
  EXPECT_EQ(tags(cast()), (std::vector<int>{2, 3, 4, 1}));
}

TEST_F(PhysicsRayCast, aShapeHoldingTheStartIsMetAtFractionZeroAndAZeroLengthSegmentMeetsNothing) {
  std::vector<RayCastInfo> hits;
  auto collect = [&](PhysicsWorld&, const RayCastInfo& info) {
    hits.push_back(info);
    return true;
  };
  world.rayCast({290, 0}, {400, 0}, collect);
  ASSERT_EQ(tags(hits), (std::vector<int>{3, 4}));
  EXPECT_EQ(hits[0].fraction, 0);
  EXPECT_EQ(hits[0].contact, Vec2(290, 0));
  // The nearest surface point is (282, 0), behind the start.
  EXPECT_NEAR(hits[0].normal.x, 1, 1e-5) << "from the nearest surface point towards the start";

  hits.clear();
  // The point is the centre of tag 3, so this shows that zero length wins over the rule for a
  // start inside a shape.
  world.rayCast({300, 0}, {300, 0}, collect);
  EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsRayCast, pointAndRectangleQueriesFindTheShapesThere) {
  std::vector<int> seen;
  auto collect = [&](PhysicsWorld&, PhysicsShape& shape) {
    seen.push_back(shape.getBody()->getTag());
    return true;
  };
  world.queryPoint({305, 5}, collect);
  EXPECT_EQ(seen, (std::vector<int>{3}));
  seen.clear();
  // Half a point from the line at x = 200, within the border of 1.
  world.queryPoint({200.5f, 40}, collect);  // inside the edge's band
  EXPECT_EQ(seen, (std::vector<int>{2}));
  seen.clear();
  world.queryPoint({150, 0}, collect);  // the disabled circle
  EXPECT_TRUE(seen.empty());

  seen.clear();
  // Covers x from 90 to 210 and y from -20 to 20. Tag 5 at x = 150 lies inside but is disabled.
  // The result is sorted because this check doesn't depend on the order of a rectangle query.
  world.queryRect(Rect(90, -20, 120, 40), collect);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
