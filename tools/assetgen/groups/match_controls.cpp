// The pieces the match screen's layout is built from: its background, the
// spin control (button, face, angle tool), the force bar and its indicator,
// the fine-angle wheel, the home panels and the vs badge, the menu, and the
// small boxes of the challenge levels. All live under "MainScene/"; their
// sizes and key points are listed in docs/look.md.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

constexpr double kPi = M_PI;

// --- The background, 1728 x 960. The match layout centres its background
// node in the window and puts the table's centre at (864, 429.5) in it, so
// on a 1280 x 720 window the table's picture fills x 79..1201, y 0..619 and
// the strip above it holds the home panels. The picture is larger than the
// window so that taller (up to 1280 x 955) and wider (up to 1728 x 720)
// screens see no edge.
void background(Canvas& c) {
  const double W = c.width(), H = c.height();
  const double tx = W / 2, ty = H - 429.5;  // the table's centre, picture pixels
  c.paintVertical(palette::nightTop.shade(-0.2), palette::nightBottom);
  // The lamp above the table.
  c.lightSpot(tx, ty - 40, 900, 560, Rgba::hex(0x2A3E5E, 0.55));
  c.lightSpot(tx, ty - 120, 520, 300, Rgba::hex(0x3A2E1A, 0.35));
  // Out-of-focus lights of the club, well away from the table.
  Rng rng(9);
  for (int i = 0; i < 22; ++i) {
    double x = rng.uniform() < 0.5 ? rng.range(10, 274) : rng.range(W - 274, W - 10);
    double y = rng.range(40, H - 40), r = rng.range(10, 34);
    Rgba tint = rng.uniform() < 0.7 ? Rgba::hex(0xFFC772) : Rgba::hex(0x7FB2FF);
    c.circle(x, y, r);
    c.fillRadial(x, y, r, {{0, tint.withAlpha(0.08)}, {0.8, tint.withAlpha(0.05)}, {1, tint.withAlpha(0)}});
  }
  // The table's shadow on the floor.
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, tx - 561, ty - 300, 1122, 619); }, 16, 6, 14,
               Rgba::hex(0x000000, 0.6));
  // Darker towards the corners.
  c.vignette(0.5);
}

// --- Round buttons of the screen, 64 x 64 with room for the shadow.
void roundButton(Canvas& c, const Rgba& base, double r) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 2.5, r, 0, 2 * kPi); }, 2.2, 0, 0, Rgba::hex(0x000000, 0.5));
  c.circle(cx, cy, r);
  c.fillLinear(0, cy - r, 0, cy + r, {{0, base.shade(0.2)}, {1, base.shade(-0.25)}});
  c.circle(cx, cy, r - 1);
  c.stroke(palette::panelBorder.shade(0.25), 2);
  c.ellipse(cx, cy - r * 0.45, r * 0.7, r * 0.38);
  c.fillVertical(cy - r * 0.85, cy, Rgba::hex(0xFFFFFF, 0.20), Rgba::hex(0xFFFFFF, 0.0));
}

void gearIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1;
  cairo_new_path(cr);
  for (int k = 0; k < 8; ++k) {
    double a = k * kPi / 4;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, -3.6, -17, 7.2, 8);
    cairo_restore(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 12.5, 0, 2 * kPi);
  c.fill(Rgba::hex(0xFFFFFF));
  c.circle(cx, cy, 5.2);
  c.fill(palette::panel.shade(-0.1).withAlpha(1));
}

void cueButtonIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1;
  // A cue across the button towards a small ball.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -kPi / 4);
  cairo_new_path(cr);
  cairo_move_to(cr, -19, -2.6);
  cairo_line_to(cr, 14, -1.4);
  cairo_line_to(cr, 14, 1.4);
  cairo_line_to(cr, -19, 2.6);
  cairo_close_path(cr);
  c.fillLinear(-19, 0, 14, 0, {{0, palette::woodDark}, {0.45, palette::woodLight}, {0.5, Rgba::hex(0xEAD3A6)}, {1, Rgba::hex(0xEAD3A6)}});
  cairo_restore(cr);
  drawBall(c, cx + 13, cy - 13, 6, BallLook{palette::ball[0], false, 0});
}

// --- The spin button, 76 x 76: the cue-ball face of radius 38 around (38, 38)
// on which the layout's "redpoint" and "gangle" show the chosen spin and
// elevation.
void cueBallFace(Canvas& c, double cx, double cy, double r, double ringsAt) {
  cairo_t* cr = c.cr();
  c.circle(cx, cy, r);
  c.fillRadial(cx - r * 0.3, cy - r * 0.35, r * 1.45,
               {{0, Rgba::hex(0xFFFFFF)}, {0.45, palette::ball[0]}, {0.85, palette::ball[0].shade(-0.22)}, {1, palette::ball[0].shade(-0.4)}});
  // Aiming marks: a cross and rings, faint.
  Rgba mark = Rgba::hex(0x8C95A3, 0.55);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.92, cy);
  cairo_line_to(cr, cx + r * 0.92, cy);
  cairo_move_to(cr, cx, cy - r * 0.92);
  cairo_line_to(cr, cx, cy + r * 0.92);
  c.stroke(mark, std::max(1.0, r / 60));
  for (double k = ringsAt; k < 0.99; k += ringsAt) {
    c.circle(cx, cy, r * k);
    c.stroke(mark, std::max(1.0, r / 80));
  }
  c.circle(cx, cy, r - 0.75);
  c.stroke(Rgba::hex(0x000000, 0.35), 1.5);
}

void spinButton(Canvas& c) { cueBallFace(c, 38, 38, 37, 0.5); }

void markerDot(Canvas& c, double r) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 0.8, r, 0, 2 * kPi); }, 0.8, 0, 0, Rgba::hex(0x000000, 0.5));
  c.circle(cx, cy, r);
  c.fill(Rgba::hex(0xFFFFFF));
  c.circle(cx, cy, r * 0.7);
  c.fillRadial(cx - r * 0.2, cy - r * 0.25, r * 0.8, {{0, Rgba::hex(0xFF8A7A)}, {1, palette::danger.shade(-0.15)}});
}

// The elevation needle, 34 x 8, pivoting about its left middle; at rotation 0
// it points right (level), at -89 straight up.
void needle(Canvas& c, const Rgba& colour) {
  cairo_t* cr = c.cr();
  double w = c.width(), h = c.height(), m = h / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, m, m - h * 0.32);
  cairo_line_to(cr, w - 1, m);
  cairo_line_to(cr, m, m + h * 0.32);
  cairo_close_path(cr);
  c.fill(colour.shade(-0.1), true);
  c.stroke(Rgba::hex(0x000000, 0.4), 0.8);
  c.circle(m, m, m - 0.8);
  c.fill(colour);
}

// --- The spin panel: the big cue-ball face, 424 x 424 with its centre at
// (212, 212); a touch within 200 of it sets the spin, so the ball is drawn
// with radius 200 and the contact marker never leaves it.
void spinFace(Canvas& c) {
  double cx = 212, cy = 212;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 4, 200, 0, 2 * kPi); }, 5, 0, 0, Rgba::hex(0x000000, 0.55));
  cueBallFace(c, cx, cy, 200, 0.25);
}

// The angle tool, 364 x 364: a quarter circle of degrees from level (0, to
// the right) to straight up (90) around the pivot (61, 59) from the lower
// left (picture (61, 305)), where the layout puts the needle "red_angle".
constexpr double kPivotX = 61, kPivotFromBottom = 59, kToolArc = 268;

void angleTool(Canvas& c) {
  cairo_t* cr = c.cr();
  const double px = kPivotX, py = c.height() - kPivotFromBottom, r = kToolArc;
  auto quarter = [&](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_move_to(m, px - 22, py + 22);
    cairo_line_to(m, px - 22, py - r - 14);
    cairo_arc(m, px, py, r + 22, -kPi / 2 - 0.08, 0.08);
    cairo_line_to(m, px + r + 14, py + 22);
    cairo_close_path(m);
  };
  c.softShadow(quarter, 5, 0, 4, Rgba::hex(0x000000, 0.5));
  cairo_new_path(cr);
  quarter(cr);
  c.fillVertical(0, c.height(), palette::panel.shade(0.06), palette::panel.shade(-0.1));
  cairo_new_path(cr);
  quarter(cr);
  c.stroke(palette::panelBorder, 2);
  // Ticks every 5 degrees, long ones every 15, with their numbers.
  for (int d = 0; d <= 90; d += 5) {
    double a = -d * kPi / 180;
    bool major = d % 15 == 0;
    double r0 = r - (major ? 18 : 9);
    cairo_new_path(cr);
    cairo_move_to(cr, px + r0 * std::cos(a), py + r0 * std::sin(a));
    cairo_line_to(cr, px + r * std::cos(a), py + r * std::sin(a));
    c.stroke(major ? palette::gold : palette::textSecondary, major ? 2.5 : 1.5);
    if (major) {
      // Large and bold: the tool is mostly seen at 0.4 of its size.
      double rt = r - 50;
      c.text(std::to_string(d), px + rt * std::cos(a), py + rt * std::sin(a), 32, palette::text, Align::Center, true);
    }
  }
  cairo_new_path(cr);
  cairo_arc(cr, px, py, r, -kPi / 2, 0);
  c.stroke(palette::gold.withAlpha(0.8), 2);
  // The level line and the cue ball at the pivot.
  cairo_new_path(cr);
  cairo_move_to(cr, px, py);
  cairo_line_to(cr, px + r, py);
  c.stroke(palette::textSecondary.withAlpha(0.5), 1.5);
  drawBall(c, px, py, 18, BallLook{palette::ball[0], false, 0});
}

// The angle tool's needle, 270 x 14, pivoting about its left middle.
void angleNeedle(Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width(), m = c.height() / 2.0;
  c.softShadow([&](cairo_t* p) {
    cairo_move_to(p, 7, m - 3.5);
    cairo_line_to(p, w - 2, m - 1);
    cairo_line_to(p, w - 2, m + 1);
    cairo_line_to(p, 7, m + 3.5);
    cairo_close_path(p);
  }, 1.5, 1, 2, Rgba::hex(0x000000, 0.5));
  cairo_new_path(cr);
  cairo_move_to(cr, 7, m - 3.5);
  cairo_line_to(cr, w - 2, m - 1);
  cairo_line_to(cr, w - 2, m + 1);
  cairo_line_to(cr, 7, m + 3.5);
  cairo_close_path(cr);
  c.fillLinear(0, m - 3.5, 0, m + 3.5, {{0, Rgba::hex(0xFF8A7A)}, {0.5, palette::danger}, {1, palette::danger.shade(-0.35)}});
  c.circle(7, m, 6.5);
  c.fill(palette::danger.shade(-0.2));
  c.circle(7, m, 2.5);
  c.fill(Rgba::hex(0xFFFFFF));
}

// --- The force bar: laid horizontally here, the layout turns it so that its
// x axis runs down the screen. The fill "force_bar.png", 400 x 26 (400 px of
// bar are full strength), goes from green through amber to red; the trough
// "force_track.png", 416 x 42, holds it with 8 px all round.
void forceBar(Canvas& c, double w, double h) {
  c.roundedRect(0, 0, w, h, h / 2);
  c.fillLinear(0, 0, w, 0, {{0, palette::go}, {0.55, Rgba::hex(0xF5B82E)}, {1, palette::danger}});
  c.roundedRect(2, 1.5, w - 4, h * 0.42, h * 0.3);
  c.fillVertical(1.5, h * 0.45, Rgba::hex(0xFFFFFF, 0.40), Rgba::hex(0xFFFFFF, 0.05));
  c.roundedRect(0.5, 0.5, w - 1, h - 1, h / 2 - 0.5);
  c.stroke(Rgba::hex(0x000000, 0.3), 1);
}

void forceTrack(Canvas& c) {
  double w = c.width(), h = c.height();
  c.panel(0, 0, w, h, h / 2);
  c.roundedRect(7, 7, w - 14, h - 14, (h - 14) / 2);
  c.fillVertical(7, h - 7, Rgba::hex(0x050A12), Rgba::hex(0x14233A));
}

// --- The fine-angle wheel: its frame "wheel_frame.png", 96 x 420, a panel
// with a dark window 64 x 380 in which two copies of "wheel_scale.png"
// (64 x 342, ticks every 9 px, seamless end to end: the layout stacks the
// copies 342 apart and wraps them at a 684 period) scroll with the finger.
// "wheel_shade.png", 64 x 380, lies over the window and rounds it.
void wheelFrame(Canvas& c) {
  double w = c.width(), h = c.height();
  c.panel(0, 0, w, h, 22);
  c.roundedRect(16, 20, 64, 380, 10);
  c.fillVertical(20, 400, Rgba::hex(0x1A1F27), Rgba::hex(0x2A313C));
}

void wheelScale(Canvas& c) {
  cairo_t* cr = c.cr();
  double w = c.width();
  for (int k = 0; k < 38; ++k) {
    double y = 4.5 + k * 9;
    bool major = k % 2 == 0;
    double inset = major ? 10 : 20;
    cairo_new_path(cr);
    cairo_move_to(cr, inset, y);
    cairo_line_to(cr, w - inset, y);
    c.stroke(major ? Rgba::hex(0xDDE3EC) : Rgba::hex(0x8C95A3), major ? 3 : 2);
  }
}

void wheelShade(Canvas& c) {
  double h = c.height();
  c.roundedRect(0, 0, c.width(), h, 10);
  c.fillLinear(0, 0, 0, h, {{0, Rgba::hex(0x000000, 0)}, {0.3, Rgba::hex(0x000000, 0)}, {0.5, Rgba::hex(0xFFFFFF, 0.08)},
                            {0.7, Rgba::hex(0x000000, 0)}, {1, Rgba::hex(0x000000, 0.75)}});
}

// --- The force indicator: "forceinfo_box.png", 230 x 64, with the bar
// "forceinfo_bar.png", 190 x 16, inside it (20 px from the left, centred).
void forceInfoBox(Canvas& c) {
  double w = c.width(), h = c.height();
  c.panel(0, 0, w, h, 18);
  c.roundedRect(17, h / 2 - 11, 196, 22, 11);
  c.fillVertical(h / 2 - 11, h / 2 + 11, Rgba::hex(0x050A12), Rgba::hex(0x14233A));
}

// --- Home panels: "player_box.png", 440 x 80, a panel (nine-slice with caps
// of 20); "player_light.png", 452 x 92, the glow around the panel of the
// player whose turn it is; "ball_slot.png", 36 x 36, the recess of a slot
// that shows a small ball.
void playerBox(Canvas& c) { c.panel(0, 0, c.width(), c.height(), palette::panelRadius); }

void playerLight(Canvas& c) {
  double w = c.width(), h = c.height();
  c.glow([&](cairo_t* m) {
    cairo_new_sub_path(m);
    double x = 6, y = 6, rw = w - 12, rh = h - 12, r = 18;
    cairo_arc(m, x + rw - r, y + r, r, -kPi / 2, 0);
    cairo_arc(m, x + rw - r, y + rh - r, r, 0, kPi / 2);
    cairo_arc(m, x + r, y + rh - r, r, kPi / 2, kPi);
    cairo_arc(m, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(m);
    cairo_new_sub_path(m);
    cairo_rectangle(m, x + 4, y + 4, rw - 8, rh - 8);
    cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
  }, 3, palette::gold.withAlpha(0.9));
  c.roundedRect(6, 6, w - 12, h - 12, 18);
  c.stroke(palette::goldLight, 2);
}

void ballSlot(Canvas& c) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 16.5;
  c.circle(cx, cy, r);
  c.fillVertical(cy - r, cy + r, Rgba::hex(0x060B12, 0.9), Rgba::hex(0x1D2F4A, 0.9));
  c.circle(cx, cy, r - 0.5);
  c.stroke(Rgba::hex(0xFFFFFF, 0.10), 1);
}

// The badge between the two home panels, 120 x 84: two crossed cues over a
// ball, no text.
// The crossed cues behind a ball: the eight ball for pool, a red for snooker.
void vsBadge(Canvas& c, const BallLook& ball) {
  cairo_t* cr = c.cr();
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 3, 34, 0, 2 * kPi); }, 4, 0, 0, Rgba::hex(0x000000, 0.5));
  c.circle(cx, cy, 34);
  c.fillVertical(cy - 34, cy + 34, palette::panel.shade(0.12).withAlpha(1), palette::panel.shade(-0.15).withAlpha(1));
  c.circle(cx, cy, 33);
  c.stroke(palette::gold, 2);
  for (int side = -1; side <= 1; side += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, side * kPi / 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -50, -3.2);
    cairo_line_to(cr, 44, -1.6);
    cairo_line_to(cr, 44, 1.6);
    cairo_line_to(cr, -50, 3.2);
    cairo_close_path(cr);
    c.stroke(Rgba::hex(0x000000, 0.5), 1.5, true);
    c.fillLinear(-50, 0, 44, 0, {{0, palette::woodDark}, {0.4, palette::woodLight}, {0.45, Rgba::hex(0xEAD3A6)},
                                 {0.95, Rgba::hex(0xEAD3A6)}, {0.96, Rgba::hex(0x3A6EA5)}});
    cairo_restore(cr);
  }
  drawBall(c, cx, cy + 2, 14, ball);
}

// --- The menu: "menu_panel.png", 280 x 360, a panel (nine-slice, caps 20);
// "menu_button.png" and "menu_button_press.png", 240 x 68 (a 64 px body and
// its shadow); icons 48 x 48 for back and replay (the sound and music icons
// are in match_hud).
void menuButton(Canvas& c, bool pressed) {
  c.glossyButton(0, 0, c.width(), c.height() - 4, 20, palette::info, pressed);
}

void backIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  auto shape = [](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_move_to(m, 6, 24);
    cairo_line_to(m, 21, 10);
    cairo_line_to(m, 21, 18);
    cairo_curve_to(m, 34, 18, 42, 24, 42, 38);
    cairo_curve_to(m, 37, 31, 31, 29.5, 21, 29.5);
    cairo_line_to(m, 21, 38);
    cairo_close_path(m);
  };
  c.softShadow(shape, 1.2, 0, 1.5, Rgba::hex(0x000000, 0.45));
  cairo_new_path(cr);
  shape(cr);
  c.fill(Rgba::hex(0xFFFFFF));
}

void replayIcon(Canvas& c) {
  cairo_t* cr = c.cr();
  auto shape = [](cairo_t* m) {
    double cx = 24, cy = 25, r = 14, w = 3.6;
    cairo_new_sub_path(m);
    cairo_arc(m, cx, cy, r + w / 2, -kPi * 0.3, kPi * 1.35);
    cairo_arc_negative(m, cx, cy, r - w / 2, kPi * 1.35, -kPi * 0.3);
    cairo_close_path(m);
    // The arrowhead at the open end, pointing round the circle.
    double a = -kPi * 0.3, ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
    cairo_new_sub_path(m);
    cairo_move_to(m, ex - 7, ey - 6);
    cairo_line_to(m, ex + 6, ey - 3);
    cairo_line_to(m, ex + 1, ey + 9);
    cairo_close_path(m);
  };
  c.softShadow(shape, 1.2, 0, 1.5, Rgba::hex(0x000000, 0.45));
  cairo_new_path(cr);
  shape(cr);
  c.fill(Rgba::hex(0xFFFFFF));
}

// --- Challenge levels: "info_box.png", 220 x 60 (the shot counter and the
// level label; nine-slice, caps 20) and "help_button.png", 48 x 48.
void helpButton(Canvas& c) {
  roundButton(c, palette::info, 20);
  c.text("?", c.width() / 2.0, c.height() / 2.0 - 1, 28, Rgba::hex(0xFFFFFF), Align::Center, false);
}

void fill(AssetTable& t) {
  t.picture("MainScene/bg.png", 1728, 960, background);
  t.picture("MainScene/setting_button.png", 64, 64, [](Canvas& c) {
    roundButton(c, palette::panel.withAlpha(1), 26);
    gearIcon(c);
  });
  t.picture("MainScene/cue_button.png", 64, 64, [](Canvas& c) {
    roundButton(c, palette::panel.withAlpha(1), 26);
    cueButtonIcon(c);
  });
  t.picture("MainScene/spin_button.png", 76, 76, spinButton);
  t.picture("MainScene/spin_point.png", 14, 14, [](Canvas& c) { markerDot(c, 6); });
  t.picture("MainScene/spin_needle.png", 34, 8, [](Canvas& c) { needle(c, palette::danger); });
  t.picture("MainScene/spin_face.png", 424, 424, spinFace);
  t.picture("MainScene/spin_face_point.png", 30, 30, [](Canvas& c) { markerDot(c, 13); });
  t.picture("MainScene/angle_tool.png", 364, 364, angleTool);
  t.picture("MainScene/angle_needle.png", 270, 14, angleNeedle);
  t.picture("MainScene/force_bar.png", 400, 26, [](Canvas& c) { forceBar(c, 400, 26); });
  t.picture("MainScene/force_track.png", 416, 42, forceTrack);
  t.picture("MainScene/forceinfo_box.png", 230, 64, forceInfoBox);
  t.picture("MainScene/forceinfo_bar.png", 190, 16, [](Canvas& c) { forceBar(c, 190, 16); });
  t.picture("MainScene/wheel_frame.png", 96, 420, wheelFrame);
  t.picture("MainScene/wheel_scale.png", 64, 342, wheelScale);
  t.picture("MainScene/wheel_shade.png", 64, 380, wheelShade);
  t.picture("MainScene/player_box.png", 440, 80, playerBox);
  t.picture("MainScene/player_light.png", 452, 92, playerLight);
  t.picture("MainScene/ball_slot.png", 36, 36, ballSlot);
  t.picture("MainScene/vs_box.png", 120, 84, [](Canvas& c) { vsBadge(c, poolBall(8)); });
  t.picture("Dialog/vs_snooker.png", 120, 84, [](Canvas& c) { vsBadge(c, {palette::snookerBall[1]}); });
  t.picture("MainScene/menu_panel.png", 280, 360, [](Canvas& c) { c.panel(0, 0, c.width(), c.height(), 18); });
  t.picture("MainScene/menu_button.png", 240, 68, [](Canvas& c) { menuButton(c, false); });
  t.picture("MainScene/menu_button_press.png", 240, 68, [](Canvas& c) { menuButton(c, true); });
  t.picture("MainScene/back_icon.png", 48, 48, backIcon);
  t.picture("MainScene/replay_icon.png", 48, 48, replayIcon);
  t.picture("MainScene/info_box.png", 220, 60, [](Canvas& c) { c.panel(0, 0, c.width(), c.height(), 18); });
  t.picture("MainScene/help_button.png", 48, 48, helpButton);
}

const AssetGroup group("match_controls", fill);

}  // namespace
}  // namespace assetgen
