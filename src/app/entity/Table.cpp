// [SECTION] index: geometry tables · class-wide state · creation · bodies ·
// rack · re-spotting · hints and areas · tray · stroke · update · cue ball
// return · prediction · tutorial helpers · replay and release · queries and automation
#include "app/entity/Table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/entity/Cue.h"
#include "app/entity/PhysicsLayer.h"
#include "app/util/AudioUtil.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

namespace game {

// [SECTION] geometry tables ---------------------------------------------------

namespace {

using eng::Vec2;

// A cushion: its face from p1 to p2, the jaw at its end from p2 to the outer
// corner p3 and the jaw at its start from p1 to the outer corner p4.
struct CushionDef {
  // Rail tag shared by the face and both jaws, so a ray or a contact on a jaw counts as one on
  // that rail. The lower and upper rails have two entries each with the same tag, which is why
  // code that needs one particular half looks at x as well.
  int tag;
  // Table coordinates. isOffCloth takes a cushion as vertical when p1.x equals p2.x exactly, so
  // the two ends of a face must agree to the last digit in one coordinate.
  Vec2 p1, p2, p3, p4;
};

// One straight piece of a mouth closure. It carries the tag of the rail it extends, so the
// prediction treats a ray stopped there as one aimed at that rail.
struct SegmentDef {
  int tag;
  Vec2 a, b;
};

// The order matters: playArea reads entries 0 to 3 as left, right, lower and upper, and
// createBodies numbers the faces a1 to a6 by position. Entries 4 and 5 are the second halves of
// the lower and upper rails and must lie on the same line as entries 2 and 3.
constexpr CushionDef kPoolCushions[6] = {
    {rail_left, {65, 105}, {65, 518}, {45, 540}, {45, 80}},
    {rail_right, {1060, 105}, {1060, 515}, {1080, 540}, {1080, 80}},
    {rail_lower, {103, 62}, {525, 62}, {538, 45}, {85, 45}},
    {rail_upper, {103, 558}, {525, 558}, {538, 578}, {85, 578}},
    {rail_lower, {600, 62}, {1020, 62}, {1038, 45}, {585, 45}},
    {rail_upper, {600, 558}, {1020, 558}, {1038, 578}, {585, 578}},
};

// Same order as the pool table, because both tables are read through cushionsOf with the same
// indexes.
constexpr CushionDef kSnookerCushions[6] = {
    {rail_left, {45, 85}, {45, 530}, {25, 555}, {25, 65}},
    {rail_right, {1076, 85}, {1076, 530}, {1100, 555}, {1100, 65}},
    {rail_lower, {85, 44}, {525, 44}, {538, 25}, {60, 25}},
    {rail_upper, {85, 574}, {525, 574}, {538, 596}, {65, 596}},
    {rail_lower, {595, 44}, {1030, 44}, {1058, 30}, {580, 30}},
    {rail_upper, {595, 574}, {1030, 574}, {1058, 596}, {580, 596}},
};

// Segments across the pocket mouths. No ball ever meets them: they only stop
// the prediction's rays at the mouths.
constexpr SegmentDef kPoolClosures[10] = {
    {rail_left, {45, 80}, {45, 45}},      {rail_lower, {85, 45}, {45, 45}},
    {rail_right, {1080, 80}, {1080, 45}}, {rail_lower, {1040, 45}, {1080, 45}},
    {rail_left, {45, 542}, {45, 577}},    {rail_upper, {45, 580}, {85, 580}},
    {rail_right, {1080, 535}, {1080, 577}}, {rail_upper, {1040, 580}, {1080, 580}},
    {rail_lower, {520, 40}, {596, 40}},   {rail_upper, {520, 580}, {596, 580}},
};

constexpr SegmentDef kSnookerClosures[10] = {
    {rail_left, {34, 70}, {34, 35}},      {rail_lower, {70, 34}, {30, 34}},
    {rail_right, {1084, 70}, {1084, 35}}, {rail_lower, {1050, 34}, {1090, 34}},
    {rail_left, {34, 545}, {34, 580}},    {rail_upper, {70, 582}, {30, 582}},
    {rail_right, {1084, 545}, {1084, 580}}, {rail_upper, {1084, 582}, {1044, 582}},
    {rail_lower, {530, 30}, {590, 30}},   {rail_upper, {530, 590}, {590, 590}},
};

// The parts of the rails where SimulateTrajectoryTable may answer with a plain mirror reflection.
// They stop short of the jaws: the left pool face runs from 105 to 518 and its stretch from 125 to
// 498. A contact outside them goes to the physics trial in runTrial.
constexpr CushionStretches kPoolStretches{125, 498, 123, 505, 620, 1000};
constexpr CushionStretches kSnookerStretches{105, 510, 105, 505, 615, 1010};

// The rectangle the mouth closures bound: a ball centre beyond it has left
// the cloth through a pocket mouth.
constexpr eng::Rect kPoolClothBounds{45, 40, 1080 - 45, 580 - 40};
// The last two values are a width and a height, hence the far edge less the near one: 1084 - 34 is
// 1050 points of width.
constexpr eng::Rect kSnookerClothBounds{34, 30, 1084 - 34, 590 - 30};

// Edge borders: faces and jaws 1, mouth closures 2 (design points).
constexpr float kFaceBorder = 1;
constexpr float kClosureBorder = 2;

// Each mask serves as category, collision and contact mask alike. The three share no bit, so a
// ball's own mask can let it meet cushions while it passes over pocket rings, as the trial in
// runTrial needs.
constexpr uint32_t kCushionMask = 0x3;
constexpr uint32_t kClosureMask = 0x8;
constexpr uint32_t kRingMask = 0x4;

// The eight- and nine-ball re-spot search: offsets from the first spot.
constexpr float kRespotOffsets[20] = {0,   30,   -30, 60,   -60, 90,   -90, 120,  -120, 150,
                                      -150, 180, -180, 210, -210, 240, -240, 270, -270, 300};

const CushionDef* cushionsOf(TableKind k) { return k == TableKind::Pool ? kPoolCushions : kSnookerCushions; }

// Falls back on the match's mode while no table exists, so the static geometry queries built on
// it, such as isOffCloth and bankLine, also work before a table is made.
TableKind currentKind() {
  return Table::self_ ? Table::self_->kind() : tableKindOfMode(G().match.cur_mode);
}

// The area a resting ball's centre may take: every cushion face less one
// radius and the faces' border.
eng::Rect playArea() {
  const CushionDef* c = cushionsOf(currentKind());
  // The border is added because the edge bodies are that much thicker than the line they are drawn
  // on. A ball resting against the left pool face therefore has its centre at x = 65 + R + 1.
  const float m = G().geo.Ball_R + kFaceBorder;
  const float left = c[0].p1.x + m, right = c[1].p1.x - m;
  const float lower = c[2].p1.y + m, upper = c[3].p1.y - m;
  return {left, lower, right - left, upper - lower};
}

// Narrows the spacing of the balls in the tray: 37 points from centre to centre become 34.04 in
// snooker.
float tableScaleOfMatch() { return G().match.cur_mode == mode_singS ? 0.92f : 1.0f; }

// Null for an unknown kind, and also for an area that the present table does not have: a pool
// table builds kinds 1 and 2, a snooker table kind 3. Callers must test the result.
eng::Sprite* placingArea(int kind) {
  switch (kind) {
    case 1: return Table::whiteRect1;
    case 2: return Table::whiteRect2;
    case 3: return Table::whiteRect3;
    default: return nullptr;
  }
}

constexpr int kTishiQuTag = 777;
constexpr int kTishiQuFadeTag = 778;

}  // namespace

// [SECTION] class-wide state -------------------------------------------------------

Table* Table::self_ = nullptr;
// Object balls by rack slot, not by ball number; fifteen reds share one number, so the slot is
// what tells them apart. The pointers do not own: the parent node's child list keeps a ball alive,
// so an entry must leave the map before its node is removed, or at the latest before the map is
// read again.
std::map<int, Ball*> Table::balls;
// Kept apart from `balls`, so a loop over the map does not reach the cue ball and each step that
// concerns it has to name it.
Ball* Table::whiteball = nullptr;
game::Cue* Table::Cue = nullptr;
// True from shot() until the update() call that finds nothing moving any more. While it is false,
// update() does not poll the balls at all.
bool Table::ball_doing = false;
// Filled by addRay and used up by rayCastEnd within one pathPredict call; between predictions it
// is empty.
std::vector<RayHit> Table::raysprite;
std::vector<int> Table::serverBalls;
eng::Node* Table::goalframe = nullptr;
TableHost* Table::MainScene = nullptr;
eng::Sprite* Table::whiteRect1 = nullptr;
eng::Sprite* Table::whiteRect2 = nullptr;
eng::Sprite* Table::whiteRect3 = nullptr;
// Carries the strength from cueShot to shotball, which runs when the cue's forward move has
// finished. Zero means that no stroke is waiting.
float Table::ForcePercent = 0;
// Lets OnSimuLatedVel2 stop the stepping loop of runTrial from within a physics step.
bool Table::isSimulateEnd = false;
eng::PhysicsWorld* Table::world = nullptr;
CushionStretches Table::stretches = kPoolStretches;
// Asked by initBall at each level rack, replays included. Left empty, it yields a rack without
// markers.
std::function<LevelRack()> Table::levelRackSource;
// Runs as the last step of clear(). Neither build nor the destructor resets it, so it stays set
// from one table to the next.
std::function<void()> Table::onClear;

// [SECTION] creation -------------------------------------------------------------------

Table::Table() = default;

Table::~Table() {
  // The state belongs to the table made last. If a newer one has already taken over, the older one
  // must not wipe the pointers that now lead to the newer table's balls and cue.
  if (self_ != this) return;
  self_ = nullptr;
  balls.clear();
  whiteball = nullptr;
  Cue = nullptr;
  ball_doing = false;
  raysprite.clear();
  serverBalls.clear();
  goalframe = nullptr;
  whiteRect1 = whiteRect2 = whiteRect3 = nullptr;
  ForcePercent = 0;
  isSimulateEnd = false;
  world = nullptr;
}

// The caller's pointer is what keeps the table alive; self_ and the other class-wide pointers
// merely refer to it. The world's address is kept too, so the world must outlive the use of the
// table.
TablePtr Table::create(eng::PhysicsWorld& w) {
  auto table = std::make_shared<Table>();
  table->build(w);
  return table;
}

// The match mode must be set before this runs, since it selects the kind of table, the hint
// function and the rack. Nothing later in the class changes the kind.
void Table::build(eng::PhysicsWorld& w) {
  // A new table takes over the class-wide state from any earlier one.
  self_ = this;
  world = &w;
  balls.clear();
  whiteball = nullptr;
  Cue = nullptr;
  goalframe = nullptr;
  whiteRect1 = whiteRect2 = whiteRect3 = nullptr;
  ball_doing = false;
  ForcePercent = 0;
  isSimulateEnd = false;
  raysprite.clear();
  serverBalls.clear();

  // Set before anything is built: the bodies, the cue's lines, the placing areas and the tray all
  // branch on it, and currentKind already asks this table because self_ points here.
  kind_ = tableKindOfMode(G().match.cur_mode);
  const bool pool = kind_ == TableKind::Pool;
  setName("Table");
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(pool ? eng::Size(1122, 619) : eng::Size(1120, 618));
  setGlobalZOrder(-10);
  setBackgroundImage(pool ? "game/table.png" : "game/snooker_table.png");
  setTouchEnabled(true);
  if (!pool) {
    struct Deco {
      const char* path;
      Vec2 at;
      bool flip;
    };
    // One picture per shape serves both halves: the right-hand copies are mirrored with `flip`.
    const Deco decos[] = {
        {"game/snooker_table_figure_heng.png", {302, 16}, false},
        {"game/snooker_table_figure_heng.png", {819, 16}, true},
        {"game/snooker_table_figure_heng.png", {302, 602}, false},
        {"game/snooker_table_figure_heng.png", {819, 602}, true},
        {"game/snooker_table_figure.png", {16, 309.5f}, false},
        {"game/snooker_table_figure.png", {1104, 309.5f}, true},
    };
    for (const auto& d : decos) {
      auto s = eng::Sprite::create(d.path);
      s->setPosition(d.at);
      s->setFlippedX(d.flip);
      s->setGlobalZOrder(-10);
      addChild(s);
    }
  }
  // The order counts. The bodies step also chooses the stretches for this kind of table, the rack
  // creates the cue ball, and the cue step then places the cue on that ball.
  initModeFunc();
  createBodies();
  initBall();
  buildCueAndLines();
  buildPlacingAreas();
  buildTray();
}

void Table::initModeFunc() {
  // A challenge level gets no function here, so doTishi does nothing in that mode.
  switch (G().match.cur_mode) {
    case mode_sing8: doTishiFunc_ = [this] { doTishi_mode8(); }; break;
    case mode_sing9: doTishiFunc_ = [this] { doTishi_mode9(); }; break;
    case mode_singS: doTishiFunc_ = [this] { doTishi_modeS(); }; break;
    default: doTishiFunc_ = nullptr; break;
  }
}

// [SECTION] bodies -----------------------------------------------------------------------

void Table::createBodies() {
  const bool pool = kind_ == TableKind::Pool;
  // Adds one static piece as a node and a body tied together. The rays find a body's node and read
  // its tag and name, so the link set last is what makes the piece visible to the prediction.
  auto addBody = [this](int tag, const std::string& name, Vec2 at, std::shared_ptr<eng::PhysicsBody> body,
                        uint32_t mask) {
    auto node = eng::Node::create();
    node->setPosition(at);
    node->setTag(tag);
    node->setName(name);
    addChild(node);
    body->setTag(tag);
    body->setName(name);
    body->setCategoryBitmask(mask);
    body->setCollisionBitmask(mask);
    body->setContactTestBitmask(mask);
    world->addBody(body);
    body->setNode(node.get());
  };
  // Takes both ends in table coordinates and turns them into offsets from the node. The left pool
  // face stands at (65, 105), so its ends become (0, 0) and (0, 413).
  auto edge = [&](int tag, const std::string& name, Vec2 at, Vec2 a, Vec2 b, eng::PhysicsMaterial mat,
                  float border, uint32_t mask) {
    addBody(tag, name, at, eng::PhysicsBody::createEdgeSegment(a - at, b - at, mat, border), mask);
  };
  // Faces bounce a ball (restitution 1) with no friction; jaws, closures and
  // rings take half the speed off.
  const eng::PhysicsMaterial face(MATERIAL_DEFAULT.density, 1, 0);
  const eng::PhysicsMaterial jaw(MATERIAL_DEFAULT.density, 0.5f, 0);
  const CushionDef* cushions = cushionsOf(kind_);
  for (int i = 0; i < 6; ++i) {
    // Three bodies per cushion: the face with restitution 1 and a slower jaw at either end. They
    // share tag and mask and differ in name, node position and material.
    const CushionDef& c = cushions[i];
    // A jaw's node stands at the end of the face it starts from; the
    // one-sided test of the contact handling reads that position.
    edge(c.tag, "a" + std::to_string(i + 1), c.p1, c.p1, c.p2, face, kFaceBorder, kCushionMask);
    edge(c.tag, "edge_1", c.p2, c.p2, c.p3, jaw, kFaceBorder, kCushionMask);
    edge(c.tag, "edge_2", c.p1, c.p1, c.p4, jaw, kFaceBorder, kCushionMask);
  }
  const SegmentDef* closures = pool ? kPoolClosures : kSnookerClosures;
  for (int i = 0; i < 10; ++i)
    edge(closures[i].tag, "edgeb", closures[i].a, closures[i].a, closures[i].b, jaw, kClosureBorder, kClosureMask);

  const float r = pool ? 29 : 25;
  const eng::PhysicsMaterial ring(MATERIAL_DEFAULT.density, 0.5f, 0.5f);
  // Pockets are numbered from 1 to 6 in `hole` as in the names d1 to d6; index 0 is not used.
  for (int h = 1; h <= 6; ++h) {
    Vec2 centre = G().geo.hole[h];
    float squeeze = 1;
    if (!pool && (h == 3 || h == 4)) {
      // The middle pockets of the snooker table sit deeper in the rail.
      centre.y += h == 3 ? 6 : -6;
      squeeze = 0.8f;
    }
    std::vector<Vec2> pts;
    // Ten corners, 36 degrees apart, given relative to the pocket's centre. Squeezing only y
    // flattens the middle snooker rings to four fifths of their height and leaves their width as
    // it is.
    for (int i = 1; i <= 10; ++i) {
      Vec2 v = GetXYcomponent(r, 36.0f * i);
      pts.push_back({v.x, v.y * squeeze});
    }
    addBody(kPocketRingTag, "d" + std::to_string(h), centre, eng::PhysicsBody::createEdgePolygon(pts, ring, kFaceBorder),
            kRingMask);
  }
  // The geometry is global and may still hold the values of a table of the other kind, so both are
  // set again for each table built.
  G().geo.Table8Rect = table8RectFor(kind_);
  stretches = pool ? kPoolStretches : kSnookerStretches;
}

bool Table::isOffCloth(Vec2 p) {
  // Two tests: the outer rectangle, then the strip behind each face. The gaps between faces belong
  // to no cushion, so a ball in a mouth still counts as on the cloth. On the pool table (50, 300)
  // is off, being left of the face at x = 65, while (50, 90) is not, because that face starts at y
  // = 105.
  const TableKind kind = currentKind();
  const eng::Rect& cloth = kind == TableKind::Pool ? kPoolClothBounds : kSnookerClothBounds;
  if (!cloth.contains(p)) return true;
  const CushionDef* c = cushionsOf(kind);
  for (int i = 0; i < 6; ++i) {
    const CushionDef& f = c[i];
    const bool vertical = f.p1.x == f.p2.x;
    if (vertical) {
      const bool within = p.y >= std::min(f.p1.y, f.p2.y) && p.y <= std::max(f.p1.y, f.p2.y);
      const bool behind = f.tag == rail_left ? p.x < f.p1.x : p.x > f.p1.x;
      if (within && behind) return true;
    } else {
      const bool within = p.x >= std::min(f.p1.x, f.p2.x) && p.x <= std::max(f.p1.x, f.p2.x);
      const bool behind = f.tag == rail_lower ? p.y < f.p1.y : p.y > f.p1.y;
      if (within && behind) return true;
    }
  }
  return false;
}

// [SECTION] rack -------------------------------------------------------------------------

Ball* Table::createBall(int num, Vec2 point) {
  // The new ball becomes a child of the table, which keeps it alive; the pointer returned does not
  // own it. The ball is not entered in `balls` here: that is the caller's task, and the cue ball
  // stays out of the map.
  auto ball = Ball::create(num);
  ball->setPos(point);
  addChild(ball);
  if (world) world->addBody(ball->bodyPtr());
  ball->getBody()->setNode(ball.get());
  return ball.get();
}

std::vector<int> Table::upsetBallsPos(int count) {
  // The index is the rack slot and the value the ball's number; entry 0 is a filler so that slots
  // can start at 1. Both starting orders already have the key ball in slot 5 and its displaced
  // number elsewhere, so each number occurs once and swapping keeps it so.
  std::vector<int> order;
  if (count == 9) {
    order = {0, 1, 2, 3, 4, 9, 6, 7, 8, 5};
  } else {
    // Any count other than 9 is treated as a full rack of 15, which keeps the random indexes
    // within the list.
    count = 15;
    order = {0, 1, 2, 3, 4, 8, 6, 7, 5, 9, 10, 11, 12, 13, 14, 15};
  }
  // Slot 5, the centre, keeps the 8 (or the 9); in nine-ball the apex keeps the 1.
  for (int i = 0; i < 20; ++i) {
    // A draw that hits the same slot twice or a fixed slot is skipped but still uses up its turn,
    // so at most 20 swaps take place.
    const int r1 = eng::randomInt(1, count);
    const int r2 = eng::randomInt(1, count);
    if (r1 == r2 || r1 == 5 || r2 == 5) continue;
    if (count == 9 && (r1 == 1 || r2 == 1)) continue;
    std::swap(order[size_t(r1)], order[size_t(r2)]);
  }
  return order;
}

void Table::initBall() {
  // Used for the first rack and for a replay. It expects an empty `balls` map and no cue ball,
  // because both are overwritten without a look at what they held.
  auto& geo = G().geo;
  auto& m = G().match;
  whiteball = createBall(0, geo.WhitePoint);
  auto place = [this](int slot, int num, Vec2 at) {
    Ball* b = createBall(num, at);
    balls[slot] = b;
    b->setBallZOrder(slot);
    return b;
  };
  // Five columns, column i holding i balls, apex facing the cue ball.
  auto triangle = [](int i, int j) { return Vec2{700.0f + 32 * i, 300.0f - 20 * i + 37 * j}; };
  switch (m.cur_mode) {
    case mode_sing8: {
      auto o = upsetBallsPos(15);
      // Slots are counted column by column from the apex. Slot 1 lies at (732, 317); slot 5 is the
      // second ball of the third column, at (796, 314), the middle of the rack.
      int slot = 1;
      for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= i; ++j, ++slot) place(slot, o[size_t(slot)], triangle(i, j));
      break;
    }
    case mode_sing9: {
      auto o = upsetBallsPos(9);
      int slot = 1;
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= i; ++j, ++slot) place(slot, o[size_t(slot)], triangle(i, j));
      // The last two columns of the diamond, which narrows again from three balls to two and one.
      // Their x values, 828 and 860, continue the 32-point column step.
      place(7, o[7], {828, 297});
      place(8, o[8], {828, 334});
      place(9, o[9], {860, 317});
      break;
    }
    case mode_singS: {
      // The slot also becomes the tag, because the number cannot tell one red from another and the
      // prediction looks up its target by tag.
      int slot = 1;
      for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= i; ++j, ++slot)
          place(slot, 1, {720.0f + 28.5f * i, 290.0f - 16 * i + 34.5f * j})->setTag(slot);
      // Colour k + 1 takes slot 15 + k, so yellow (2) is in slot 16 and black (7) in slot 21.
      // addSnokerBall relies on the same relation when it computes 14 + number.
      for (int k = 1; k <= 6; ++k) place(15 + k, k + 1, ColorPos[k])->setTag(15 + k);
      break;
    }
    case mode_level: {
      // The count of greens is built up while the markers are placed, and the level's rule later
      // compares the greens potted with it. Without this reset a replay would ask for twice as
      // many.
      m.greenBallNum = 0;
      m.curCueNum = 0;
      LevelRack rack = levelRackSource ? levelRackSource() : LevelRack{};
      int k = 0;
      for (const BallAt& marker : rack.markers) {
        // The slot counts markers, the cue ball's included. If the second marker is the cue ball,
        // the object balls take slots 1, 3, 4 and so on.
        ++k;
        // The cue ball exists already, so its marker only moves it; a level without such a marker
        // leaves it on the usual spot.
        if (marker.num == 0) {
          whiteball->setPos(marker.position);
          continue;
        }
        place(k, marker.num, marker.position)->setTag(k);
        if (marker.num == 3) ++m.greenBallNum;
      }
      m.cueNum = rack.cueNum;
      break;
    }
    default: eng::log("Table: no rack for mode %d", m.cur_mode); break;
  }
}

// [SECTION] re-spotting -------------------------------------------------------------------

std::vector<Ball*> Table::objectBalls() const {
  std::vector<Ball*> out;
  out.reserve(balls.size());
  for (auto& [slot, b] : balls) out.push_back(b);
  return out;
}

bool Table::spotIsFree(Vec2 p, int exceptNum, bool avoidCueBall) const {
  // Points too near a cushion are refused first, then those that overlap a ball. Despite its name,
  // pointIsCollisisonBall is used here as true when the point is clear of the given balls.
  if (!playArea().contains(p)) return false;
  auto obj = objectBalls();
  if (!pointIsCollisisonBall(p, std::span<Ball* const>(obj), exceptNum)) return false;
  // The cue ball is not in `balls` and needs its own test: centres closer than one ball diameter
  // would overlap.
  if (avoidCueBall && whiteball && (p - whiteball->getPosition()).length() < G().geo.Ball_2R) return false;
  return true;
}

Vec2 Table::findFreeSpot(Vec2 preferred, int exceptNum, bool avoidCueBall) const {
  if (spotIsFree(preferred, exceptNum, avoidCueBall)) return preferred;
  // Rings of candidates around the preferred point, nearest first.
  constexpr float kStep = 9;
  // The limit of 1200 exceeds the diagonal of either table's play area, so from a point inside it
  // the rings reach as far as the opposite corner.
  for (float r = kStep; r < 1200; r += kStep) {
    // Candidates on a ring stand roughly 9 points apart, with 8 as the minimum. The first ring, of
    // radius 9, would get 6 and is raised to 8; a ring of radius 90 gets 62.
    const int n = std::max(8, int(2 * 3.14159265f * r / kStep));
    for (int i = 0; i < n; ++i) {
      const float t = 2 * 3.14159265f * float(i) / float(n);
      const Vec2 c{preferred.x + r * std::cos(t), preferred.y + r * std::sin(t)};
      if (spotIsFree(c, exceptNum, avoidCueBall)) return c;
    }
  }
  eng::log("Table: no free spot on the table near (%.1f, %.1f); the ball goes there anyway", preferred.x,
           preferred.y);
  // Last resort when no candidate was free: the point is pulled inside the cushions but may
  // overlap another ball.
  const eng::Rect a = playArea();
  return {std::clamp(preferred.x, a.minX(), a.maxX()), std::clamp(preferred.y, a.minY(), a.maxY())};
}

Ball* Table::addNightBall(int num) {
  // findBallByNum ignores balls lying in the tray, so a potted ball passes this test although its
  // picture is still there.
  if (findBallByNum(num)) {
    eng::log("Table: ball %d is still on the table; it is not spotted twice", num);
    return nullptr;
  }
  const Vec2 first{850, 320};
  std::optional<Vec2> spot;
  // Tries (850, 320), then (850, 350), (850, 290), (850, 380) and so on, alternating above and
  // below. Spots beyond a cushion are refused by spotIsFree, so the long offsets do no harm.
  for (float off : kRespotOffsets) {
    const Vec2 p{first.x, first.y + off};
    if (spotIsFree(p, num, true)) {
      spot = p;
      break;
    }
  }
  // Every spot of the line taken (or beyond a cushion): the nearest free
  // point of the table instead, so the ball is never lost.
  if (!spot) spot = findFreeSpot(first, num, true);
  // The ball does not always come back to a free slot, since another ball may hold slot 5. Adding
  // 100 until a gap appears gives 105, 205 and so on, and no existing entry is overwritten.
  int slot = 5;
  while (balls.count(slot)) slot += 100;
  Ball* b = createBall(num, *spot);
  balls[slot] = b;
  b->setBallZOrder(5);
  // Takes the old ball of this number out of the tray. It may follow the new entry in `balls`
  // because it erases an entry only when that ball's parent is the tray, and the new ball's parent
  // is the table.
  goalframeRemoveBall(num);
  return b;
}

Ball* Table::addSnokerBall(int num) {
  // Colours only: reds stay down, and the cue ball has its own way back in whiteballReset.
  if (num < 2 || num > 7) return nullptr;
  if (findBallByNum(num)) {
    eng::log("Table: colour %d is still on the table; it is not spotted twice", num);
    return nullptr;
  }
  const Vec2 own = colorSpotOf(num);
  // The places are tried in falling order of preference: the colour's own spot, the other colour
  // spots, a line through the own spot, and finally the general search. Each later step runs only
  // while `spot` is still empty.
  std::optional<Vec2> spot;
  if (spotIsFree(own, num, true)) spot = own;
  // Starts with the highest value: ColorPos[6] is the black's spot and ColorPos[1] the yellow's.
  for (int k = 6; !spot && k >= 1; --k)
    if (spotIsFree(ColorPos[k], num, true)) spot = ColorPos[k];
  for (int i = 0; !spot && i < 20; ++i) {
    const Vec2 p{own.x, own.y + kRespotOffsets[i]};
    if (spotIsFree(p, num, false)) spot = p;
  }
  if (!spot) spot = findFreeSpot(own, num, true);
  // The slot the colour had in the rack, for instance 19 for number 5, so its tag and drawing
  // order are the same as before it was potted.
  const int slot = 14 + num;
  Ball* b = createBall(num, *spot);
  b->setTag(slot);
  // If the slot is occupied the ball is filed 100 higher, while its tag and drawing order keep the
  // plain slot.
  if (balls.count(slot)) eng::log("Table: slot %d taken while spotting colour %d", slot, num);
  balls[balls.count(slot) ? slot + 100 : slot] = b;
  b->setBallZOrder(slot);
  goalframeRemoveBall(num);
  return b;
}

// [SECTION] hints and placing areas -------------------------------------------------------

void Table::doTishi() {
  if (doTishiFunc_) doTishiFunc_();
}

void Table::doTishi_mode8() {
  // While the groups are still open no ball is marked, and marks left from before are taken off.
  if (G().match.people_ball == ball_choose) {
    for (auto& [slot, b] : balls) b->doTishi(false);
    return;
  }
  // Without a match screen there is no player to ask, and all marks go off. Unlike the other two
  // modes, this one sets each ball's mark both ways.
  ShotPlayer* self = MainScene ? MainScene->getPlayerSelf() : nullptr;
  for (auto& [slot, b] : balls) b->doTishi(self && self->isMyBalls(b->num));
}

void Table::doTishi_mode9() {
  // Only switches marks on. When the ball to meet changes, the mark on the former one stays until
  // cancelTishi, which cueShot calls at each stroke.
  for (auto& [slot, b] : balls)
    if (b->num == G().match.curGoalNum) b->doTishi(true);
}

void Table::doTishi_modeS() {
  // A negative goal stands for any colour and marks the balls above 1. Otherwise the goal is a
  // number, and a goal of 1 marks all the reds in the map.
  const int goal = G().match.curGoalNum;
  for (auto& [slot, b] : balls)
    if (goal < 0 ? b->num > 1 : b->num == goal) b->doTishi(true);
}

void Table::cancelTishi() {
  if (whiteball) whiteball->doTishi(false);
  for (auto& [slot, b] : balls) b->doTishi(false);
}

void Table::showTishiQu(int kind) {
  eng::Sprite* pic = placingArea(kind);
  if (!pic) return;
  pic->setVisible(true);
  pic->setOpacity(0);
  // A second call while the area is flashing must not leave two repetitions running on the same
  // picture.
  pic->stopActionByTag(kTishiQuTag);
  // The repetition and the fade are separate actions, so that stopping the
  // repetition lets a fade under way run to its end.
  auto flash = eng::CallFunc::create([pic] {
    // Ends the fade of the previous round before a new one starts, so that two fades do not drive
    // the opacity at once. Holding the bare pointer works because the action runs on this very
    // picture.
    pic->stopActionByTag(kTishiQuFadeTag);
    auto fade = UI::slowPulse(eng::Sequence::create(eng::FadeTo::create(1, 110), eng::FadeTo::create(1, 0)));
    fade->setTag(kTishiQuFadeTag);
    pic->runAction(fade);
  });
  // The flash stands before the delay, so the area lights up at once and then again every 2.2 s.
  auto repeat = eng::RepeatForever::create(eng::Sequence::create(flash, eng::DelayTime::create(2.2f)));
  repeat->setTag(kTishiQuTag);
  pic->runAction(repeat);
}

void Table::removeTishiQu(int kind) {
  // The picture stays visible in the node's sense; it disappears from sight because the fade under
  // way ends at opacity 0.
  if (eng::Sprite* pic = placingArea(kind)) pic->stopActionByTag(kTishiQuTag);
}

bool Table::isCollisionBall(Vec2 point) const {
  // Looks at the object balls alone, with a fixed distance of 34 points between centres. The cue
  // ball is not in the map, so the ball being placed does not block itself.
  for (auto& [slot, b] : balls)
    if ((b->getPosition() - point).length() < 34) return true;
  return false;
}

void Table::setMest(eng::Node* node, uint32_t mask) {
  // Higher tags belong to cushions, closures and rings, whose masks must stay as built. The cast
  // then turns away any other node that happens to have a low tag.
  if (!node || node->getTag() > kBallTagLimit) return;
  if (auto* b = dynamic_cast<Ball*>(node)) b->setMask(mask);
}

void Table::buildPlacingAreas() {
  auto area = [this](const char* path, Vec2 at) {
    auto s = eng::Sprite::create(path);
    s->setPosition(at);
    s->setVisible(false);
    addChild(s);
    return s.get();
  };
  // The areas of the other kind of table stay null, which placingArea passes on as "no such area".
  if (kind_ == TableKind::Pool) {
    whiteRect1 = area("game/white.png", {178, 308});
    whiteRect2 = area("game/white1.png", {561, 308});
  } else {
    whiteRect3 = area("game/semicircle.png", {230, 306});
  }
}

// [SECTION] tray ------------------------------------------------------------------------

void Table::buildTray() {
  auto tray = eng::Sprite::create("game/goal_frame.png");
  tray->setName("goalframe");
  addChild(tray);
  goalframe = tray.get();
  const float windowHeight = eng::Director::getInstance().getVisibleSize().height;
  // A tall window has room under the table: the tray lies there, upside
  // down, always in view. (One threshold for both the placing and the
  // sliding, so such a tray never slides onto the table.)
  trayUnderTable_ = windowHeight >= 780;
  if (trayUnderTable_) {
    tray->setScaleY(-1);
    tray->setPosition(560, kind_ == TableKind::Snooker ? -33.0f : -32.2f);
    tray->setGlobalZOrder(1);
  } else {
    tray->setPosition(560, 30);
    tray->setGlobalZOrder(150);
    showGoalFrame(false);
  }
}

void Table::showGoalFrame(bool show) {
  // A request to hide the tray is dropped, not postponed, while balls roll in it; the caller has
  // to ask again later. A tray lying under the table ignores both directions.
  if (!goalframe || trayUnderTable_) return;
  if (!show && trayBallsMoving()) return;
  // Stops a slide in the other direction, so that the two moves do not pull against each other.
  goalframe->stopAllActions();
  // Out of view, the whole picture (70 high with its shadow) lies below the
  // table's lower edge, which is the window's at 16:9: nothing of it peeks in.
  const float awayY = -(goalframe->getContentSize().height / 2 + 1);
  // For a picture 70 points high the hidden position is y = -36, that is, half its height and one
  // point more.
  goalframe->runAction(eng::MoveTo::create(0.2f, show ? Vec2{560, 30} : Vec2{560, awayY}));
}

bool Table::trayBallsMoving() const {
  // Any running action on a ball in the tray counts, so the half-second closing up in
  // goalframeRemoveBall holds up a stroke's end just as a ball rolling in does.
  if (!goalframe) return false;
  for (const auto& child : goalframe->getChildren())
    if (dynamic_cast<Ball*>(child.get()) && child->getNumberOfRunningActions() > 0) return true;
  return false;
}

void Table::goalframeRemoveBall(int num) {
  if (!goalframe) return;
  // The map entry goes first and the node second; the other way round the entry would point to a
  // ball that may already be destroyed.
  const std::string name = "Ball_" + std::to_string(num);
  for (auto it = balls.begin(); it != balls.end(); ++it) {
    if (it->second->getParent() == goalframe && it->second->getName() == name) {
      balls.erase(it);
      break;
    }
  }
  if (eng::Node* n = goalframe->getChildByName(name)) goalframe->removeChild(n);
  const float s = tableScaleOfMatch();
  // Closes the gap by giving the remaining balls new places in child order: on the pool table x =
  // 741 for the first, 704 for the second. Children that are not balls take no place.
  int k = 0;
  for (const auto& child : goalframe->getChildren()) {
    if (!dynamic_cast<Ball*>(child.get())) continue;
    ++k;
    // A ball still rolling towards its old place would otherwise finish there.
    child->stopAllActions();
    child->runAction(eng::MoveTo::create(0.5f, {778.0f - 37.0f * s * k, 35}));
  }
}

// [SECTION] stroke ------------------------------------------------------------------------

void Table::cuePumping(float percent) {
  if (!Cue || !whiteball) return;
  // Full strength draws the cue back 40 points along its line and half strength 20. Nothing is
  // struck here; cueShot starts the stroke.
  const Vec2 back = GetXYcomponent(percent / 100.0f * 40.0f, Cue->getAngle());
  Cue->setPosition(whiteball->getPosition() - back);
}

void Table::cueShot(float percent) {
  if (!Cue || !whiteball) return;
  // Stored because the force is applied later: the cue first runs for 0.1 s to a point 20 ahead of
  // the cue ball's centre, and the callback at the end of that run calls shotball.
  ForcePercent = percent;
  if (MainScene) MainScene->setBtnShow(false);
  AudioUtil::playEffect(Sound_Pole, 1);
  const Vec2 strike = whiteball->getPosition() + GetXYcomponent(20, Cue->getAngle());
  Cue->runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, strike), eng::CallFunc::create([] {
    if (self_) self_->shotball();
  })));
  cancelTishi();
}

void Table::shotball() {
  auto& m = G().match;
  // With no strength the ball is not struck and ball_doing stays false, so no stroke begins.
  if (ForcePercent > 0 && Cue) {
    const float a = Cue->getAngle();
    // The flag must be read here, before shot(), because shot() clears it.
    if (m.isTutorial) {
      // The tutorial's strokes have a fixed strength whatever the control showed.
      float size = float(MaxForce) * 0.8f;
      // Level 5 comes to 1.44 times MaxForce and level 4 to 0.77 times; any other tutorial stroke
      // keeps 0.8.
      if (m.cur_mode == mode_level && m.curLevel == 5) size = float(MaxForce) * 0.9f * 1.6f;
      if (m.cur_mode == mode_level && m.curLevel == 4) size = float(MaxForce) * 0.77f;
      const Vec2 f = GetXYcomponent(size, a);
      shot(f.x, f.y, 1);
      removeChildByName("handShowLidu");
    } else {
      // At 50 percent this is half of MaxForce along the cue; shot() then scales it by the chosen
      // cue.
      const Vec2 f = GetXYcomponent(float(MaxForce) * ForcePercent / 100.0f, a);
      shot(f.x, f.y, G().player.curCue);
    }
  }
  ForcePercent = 0;
}

void Table::shot(float fx, float fy, int cue) {
  if (!whiteball) return;
  auto& m = G().match;
  // The tutorial flag lasts for one stroke. That stroke takes the force as given, without the
  // cue's factor, so it turns out the same whichever cue the player owns.
  if (m.isTutorial) {
    m.isTutorial = false;
    whiteball->addForce(fx, fy);
  } else {
    // An out-of-range cue number falls back on cue 1, since the next line uses it as an index. A
    // table entry of 100 leaves the force unchanged.
    if (cue < 1 || cue > cue_count) cue = 1;
    const float k = float(CueReticle[cue]) / 100.0f;
    whiteball->addForce(fx * k, fy * k);
  }
  if (m.gasserAngle != 0 && whiteball->fistGoal) {
    // An elevated cue curves the path: the predicted contact no longer holds.
    eng::Node* t = getChildByTag(*whiteball->fistGoal);
    // The tag is copied before fistGoal is reset, because the target's own predicted angle has to
    // be dropped afterwards and the tag tells whether the target was a ball at all.
    const int tag = *whiteball->fistGoal;
    whiteball->fistGoal.reset();
    whiteball->simulatPos.reset();
    whiteball->newVecAngle.reset();
    if (tag < kBallTagLimit)
      if (auto* target = dynamic_cast<Ball*>(t)) target->newVecAngle.reset();
  }
  // From here on update() follows the balls until they rest.
  ball_doing = true;
  if (Cue) Cue->setShow(false);
}

void Table::tuningCue(float degrees) {
  if (Cue) Cue->tuningAngle(degrees);
}

// [SECTION] update ------------------------------------------------------------------------

bool Table::update() {
  // Returns true in the single call in which a stroke comes to rest, so the caller can run the
  // end-of-stroke rules once. isWorldRun is worked out afresh on each call.
  auto& m = G().match;
  m.isWorldRun = false;
  if (ball_doing) {
    m.isWorldRun = true;
    if (!updateBall()) {
      // The cue was hidden at the strike. It is moved to the cue ball's new resting place here but
      // is not shown again by this step.
      if (Cue && whiteball) Cue->setPos(whiteball->getPositionX(), whiteball->getPositionY());
      ball_doing = false;
      if (whiteball) {
        // The predicted contact belongs to the stroke just ended; left in place, it could steer
        // the next one.
        whiteball->fistGoal.reset();
        whiteball->simulatPos.reset();
      }
      for (auto& [slot, b] : balls) b->newVecAngle.reset();
      return true;
    }
  }
  // The glide back to the spot takes place after the stroke, when ball_doing is false, yet the
  // world still counts as running.
  if (whiteball && whiteball->getActionByTag(Ball::kReturnTag)) m.isWorldRun = true;
  return false;
}

bool Table::updateBall() {
  // The result says whether the stroke goes on. A pocketed cue ball does not set it, so the stroke
  // can end while that ball waits.
  bool moved = false;
  if (whiteball) {
    switch (whiteball->updateState()) {
      case BallState::INTO:
        // A pocketed cue ball waits, hidden, for the match driver to put it back.
        whiteball->setVelocity({0, 0});
        // The flag set on the shooter next is what the rules read as a foul when the stroke has
        // ended.
        whiteball->setVisible(false);
        if (MainScene)
          if (ShotPlayer* p = MainScene->getCurPlayer()) p->intoWhiteBall = true;
        break;
      case BallState::MOVED:
        if (whiteball->isCollision && whiteball->fistGoal) {
          // The ghost position was reached: the first contact as predicted.
          eng::Node* t = getChildByTag(*whiteball->fistGoal);
          // The predicted first contact may be a cushion, whose tag is above the limit; then there
          // is no target and the physics handles the bounce.
          auto* target = t && t->getTag() < kBallTagLimit ? dynamic_cast<Ball*>(t) : nullptr;
          if (target && Cue) {
            // Read once before either ball is changed, as both shares refer to the speed on
            // arrival. The shares come from SimulateTrajectoryBall; for a cut of 30 degrees they
            // are 0.5 for the cue ball and 0.866 for the object ball.
            const Vec2 v = whiteball->getVelocity();
            target->setVelocity(v * Cue->ballPercent);
            whiteball->setVelocity(v * Cue->whitePercet);
            PhysicsLayer::whiteBallCollision(whiteball, target);
          }
        }
        whiteball->isCollision = false;
        moved = true;
        break;
      case BallState::STOP: break;
    }
  }
  // The loop erases entries and calls out to the match screen, which may change the map as well.
  // Walking over a copy of the slots and looking each one up again keeps the iteration valid.
  std::vector<int> slots;
  slots.reserve(balls.size());
  for (auto& [slot, b] : balls) slots.push_back(slot);
  for (int slot : slots) {
    auto it = balls.find(slot);
    if (it == balls.end()) continue;
    Ball* b = it->second;
    switch (b->updateState()) {
      case BallState::INTO:
        // The entry is erased before the screen is told, so the ball is no longer among the
        // table's balls when the rules and the tray receive it.
        balls.erase(it);
        if (MainScene) MainScene->addBallToHome(b);
        showGoalFrame(true);
        break;
      case BallState::MOVED: moved = true; break;
      case BallState::STOP: break;
    }
  }
  // The stroke ends only once the pocketed balls have rolled along the tray.
  if (!moved && trayBallsMoving()) moved = true;
  return moved;
}

// [SECTION] cue ball return ---------------------------------------------------------------

void Table::whiteballReset(std::optional<Vec2> point) {
  if (!whiteball) return;
  const auto& geo = G().geo;
  const Vec2 wanted = point.value_or(geo.WhitePoint);
  Vec2 target = wanted;
  // The point is moved up in steps of 5 until it is clear of the object balls or has left the play
  // area: a blocked y of 300 becomes 305, then 310. A wanted point outside the area is taken as it
  // is, without a search.
  auto obj = objectBalls();
  const std::span<Ball* const> others(obj);
  const eng::Rect area = playArea();
  while (!pointIsCollisisonBall(target, others, 0) && area.contains(target)) target.y += 5;
  // Moved off the cloth by a column of balls: the nearest free point instead.
  if (!area.contains(target) && area.contains(wanted)) target = findFreeSpot(wanted, 0, false);

  Ball* w = whiteball;
  // Drops an earlier glide together with its closing callback, which would otherwise put the ball
  // in play too early.
  w->stopAllActions();
  const int mode = G().match.cur_mode;
  w->setScale(mode == mode_singS || mode == mode_level ? 0.92f : 1.0f);
  w->resetFallingLook();
  w->setVisible(true);
  w->setVelocity({0, 0});
  // The ball keeps the gliding mask for the one second of the way; the closing callback gives it
  // the in-play mask on arrival.
  w->setMask(ball_mask::gliding);
  // The hand is hidden during the glide and afterwards restored to what it was, not simply shown.
  const bool handShown = w->hand && w->hand->isVisible();
  w->showHand(false);
  auto glide = eng::Sequence::create(eng::MoveTo::create(1, target), eng::CallFunc::create([w, handShown] {
    if (Cue) {
      Cue->setPos(w->getPositionX(), w->getPositionY());
      Cue->setShow(true);
    }
    w->showHand(handShown);
    w->setMask(ball_mask::inPlay);
    w->init(0);
    w->intoHole.reset();
    // Its resting place, and the start of its next stroke's path: without
    // this the first frame of the next stroke would sweep from the pocket.
    w->setPos(w->getPosition());
    // The aim lines are for the person, so the prediction runs on the person's turn alone. It
    // comes last because it starts from the position set just above.
    if (G().match.cur_player == player_people && self_) self_->pathPredict();
  }));
  // update() and ballAccountingProblem look for this tag to tell a returning cue ball from a
  // resting or a lost one.
  glide->setTag(Ball::kReturnTag);
  w->runAction(glide);
}

// [SECTION] prediction ----------------------------------------------------------------------

void Table::buildCueAndLines() {
  auto cue = game::Cue::create();
  addChild(cue);
  Cue = cue.get();

  auto aim = eng::Scale9Sprite::create("line_sight.png", eng::Rect(10, 2, 605, 18));
  aim->setAnchorPoint({0, 0.5f});
  // Width 0: the line has no length until a prediction gives it one.
  aim->setContentSize({0, game::Cue::kLineHeight});
  aim->setGlobalZOrder(199);
  addChild(aim);

  auto ghost = eng::Sprite::create("loops.png");
  ghost->setGlobalZOrder(200);
  if (kind_ == TableKind::Snooker) ghost->setScale(0.9f);
  addChild(ghost);

  // A pivot in the middle of the ghost ball. Being the ghost's child it travels with it, and
  // turning it swings the line around the ball's centre.
  auto whiteLine = eng::Node::create();
  const auto gs = ghost->getContentSize();
  whiteLine->setPosition(gs.width / 2, gs.height / 2);
  ghost->addChild(whiteLine, -1);
  auto whitePic = eng::Scale9Sprite::create("line_sight_short.png", eng::Rect(8, 2, 40, 18));
  whitePic->setName("line");
  whitePic->setAnchorPoint({0.11f, 0.5f});
  // Pushed out by one radius, so the line starts at the ball's edge.
  whitePic->setPosition(G().geo.Ball_R, 0);
  whitePic->setGlobalZOrder(200);
  whitePic->setContentSize({0, game::Cue::kLineHeight});
  whiteLine->addChild(whitePic);

  Cue->addLine(aim.get(), ghost.get(), whiteLine.get());

  // A child of the table, not of the ghost, because it starts at the object ball. reInit builds
  // the same line anew, so a change here has to be made there too.
  auto objectLine = eng::Scale9Sprite::create("line_sight_short.png", eng::Rect(6, 2, 44, 18));
  objectLine->setName("ballLine");
  objectLine->setAnchorPoint({0.09f, 0.5f});
  objectLine->setGlobalZOrder(200);
  objectLine->setContentSize({0, game::Cue::kLineHeight});
  addChild(objectLine);
  Cue->addBallLine(objectLine.get());

  if (whiteball) Cue->setPos(whiteball->getPositionX(), whiteball->getPositionY());
  Cue->setShow(false);
}

void Table::pathPredictDelay() {
  // Calls that follow each other within 0.1 s replace the waiting one, so a burst of changes costs
  // a single prediction.
  stopActionByTag(kPredictDelayTag);
  auto once = eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([] {
    if (self_) self_->pathPredict();
  }));
  once->setTag(kPredictDelayTag);
  runAction(once);
}

void Table::pathPredict() {
  auto& m = G().match;
  if (m.OnSimulating != 0) return;  // one is running already
  if (!whiteball || !Cue || !world) return;
  // The old result goes before the new rays are cast, so that an aim which meets nothing leaves no
  // contact behind from the aim before.
  whiteball->fistGoal.reset();
  whiteball->newVecAngle.reset();
  for (auto& [slot, b] : balls) b->newVecAngle.reset();
  m.OnSimulating = 1;

  const Vec2 c = whiteball->getPosition();
  const float a = Cue->getAngle();
  const float R = G().geo.Ball_R;
  const float ar = Angle2radian(a);
  // Used to shift the two outer rays by one radius to either side.
  const Vec2 n{std::sin(ar), std::cos(ar)};  // the normal to the aim
  raysprite.clear();
  // The centre ray, and the two edges of the band the cue ball sweeps.
  addRay(c.x, c.y, 1, a, 0);
  // The centre ray finds balls whose centre lies within R of the aim, the outer ones those out to
  // 2R. A ball 1.5R to one side escapes the centre ray but is cut by the outer ray, 0.5R from its
  // centre.
  addRay(c.x + R * n.x, c.y + R * n.y, 2, a, 0);
  addRay(c.x - R * n.x, c.y - R * n.y, 3, a, 0);
  rayCastEnd();
}

void Table::addRay(float x, float y, int ray, float angle, int ownTag) {
  if (!world) return;
  // The centre ray starts at the cue ball's front, the outer ones just 2 points ahead, since at
  // the sides the ball has no depth to skip.
  const Vec2 p1 = Vec2{x, y} + GetXYcomponent(ray == 1 ? G().geo.Ball_R : 2.0f, angle);
  const Vec2 p2 = p1 + GetXYcomponent(2000, angle);
  // The ray is 2000 points long, more than the table's diagonal, so this starting distance is
  // farther than any piece of the table it can meet.
  RayHit best{ray, nullptr, {}, 2000};
  world->rayCast(p1, p2, [&](eng::PhysicsWorld&, const eng::RayCastInfo& info) {
    eng::Node* node = info.body ? info.body->getNode() : nullptr;
    // Leaves out the moving ball itself, by ownTag, and pieces with a negative tag. Returning true
    // keeps the cast going; the nearest hit is picked by comparing distances, so the order in
    // which bodies are reported does not matter.
    if (!node || node->getTag() == ownTag || node->getTag() < 0) return true;
    // Balls, cushion faces, jaws and mouth closures; never a pocket ring.
    if (node->getTag() >= 200) return true;
    const float d = (info.contact - p1).length();
    if (d < best.distance) best = {ray, node, info.contact, d};
    return true;
  });
  // A ray that met nothing adds no entry, so the list may hold fewer than three hits or none.
  if (best.node) raysprite.push_back(best);
}

void Table::rayCastEnd() {
  auto& m = G().match;
  const Vec2 c = whiteball->getPosition();
  const float a = Cue->getAngle();
  std::optional<RayHit> chosen;
  Vec2 chosenPos;
  // The hits are compared by how far the cue ball's centre travels before it touches the body, not
  // by the length of the rays, which start at different points and meet round balls at different
  // depths.
  float chosenDist = std::numeric_limits<float>::infinity();
  for (const RayHit& hit : raysprite) {
    const Vec2 pos = getSimulatePos(*whiteball, hit.node, a, hit.point);
    const float d = (pos - c).length();
    // A strict comparison, so on a tie the ray cast first wins, which is the centre one if it hit.
    if (d < chosenDist) {
      chosenDist = d;
      chosen = hit;
      chosenPos = pos;
    }
  }
  raysprite.clear();
  if (!chosen) {
    // Must go back to 0 on this way out too, or pathPredict would refuse to run again.
    m.OnSimulating = 0;
    return;
  }
  eng::Node* node = chosen->node;
  if (node->getTag() < kBallTagLimit) {
    ShotPlayer* self = MainScene ? MainScene->getPlayerSelf() : nullptr;
    // The ghost ball is coloured by whether the ball met is one the player may play. With no
    // player to ask it counts as allowed, as does a cushion.
    const auto num = getBallNum(static_cast<const eng::Node*>(node));
    Cue->setSimulBallColor(!self || (num && self->isMyBalls(*num)));
  } else {
    Cue->setSimulBallColor(true);
  }
  SimulateTrajectory(chosenPos, node);
}

Vec2 Table::getSimulatePos(const Ball& mover, eng::Node* node, float angle, std::optional<Vec2> hit) const {
  // Returns where the mover's centre stands at the moment of contact, or its present position when
  // it has no way to go. Balls and rails are worked out differently.
  const Vec2 c = mover.getPosition();
  const Vec2 dir = GetXYcomponent(1, angle);
  const float R = G().geo.Ball_R;
  const int tag = node->getTag();
  if (tag < kBallTagLimit) {
    constexpr float kContact = kPredictedContact;
    const Vec2 b = node->getPosition();
    const float l2 = (b - c).lengthSquared();
    // d is how far the ball lies beside the aim. Capping it at the contact distance keeps the
    // second root below real, so a ball barely outside the path counts as grazed.
    const float d = std::min(GetPoint2LineDistane(b, c, c + dir), kContact);
    // The distance to the point level with the ball, less the stretch by which contact comes
    // earlier. If the contact distance were 30, a ball 100 ahead and 18 to the side would be met
    // after 100 - 24 = 76 points.
    const float along = std::sqrt(std::max(0.0f, l2 - d * d)) - std::sqrt(kContact * kContact - d * d);
    return c + dir * along;
  }
  if (tag < rail_left || tag > rail_upper) return c;
  const RailLine& rail = G().geo.simulateNearPos[tag];
  float X = rail.from.x, Y = rail.from.y;
  // A ball that already touches the rail it is aimed at stays where it is; otherwise the distance
  // below would come out negative.
  switch (tag) {
    case rail_upper: if (c.y > Y - R - 2) return c; break;
    case rail_lower: if (c.y < Y + R) return c; break;
    case rail_left: if (c.x < X + R + 2) return c; break;
    case rail_right: if (c.x > X - R) return c; break;
  }
  if (node->getName() == "edgeb") {
    // A ray stopped at a pocket mouth: the line lies beyond the jaws.
    switch (tag) {
      case rail_upper: Y += 20; break;
      case rail_lower: Y -= 20; break;
      case rail_left: X -= 20; break;
      case rail_right: X += 20; break;
    }
  }
  const bool horizontal = tag == rail_lower || tag == rail_upper;
  const float across = horizontal ? dir.y : dir.x;
  float t = -1;
  // t is the way along the aim to the rail's line. It is cut by R divided by the slant, because
  // the centre must stop one radius short measured across. With the rail 100 away and a slant of
  // 0.5, that is 200 - 2R. A nearly parallel aim skips the division and leaves t negative.
  if (std::fabs(across) > 1e-4f) {
    t = horizontal ? (Y - c.y) / dir.y : (X - c.x) / dir.x;
    t -= R / std::fabs(across);
  }
  if (t < 0) {
    // Aiming along the rail (a jaw met side on): where the ball's front
    // reaches the body instead.
    if (hit) return *hit - dir * R;
    return c;
  }
  return c + dir * t;
}

void Table::SimulateTrajectory(Vec2 point, eng::Node* node) {
  auto& m = G().match;
  m.OnSimulating = 1;
  // Tag of the body met first, be it ball or rail. shot() and updateBall read it during the
  // stroke, and potAngle uses it as the prediction's verdict.
  whiteball->fistGoal = node->getTag();
  if (node->getTag() < kBallTagLimit) {
    if (auto* b = dynamic_cast<Ball*>(node)) SimulateTrajectoryBall(point, b);
    m.OnSimulating = 0;
    return;
  }
  // On the straight part of a cushion a mirror reflection suffices. Near the jaws it answers
  // false, and the bounce is found by stepping the real physics.
  if (SimulateTrajectoryTable(point, node)) {
    m.OnSimulating = 0;
    return;
  }
  runTrial(point, Cue->getAngle());
}

void Table::runTrial(Vec2 point, float angle) {
  auto& m = G().match;
  // In the trial the cue ball meets cushions and jaws but no ball and no ring.
  setMest(whiteball, ball_mask::inHand);
  // Gives the trial its direction. The lines drawn from it depend on the ratio of speeds, not on
  // this size, and the velocity is zeroed again below.
  const Vec2 f = GetXYcomponent(1000000, angle);
  whiteball->addForce(f.x, f.y);
  isSimulateEnd = false;
  // setPosition, not setPos: curPos must go on holding the real resting place, from which the ball
  // is restored after the trial.
  whiteball->setPosition(point);
  // At most 20 steps of 1/180 s, about 0.11 s of motion. The loop ends sooner when the ball
  // reaches a pocket or OnSimuLatedVel2 sets isSimulateEnd.
  for (int i = 0; i < 20; ++i) {
    world->step(1.0f / 180.0f);
    const Vec2 q = whiteball->getPosition();
    if (Ball::isInto(q.x, q.y) && !isSimulateEnd) {
      OnSimuLated(q);
      OnSimuLatedVel({0, 0}, whiteball->getVelocity().length());
      Cue->setBallLine(false, {}, 0, 0);
      break;
    }
    if (isSimulateEnd) break;
  }
  // Every ball back where it rests.
  whiteball->setPosition(whiteball->curPos);
  whiteball->setVelocity({0, 0});
  // The steps advance the whole world, so the object balls are put back and stopped as well.
  for (auto& [slot, b] : balls) {
    b->setPosition(b->curPos);
    b->setVelocity({0, 0});
  }
  // Takes in the restored positions while OnSimulating is still set, so contacts reported by this
  // step still fall within the prediction. The in-play mask comes back after that and gets a step
  // of its own.
  world->step(1.0f / 360.0f);
  m.OnSimulating = 0;
  setMest(whiteball, ball_mask::inPlay);
  world->step(1.0f / 360.0f);
}

bool Table::SimulateTrajectoryTable(Vec2 point, eng::Node* node) {
  const int tag = node->getTag();
  const auto& s = stretches;
  const bool side = tag == rail_left || tag == rail_right;
  // The limits are exclusive: on the pool table a side contact at y = 125 already goes to the
  // trial, one at 126 is mirrored.
  if (side) {
    if (!(point.y > s.sideLow && point.y < s.sideHigh)) return false;
  } else if (tag == rail_lower || tag == rail_upper) {
    const bool first = point.x > s.firstLow && point.x < s.firstHigh;
    const bool second = point.x > s.secondLow && point.x < s.secondHigh;
    if (!first && !second) return false;
  } else {
    return false;
  }
  OnSimuLated(point);
  // Only the direction counts, so the length of 10 is arbitrary. A side rail reverses x and a
  // lower or upper rail reverses y.
  const Vec2 v = GetXYcomponent(10, Cue->getAngle());
  const float out = side ? GetDegressFromXY(-v.x, v.y) : GetDegressFromXY(v.x, -v.y);
  // The full factor 1, since the mirror takes no speed off.
  Cue->setWhiteBallLine(out, 1);
  whiteball->newVecAngle = Angle2radian(out);
  Cue->setBallLine(false, {}, 0, 0);
  return true;
}

void Table::SimulateTrajectoryBall(Vec2 p, Ball* ball) {
  OnSimuLated(p);
  const Vec2 b = ball->getPosition();
  const Vec2 c = whiteball->getPosition();
  const float a = Cue->getAngle();
  // The object ball leaves along the line of centres; k is the cut.
  const float phi = Angle2radian(GetDegressFromXY(b.x - p.x, b.y - p.y));
  const float k = phi - Angle2radian(a);
  const float cosk = std::cos(k), sink = std::fabs(std::sin(k));
  // The drawn length goes with the square of the cosine: a full hit gives 1, a cut of 30 degrees
  // 0.75 and one of 60 degrees 0.25.
  Cue->setBallLine(true, b, Radian2angle(phi), cosk * cosk);
  // The cue ball leaves at right angles to it, away from where it came from.
  const Vec2 g = c + GetXYcomponent(-33, a);
  // The sign tells on which side of the line of centres the cue ball arrives; g lies 33 points
  // behind it on the aim, so there is a distinct point to measure from even when the ball already
  // touches its target.
  const float j = CalcuAngle(p.x, p.y, g, b);
  const float outDeg = Radian2angle(phi) + (j < 0 ? -90.0f : 90.0f);
  Cue->setWhiteBallLine(outDeg, sink);
  whiteball->newVecAngle = Angle2radian(outDeg);
  ball->newVecAngle = phi;
  // The shares of speed that updateBall hands out at the real contact. Their squares add up to 1,
  // so two balls of equal mass keep the energy the cue ball brought.
  Cue->setVecPercent(sink, cosk);
}

void Table::OnSimuLated(Vec2 point) {
  if (whiteball) whiteball->simulatPos = point;
  if (Cue) Cue->setSimulatBall(point);
  // The counter moves on with each stage of a prediction. Its exact value is not relied on here:
  // whoever started the prediction sets it back to 0 at the end.
  ++G().match.OnSimulating;
}

void Table::OnSimuLatedVel(Vec2 u, float total) {
  if (!Cue) return;
  const float speed = u.length();
  // A ball that stops has no direction; the line is drawn with no length and newVecAngle keeps
  // what it had.
  if (speed == 0) {
    Cue->setWhiteBallLine(0, 0);
    return;
  }
  const float r = Angle2radian(GetDegressFromXY(u.x, u.y));
  if (whiteball) whiteball->newVecAngle = r;
  // The line's length is the cue ball's part of the total speed, and a total of 0 gives 0 instead
  // of a division by zero.
  Cue->setWhiteBallLine(Radian2angle(r), total > 0 ? speed / total : 0);
}

void Table::OnSimuLatedVel2(eng::Node* node, Vec2 w, float total) {
  // Ends the loop in runTrial after the current step, so call it once the cue ball's own result
  // has been recorded.
  isSimulateEnd = true;
  if (Cue) {
    // Tag 0 is left out along with the cushions, so the line is drawn for object balls alone.
    if (node && node->getTag() >= 1 && node->getTag() < kBallTagLimit)
      Cue->setBallLine(true, node->getPosition(), GetDegressFromXY(w.x, w.y), total > 0 ? w.length() / total : 0);
    else
      Cue->setBallLine(false, {}, 0, 0);
  }
  ++G().match.OnSimulating;
}

// [SECTION] tutorial helpers ------------------------------------------------------------------

namespace {
// One place the tutorial asks the player to tap and the aim it then sets. `level` is matched
// against the tag of the hand on show.
struct TapTarget {
  int level;
  Vec2 at;       // table coordinates
  float angle;   // the cue's angle once tapped, degrees
};
constexpr TapTarget kTapTargets[] = {{Tutorial4, {285, 525}, -124.8f}, {Tutorial5, {910, 520}, -65}};
// The tutorial's hands and fingers draw over the balls (up to 153), the aim
// lines (200) and the cue (220), under the match prompts.
constexpr float kTutorialHintZ = 250;
}  // namespace

// Called with the level after a tap has been accepted, when the hand is gone and the new aim
// predicted. It may be left empty.
std::function<void(int)> Table::onTutorialTap;

void Table::addTouchAction(Vec2 point) {
  auto finger = eng::Sprite::create("game/touchAction/finger_1.png");
  finger->setName("touchAction");
  finger->setScale(0.8f);
  finger->setPosition(point.x - 40, point.y - 40);
  finger->setGlobalZOrder(kTutorialHintZ);
  addChild(finger);
  finger->runAction(eng::RepeatForever::create(UI::createTouchAction()));
}

void Table::addHandShow2(Vec2 point, int level) {
  auto hand = eng::Sprite::create("game/hand1.png");
  hand->setName("handShow2");
  // The tag remembers which lesson the hand belongs to; checkTutorialTouch reads it to choose the
  // target.
  hand->setTag(level);
  hand->setScale(0.5f);
  hand->setRotation(40);
  hand->setPosition(point);
  hand->setGlobalZOrder(kTutorialHintZ);
  addChild(hand);
  // Rocks from 20 to −20 degrees: a turn of 0.7 s, a pause, a jump back.
  hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::RotateTo::create(0.7f, -20), eng::DelayTime::create(0.4f), eng::RotateTo::create(0, 20))));
  addTouchAction(point);
}

void Table::addTutorialLine() {
  auto add = [this](const char* name, const char* path, Vec2 at, float rotation, float scale) {
    auto s = eng::Sprite::create(path);
    s->setName(name);
    s->setPosition(at);
    s->setRotation(rotation);
    s->setScale(scale);
    addChild(s);
  };
  add("blackLine", "game/white_line.png", {300, 300}, 0, 1);
  add("whiteLine", "game/white_line.png", {360, 330}, -16, 1);
  add("arrow", "game/arrow.png", {330, 180}, 0, 0.9f);
}

void Table::removeTutorialLine() {
  for (const char* name : {"blackLine", "whiteLine", "arrow"})
    while (getChildByName(name)) removeChildByName(name);
}

bool Table::checkTutorialTouch(Vec2 touch) {
  // Without a hand on the table no tap is expected. True means that the tap hit its target and was
  // used; false leaves the cue untouched.
  eng::Node* hand = getChildByName("handShow2");
  if (!hand) return false;
  // Read before the hand is removed, since the level is needed again afterwards.
  const int level = hand->getTag();
  const Vec2 p = convertToNodeSpace(touch);
  for (const TapTarget& target : kTapTargets) {
    if (target.level != level) continue;
    // A square of 30 points to each side, edges excluded: for the target at (285, 525) x must lie
    // between 255 and 315 and y between 495 and 555.
    if (std::fabs(p.x - target.at.x) >= 30 || std::fabs(p.y - target.at.y) >= 30) return false;
    // The angle comes first, because the prediction reads it from the cue.
    if (Cue) Cue->setAngle(target.angle);
    pathPredict();
    removeChildByName("handShow2");
    while (getChildByName("touchAction")) removeChildByName("touchAction");
    if (level == Tutorial4) addTutorialLine();
    if (onTutorialTap) onTutorialTap(level);
    return true;
  }
  return false;
}

// [SECTION] replay and release ----------------------------------------------------------------

void Table::reInit() {
  // Clears the table for a replay and racks it again, keeping the cushions, the cue and the tray.
  // The old balls must be gone before initBall, which fills the same slots.
  ball_doing = false;
  G().match.isWorldRun = false;
  serverBalls.clear();
  if (whiteball) {
    // The body leaves the world before the node is removed: removing the node may destroy the
    // ball, and the pointer could not be used after that.
    if (world) world->removeBody(whiteball->getBody());
    removeChild(whiteball);
    whiteball = nullptr;
  }
  // The balls of the list first: one may just have reached the tray.
  for (auto& [slot, b] : balls) {
    // A ball's parent may be the table or the tray, so it is removed through whichever holds it.
    if (world) world->removeBody(b->getBody());
    if (b->getParent()) b->getParent()->removeChild(b);
  }
  balls.clear();
  if (goalframe) {
    // Collected first and removed afterwards, because removing a child changes the list being
    // walked.
    std::vector<eng::Node*> inTray;
    for (const auto& child : goalframe->getChildren())
      if (dynamic_cast<Ball*>(child.get())) inTray.push_back(child.get());
    for (eng::Node* n : inTray) goalframe->removeChild(n);
  }
  for (const char* name : {"toastInfo", "toastBall"})
    while (getChildByName(name)) removeChildByName(name);
  // Comes after the tray has been emptied; with a ball still rolling in it the request to hide
  // would be ignored.
  showGoalFrame(false);

  initBall();

  if (Cue) {
    Cue->stopAllActions();
    // Has to follow initBall, which has just created the cue ball used here.
    Cue->setPos(whiteball->getPositionX(), whiteball->getPositionY());
    Cue->setAngle(0);
    Cue->setShow(false);
    if (eng::Node* old = Cue->getBallLine()) removeChild(old);
    auto objectLine = eng::Scale9Sprite::create("line_sight_short.png", eng::Rect(6, 2, 44, 18));
    objectLine->setName("ballLine");
    objectLine->setAnchorPoint({0.09f, 0.5f});
    objectLine->setGlobalZOrder(200);
    objectLine->setContentSize({0, game::Cue::kLineHeight});
    addChild(objectLine);
    Cue->addBallLine(objectLine.get());
  }
  for (const char* name :
       {"handShowLidu", "handShow2", "handShowJiao", "handShowhua", "whiteLine", "blackLine", "touchAction", "arrow"})
    while (getChildByName(name)) removeChildByName(name);
  PhysicsLayer::resetCollisionCount();
}

void Table::clear() {
  // Forgets the balls without removing their nodes, which remain children of the table or the tray
  // until those go. The cue and the world are kept.
  raysprite.clear();
  serverBalls.clear();
  goalframe = nullptr;
  balls.clear();
  whiteball = nullptr;
  if (onClear) onClear();
}

// [SECTION] queries and automation ---------------------------------------------------------------

std::vector<BallAt> Table::allBallsAt(bool withCueBall) const {
  std::vector<BallAt> out;
  if (withCueBall && whiteball) out.push_back({0, whiteball->getPosition()});
  for (auto& [slot, b] : balls) out.push_back({b->num, b->getPosition()});
  return out;
}

Ball* Table::findBallByNum(int num) const {
  // Finds balls on the table only: the parent test passes over those in the tray. Where several
  // share a number, as the reds do, the one in the lowest slot is returned; findBallByTag tells
  // them apart.
  if (num == 0) return whiteball;
  for (auto& [slot, b] : balls)
    if (b->num == num && b->getParent() == this) return b;
  return nullptr;
}

Ball* Table::findBallByTag(int tag) const {
  if (whiteball && whiteball->getTag() == tag) return whiteball;
  for (auto& [slot, b] : balls)
    if (b->getTag() == tag && b->getParent() == this) return b;
  return nullptr;
}

bool Table::placeBall(Ball* ball, Vec2 point) {
  // A ball in the tray or already falling into a pocket cannot be placed, nor can one that belongs
  // to another parent.
  if (!ball || ball->getParent() != this || ball->isIntoHole) return false;
  ball->stopAllActions();
  // setPos, because the new point must also become the resting place that a prediction restores
  // afterwards.
  ball->setPos(point);
  ball->setVelocity({0, 0});
  return true;
}

bool Table::removeBall(Ball* ball) {
  // The cue ball is refused, since `whiteball` would be left pointing to a removed ball.
  if (!ball || ball == whiteball) return false;
  for (auto it = balls.begin(); it != balls.end(); ++it) {
    if (it->second != ball) continue;
    // The iterator is invalid from here on, which is why the function returns inside the loop. The
    // caller's pointer must not be used after a true result.
    balls.erase(it);
    if (world) world->removeBody(ball->getBody());
    if (ball->getParent()) ball->getParent()->removeChild(ball);
    return true;
  }
  return false;
}

nlohmann::json Table::dumpState() const {
  using nlohmann::json;
  // Describes the table as JSON in table coordinates. Keys are kept when there is nothing to
  // report and hold null, so a reader may rely on "cue", "lines" and "ghost" being present.
  json list = json::array();
  auto entry = [](Ball* b, std::optional<int> slot) {
    const Vec2 v = b->getVelocity();
    return json{{"num", b->num},
                {"tag", b->getTag()},
                {"slot", slot ? json(*slot) : json(nullptr)},
                {"x", b->getPositionX()},
                {"y", b->getPositionY()},
                {"vx", v.x},
                {"vy", v.y},
                {"isIntoHole", b->isIntoHole},
                {"mask", b->getMask()}};
  };
  if (whiteball) list.push_back(entry(whiteball, std::nullopt));
  for (auto& [slot, b] : balls) list.push_back(entry(b, slot));
  json out{{"balls", list}, {"ball_doing", ball_doing}};
  if (Cue) {
    out["cue"] = {{"rotation", Cue->getAngle()},
                  {"visible", Cue->isVisible()},
                  {"x", Cue->getPositionX()},
                  {"y", Cue->getPositionY()}};
    // The factors are what the prediction set; the lengths are what is drawn, which depends on the
    // player's cue as well.
    const int cueNum = G().player.curCue;
    out["lines"] = {
        {"white",
         {{"angle", Cue->whiteLineAngle()},
          {"factor", Cue->whiteLineFactor()},
          {"length", game::Cue::shownLength(Cue->whiteLineFactor(), cueNum)}}},
        {"ball",
         {{"visible", Cue->ballLineVisible()},
          {"angle", Cue->ballLineAngle()},
          {"factor", Cue->ballLineFactor()},
          {"length", game::Cue::shownLength(Cue->ballLineFactor(), cueNum)}}},
        {"whitePercet", Cue->whitePercet},
        {"ballPercent", Cue->ballPercent},
        {"fistGoal", whiteball && whiteball->fistGoal ? json(*whiteball->fistGoal) : json(nullptr)}};
  } else {
    out["cue"] = nullptr;
    out["lines"] = nullptr;
  }
  if (whiteball && whiteball->simulatPos)
    out["ghost"] = {whiteball->simulatPos->x, whiteball->simulatPos->y};
  else
    out["ghost"] = nullptr;
  json tray = json::array();
  if (goalframe)
    for (const auto& child : goalframe->getChildren())
      if (auto* b = dynamic_cast<Ball*>(child.get())) tray.push_back(b->num);
  out["goalframe"] = tray;
  // Where a ball's centre runs along each cushion face, by rail tag: the
  // line banks and kicks are mirrored in.
  out["bankLines"] = {{std::to_string(rail_left), bankLine(rail_left)},
                      {std::to_string(rail_right), bankLine(rail_right)},
                      {std::to_string(rail_lower), bankLine(rail_lower)},
                      {std::to_string(rail_upper), bankLine(rail_upper)}};
  return out;
}

float Table::bankLine(int rail) {
  // The edges of the play area, hence one radius and the border inside the face. A tag outside the
  // four rails gets the upper line.
  const eng::Rect area = playArea();
  switch (rail) {
    case rail_left: return area.minX();
    case rail_right: return area.maxX();
    case rail_lower: return area.minY();
    default: return area.maxY();
  }
}

namespace {
// The point's mirror image in the line a ball's centre runs along at the rail.
Vec2 mirrored(Vec2 p, int rail) {
  // Reflects across the line: with the line at x = 80, a point at x = 300 goes to -140. Aiming
  // straight at the image gives the path that bounces off that line.
  const float line = Table::bankLine(rail);
  if (rail == rail_left || rail == rail_right) return {2 * line - p.x, p.y};
  return {p.x, 2 * line - p.y};
}

// Degrees from a to b, wrapped into -180..180.
float angleDiff(float a, float b) {
  // The remainder may be nearly a full turn either way. From 350 to 10 it is -340, which becomes
  // 20, the short way round.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
}  // namespace

Table::PotAim Table::potAngle(PotKind kind, int targetTag, int pocket, int rail, int firstTag) {
  // Finds the cue angle for a pot, or gives the reason why there is none. Geometry provides the
  // first guess and the prediction then checks it. The cue is turned during the search and its
  // former angle is put back before a result is returned.
  if (!whiteball || !Cue) return {std::nullopt, "there is no cue ball"};
  Ball* target = findBallByTag(targetTag);
  if (!target || target == whiteball || target->isIntoHole) return {std::nullopt, "no ball with tag " + std::to_string(targetTag) + " on the table"};
  if (pocket < 1 || pocket > 6) return {std::nullopt, "pockets are 1 to 6"};
  if ((kind == PotKind::Bank || kind == PotKind::Kick) && (rail < rail_left || rail > rail_upper))
    return {std::nullopt, "rails are 101 to 104"};
  // The ball the cue ball has to meet: the target itself, except in a combination, where another
  // ball drives the target.
  Ball* first = target;
  if (kind == PotKind::Combo) {
    first = findBallByTag(firstTag);
    if (!first || first == whiteball || first == target || first->isIntoHole)
      return {std::nullopt, "no other ball with tag " + std::to_string(firstTag) + " on the table"};
  }
  const float twoR = G().geo.Ball_2R;
  const Vec2 c = whiteball->getPosition();
  const Vec2 t = target->getPosition();
  // Where the target must leave for: the pocket's aim point, or its image in
  // the bank's rail.
  Vec2 goal = G().geo.aim_hole[pocket];
  if (kind == PotKind::Bank) goal = mirrored(goal, rail);
  // With no distance to the goal there is no direction to normalise.
  if ((goal - t).length() < 1) return {std::nullopt, "the ball lies on the pocket's aim point"};
  // Where the centre of the striking ball must be at contact: one ball diameter from the target,
  // on the side away from the goal. For a goal straight to the right it lies 2R to the target's
  // left.
  const Vec2 ghostT = t - (goal - t).normalized() * twoR;
  // The ball the cue ball meets, the way it must leave and the point the
  // cue ball is sent to.
  Vec2 firstGoal = goal;
  Vec2 ghost = ghostT;
  // Worked backwards: the first ball must arrive at the target's ghost position, so that point
  // becomes its goal, and the cue ball is aimed at the ghost position behind the first ball.
  if (kind == PotKind::Combo) {
    const Vec2 f = first->getPosition();
    firstGoal = ghostT;
    ghost = f - (ghostT - f).normalized() * twoR;
  }
  const Vec2 sendTo = kind == PotKind::Kick ? mirrored(ghost, rail) : ghost;
  const Vec2 d = sendTo - c;
  if (d.length() < 1) return {std::nullopt, "the cue ball stands on the ghost ball"};
  // pathPredict returns at once while another prediction runs, and the search would then read that
  // one's results.
  if (G().match.OnSimulating != 0) return {std::nullopt, "a prediction is running"};
  const float start = GetDegressFromXY(d.x, d.y);
  const float oldAngle = Cue->getAngle();
  // The prediction's verdict at an angle: the body met first and, for a
  // ball, the angle at which it leaves.
  auto predict = [&](float a, int& met) {
    Cue->setAngle(a);
    pathPredict();
    // -1 stands for an aim that meets nothing, which matches no tag.
    met = whiteball->fistGoal.value_or(-1);
    return Cue->ballLineAngle();
  };
  float a = start;
  int met = -1;
  // A kick is checked but not refined: the mirrored angle stands if the rail is the first body on
  // the way. The path after the cushion is not tested here.
  if (kind == PotKind::Kick) {
    predict(a, met);
    Cue->setAngle(oldAngle);
    if (met != rail) return {std::nullopt, "the cue ball's way to the cushion is blocked"};
    return {a, ""};
  }
  const Vec2 fp = first->getPosition();
  const float wanted = GetDegressFromXY(firstGoal.x - fp.x, firstGoal.y - fp.y);
  // Newton steps on the prediction itself, so the answer is what the aim
  // line and the ghost ball show, not only the geometry behind them.
  for (int i = 0; i < 6; ++i) {
    // e is how far the object ball's predicted direction is from the wanted one. It means
    // something only while the right ball is met first, hence the test that follows.
    const float e = angleDiff(predict(a, met), wanted);
    if (met != first->getTag()) break;
    if (std::fabs(e) < 1e-4f) break;
    constexpr float h = 0.01f;
    int met2 = -1;
    // How many degrees the object ball's direction turns per degree of the cue, measured over a
    // step of 0.01. With a slope of -5 and an error of 2 degrees the aim moves by -0.4.
    const float slope = angleDiff(predict(a, met), predict(a + h, met2)) / h;
    // Stops where the neighbouring aim misses the ball or the slope is almost flat; the division
    // would throw the aim far off.
    if (met2 != first->getTag() || std::fabs(slope) < 1e-3f) break;
    a += e / slope;
  }
  // The last prediction in the loop may have been the one at a + h, so the final angle is judged
  // afresh.
  predict(a, met);
  Cue->setAngle(oldAngle);
  if (met != first->getTag()) {
    return {std::nullopt, "the aim line meets " + (met < 0 ? std::string("nothing") : "body " + std::to_string(met)) +
                              " before ball " + std::to_string(first->getTag())};
  }
  return {a, ""};
}

std::vector<int> Table::ballNumbers() const {
  // Sorted, so two lists can be compared whatever the slots or the order of potting. A ball that
  // is listed both in the map and in the tray appears twice.
  std::vector<int> nums;
  if (whiteball) nums.push_back(whiteball->num);
  for (const auto& [slot, b] : balls) nums.push_back(b->num);
  if (goalframe)
    for (const auto& child : goalframe->getChildren())
      if (auto* b = dynamic_cast<Ball*>(child.get())) nums.push_back(b->num);
  std::sort(nums.begin(), nums.end());
  return nums;
}

std::string Table::ballAccountingProblem(const std::vector<int>& rack) const {
  // `rack` must be sorted in the same way, or an intact set of balls would be reported as a
  // difference. The result is the first problem found, or an empty text.
  if (ballNumbers() != rack) {
    std::string held;
    for (int n : ballNumbers()) held += (held.empty() ? "" : ",") + std::to_string(n);
    return "the table holds balls [" + held + "], not the rack it started with";
  }
  // Balls already falling into a pocket are left out, as they may rightly be beyond the faces.
  std::vector<Ball*> onCloth;
  if (whiteball && !whiteball->isIntoHole) onCloth.push_back(whiteball);
  for (const auto& [slot, b] : balls)
    if (!b->isIntoHole) onCloth.push_back(b);
  for (Ball* b : onCloth) {
    const Vec2 p = b->getPosition();
    // The cue ball gliding back to its spot is on its way, not lost.
    if (b == whiteball && b->getActionByTag(Ball::kReturnTag)) continue;
    if (isOffCloth(p))
      return "ball " + std::to_string(b->num) + " rests off the cloth at (" + std::to_string(int(p.x)) + ", " +
             std::to_string(int(p.y)) + ")";
    // A speed up to 1 passes as rest. The check is meant for the time after a stroke, since a
    // rolling ball is reported as a problem.
    if (b->getVelocity().length() > 1)
      return "ball " + std::to_string(b->num) + " still rolls after the stroke ended";
  }
  return "";
}

}  // namespace game
