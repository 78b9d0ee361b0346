/*
 * Checks scene tree nodes: where their transforms put points, how children are sorted and drawn,
 * what a parent passes down, the order of enter, exit and cleanup, which parents are refused, and
 * two ways to find a node by path. Transform and slash-path cases are tables run through
 * parameterised tests; the rest build small trees by hand. Order is observed through overrides and
 * hooks that append to a log owned by the test. Tests of entering and exiting use the fixture's
 * running scene, since nodes enter only once they hang under a running parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/NodePath.h"

using namespace eng;
using coretest::EngineTest;

namespace {

// Turned points come from float sines and cosines, so a quarter turn need not give exact zeros and
// an equality check would be too strict.
void expectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

// [SECTION] transforms -------------------------------------------------------------

struct TransformCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  Size size;
  Vec2 anchor;
  Vec2 position;
  float rotation;  // degrees clockwise
  float sx, sy;
  bool ignoreAnchor;
  Vec2 local;   // a point in the node's space
  Vec2 parent;  // where it lands in the parent's space
};
// GoogleTest finds this by argument type when it reports a case; without it a failure would show
// the struct as raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class NodeTransforms : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransforms, PlaceLocalPointsInTheParentSpace) {
  const auto& c = GetParam();
  auto n = Node::create();
  n->setContentSize(c.size);
  n->setAnchorPoint(c.anchor);
  n->setPosition(c.position);
  n->setRotation(c.rotation);
  n->setScale(c.sx, c.sy);
  n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
  expectNear(n->getNodeToParentTransform().apply(c.local), c.parent);
}

// In the row that turns and scales, the anchor point is half of 100 by 50, so (50, 25). The local
// point (100, 25) lies (50, 0) from it; scaling by 2 gives (100, 0), a clockwise quarter turn with
// y upwards gives (0, -100), and adding the position (200, 100) gives (200, 0). With the anchor
// ignored, local (0, 0) lands on (10, 20) itself instead of (10 - 50, 20 - 25).
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeTransforms,
    ::testing::Values(
        TransformCase{"AnchorIsPlacedAtThePosition", {100, 50}, {0.5f, 0.5f}, {200, 100}, 0, 1, 1, false, {50, 25}, {200, 100}},
        TransformCase{"CornerOfACentredNode", {100, 50}, {0.5f, 0.5f}, {200, 100}, 0, 1, 1, false, {0, 0}, {150, 75}},
        TransformCase{"NinetyDegreesTurnsClockwiseOnScreen", {0, 0}, {0, 0}, {0, 0}, 90, 1, 1, false, {10, 0}, {0, -10}},
        TransformCase{"ThirtyDegreesClockwise", {0, 0}, {0, 0}, {5, 5}, 30, 1, 1, false, {10, 0}, {5 + 8.660254f, 5 - 5}},
        TransformCase{"ScaleXAndY", {0, 0}, {0, 0}, {0, 0}, 0, 2, 3, false, {10, 10}, {20, 30}},
        TransformCase{"IgnoredAnchorPutsTheOriginAtThePosition", {100, 50}, {0.5f, 0.5f}, {10, 20}, 0, 1, 1, true, {0, 0}, {10, 20}},
        TransformCase{"RotationAndScaleAboutTheAnchor", {100, 50}, {0.5f, 0.5f}, {200, 100}, 90, 2, 2, false, {100, 25}, {200, 0}},
        TransformCase{"MirroredAboutTheAnchor", {100, 50}, {0.5f, 0.5f}, {0, 0}, 0, -1, 1, false, {100, 25}, {-50, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeSpaces, NestedTransformsRoundTripThroughWorldSpace) {
  auto parent = Node::create();
  parent->setPosition(100, 100);
  parent->setRotation(30);
  parent->setScale(1.5f);
  auto child = Node::create();
  child->setContentSize({40, 40});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(20, 10);
  child->setRotation(-45);
  child->setScale(0.5f, 2);
  parent->addChild(child);

  // The child's anchor sits at its position in the parent's space.
  expectNear(child->convertToWorldSpaceAR({0, 0}), parent->convertToWorldSpace({20, 10}));
  // One point lies inside the 40 by 40 content, one outside and one at the origin: conversion is
  // not limited to the content.
  for (Vec2 p : {Vec2{7, 3}, Vec2{-40, 12.5f}, Vec2{0, 0}}) {
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    // World space is reached one level at a time: the child's own transform first, then the
    // parent's.
    expectNear(parent->convertToWorldSpace(child->getNodeToParentTransform().apply(p)), child->convertToWorldSpace(p));
  }
}

TEST(NodeSpaces, BoundingBoxCoversTheTurnedAndMirroredContent) {
  auto n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setRotation(90);
  // The quarter turn swaps the sides, so the box is 50 by 100 around the anchor at (0, 0) and
  // starts at (-25, -50).
  Rect b = n->getBoundingBox();
  EXPECT_NEAR(b.origin.x, -25, 1e-3f);
  EXPECT_NEAR(b.origin.y, -50, 1e-3f);
  EXPECT_NEAR(b.size.width, 50, 1e-3f);
  EXPECT_NEAR(b.size.height, 100, 1e-3f);

  n->setRotation(0);
  // A mirrored node still has a box of positive width: 100 times 2 is 200, centred on x 10, so it
  // runs from -90 to 110.
  n->setScale(-2, 1);
  n->setPosition(10, 0);
  b = n->getBoundingBox();
  EXPECT_NEAR(b.origin.x, -90, 1e-3f);
  EXPECT_NEAR(b.size.width, 200, 1e-3f);
  EXPECT_NEAR(b.origin.y, -25, 1e-3f);
}

// [SECTION] z-order and drawing ------------------------------------------------------

namespace {

// Gives the children in their stored order, so callers sort first if they want the z order.
std::vector<std::string> names(const Node& n) {
  std::vector<std::string> out;
  for (auto& c : n.getChildren()) out.push_back(c->getName());
  return out;
}

// Records the order of draw() calls; never touches the renderer.
struct DrawRecorder : Node {
  // May stay null for tests that read only the last state; draw checks before writing.
  std::vector<std::string>* log = nullptr;
  DrawState last;
  void draw(Renderer&, const DrawState& s) override {
    // Keeps the state that visit worked out for this node, so a test can see what was inherited.
    last = s;
    if (log) log->push_back(getName());
  }
};

std::shared_ptr<DrawRecorder> recorder(const std::string& name, int z, std::vector<std::string>* log) {
  auto n = Node::create<DrawRecorder>();
  n->setName(name);
  n->setLocalZOrder(z);
  n->log = log;
  return n;
}

// Visit never uses the renderer itself; draw overrides here ignore it.
Renderer& noRenderer() {
  static char storage alignas(16)[16];
  return *reinterpret_cast<Renderer*>(storage);
}

}  // namespace

TEST(NodeOrder, ChildrenSortByLocalZThenArrival) {
  auto p = Node::create();
  // Sorted by hand: b and e at -1, then a, c and f at 0, then d at 2.
  int z[] = {0, -1, 0, 2, -1, 0};
  const char* n[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) {
    auto c = Node::create();
    c->setName(n[i]);
    p->addChild(c, z[i]);
  }
  p->sortAllChildren();
  EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));
  // Changing a z keeps the arrival order among equals.
  p->getChildByName("a")->setLocalZOrder(3);
  // Having arrived fourth, d must land between c and f. A stable sort of the current list would
  // put it after f, so the nodes have to remember their arrival.
  p->getChildByName("d")->setLocalZOrder(0);
  p->sortAllChildren();
  EXPECT_EQ(names(*p), (std::vector<std::string>{"b", "e", "c", "d", "f", "a"}));
}

TEST(NodeOrder, VisitDrawsNegativeZChildrenBeforeTheParentAndSkipsHiddenSubtrees) {
  std::vector<std::string> log;
  auto root = recorder("root", 0, &log);
  auto front = recorder("front", 1, &log);
  auto back = recorder("back", -1, &log);
  auto mid = recorder("mid", 0, &log);
  auto hidden = recorder("hidden", 0, &log);
  hidden->addChild(recorder("underHidden", 0, &log));
  hidden->setVisible(false);
  root->addChild(front);
  root->addChild(back);
  root->addChild(mid);
  root->addChild(hidden);
  // The whole subtree of back is drawn before root, not just back itself, although backChild has z
  // 0.
  back->addChild(recorder("backChild", 0, &log));
  root->visit(noRenderer(), DrawState{});
  EXPECT_EQ(log, (std::vector<std::string>{"back", "backChild", "root", "mid", "front"}));
}

TEST(NodeOrder, GlobalZIsInheritedBySubtreesThatDoNotSetTheirOwn) {
  auto root = recorder("root", 0, nullptr);
  auto layer = recorder("layer", 0, nullptr);
  auto inLayer = recorder("inLayer", 0, nullptr);
  auto own = recorder("own", 0, nullptr);
  // The layer hands its 5 to inLayer, which sets nothing, while own keeps its -2. The parent's
  // value is replaced, not added to.
  layer->setGlobalZOrder(5);
  own->setGlobalZOrder(-2);
  root->addChild(layer);
  layer->addChild(inLayer);
  layer->addChild(own);
  root->visit(noRenderer(), DrawState{});
  EXPECT_EQ(inLayer->last.globalZ, 5);
  EXPECT_EQ(own->last.globalZ, -2);
  EXPECT_EQ(root->last.globalZ, 0);
}

TEST(NodeDrawState, OpacityAndColourCascadeOnlyWhereTheParentCascades) {
  auto grand = Node::create(), parent = Node::create(), child = Node::create();
  grand->addChild(parent);
  parent->addChild(child);
  grand->setOpacity(200);
  parent->setOpacity(100);
  child->setOpacity(128);
  grand->setColor({255, 128, 0});
  parent->setColor({128, 255, 255});

  // The cascade flag belongs to the parent and governs what its children receive. Parent has not
  // set it yet, so child is unaffected by either ancestor.
  grand->setCascadeOpacityEnabled(true);
  grand->setCascadeColorEnabled(true);
  DrawState g = grand->childState(DrawState{});
  DrawState p = parent->childState(g);
  DrawState c = child->childState(p);
  EXPECT_EQ(g.opacity, 200);
  // Whole-number arithmetic: 20000 / 255 gives 78.
  EXPECT_EQ(p.opacity, 100 * 200 / 255);  // grand cascades
  EXPECT_EQ(c.opacity, 128);              // parent does not
  // Each channel is multiplied and divided by 255, so green is 255 * 128 / 255 = 128 and a zero in
  // the parent wipes out blue.
  EXPECT_EQ(p.color, (Color3B{128, 128, 0}));
  EXPECT_EQ(c.color, Color3B::white());

  parent->setCascadeOpacityEnabled(true);
  c = child->childState(p);
  // The child multiplies by the already rounded 78: 128 * 78 / 255 gives 39.
  EXPECT_EQ(c.opacity, 128 * (100 * 200 / 255) / 255);
  EXPECT_EQ(child->childState(p).world.tx, 0);
}

// [SECTION] lifecycle -------------------------------------------------------------------

namespace {

struct Tracked : Node {
  // Must be set before the node enters, since the overrides write to it without a check.
  std::vector<std::string>* log = nullptr;
  // Logs before calling the base, whose work includes the children, so the line marks the start of
  // entering. The exit and cleanup overrides log after the base and so mark the end.
  void onEnter() override {
    log->push_back("enter " + getName());
    Node::onEnter();
  }
  void onExit() override {
    Node::onExit();
    log->push_back("exit " + getName());
  }
  void cleanup() override {
    Node::cleanup();
    log->push_back("cleanup " + getName());
  }
};

std::shared_ptr<Tracked> tracked(const std::string& name, std::vector<std::string>* log) {
  auto n = Node::create<Tracked>();
  n->setName(name);
  n->log = log;
  n->onEnterHook = [log, name] { log->push_back("enterHook " + name); };
  n->onExitHook = [log, name] { log->push_back("exitHook " + name); };
  n->onCleanupHook = [log, name] { log->push_back("cleanupHook " + name); };
  return n;
}

}  // namespace

class NodeLifecycle : public EngineTest {};

TEST_F(NodeLifecycle, EnterGoesDownFromTheParentAndExitComesUpFromTheChildren) {
  std::vector<std::string> log;
  auto p = tracked("p", &log), c = tracked("c", &log);
  p->addChild(c);
  EXPECT_TRUE(log.empty());  // not in a running scene yet
  scene->addChild(p);
  EXPECT_TRUE(p->isRunning());
  EXPECT_TRUE(c->isRunning());
  // The hook of p fires last, when its whole subtree has entered, so an enter hook can count on
  // running children.
  EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "enterHook c", "enterHook p"}));
  log.clear();
  scene->removeChild(p.get(), true);
  EXPECT_FALSE(c->isRunning());
  // The entire subtree exits before any of it is cleaned up. The exit hook comes after the
  // override has returned, while the cleanup hook runs inside the base cleanup and so precedes the
  // override's own line.
  EXPECT_EQ(log, (std::vector<std::string>{"exit c", "exitHook c", "exit p", "exitHook p", "cleanupHook c",
                                           "cleanup c", "cleanupHook p", "cleanup p"}));
  EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(NodeLifecycle, RemovingWithoutCleanupKeepsActionsAndTimersPaused) {
  auto n = addNode();
  n->runAction(DelayTime::create(5));
  n->schedule([](float) {}, 1, "t");
  // Passing false detaches the node but keeps its action and timer, so it can be moved to another
  // parent. The later removal with true is what discards them.
  n->removeFromParent(false);
  EXPECT_FALSE(n->isRunning());
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(n->isScheduled("t"));
  scene->addChild(n);
  n->removeFromParent(true);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(n->isScheduled("t"));
}

TEST_F(NodeLifecycle, HandlersMayChangeTheTreeWhileItEntersAndExits) {
  auto p = Node::create();
  auto a = Node::create(), b = Node::create();
  a->setName("a");
  b->setName("b");
  p->addChild(a);
  p->addChild(b);
  int bEnters = 0;
  b->onEnterHook = [&] { ++bEnters; };
  // a, entering, removes b and adds a new sibling, which must enter once.
  auto late = Node::create();
  int lateEnters = 0;
  late->onEnterHook = [&] { ++lateEnters; };
  // Being first, a enters while b is still waiting, so the walk must notice that b has gone. Late
  // joins a parent that is already running and enters through addChild; the walk must not make it
  // enter again.
  a->onEnterHook = [&] {
    p->removeChild(b.get());
    p->addChild(late);
  };
  scene->addChild(p);
  EXPECT_EQ(bEnters, 0);
  EXPECT_EQ(lateEnters, 1);
  EXPECT_EQ(p->getChildrenCount(), 2u);
  // On exit, a handler removing its own node from the parent is safe.
  late->onExitHook = [&] { late->removeFromParent(); };
  scene->removeChild(p.get());
  EXPECT_EQ(late->getParent(), nullptr);
  EXPECT_EQ(p->getChildrenCount(), 1u);
}

TEST_F(NodeLifecycle, RemoveAllChildrenExitsAndCleansEachChild) {
  auto p = addNode();
  std::vector<std::string> log;
  p->addChild(tracked("x", &log));
  p->addChild(tracked("y", &log));
  // Removing all children must take each through exit and cleanup exactly once, just as removing
  // them singly would.
  p->removeAllChildren();
  EXPECT_EQ(p->getChildrenCount(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "exit x"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "cleanup y"), 1);
}

TEST(NodeHierarchy, RefusesSecondParentsSelfAndLoops) {
  auto a = Node::create(), b = Node::create(), c = Node::create();
  a->addChild(b);
  b->addChild(c);
  std::vector<std::string> lines;
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  // Nodes own their children through shared pointers, so a loop would never be freed and a visit
  // would never finish.
  c->addChild(a);  // loop
  a->addChild(a);  // self
  auto other = Node::create();
  other->addChild(b);  // already has a parent
  setLogSink(nullptr);
  // Each refusal logs one line and leaves both trees as they were, so b still belongs to a.
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(c->getChildrenCount(), 0u);
  EXPECT_EQ(a->getChildrenCount(), 1u);
  EXPECT_EQ(b->getParent(), a.get());
  EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST(NodeHierarchy, AddChildSetsTagAndNameAndFindsThem) {
  auto p = Node::create();
  auto t = Node::create(), n = Node::create();
  t->setTag(3);
  // Passing the no-tag value must leave the tag of 3 set earlier in place.
  p->addChild(t, 0, Node::kNoTag);
  // The type of the third argument decides its meaning: a string names the child, a number tags
  // it.
  p->addChild(n, 2, std::string("named"));
  EXPECT_EQ(p->getChildByTag(3), t.get());
  p->addChild(Node::create(), 0, 10);
  EXPECT_EQ(p->getChildByTag(10)->getLocalZOrder(), 0);
  EXPECT_EQ(p->getChildByName("named"), n.get());
  EXPECT_EQ(n->getLocalZOrder(), 2);
  p->removeChildByTag(10);
  p->removeChildByName("named");
  EXPECT_EQ(p->getChildrenCount(), 1u);
}

TEST(NodeHierarchy, IsShownNeedsEveryAncestorVisible) {
  auto a = Node::create(), b = Node::create(), c = Node::create();
  a->addChild(b);
  b->addChild(c);
  EXPECT_TRUE(c->isShown());
  b->setVisible(false);
  // The child's own flag does not change when an ancestor is hidden; isShown works the answer out
  // by going up the tree.
  EXPECT_TRUE(c->isVisible());
  EXPECT_FALSE(c->isShown());
}

// [SECTION] paths -------------------------------------------------------------------------

namespace {

// Nested calls build a tree from the inside out, and children are added in the order given, which
// is also the order a search meets them.
NodePtr named(const std::string& name, std::initializer_list<NodePtr> kids = {}) {
  auto n = Node::create();
  n->setName(name);
  for (auto& k : kids) n->addChild(k);
  return n;
}

}  // namespace

struct PathCase {
  const char* path;
  // Null marks a path that must find nothing.
  const char* found;  // name of the node found, or nullptr
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

// root
//   Panel
//     Title
//   Layer
//     layer
//       Button
//     Title (deeper, found by a depth-first search only after Panel/Title)
class SlashPaths : public ::testing::TestWithParam<PathCase> {
 protected:
  NodePtr root = named("root", {named("Panel", {named("Title")}),
                                named("Layer", {named("layer", {named("Button")}), named("Deep", {named("Title")})})});
};

TEST_P(SlashPaths, SearchTheFirstNameDeepAndTheRestAmongDirectChildren) {
  Node* n = findNodeByPath(root.get(), GetParam().path);
  if (!GetParam().found) {
    EXPECT_EQ(n, nullptr);
  } else {
    // Asserts rather than expects, so a failed lookup stops here instead of reading a name through
    // null.
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getName(), GetParam().found);
  }
}

// For layer/Button the search goes down through Layer to the lower-case layer and takes its child.
// Matching is by exact case: if Layer counted as a match, the lookup would stop there, where
// Button is not a direct child. A doubled slash matches nothing, and the starting node itself is
// not a candidate.
INSTANTIATE_TEST_SUITE_P(Nodes, SlashPaths,
                         ::testing::Values(PathCase{"Button", "Button"}, PathCase{"layer/Button", "Button"},
                                           PathCase{"Layer/layer/Button", "Button"}, PathCase{"Deep/Title", "Title"},
                                           PathCase{"Layer/Button", nullptr},  // not a direct child
                                           PathCase{"Layer/missing/Button", nullptr}, PathCase{"", nullptr},
                                           PathCase{"Layer//layer", nullptr}, PathCase{"root", nullptr}));

// Unlike the slash paths, the first name gets no deep search either, so a nested layer is found
// only through its parent. A trailing dot fails the lookup instead of returning the node before
// it, and a null start gives null.
TEST(DottedPaths, FollowDirectChildrenAndFailOnAnyMissingName) {
  auto root = named("v", {named("Layer", {named("layer", {named("btn")})}), named("btn")});
  EXPECT_EQ(getChildByDottedPath(root.get(), "Layer.layer")->getName(), "layer");
  EXPECT_NE(getChildByDottedPath(root.get(), "Layer.layer.btn"), nullptr);
  EXPECT_EQ(getChildByDottedPath(root.get(), "Layer.nothing.btn"), nullptr);
  EXPECT_EQ(getChildByDottedPath(root.get(), "layer"), nullptr);  // not a direct child
  EXPECT_EQ(getChildByDottedPath(root.get(), "Layer."), nullptr);
  EXPECT_EQ(getChildByDottedPath(nullptr, "Layer"), nullptr);
}
