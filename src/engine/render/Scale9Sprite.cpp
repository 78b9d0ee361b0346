/*
 * Draws a picture region as a grid of three columns and three rows whose outer bands keep their
 * size while the middle ones absorb the rest of the box. The setters only store a frame and
 * insets. The slicing is worked out again on each draw, so later changes of size, insets or frame
 * need no rebuild. capsOf gives the bands in texture pixels, drawnBorders turns them into design
 * points for the current size, and draw pairs the two to make one triangle record.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

namespace eng {

namespace {

struct Caps {
  float left, right, top, bottom;  // texture pixels of the region
};

// Turns the centre rectangle into four outer band widths. With a 90 x 90 region and empty insets
// the centre becomes (30, 30, 30, 30), so left is 30 and right is 90 - 60 = 30. The far side is
// clamped to what the near side left over, so left + right never exceeds the region's width, even
// for insets reaching outside it.
Caps capsOf(const Rect& region, const Rect& insets) {
  const float W = region.size.width, H = region.size.height;
  Rect c = insets;
  if (c.size.width <= 0 || c.size.height <= 0) c = Rect(W / 3, H / 3, W / 3, H / 3);
  Caps k;
  k.left = std::clamp(c.minX(), 0.f, W);
  k.right = std::clamp(W - c.maxX(), 0.f, W - k.left);
  k.top = std::clamp(c.minY(), 0.f, H);
  k.bottom = std::clamp(H - c.maxY(), 0.f, H - k.top);
  return k;
}

}  // namespace

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Scale9Sprite::Scale9Sprite(const std::string& path, const Rect& capInsets) : Scale9Sprite() {
  capInsets_ = capInsets;
  setTexture(path);
}

Scale9Sprite::Scale9Sprite(const SpriteFrame& frame, const Rect& capInsets) : Scale9Sprite() {
  capInsets_ = capInsets;
  setSpriteFrame(frame);
}

bool Scale9Sprite::setTexture(const std::string& path) {
  setSpriteFrame(SpriteFrame::fromFile(path));
  return frame_.valid();
}

void Scale9Sprite::setSpriteFrame(const SpriteFrame& frame) {
  frame_ = frame;
  Size cs = getContentSize();
  // One non-positive dimension is enough to replace both with the region's size.
  if ((cs.width <= 0 || cs.height <= 0) && frame.valid()) setContentSize(frame.rect.size);
}

Scale9Sprite::Borders Scale9Sprite::drawnBorders() const {
  Borders b;
  if (!frame_.valid()) return b;
  Caps k = capsOf(frame_.rect, capInsets_);
  const Size s = getContentSize();
  // Corners larger than the box shrink together, so opposite caps never cross.
  float fx = (k.left + k.right > s.width && k.left + k.right > 0) ? std::max(0.f, s.width) / (k.left + k.right) : 1;
  // The two axes shrink independently. Caps of 30 and 30 in a height of 40 give a factor of 40 /
  // 60, so both borders become 20 and the middle row has no height left.
  float fy = (k.top + k.bottom > s.height && k.top + k.bottom > 0) ? std::max(0.f, s.height) / (k.top + k.bottom) : 1;
  b.left = k.left * fx;
  b.right = k.right * fx;
  b.top = k.top * fy;
  b.bottom = k.bottom * fy;
  return b;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
  Texture* tex = frame_.texture.get();
  const Size s = getContentSize();
  if (!tex || state.opacity == 0 || s.width <= 0 || s.height <= 0) return;
  const Caps k = capsOf(frame_.rect, capInsets_);
  const Borders b = drawnBorders();
  const Rect& r = frame_.rect;
  const float tw = float(tex->getPixelsWide()), th = float(tex->getPixelsHigh());

  // Node space columns and rows (y up), with the texture fractions they show.
  const float xs[4] = {0, b.left, s.width - b.right, s.width};
  // The fractions use the unshrunk caps k while xs uses the shrunk borders b, so a small box shows
  // whole corners scaled down, not cropped ones.
  const float us[4] = {r.minX() / tw, (r.minX() + k.left) / tw, (r.maxX() - k.right) / tw, r.maxX() / tw};
  const float ys[4] = {0, b.bottom, s.height - b.top, s.height};
  // Rows run upwards in node space but texture y runs down, so the bottom row starts at the
  // region's maxY.
  const float vs[4] = {r.maxY() / th, (r.maxY() - k.bottom) / th, (r.minY() + k.top) / th, r.minY() / th};

  const Color4B col = modulate(state.color, state.opacity);
  Vertex v[16];
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c)
      v[row * 4 + c] = Vertex{state.world.apply(Vec2(xs[c], ys[row])), col, Vec2(us[c], vs[row])};
  // Nine cells of two triangles need at most 9 * 6 = 54 indices. Neighbouring cells share the 16
  // grid vertices.
  int idx[54];
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    // Bands without extent are skipped, as happens to the middle row once the caps fill the box.
    if (ys[row + 1] - ys[row] <= 0) continue;
    for (int c = 0; c < 3; ++c) {
      if (xs[c + 1] - xs[c] <= 0) continue;
      int i0 = row * 4 + c, i1 = i0 + 1, i2 = i0 + 5, i3 = i0 + 4;
      idx[n++] = i0; idx[n++] = i1; idx[n++] = i2;
      idx[n++] = i0; idx[n++] = i2; idx[n++] = i3;
    }
  }
  renderer.drawTriangles(tex, v, 16, idx, n, blend_, state.globalZ);
}

}  // namespace eng
