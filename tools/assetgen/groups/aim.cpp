// What the player aims and places with: the three cues, the aim line and its
// short direction lines, the ghost ball, the markers around the cue ball,
// and the hint pictures of the tutorial.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Hand.h"
#include "kit/Motifs.h"

namespace assetgen {
namespace {

constexpr double kPi = M_PI;

// --- Cues: 640 x 20, horizontal, the butt at the left and the tip at the
// right. The game anchors the picture 30 px beyond its right end, on the cue
// ball's centre, and turns it about that point: the stick lies behind the
// ball with its tip 30 px from the ball's centre, and the cue's axis is the
// picture's middle row (y 10). Its thickness shrinks evenly from 15.8 px at
// the butt to 6.5 px at the tip, the silhouette the shine strips
// (cue_texiao1/2) are clipped to. Below, the cue is drawn with the tip at x 0
// and turned end for end onto the picture.
constexpr double kCueLength = 640, kCueAxis = 10;

double cueHalf(double x) { return 3.25 + 4.65 * x / kCueLength; }

void cueOutline(cairo_t* cr) {
  const double L = kCueLength, m = kCueAxis;
  cairo_new_path(cr);
  cairo_move_to(cr, 1.5, m - cueHalf(1.5));
  cairo_line_to(cr, L - 4, m - cueHalf(L - 4));
  // The rubber bumper rounds off the butt.
  cairo_curve_to(cr, L - 0.5, m - cueHalf(L) + 0.5, L - 0.5, m + cueHalf(L) - 0.5, L - 4, m + cueHalf(L - 4));
  cairo_line_to(cr, 1.5, m + cueHalf(1.5));
  // The tip's leather is slightly domed.
  cairo_curve_to(cr, -0.3, m + cueHalf(0) * 0.7, -0.3, m - cueHalf(0) * 0.7, 1.5, m - cueHalf(1.5));
  cairo_close_path(cr);
}

struct CueStyle {
  Rgba tip, ferrule, shaftA, shaftB;  // the shaft runs from A at the tip to B at the joint
  Rgba fitting, fittingShade;         // joint, rings and inlays
  Rgba forearm, forearmB;             // the forearm, from its tip end to its butt end
  Rgba wrap, sleeve;
  bool woodGrainForearm;              // a plain wooden cue shows its grain
  bool points;                        // long inlaid points on the forearm
  uint32_t seed;
};

// Fills the span [x0, x1) of the cue (clipped to the outline) with a colour.
void span(Canvas& c, double x0, double x1, const Rgba& a, const Rgba& b) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_rectangle(cr, x0, 0, x1 - x0, c.height());
  c.fillLinear(x0, 0, x1, 0, {{0, a}, {1, b}});
}

void ring(Canvas& c, double x, double w, const CueStyle& s) {
  span(c, x, x + w, s.fitting, s.fitting);
  cairo_t* cr = c.cr();
  for (double e : {x, x + w}) {
    cairo_new_path(cr);
    cairo_move_to(cr, e, 0);
    cairo_line_to(cr, e, c.height());
    c.stroke(s.fittingShade.withAlpha(0.8), 0.7);
  }
}

// Inlaid points: long narrow spears from the wrap end towards the tip, one
// in the middle and the halves of two more at the edges, as seen from above.
void points(Canvas& c, double base, double apex, const CueStyle& s) {
  cairo_t* cr = c.cr();
  const double m = kCueAxis;
  auto spear = [&](double centre, double halfWidth) {
    cairo_new_path(cr);
    cairo_move_to(cr, apex, centre);
    cairo_line_to(cr, base, centre - halfWidth);
    cairo_line_to(cr, base, centre + halfWidth);
    cairo_close_path(cr);
    c.fill(s.fitting, true);
    c.stroke(s.fittingShade.withAlpha(0.7), 0.5);
  };
  double h = cueHalf(base);
  spear(m, h * 0.45);
  spear(m - h, h * 0.45);
  spear(m + h, h * 0.45);
  // A small diamond between the points, near their base.
  for (double y : {m - h * 0.5, m + h * 0.5}) {
    double x = base - 14;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x, y - 1.6);
    cairo_line_to(cr, x + 4, y);
    cairo_line_to(cr, x, y + 1.6);
    cairo_close_path(cr);
    c.fill(s.fitting);
  }
}

void drawCue(Canvas& c, const CueStyle& s) {
  cairo_t* cr = c.cr();
  const double m = kCueAxis;
  cairo_save(cr);
  cairo_translate(cr, kCueLength, 0);
  cairo_scale(cr, -1, 1);
  // A dark edge keeps the cue readable on the cloth.
  cueOutline(cr);
  c.stroke(Rgba::hex(0x0A0A0A, 0.55), 1.6);
  cairo_save(cr);
  cueOutline(cr);
  cairo_clip(cr);
  span(c, 0, 4, s.tip, s.tip);
  span(c, 4, 15, s.ferrule, s.ferrule.shade(-0.06));
  span(c, 15, 342, s.shaftA, s.shaftB);
  // Faint grain along the maple shaft.
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    double y = m - 2.5 + i * 1.25;
    cairo_move_to(cr, 40 + i * 37, y);
    cairo_curve_to(cr, 140, y + 0.4, 240, y - 0.4, 338, y + 0.2);
    c.stroke(s.shaftB.shade(-0.18).withAlpha(0.35), 0.5);
  }
  ring(c, 342, 6, s);  // the joint
  if (s.woodGrainForearm) {
    c.woodGrain(348, 0, 122, c.height(), s.seed, true);
  } else {
    span(c, 348, 470, s.forearm, s.forearmB);
  }
  if (s.points) points(c, 470, 372, s);
  ring(c, 470, 4, s);
  // The wrap: a fine cross-hatched grip.
  span(c, 474, 590, s.wrap, s.wrap.shade(-0.1));
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 474, 0, 116, c.height());
  cairo_clip(cr);
  for (double x = 470; x < 600; x += 3) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + 8, c.height());
    c.stroke(s.wrap.shade(0.22).withAlpha(0.35), 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 8, 0);
    cairo_line_to(cr, x, c.height());
    c.stroke(s.wrap.shade(-0.4).withAlpha(0.35), 0.6);
  }
  cairo_restore(cr);
  ring(c, 590, 4, s);
  if (s.woodGrainForearm) {
    c.woodGrain(594, 0, 40, c.height(), s.seed + 1, true);
  } else {
    span(c, 594, 634, s.sleeve, s.sleeve.shade(-0.15));
    ring(c, 610, 3, s);
  }
  span(c, 634, kCueLength + 1, Rgba::hex(0x141414), Rgba::hex(0x0A0A0A));  // the bumper
  // Round it: column by column, a highlight along the upper side, shade
  // along the lower, scaled to the local thickness.
  for (double x = 0; x < kCueLength; x += 4) {
    double h = cueHalf(x + 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, m - h - 1, 4, 2 * h + 2);
    c.fillLinear(0, m - h, 0, m + h,
                 {{0, Rgba::hex(0x000000, 0.30)}, {0.2, Rgba::hex(0xFFFFFF, 0.38)}, {0.34, Rgba::hex(0xFFFFFF, 0.06)},
                  {0.62, Rgba::hex(0x000000, 0.06)}, {1, Rgba::hex(0x000000, 0.5)}});
  }
  cairo_restore(cr);
  cairo_restore(cr);
}

const CueStyle kCues[3] = {
    // 1: plain wood, a walnut butt and a linen wrap.
    {Rgba::hex(0x3A6EA5), Rgba::hex(0xF1ECDD), Rgba::hex(0xEAD3A6), Rgba::hex(0xDDBB85), Rgba::hex(0xE9DFC6),
     Rgba::hex(0x8E7E5E), Rgba::hex(0x6B3F1F), Rgba::hex(0x6B3F1F), Rgba::hex(0x2A2420), Rgba::hex(0x6B3F1F), true,
     false, 11},
    // 2: ebony with gold inlays and a black leather wrap.
    {Rgba::hex(0x3A6EA5), Rgba::hex(0xF1ECDD), Rgba::hex(0xECD6A8), Rgba::hex(0xE0BE88), palette::gold,
     palette::goldShade.shade(-0.3), Rgba::hex(0x1C1511), Rgba::hex(0x120D0A), Rgba::hex(0x111111), Rgba::hex(0x1C1511),
     false, true, 12},
    // 3: blue-violet with silver.
    {Rgba::hex(0x3A6EA5), Rgba::hex(0xF3F1EA), Rgba::hex(0xEEDDB8), Rgba::hex(0xE2C896), palette::silver,
     palette::silverShade.shade(-0.3), Rgba::hex(0x3B2F9A), Rgba::hex(0x5B47CF), Rgba::hex(0x17183D), Rgba::hex(0x4A3BB5),
     false, true, 13},
};

// The tip (right) is thin and the butt (left) thick; a cue drawn the wrong
// way round or off the middle row fails here.
std::string probeCue(const PixelView& v) {
  auto inkRows = [&](int x) {
    int top = -1, bottom = -1;
    for (int y = 0; y < v.height; ++y) {
      if (v.at(x, y).a > 0.5) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
    return std::pair{top, bottom};
  };
  auto [tipTop, tipBottom] = inkRows(v.width - 7);
  auto [buttTop, buttBottom] = inkRows(20);
  if (tipTop < 0 || buttTop < 0) return "the cue does not reach both ends";
  int tip = tipBottom - tipTop + 1, butt = buttBottom - buttTop + 1;
  if (tip < 5 || tip > 9) return "the tip is " + std::to_string(tip) + " px thick, expected about 6";
  if (butt < 14 || butt > 18) return "the butt is " + std::to_string(butt) + " px thick, expected about 16";
  if (std::abs((tipTop + tipBottom) - (buttTop + buttBottom)) > 1) return "the cue is not on the middle row";
  return "";
}

// --- The aim line: "line_sight.png", 625 x 22, nine-sliced with the centre
// x 10, y 2, 605 x 18. It is anchored at its left middle on the cue ball and
// stretched to the ghost ball. The line fades in over the left cap, runs
// unchanged through the middle (so stretching does not show) and ends round
// in the right cap.
void glowLine(Canvas& c, double x0, double x1, double y, const Rgba& colour, double core, cairo_line_cap_t cap) {
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, cap);
  static const double widths[] = {9, 5, 0};
  static const double alphas[] = {0.10, 0.22, 1.0};
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    c.stroke(colour.withAlpha(colour.a * alphas[i]), i == 2 ? core : widths[i]);
  }
}

// Fades what the group holds in over its first `width` pixels.
void fadeInFromLeft(cairo_t* cr, double width) {
  cairo_pop_group_to_source(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, width, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
}

void aimLine(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_push_group(cr);
  // Round caps end the line inside the right cap (x 615 onwards).
  glowLine(c, 0, c.width() - 9, c.height() / 2.0, palette::aimWhite.withAlpha(0.95), 2.4, CAIRO_LINE_CAP_ROUND);
  fadeInFromLeft(cr, 10);
}

// --- The short direction lines: "line_sight_short.png", 56 x 22, nine-sliced
// with the centre x 8..48 (cue-ball line) or x 6..50 (object-ball line), so
// caps are at most 6 px: a fade-in at the left, an arrowhead in the last 6 px.
// At its natural width it shows a line of factor 1.
void shortLine(Canvas& c) {
  cairo_t* cr = c.cr();
  const double y = c.height() / 2.0, w = c.width();
  cairo_push_group(cr);
  glowLine(c, 0, w - 6, y, palette::aimWhite.withAlpha(0.95), 2.4, CAIRO_LINE_CAP_BUTT);
  cairo_new_path(cr);
  cairo_move_to(cr, w - 6, y - 4.5);
  cairo_line_to(cr, w - 0.5, y);
  cairo_line_to(cr, w - 6, y + 4.5);
  cairo_close_path(cr);
  c.fill(palette::aimWhite.withAlpha(0.95));
  fadeInFromLeft(cr, 6);
}

// The middle of a nine-slice must not change along its stretched direction.
std::string probeStretchable(const PixelView& v, int x0, int x1) {
  for (int y = 0; y < v.height; ++y) {
    Rgba a = v.at(x0, y);
    for (int x = x0 + 1; x < x1; ++x) {
      Rgba b = v.at(x, y);
      if (std::fabs(a.a - b.a) > 0.02 || (a.a > 0.05 && std::fabs(a.luma() - b.luma()) > 0.03)) {
        return "the stretched middle changes at x " + std::to_string(x) + ", y " + std::to_string(y);
      }
    }
  }
  return "";
}

// --- The ghost ball: where the cue ball will touch first, 40 x 40 (the ball's
// size, radius 18, with room for the glow). Red when the ball met first may
// not be hit.
void ghostBall(Canvas& c, const Rgba& colour) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 16.8;
  c.glow([&](cairo_t* m) {
    cairo_arc(m, cx, cy, r + 1.5, 0, 2 * kPi);
    cairo_arc_negative(m, cx, cy, r - 1.5, 2 * kPi, 0);
  }, 1.8, colour.withAlpha(0.55));
  c.circle(cx, cy, r);
  c.fillRadial(cx, cy, r, {{0, colour.withAlpha(0.04)}, {0.75, colour.withAlpha(0.10)}, {1, colour.withAlpha(0.22)}});
  c.circle(cx, cy, r);
  c.stroke(colour.withAlpha(0.95), 2);
  c.circle(cx, cy, 1.6);
  c.fill(colour.withAlpha(0.8));
}

// --- Markers centred on a ball.
// The target hint ring, 48 x 48: the game pulses it up to 1.8 times its size.
void tipCircle(Canvas& c) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 20.5;
  Rgba warm = palette::goldLight;
  c.glow([&](cairo_t* m) {
    cairo_arc(m, cx, cy, r + 1.5, 0, 2 * kPi);
    cairo_arc_negative(m, cx, cy, r - 1.5, 2 * kPi, 0);
  }, 2, warm.withAlpha(0.8));
  c.circle(cx, cy, r);
  c.stroke(Rgba::hex(0xFFFFFF, 0.95), 2.4);
}

// Around the cue ball while it is dragged, 84 x 84: a light halo.
void placingHalo(Canvas& c) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 39;
  c.circle(cx, cy, r);
  c.fillRadial(cx, cy, r, {{0, Rgba::hex(0xFFFFFF, 0.30)}, {0.55, Rgba::hex(0xFFFFFF, 0.22)}, {1, Rgba::hex(0xFFFFFF, 0.12)}});
  c.circle(cx, cy, r - 1);
  c.stroke(Rgba::hex(0xFFFFFF, 0.85), 2);
}

// While the dragged cue ball overlaps another, 84 x 84: a red "not here" sign.
void placingRefused(Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 39;
  c.circle(cx, cy, r);
  c.fill(palette::danger.withAlpha(0.22));
  c.glow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * kPi); cairo_arc_negative(m, cx, cy, r - 4, 2 * kPi, 0); }, 2,
         palette::danger.withAlpha(0.6));
  c.circle(cx, cy, r - 1.5);
  c.stroke(palette::danger, 3);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.7, cy - r * 0.7);
  cairo_line_to(cr, cx + r * 0.7, cy + r * 0.7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.stroke(palette::danger, 3);
}

// The ball-in-hand hint, three frames of 96 x 96 looped at 0.25 s: a dashed
// ring turning around the cue ball and four arrows stepping outwards, "you
// may move this ball".
void inHandHint(Canvas& c, int frame) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  double step = frame - 1;  // 0, 1, 2
  cairo_save(cr);
  double dash[] = {7, 5};
  cairo_set_dash(cr, dash, 2, step * 4);
  c.circle(cx, cy, 23);
  c.stroke(Rgba::hex(0xFFFFFF, 0.85), 2);
  cairo_restore(cr);
  double dist = 30 + step * 4.5, alpha = 1.0 - step * 0.22;
  for (int k = 0; k < 4; ++k) {
    double a = k * kPi / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    auto arrow = [&](cairo_t* m) {
      cairo_new_sub_path(m);
      cairo_move_to(m, dist, -6.5);
      cairo_line_to(m, dist + 7.5, 0);
      cairo_line_to(m, dist, 6.5);
      cairo_line_to(m, dist + 2.2, 0);
      cairo_close_path(m);
    };
    c.softShadow(arrow, 1.2, 0, 1, Rgba::hex(0x000000, 0.4 * alpha));
    cairo_new_path(cr);
    arrow(cr);
    c.fill(palette::goldLight.withAlpha(alpha));
    cairo_restore(cr);
  }
}

// --- Tutorial pictures.
// The hint hand, 240 x 170, used at half size: the index finger points to the
// lower left and its tip is at (10, 160) from the picture's upper left, that
// is 110 left of and 75 below the picture's centre. The game places the
// hand's centre so that the fingertip lands on what it points at (the spin
// button's face, the force bar, a point of the table).
constexpr double kHandTipX = 10, kHandTipY = 160;

void hintHand(Canvas& c) {
  HandPose pose;
  pose.tipX = kHandTipX;
  pose.tipY = kHandTipY;
  pose.angle = -2.1;  // turned from pointing up to pointing down-left
  pose.scale = 1.3;
  pose.shadowBlur = 5;
  pose.shadowDx = 6;
  pose.shadowDy = 8;
  pose.shadowAlpha = 0.38;
  drawPointingHand(c, pose);
}

// The guide line of the tutorial, 300 x 16: a dashed white line.
void guideLine(Canvas& c) {
  cairo_t* cr = c.cr();
  double y = c.height() / 2.0;
  cairo_save(cr);
  double dash[] = {16, 10};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  cairo_move_to(cr, 8, y);
  cairo_line_to(cr, c.width() - 8, y);
  cairo_path_t* path = cairo_copy_path(cr);
  c.stroke(Rgba::hex(0xFFFFFF, 0.25), 9);
  cairo_append_path(cr, path);
  c.stroke(Rgba::hex(0xFFFFFF, 0.95), 4);
  cairo_path_destroy(path);
  cairo_restore(cr);
}

// The tutorial arrow, 96 x 140, pointing up with a slight curve to the right.
void guideArrow(Canvas& c) {
  cairo_t* cr = c.cr();
  auto arrow = [](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_move_to(m, 40, 128);
    cairo_curve_to(m, 30, 95, 34, 70, 46, 48);
    cairo_line_to(m, 32, 42);
    cairo_line_to(m, 68, 10);
    cairo_line_to(m, 74, 58);
    cairo_line_to(m, 62, 54);
    cairo_curve_to(m, 54, 72, 52, 96, 60, 128);
    cairo_close_path(m);
  };
  c.softShadow(arrow, 2.5, 2, 3, Rgba::hex(0x000000, 0.45));
  cairo_new_path(cr);
  arrow(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(Rgba::hex(0x7A4E0A), 3, true);
  c.fillLinear(0, 10, 0, 128, {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade}});
}

void fill(AssetTable& t) {
  for (int i = 0; i < 3; ++i) {
    const CueStyle& style = kCues[i];
    t.picture("game/qiugan" + std::to_string(i + 1) + ".png", 640, 20, [&style](Canvas& c) { drawCue(c, style); },
              probeCue);
  }
  t.picture("line_sight.png", 625, 22, aimLine, [](const PixelView& v) { return probeStretchable(v, 10, 615); });
  t.picture("line_sight_short.png", 56, 22, shortLine,
            [](const PixelView& v) { return probeStretchable(v, 6, 50); });
  t.picture("loops.png", 40, 40, [](Canvas& c) { ghostBall(c, palette::aimWhite); });
  t.picture("red_loops.png", 40, 40, [](Canvas& c) { ghostBall(c, palette::aimRed); });
  t.picture("tip_circle.png", 48, 48, tipCircle);
  t.picture("game/transparent_circle.png", 84, 84, placingHalo);
  t.picture("game/baino.png", 84, 84, placingRefused);
  for (int i = 1; i <= 3; ++i) {
    t.picture("game/hint_animation" + std::to_string(i) + ".png", 96, 96, [i](Canvas& c) { inHandHint(c, i); });
  }
  t.picture("game/hand1.png", 240, 170, hintHand);
  t.picture("game/white_line.png", 300, 16, guideLine);
  t.picture("game/arrow.png", 96, 140, guideArrow);
}

const AssetGroup group("aim", fill);

}  // namespace
}  // namespace assetgen
