// The balls: the sphere maps the rolling-ball renderer wraps around each
// ball, the flat ball icons of the home panels, and the shadow every ball
// sits on.
//
// Sphere maps are equirectangular, 256 x 128: longitude across (the middle
// column faces the viewer when the ball is unturned, the left and right
// edges meet behind it), latitude down (the top row is the ball's upper
// pole, +y). They carry only the ball's own colours; the renderer adds the
// light. A number disc sits at each of the six axis points (front, back,
// left, right, top, bottom), so that wherever a ball comes to rest one disc
// faces the viewer within 55 degrees and its number can be read.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"
#include "kit/Pixels.h"

namespace assetgen {
namespace {

constexpr int kMapWidth = 512, kMapHeight = 256;
constexpr double kDegree = M_PI / 180;
// Angular radii on the sphere.
constexpr double kDiscRadius = 22 * kDegree;   // a number disc
constexpr double kDotRadius = 5.5 * kDegree;   // a red mark of the cue ball
constexpr double kBandHalf = 31 * kDegree;     // half the height of a stripe's band

struct V3 {
  double x, y, z;
};
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A disc's centre and the directions that are right and up for someone
// looking at it from outside the ball, so that its number reads upright.
struct Disc {
  V3 centre, right, up;
};
constexpr Disc kDiscs[6] = {
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},     // front
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},    // bottom
};

// The direction of a point of the map, in the ball's space (x right, y up,
// z towards the viewer), the inverse of the renderer's lookup.
V3 direction(double px, double py) {
  double lon = (px / kMapWidth - 0.5) * 2 * M_PI;
  double lat = (0.5 - py / kMapHeight) * M_PI;
  return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

struct SphereLook {
  Rgba colour;          // the whole ball, or the band of a stripe
  bool striped = false;
  bool dots = false;    // the cue ball's red marks
  int number = 0;       // 0: no discs
};

// The number as it reads on a disc seen from straight in front: the disc's
// diameter spans the mask.
constexpr int kGlyphSize = 128;
AlphaMask numberGlyph(int number) {
  return AlphaMask::text(std::to_string(number), kGlyphSize, kGlyphSize * 0.60, kGlyphSize * 0.80);
}

void sphereMap(Canvas& c, const SphereLook& look) {
  const Rgba white = palette::ball[0];
  const int maskSize = kGlyphSize;
  AlphaMask glyph = look.number > 0 ? numberGlyph(look.number) : AlphaMask(1, 1);
  const double discCos = std::cos(kDiscRadius), discSin = std::sin(kDiscRadius);
  const double dotCos = std::cos(kDotRadius);
  const double bandSin = std::sin(kBandHalf);
  shadePixels(c, 2, [&](double px, double py) {
    V3 d = direction(px, py);
    Rgba col = look.striped ? (std::fabs(d.y) < bandSin ? look.colour : white) : look.colour;
    for (const Disc& disc : kDiscs) {
      double k = dot(d, disc.centre);
      if (look.number > 0 && k > discCos) {
        // Seen from straight in front the disc is flat: its number is laid
        // on the tangent plane and projected onto the sphere.
        double u = dot(d, disc.right) / discSin, v = dot(d, disc.up) / discSin;
        double ink = glyph.sample((u + 1) / 2 * maskSize, (1 - v) / 2 * maskSize);
        col = white.mix(palette::ballInk, ink);
      }
      if (look.dots && k > dotCos) col = palette::cueBallDot;
    }
    return col;
  });
}

SphereLook poolSphere(int n) {
  SphereLook look;
  if (n == 0) {
    look.colour = palette::ball[0];
    look.dots = true;
    return look;
  }
  look.colour = palette::ball[n > 8 ? n - 8 : n];
  look.striped = n > 8;
  look.number = n;
  return look;
}

SphereLook snookerSphere(int n) {
  SphereLook look;
  look.colour = palette::snookerBall[n];
  look.dots = n == 0;
  return look;
}

// Probes: the texel facing the viewer (the map's centre) and the texel at the
// equator a quarter turn round must be what the ball shows there.
std::string probeSphere(const PixelView& v, const SphereLook& look) {
  auto close = [](Rgba a, Rgba b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.12 && a.a > 0.99;
  };
  // Beside the front disc on the equator (longitude 40 degrees): the ball's
  // colour, or the band's.
  Rgba side = v.at(static_cast<int>(kMapWidth * (0.5 + 40.0 / 360)), kMapHeight / 2);
  if (!close(side, look.colour)) return "the equator beside the front disc is not the ball's colour";
  if (look.number > 0) {
    // The front disc's rim is white, and its middle carries ink.
    Rgba rim = v.at(static_cast<int>(kMapWidth * (0.5 + 20.0 / 360)), kMapHeight / 2 - kMapHeight / 40);
    if (!close(rim, palette::ball[0])) return "no white number disc on the front";
    double darkest = 1;
    const int reach = kMapWidth / 24;  // about 15 degrees of longitude
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) darkest = std::fmin(darkest, v.at(kMapWidth / 2 + dx, kMapHeight / 2 + dy).luma());
    }
    if (darkest > 0.3) return "no number on the front disc";
    // Near the map's centre the front disc is nearly flat: texel offsets are
    // proportional to the disc's own right and up. Compare the ink there with
    // the number drawn flat, upright, mirrored and upside down: a map whose
    // numbers read backwards or upside down matches one of the others better.
    AlphaMask glyph = numberGlyph(look.number);
    const double discSin = std::sin(kDiscRadius);
    double upright = 0, mirrored = 0, flipped = 0;
    for (double v0 = -0.7; v0 <= 0.7; v0 += 0.05) {
      for (double u0 = -0.7; u0 <= 0.7; u0 += 0.05) {
        int x = static_cast<int>(kMapWidth / 2.0 + u0 * discSin / (2 * M_PI) * kMapWidth);
        int y = static_cast<int>(kMapHeight / 2.0 - v0 * discSin / M_PI * kMapHeight);
        double ink = 1 - v.at(x, y).luma() / palette::ball[0].luma();
        auto ref = [&](double u, double w) { return glyph.sample((u + 1) / 2 * kGlyphSize, (1 - w) / 2 * kGlyphSize); };
        upright += std::fabs(ink - ref(u0, v0));
        mirrored += std::fabs(ink - ref(-u0, v0));
        flipped += std::fabs(ink - ref(u0, -v0));
      }
    }
    if (upright > mirrored + 1e-6) return "the front number reads mirrored";
    if (upright > flipped + 1e-6) return "the front number reads upside down";
  }
  if (look.striped) {
    Rgba pole = v.at(kMapWidth / 4, kMapHeight * 20 / 128);  // latitude 62 degrees, between the band and the top disc
    if (!close(pole, palette::ball[0])) return "a stripe's cap is not white";
  }
  return "";
}

// A flat ball icon: the lit ball of drawBall over a small shadow.
void ballIcon(Canvas& c, const BallLook& look) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 0.5, r = c.width() / 2.0 - 2;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx + 0.5, cy + 1.2, r, 0, 2 * M_PI); }, 1.0, 0, 0,
               Rgba::hex(0x000000, 0.5));
  drawBall(c, cx, cy, r, look);
}

// The shadow under a ball, the ball node's own picture (the ball's model is
// drawn centred on it). Light from the upper left puts the shadow a little
// to the lower right of the centre.
void ballShadow(Canvas& c) {
  double cx = c.width() / 2.0 + 2, cy = c.height() / 2.0 + 2.5;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy, 15.5, 0, 2 * M_PI); }, 2.6, 0, 0,
               Rgba::hex(0x000000, 0.62));
}

void fill(AssetTable& t) {
  for (int n = 0; n <= 15; ++n) {
    SphereLook look = poolSphere(n);
    t.picture("ball/eightball" + std::to_string(n) + ".png", kMapWidth, kMapHeight,
              [look](Canvas& c) { sphereMap(c, look); },
              [look](const PixelView& v) { return probeSphere(v, look); });
  }
  for (int n = 0; n <= 7; ++n) {
    SphereLook look = snookerSphere(n);
    t.picture("ball/snoker" + std::to_string(n) + ".png", kMapWidth, kMapHeight,
              [look](Canvas& c) { sphereMap(c, look); },
              [look](const PixelView& v) { return probeSphere(v, look); });
  }
  // Home panel icons, 32 x 32: pool balls 1 to 15; snooker 21 (a red) and
  // 22 to 27 (the colours yellow to black, number 20 + the ball's value).
  for (int n = 1; n <= 15; ++n) {
    t.picture("small_ball/ball_" + std::to_string(n) + ".png", 32, 32,
              [n](Canvas& c) { ballIcon(c, poolBall(n)); });
  }
  for (int n = 1; n <= 7; ++n) {
    BallLook look{palette::snookerBall[n], false, 0};
    t.picture("small_ball/ball_" + std::to_string(20 + n) + ".png", 32, 32,
              [look](Canvas& c) { ballIcon(c, look); });
  }
  t.picture("shadow.png", 44, 44, ballShadow);
}

const AssetGroup group("balls", fill);

}  // namespace
}  // namespace assetgen
