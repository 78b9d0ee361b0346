// The game's icon: the title bar's picture and the desktop's. A corner of
// the table in a rounded square: a wooden frame around lit cloth, the black
// eight ball with the cue ball behind it. Drawn large; the desktop scales it.
#include <cmath>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"

namespace assetgen {
namespace {

constexpr int kIconSize = 256;

void appIcon(Canvas& c) {
  const double s = kIconSize, rim = 22, radius = 52;
  cairo_t* cr = c.cr();
  // The frame: wood, clipped to the rounded square.
  c.softShadow([&](cairo_t* m) {
    cairo_new_path(m);
    const double x = 6, y = 6, w = s - 12, h = s - 14, r = radius;
    cairo_new_sub_path(m);
    cairo_arc(m, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(m, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(m, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m);
  }, 3, 0, 3, Rgba::hex(0x000000, 0.55));
  cairo_save(cr);
  c.roundedRect(6, 6, s - 12, s - 14, radius);
  cairo_clip(cr);
  c.woodGrain(6, 6, s - 12, s - 14, 7);
  cairo_restore(cr);
  // The cloth under the lamp.
  const double cx0 = 6 + rim, cy0 = 6 + rim, cw = s - 12 - 2 * rim, ch = s - 14 - 2 * rim;
  c.roundedRect(cx0, cy0, cw, ch, radius - rim);
  c.fillRadial(s * 0.45, s * 0.4, s * 0.62, {{0, palette::poolGlow}, {1, palette::poolCloth.shade(0.25)}});
  c.roundedRect(cx0, cy0, cw, ch, radius - rim);
  c.stroke(Rgba::hex(0x000000, 0.35), 3);
  // A pocket in the lower right corner, and the balls heading for it.
  c.circle(cx0 + cw - 16, cy0 + ch - 16, 21);
  c.fillRadial(cx0 + cw - 16, cy0 + ch - 16, 21, {{0, Rgba::hex(0x000000)}, {1, Rgba::hex(0x101010)}});
  const double r = 40;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, 90 + 4, 96 + 6, r, 0, 2 * M_PI); }, 5, 0, 0,
               Rgba::hex(0x000000, 0.45));
  drawBall(c, 90, 96, r, poolBall(0));
  c.softShadow([&](cairo_t* m) { cairo_arc(m, 150 + 4, 156 + 6, r + 4, 0, 2 * M_PI); }, 5, 0, 0,
               Rgba::hex(0x000000, 0.5));
  drawBall(c, 150, 156, r + 4, poolBall(8));
}

void fill(AssetTable& t) { t.picture("icon.png", kIconSize, kIconSize, appIcon); }

const AssetGroup group("icon", fill);

}  // namespace
}  // namespace assetgen
