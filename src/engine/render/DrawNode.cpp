/*
 * Turns each shape into coloured triangles as soon as it is requested and appends them to one
 * vertex list and one index list in node space. Most shapes reduce to convex polygons, which are
 * cut into triangle fans; rings and single triangles write their vertices directly. Drawing leaves
 * those lists untouched: it fills a scratch copy with world positions and tinted colours, then
 * submits everything in one call, in the order the shapes were added.
 */
#include "engine/render/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

int DrawNode::addVertex(Vec2 p, Color4B c) {
  verts_.push_back(Vertex{p, c, Vec2()});
  return int(verts_.size()) - 1;
}

void DrawNode::addTri(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
  int i = addVertex(a, color);
  addVertex(b, color);
  addVertex(c, color);
  addTri(i, i + 1, i + 2);
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4B color) {
  drawPolygon({Vec2(o.x, o.y), Vec2(d.x, o.y), Vec2(d.x, d.y), Vec2(o.x, d.y)}, color);
}

void DrawNode::drawRect(Vec2 o, Vec2 d, Color4B color, float width) {
  const float x0 = std::min(o.x, d.x), x1 = std::max(o.x, d.x);
  const float y0 = std::min(o.y, d.y), y1 = std::max(o.y, d.y);
  // The border is capped at half the shorter side: a 10 by 4 box asked for width 3 gets 2, so the
  // bottom and top bands meet and the side bands have no height.
  const float w = std::min({width, (x1 - x0) / 2, (y1 - y0) / 2});
  if (w <= 0) return;
  // Four bands inside the box, not overlapping, so translucent borders are even.
  drawSolidRect(Vec2(x0, y0), Vec2(x1, y0 + w), color);
  drawSolidRect(Vec2(x0, y1 - w), Vec2(x1, y1), color);
  drawSolidRect(Vec2(x0, y0 + w), Vec2(x0 + w, y1 - w), color);
  drawSolidRect(Vec2(x1 - w, y0 + w), Vec2(x1, y1 - w), color);
}

namespace {

// The outline of a rounded rectangle, counter-clockwise from the lower-right corner's arc.
std::vector<Vec2> roundedOutline(const Rect& r, float radius, int segments) {
  const float rad = std::clamp(radius, 0.f, std::min(r.size.width, r.size.height) / 2);
  segments = std::max(1, segments);
  std::vector<Vec2> pts;
  if (rad <= 0) {
    return {Vec2(r.minX(), r.minY()), Vec2(r.maxX(), r.minY()), Vec2(r.maxX(), r.maxY()),
            Vec2(r.minX(), r.maxY())};
  }
  const Vec2 centres[4] = {Vec2(r.maxX() - rad, r.minY() + rad), Vec2(r.maxX() - rad, r.maxY() - rad),
                           Vec2(r.minX() + rad, r.maxY() - rad), Vec2(r.minX() + rad, r.minY() + rad)};
  // Each corner gives segments + 1 points, both arc ends included, so 8 segments yield 36 points.
  // The straight sides come from joining one arc's last point to the next arc's first.
  for (int c = 0; c < 4; ++c) {
    const float start = -kPi / 2 + c * kPi / 2;
    for (int i = 0; i <= segments; ++i) {
      float a = start + (kPi / 2) * float(i) / float(segments);
      pts.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * rad);
    }
  }
  return pts;
}

std::vector<Vec2> circleOutline(Vec2 c, float radius, int segments) {
  segments = std::max(3, segments);
  std::vector<Vec2> pts;
  pts.reserve(size_t(segments));
  // The angle stops one step short of a full turn, because the polygon closes itself and a
  // repeated first point would add an empty triangle.
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * float(i) / float(segments);
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  return pts;
}

}  // namespace

void DrawNode::drawSolidRoundedRect(const Rect& rect, float radius, Color4B color, int segments) {
  drawPolygon(roundedOutline(rect, radius, segments), color);
}

void DrawNode::drawRoundedRect(const Rect& rect, float radius, Color4B color, float width,
                               int segments) {
  drawPoly(roundedOutline(rect, radius, segments), true, color, width);
}

void DrawNode::drawSolidCircle(Vec2 center, float radius, Color4B color, int segments) {
  if (radius <= 0) return;
  drawPolygon(circleOutline(center, radius, segments), color);
}

void DrawNode::drawCircle(Vec2 center, float radius, Color4B color, float width, int segments) {
  if (radius <= 0 || width <= 0) return;
  segments = std::max(3, segments);
  // The inner radius stops at 0, so a very wide ring becomes a disc: radius 4 with width 10 gives
  // r0 = 0 and r1 = 9.
  const float r0 = std::max(0.f, radius - width / 2), r1 = radius + width / 2;
  int base = int(verts_.size());
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * float(i) / float(segments);
    Vec2 dir(std::cos(a), std::sin(a));
    addVertex(center + dir * r0, color);
    addVertex(center + dir * r1, color);
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices lie in inner, outer pairs; the modulo joins the last pair to the first, and each
    // gap between pairs is filled by two triangles.
    int j = (i + 1) % segments;
    int a0 = base + 2 * i, a1 = a0 + 1, b0 = base + 2 * j, b1 = b0 + 1;
    addTri(a0, a1, b1);
    addTri(a0, b1, b0);
  }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float width, Color4B color) {
  Vec2 d = to - from;
  // Coincident ends have no direction to take a normal from, so they add nothing.
  if (d.lengthSquared() <= 0 || width <= 0) return;
  // Half the width goes to each side: from (0,0) to (10,0) with width 4, n is (0,2) and the
  // corners lie at y = -2 and y = 2.
  Vec2 n = Vec2(-d.y, d.x).normalized() * (width / 2);
  drawPolygon({from - n, to - n, to + n, from + n}, color);
}

void DrawNode::drawPoly(const std::vector<Vec2>& pts, bool closed, Color4B color, float width) {
  if (pts.size() < 2) return;
  const size_t n = pts.size();
  const size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) drawSegment(pts[i], pts[(i + 1) % n], width, color);
  // Round the joints so corners are not notched.
  const size_t first = closed ? 0 : 1, last = closed ? n : n - 1;
  // An open line skips its two end points, which keeps its ends square.
  for (size_t i = first; i < last; ++i) drawSolidCircle(pts[i], width / 2, color, 12);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& pts, Color4B fill, float borderWidth,
                           Color4B border) {
  if (pts.size() < 3) return;
  if (fill.a > 0) {
    int base = int(verts_.size());
    for (const Vec2& p : pts) addVertex(p, fill);
    // Fans out from the first point: four points give (0,1,2) and (0,2,3), offset by base because
    // earlier shapes already occupy the list.
    for (int i = 1; i + 1 < int(pts.size()); ++i) addTri(base, base + i, base + i + 1);
  }
  // Added after the fill so it lies on top, centred on the edge. The recursion ends there, since
  // drawPoly's own polygons have no border.
  if (borderWidth > 0 && border.a > 0) drawPoly(pts, true, border, borderWidth);
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
  if (indices_.empty() || state.opacity == 0) return;
  // The copy keeps the vertex order, so the stored indices fit it unchanged.
  scratch_.resize(verts_.size());
  for (size_t i = 0; i < verts_.size(); ++i) {
    const Vertex& v = verts_[i];
    scratch_[i] = Vertex{state.world.apply(v.pos), modulate(state.color, state.opacity, v.color), v.uv};
  }
  renderer.drawTriangles(nullptr, scratch_.data(), int(scratch_.size()), indices_.data(),
                         int(indices_.size()), blend_, state.globalZ);
}

}  // namespace eng
