// API-READY
// A node drawing simple shapes in its own space (design points, y up):
// solid panels and debug drawing. Colours carry alpha and are multiplied by
// the node's displayed colour and opacity. Shapes accumulate until clear().
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"

namespace eng {

class DrawNode;
using DrawNodePtr = std::shared_ptr<DrawNode>;

class DrawNode : public Node {
 public:
  DrawNode() = default;
  static DrawNodePtr create() { return std::make_shared<DrawNode>(); }

  // Filled rectangle between two opposite corners.
  void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);
  // Rectangle outline, `width` points wide, inside the corners' box.
  void drawRect(Vec2 origin, Vec2 destination, Color4B color, float width = 1);
  // Filled rectangle with corners rounded by `radius` points (clamped to half
  // the shorter side); `segments` per quarter circle.
  void drawSolidRoundedRect(const Rect& rect, float radius, Color4B color, int segments = 8);
  // Outline of a rounded rectangle, `width` points wide.
  void drawRoundedRect(const Rect& rect, float radius, Color4B color, float width = 1,
                       int segments = 8);
  void drawSolidCircle(Vec2 center, float radius, Color4B color, int segments = 48);
  // A ring of `width` points centred on the circle of `radius`.
  void drawCircle(Vec2 center, float radius, Color4B color, float width = 1, int segments = 48);
  // A dot: same as a solid circle.
  void drawDot(Vec2 center, float radius, Color4B color) { drawSolidCircle(center, radius, color); }
  // A straight segment `width` points wide with square ends.
  void drawSegment(Vec2 from, Vec2 to, float width, Color4B color);
  void drawLine(Vec2 from, Vec2 to, Color4B color) { drawSegment(from, to, 1, color); }
  // A convex polygon, filled (fill alpha 0: none) with an optional border of
  // `borderWidth` points.
  void drawPolygon(const std::vector<Vec2>& points, Color4B fill, float borderWidth = 0,
                   Color4B border = Color4B(0, 0, 0, 0));
  void drawSolidPoly(const std::vector<Vec2>& points, Color4B color) { drawPolygon(points, color); }
  // An open polyline (closed: back to the first point).
  void drawPoly(const std::vector<Vec2>& points, bool closed, Color4B color, float width = 1);
  void drawTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);

  void clear() { verts_.clear(); indices_.clear(); }
  bool isEmpty() const { return indices_.empty(); }

  void setBlendMode(BlendMode b) { blend_ = b; }
  BlendMode getBlendMode() const { return blend_; }

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* typeName() const override { return "DrawNode"; }

 private:
  int addVertex(Vec2 p, Color4B c);
  void addTri(int a, int b, int c);

  // Node-space vertices; uv unused.
  std::vector<Vertex> verts_;
  std::vector<int> indices_;
  BlendMode blend_ = BlendMode::Normal;
  // Reused per draw for the transformed copy.
  std::vector<Vertex> scratch_;
};

}  // namespace eng
