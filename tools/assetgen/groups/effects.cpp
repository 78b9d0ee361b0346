// Frame animations: the tutorial's pressing finger, the glint on coin
// counters and the shine sweeping along the better cues.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Hand.h"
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

void drawHand(Canvas& c, double press) {
  // Pressing lowers the hand onto the screen: its shadow comes closer.
  double lift = 9 * (1 - press) + 2;
  HandPose pose;
  pose.tipX = kTipX;
  pose.tipY = kTipY;
  pose.angle = -0.38;
  pose.scale = 0.74 * (1 - 0.12 * press);
  pose.shadowBlur = 3 + 2 * (1 - press);
  pose.shadowDx = lift * 0.6;
  pose.shadowDy = lift;
  pose.shadowAlpha = 0.35 + 0.15 * press;
  drawPointingHand(c, pose);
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
// next in a strip. The game puts the strip's frame centre 10 px left of the
// cue picture's middle, so in a frame the 640 px cue runs from x offset to
// offset + 640 along the middle of the 110 px: the butt at the left, 15.8 px
// thick, the tip at the right, 6.5 px (the silhouette of game/qiugan*.png).
struct Shine {
  Rgba core;   // the hot centre of the band
  Rgba glow;   // the coloured light around it
};

constexpr double kCueLength = 640;

double cueOffset(double frameWidth) { return (frameWidth - kCueLength) / 2 + 10; }

double cueHalfThickness(double frameX, double frameWidth) {
  double x = std::fmin(kCueLength, std::fmax(0.0, frameX - cueOffset(frameWidth)));
  return 3.25 + 4.65 * (kCueLength - x) / kCueLength;
}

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
      double x0 = cueOffset(length), x1 = x0 + kCueLength;
      cairo_move_to(m, x0, cy - cueHalfThickness(x0, length));
      cairo_line_to(m, x1, cy - cueHalfThickness(x1, length));
      cairo_line_to(m, x1, cy + cueHalfThickness(x1, length));
      cairo_line_to(m, x0, cy + cueHalfThickness(x0, length));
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
