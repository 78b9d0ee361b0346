// Frame animations: the tutorial's pressing finger, the glint on coin
// counters and the shine sweeping along the better cues.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

constexpr double kPi = M_PI;

double smooth(double t) {
  t = std::fmin(1.0, std::fmax(0.0, t));
  return t * t * (3 - 2 * t);
}

// --- The pressing finger: 26 frames of 120 x 120, 0.04 s each.
constexpr int kFingerFrames = 26;
// Where the fingertip touches, in picture pixels: the ripple's centre.
constexpr double kTipX = 44, kTipY = 40;

// The hand's outline parts, in the hand's own space: fingertip at the
// origin, the index finger pointing up (negative y), about 100 px long.
void handParts(cairo_t* m) {
  auto rounded = [m](double x, double y, double w, double h, double r) {
    cairo_new_sub_path(m);
    cairo_arc(m, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(m, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(m, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(m, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(m);
  };
  rounded(-10, -1, 20, 60, 10);     // index finger
  rounded(-13, 34, 54, 50, 17);     // back of the hand
  rounded(8, 34, 17, 24, 8.5);      // middle finger, folded
  rounded(22, 38, 16, 23, 8);       // ring finger
  rounded(34, 44, 13, 21, 6.5);     // little finger
  cairo_save(m);                    // thumb, lying along the left
  cairo_translate(m, -13, 66);
  cairo_rotate(m, -0.55);
  rounded(-9, -26, 17, 36, 8.5);
  cairo_restore(m);
}

void handCuff(cairo_t* m) {
  cairo_new_sub_path(m);
  cairo_move_to(m, -11, 80);
  cairo_line_to(m, 39, 80);
  cairo_line_to(m, 41, 100);
  cairo_line_to(m, -13, 100);
  cairo_close_path(m);
}

void drawHand(Canvas& c, double press) {
  cairo_t* cr = c.cr();
  double scale = 0.74 * (1 - 0.12 * press);
  // Pressing lowers the hand onto the screen: its shadow comes closer.
  double lift = 9 * (1 - press) + 2;
  auto place = [&](cairo_t* m) {
    cairo_translate(m, kTipX, kTipY);
    cairo_rotate(m, -0.38);
    cairo_scale(m, scale, scale);
  };
  c.softShadow([&](cairo_t* m) {
    cairo_save(m);
    place(m);
    handParts(m);
    handCuff(m);
    cairo_restore(m);
  }, 3 + 2 * (1 - press), lift * 0.6, lift, Rgba::hex(0x000000, 0.35 + 0.15 * press));

  cairo_save(cr);
  place(cr);
  Rgba ink = Rgba::hex(0x1E2C40);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // One silhouette outline first, then the fills over it, so the parts merge.
  cairo_new_path(cr);
  handCuff(cr);
  c.stroke(ink, 6);
  cairo_new_path(cr);
  handParts(cr);
  c.stroke(ink, 6);
  cairo_new_path(cr);
  handCuff(cr);
  c.fillVertical(80, 100, palette::info.shade(0.1), palette::info.shade(-0.3));
  cairo_new_path(cr);
  cairo_move_to(cr, -11, 86);
  cairo_line_to(cr, 40, 86);
  c.stroke(Rgba::hex(0xFFFFFF, 0.35), 2);
  cairo_new_path(cr);
  handParts(cr);
  c.fillLinear(-20, 0, 45, 90, {{0, Rgba::hex(0xFFFFFF)}, {0.7, Rgba::hex(0xEEF2F7)}, {1, Rgba::hex(0xD5DDE8)}});
  // Creases between the folded fingers and the thumb's edge.
  Rgba crease = ink.withAlpha(0.55);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {9.5, 23.0, 35.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 42 + (x - 9) * 0.25);
    cairo_line_to(cr, x, 52 + (x - 9) * 0.3);
    c.stroke(crease, 2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 50);
  cairo_curve_to(cr, 0, 58, 2, 66, -2, 76);
  c.stroke(crease, 2);
  // The fingernail.
  c.roundedRect(-5.5, 3, 11, 13, 5);
  c.fill(Rgba::hex(0xF3D9D2, 0.9));
  cairo_restore(cr);
}

void drawRipple(Canvas& c, double age) {
  if (age <= 0 || age >= 1) return;
  double r = 6 + 32 * smooth(age) + 4 * age;
  double alpha = std::pow(1 - age, 1.4);
  auto ring = [&](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_arc(m, kTipX, kTipY, r + 3, 0, 2 * kPi);
    cairo_new_sub_path(m);
    cairo_arc_negative(m, kTipX, kTipY, std::fmax(0.1, r - 3), 2 * kPi, 0);
  };
  c.glow(ring, 3, palette::info.shade(0.5).withAlpha(0.7 * alpha));
  c.circle(kTipX, kTipY, r);
  c.stroke(Rgba::hex(0xFFFFFF, 0.9 * alpha), 3 * (1 - age) + 1);
  // The touch itself: a bright dot that fades quickly.
  if (age < 0.5) {
    c.circle(kTipX, kTipY, 9);
    c.fillRadial(kTipX, kTipY, 9, {{0, Rgba::hex(0xFFFFFF, 0.8 * (1 - age * 2))}, {1, Rgba::hex(0xFFFFFF, 0)}});
  }
}

// Frame i of 1..26: the hand comes down over frames 1..7, touches at 7,
// rises by 15 and rests; two ripple rings spread from the touch. The last
// frame matches the first, as the animation returns to frame 1 afterwards.
void fingerFrame(Canvas& c, int i) {
  double f = i - 1;
  double press = f <= 6 ? smooth(f / 6) : smooth(1 - (f - 6) / 9);
  drawRipple(c, (f - 6) / 14);
  drawRipple(c, (f - 10) / 14 * 1.1);
  drawHand(c, press);
}

// --- The coin glint: three frames of 64 x 64 at 0.2 s, centred on the coin.
void coinFlash(Canvas& c, int i) {
  static const double radius[] = {13, 28, 24};
  static const double intensity[] = {0.75, 1.0, 0.4};
  static const double turn[] = {0, 12, 24};
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  Rgba warm = Rgba::hex(0xFFE9A0);
  drawGlint(c, cx, cy, radius[i - 1], warm, intensity[i - 1], turn[i - 1]);
  // A smaller cross glint at 45 degrees makes it sparkle rather than glow.
  drawGlint(c, cx, cy, radius[i - 1] * 0.5, warm, intensity[i - 1] * 0.7, turn[i - 1] + 45);
}

// --- Cue shines: a light sweeping along a horizontal cue, one frame above the
// next in a strip. The cue lies along the middle of each 110 px frame, the tip
// at the left, about 6 px thick there and 16 px at the butt on the right.
struct Shine {
  Rgba core;   // the hot centre of the band
  Rgba glow;   // the coloured light around it
};

double cueHalfThickness(double x, double length) { return 3 + 5 * (x / length); }

void cueShineFrame(Canvas& c, double y0, double length, int frame, int frames, const Shine& shine, uint32_t seed) {
  const double cy = y0 + 55;
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_rectangle(cr, 0, y0, c.width(), 110);
  cairo_clip(cr);
  // The band enters at the tip and leaves past the butt; the first and the
  // last frame show nothing, so the loop rests between sweeps.
  double u = static_cast<double>(frame) / (frames - 1);
  double band = -120 + (length + 240) * u;
  double strength = std::sin(kPi * u);
  if (strength > 0.01) {
    // Wide soft light around the cue.
    c.lightSpot(band, cy, 120, 34, shine.glow.withAlpha(0.55 * strength));
    // The bright band itself, slanted, clipped to the cue's silhouette.
    auto cueShape = [&](cairo_t* m) {
      cairo_new_sub_path(m);
      cairo_move_to(m, 0, cy - cueHalfThickness(0, length));
      cairo_line_to(m, length, cy - cueHalfThickness(length, length));
      cairo_line_to(m, length, cy + cueHalfThickness(length, length));
      cairo_line_to(m, 0, cy + cueHalfThickness(0, length));
      cairo_close_path(m);
    };
    cairo_save(cr);
    cairo_new_path(cr);
    cueShape(cr);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_pattern_t* p = cairo_pattern_create_linear(band - 60, cy + 20, band + 60, cy - 20);
    cairo_pattern_add_color_stop_rgba(p, 0.0, shine.glow.r, shine.glow.g, shine.glow.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, shine.glow.r, shine.glow.g, shine.glow.b, 0.55 * strength);
    cairo_pattern_add_color_stop_rgba(p, 0.5, shine.core.r, shine.core.g, shine.core.b, 1.0 * strength);
    cairo_pattern_add_color_stop_rgba(p, 0.65, shine.glow.r, shine.glow.g, shine.glow.b, 0.55 * strength);
    cairo_pattern_add_color_stop_rgba(p, 1.0, shine.glow.r, shine.glow.g, shine.glow.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // A thin glowing edge above and below the cue where the band passes.
    c.glow([&](cairo_t* m) {
      cairo_rectangle(m, band - 50, cy - cueHalfThickness(band, length) - 1.5, 100,
                      2 * cueHalfThickness(band, length) + 3);
    }, 4, shine.glow.withAlpha(0.5 * strength));
    // Sparkles riding with the band; each has its own place and phase.
    Rng rng(seed);
    for (int k = 0; k < 5; ++k) {
      double dx = rng.range(-45, 45), dy = rng.range(-16, 16), phase = rng.range(0, 1);
      double life = std::sin(kPi * std::fmod(u * 2.0 + phase, 1.0));
      double r = rng.range(7, 13) * life;
      drawGlint(c, band + dx, cy + dy, r, shine.glow.mix(shine.core, 0.5), 0.9 * strength * life, rng.range(0, 45));
    }
  }
  cairo_restore(cr);
}

void cueShineStrip(Canvas& c, int frameWidth, int frames, const Shine& shine) {
  for (int f = 0; f < frames; ++f) cueShineFrame(c, f * 110.0, frameWidth, f, frames, shine, 1234 + f);
}

void fill(AssetTable& t) {
  for (int i = 1; i <= kFingerFrames; ++i) {
    t.picture("game/touchAction/finger_" + std::to_string(i) + ".png", 120, 120,
              [i](Canvas& c) { fingerFrame(c, i); });
  }
  for (int i = 1; i <= 3; ++i) {
    t.picture("game/coineffects/a_flash" + std::to_string(i) + ".png", 64, 64, [i](Canvas& c) { coinFlash(c, i); });
  }
  // Cue 2: gold and white, 17 frames of 692 x 110.
  t.picture("game/cue_texiao1.png", 692, 17 * 110, [](Canvas& c) {
    cueShineStrip(c, 692, 17, {Rgba::hex(0xFFFBEA), Rgba::hex(0xF4C04A)});
  });
  // Cue 3: blue and violet, 12 frames of 713 x 110.
  t.picture("game/cue_texiao2.png", 713, 12 * 110, [](Canvas& c) {
    cueShineStrip(c, 713, 12, {Rgba::hex(0xF0ECFF), Rgba::hex(0x8C7BFF)});
  });
}

const AssetGroup group("effects", fill);

}  // namespace
}  // namespace assetgen
