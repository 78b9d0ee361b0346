// The game's icon at the desktop's usual sizes: a black eight ball resting on
// a rounded square of cloth, lit from the upper left like the balls on the
// table. Each size is drawn for itself (not scaled down), so the small ones
// stay crisp: at 16 and 24 pixels the number disc goes, and only the ball's
// shine is left.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"

namespace assetgen {
namespace {

void drawIcon(Canvas& c, int size) {
  const double s = size;
  const double inset = s * 0.04;
  // Cloth tile with a rail-coloured rim.
  c.roundedRect(inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2);
  c.fill(palette::woodDark, true);
  c.stroke(palette::woodLight, std::max(1.0, s * 0.03));
  const double rim = s * 0.1;
  c.roundedRect(rim, rim, s - 2 * rim, s - 2 * rim, s * 0.14);
  c.fillRadial(s * 0.42, s * 0.38, s * 0.6, {{0, palette::poolGlow}, {1, palette::poolCloth.shade(-0.25)}});
  // The ball's shadow, then the ball.
  const double cx = s * 0.5, cy = s * 0.5, r = s * 0.3;
  c.ellipse(cx + r * 0.12, cy + r * 0.18, r * 1.02, r * 0.98);
  c.fill(Rgba::hex(0x000000, 0.35));
  c.circle(cx, cy, r);
  c.fillRadial(cx - r * 0.35, cy - r * 0.4, r * 1.5,
               {{0, Rgba::hex(0x4A4F5A)}, {0.45, Rgba::hex(0x16181D)}, {1, Rgba::hex(0x050506)}});
  if (size >= 32) {
    const double dr = r * 0.46;
    c.circle(cx - r * 0.08, cy - r * 0.1, dr);
    c.fill(Rgba::hex(0xF7F3EA));
    c.text("8", cx - r * 0.08, cy - r * 0.1 + dr * 0.02, dr * 1.35, Rgba::hex(0x111111));
  }
  c.ellipse(cx - r * 0.38, cy - r * 0.5, r * 0.22, r * 0.13);
  c.fill(Rgba::hex(0xFFFFFF, 0.55));
}

void fill(AssetTable& t) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    t.picture("icon/billiards-" + std::to_string(size) + ".png", size, size,
              [size](Canvas& c) { drawIcon(c, size); });
  }
}

const AssetGroup group("icon", fill);

}  // namespace
}  // namespace assetgen
