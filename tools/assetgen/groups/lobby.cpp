// The lobby's pictures and those of its small dialogs (settings, help, exit):
// the background, the player strip and its pieces, the three mode cards, the
// rule-set and difficulty buttons of the mode boxes, the matching box's
// frames, plates and dots, the switches, and the shared box and buttons.
// All live under "MenuScene/".
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

constexpr double kPi = M_PI;

// --- The background, 1728 x 960, centred in the window: a 1280 x 720 window
// sees x 224..1504 and y 120..840 of it, a 2.4:1 one all of its width, one
// just above 4:3 (1280 x 955) nearly all of its height. A club at night: a lamp's pool of
// light over the middle, far lights at the sides, a vignette.
void background(Canvas& c) {
  const double W = c.width(), H = c.height();
  c.paintVertical(palette::nightTop.shade(-0.15), palette::nightBottom);
  c.lightSpot(W / 2, H * 0.46, 760, 420, Rgba::hex(0x2A3E5E, 0.55));
  c.lightSpot(W / 2, H * 0.40, 420, 220, Rgba::hex(0x3A2E1A, 0.30));
  // A hint of cloth below the cards, the table the lamp lights.
  c.ellipse(W / 2, H * 0.86, 760, 120);
  c.fillRadial(W / 2, H * 0.86, 760, {{0, palette::poolCloth.withAlpha(0.22)}, {1, palette::poolCloth.withAlpha(0)}});
  Rng rng(41);
  for (int i = 0; i < 26; ++i) {
    double x = rng.uniform() < 0.5 ? rng.range(20, 384) : rng.range(W - 384, W - 20);
    double y = rng.range(60, H - 60), r = rng.range(10, 36);
    Rgba tint = rng.uniform() < 0.7 ? Rgba::hex(0xFFC772) : Rgba::hex(0x7FB2FF);
    c.circle(x, y, r);
    c.fillRadial(x, y, r, {{0, tint.withAlpha(0.08)}, {0.8, tint.withAlpha(0.05)}, {1, tint.withAlpha(0)}});
  }
  c.vignette(0.55);
}

// --- Round buttons: a disc in the action colour with a gloss, its shadow
// below; pressed is darker, 2 px lower and without gloss.
void roundButton(Canvas& c, const Rgba& base, bool pressed) {
  const double r = c.width() / 2.0 - 5;
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2 + (pressed ? 2 : 0);
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 3, r, 0, 2 * kPi); }, 2.5, 0, 0, Rgba::hex(0x000000, 0.5));
  const Rgba body = pressed ? base.shade(-0.2) : base;
  c.circle(cx, cy, r);
  c.fillLinear(0, cy - r, 0, cy + r, {{0, body.shade(0.22)}, {1, body.shade(-0.28)}});
  c.circle(cx, cy, r - 1);
  c.stroke(body.shade(0.35), 1.5);
  if (!pressed) {
    c.ellipse(cx, cy - r * 0.45, r * 0.7, r * 0.36);
    c.fillVertical(cy - r * 0.85, cy, Rgba::hex(0xFFFFFF, 0.24), Rgba::hex(0xFFFFFF, 0.0));
  }
}

// The centre of a round button's face, for its icon.
struct Face {
  double cx, cy, r;
};
Face faceOf(const Canvas& c, bool pressed) {
  return {c.width() / 2.0, c.height() / 2.0 - 2 + (pressed ? 2 : 0), c.width() / 2.0 - 5};
}

void gearIcon(Canvas& c, Face f) {
  cairo_t* cr = c.cr();
  const double s = f.r / 30.0;
  cairo_new_path(cr);
  for (int k = 0; k < 8; ++k) {
    cairo_save(cr);
    cairo_translate(cr, f.cx, f.cy);
    cairo_rotate(cr, k * kPi / 4);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, -4.2 * s, -20 * s, 8.4 * s, 9 * s);
    cairo_restore(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, f.cx, f.cy, 14 * s, 0, 2 * kPi);
  c.fill(palette::text);
  c.circle(f.cx, f.cy, 6 * s);
  c.fill(palette::info.shade(-0.1));
}

void playIcon(Canvas& c, Face f) {
  cairo_t* cr = c.cr();
  const double s = f.r / 30.0;
  c.roundedRect(f.cx - 17 * s, f.cy - 12 * s, 34 * s, 24 * s, 5 * s);
  c.stroke(palette::text, 2.5 * s);
  cairo_new_path(cr);
  cairo_move_to(cr, f.cx - 5 * s, f.cy - 7 * s);
  cairo_line_to(cr, f.cx + 8 * s, f.cy);
  cairo_line_to(cr, f.cx - 5 * s, f.cy + 7 * s);
  cairo_close_path(cr);
  c.fill(palette::text);
}

void giftIcon(Canvas& c, Face f) {
  const double s = f.r / 30.0;
  c.roundedRect(f.cx - 15 * s, f.cy - 4 * s, 30 * s, 20 * s, 3 * s);
  c.fill(palette::text);
  c.roundedRect(f.cx - 18 * s, f.cy - 11 * s, 36 * s, 8 * s, 2 * s);
  c.fill(palette::text);
  c.roundedRect(f.cx - 2.5 * s, f.cy - 11 * s, 5 * s, 27 * s, 1);
  c.fill(palette::buy.shade(-0.2));
  c.ellipse(f.cx - 6 * s, f.cy - 15 * s, 6 * s, 4 * s);
  c.stroke(palette::text, 2.5 * s);
  c.ellipse(f.cx + 6 * s, f.cy - 15 * s, 6 * s, 4 * s);
  c.stroke(palette::text, 2.5 * s);
}

// Three steps of a podium with a gold star over the highest.
void podiumIcon(Canvas& c, Face f) {
  const double s = f.r / 40.0;
  const double base = f.cy + 20 * s;
  const double steps[3][2] = {{-24, 16}, {-8, 30}, {8, 22}};  // x offset, height
  for (const auto& st : steps) {
    c.roundedRect(f.cx + st[0] * s, base - st[1] * s, 16 * s, st[1] * s, 2 * s);
    c.fill(palette::text);
  }
  starPath(c.cr(), f.cx, base - 42 * s, 9 * s, 4 * s, 5);
  c.fill(palette::gold);
}

// A medal on its ribbon.
void medalIcon(Canvas& c, Face f) {
  cairo_t* cr = c.cr();
  const double s = f.r / 40.0;
  cairo_new_path(cr);
  cairo_move_to(cr, f.cx - 14 * s, f.cy - 26 * s);
  cairo_line_to(cr, f.cx - 4 * s, f.cy - 26 * s);
  cairo_line_to(cr, f.cx + 4 * s, f.cy - 6 * s);
  cairo_line_to(cr, f.cx - 6 * s, f.cy - 6 * s);
  cairo_close_path(cr);
  c.fill(palette::danger.shade(0.1));
  cairo_new_path(cr);
  cairo_move_to(cr, f.cx + 14 * s, f.cy - 26 * s);
  cairo_line_to(cr, f.cx + 4 * s, f.cy - 26 * s);
  cairo_line_to(cr, f.cx - 4 * s, f.cy - 6 * s);
  cairo_line_to(cr, f.cx + 6 * s, f.cy - 6 * s);
  cairo_close_path(cr);
  c.fill(palette::info.shade(0.1));
  c.circle(f.cx, f.cy + 8 * s, 16 * s);
  c.fillLinear(0, f.cy - 8 * s, 0, f.cy + 24 * s, {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade}});
  c.circle(f.cx, f.cy + 8 * s, 16 * s);
  c.stroke(palette::goldShade.shade(-0.3), 1.5);
  starPath(cr, f.cx, f.cy + 8 * s, 9 * s, 4 * s, 5);
  c.fill(palette::goldShade);
}

void crossIcon(Canvas& c, Face f) {
  cairo_t* cr = c.cr();
  const double d = f.r * 0.38;
  cairo_new_path(cr);
  cairo_move_to(cr, f.cx - d, f.cy - d);
  cairo_line_to(cr, f.cx + d, f.cy + d);
  cairo_move_to(cr, f.cx + d, f.cy - d);
  cairo_line_to(cr, f.cx - d, f.cy + d);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.stroke(palette::text, f.r * 0.2);
}

// --- The player strip along the top: a panel whose top edge sits at the
// window's top. Drawn at its shown size; its ends keep their corners.
void mainBox(Canvas& c) {
  c.panel(0, 0, c.width(), c.height(), palette::panelRadius);
  // A thin gold rule under the strip's content.
  c.roundedRect(30, c.height() - 5, c.width() - 60, 1.5, 0.75);
  c.fill(palette::goldShade.withAlpha(0.45));
}

// The avatar frame, 110 x 110 around a 103 x 103 avatar at its centre.
void headFrame(Canvas& c) {
  const double w = c.width();
  c.roundedRect(1, 1, w - 2, w - 2, 21);
  c.fill(palette::nightTop);
  cairo_set_line_width(c.cr(), 3.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, w);
  cairo_pattern_add_color_stop_rgb(p, 0, palette::silver.r, palette::silver.g, palette::silver.b);
  cairo_pattern_add_color_stop_rgb(p, 1, palette::silverShade.r, palette::silverShade.g, palette::silverShade.b);
  cairo_new_path(c.cr());
  c.roundedRect(2.5, 2.5, w - 5, w - 5, 20);
  cairo_set_source(c.cr(), p);
  cairo_stroke(c.cr());
  cairo_pattern_destroy(p);
}

// The level badge behind the level number.
void levelBadge(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1, r = c.width() / 2.0 - 4;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 2, r, 0, 2 * kPi); }, 2, 0, 0, Rgba::hex(0x000000, 0.45));
  starPath(c.cr(), cx, cy, r, r * 0.78, 12);
  c.fillLinear(0, cy - r, 0, cy + r, {{0, palette::goldLight}, {0.45, palette::gold}, {1, palette::goldShade}});
  c.circle(cx, cy, r * 0.68);
  c.fillLinear(0, cy - r, 0, cy + r, {{0, palette::goldShade.shade(-0.1)}, {1, palette::goldShade.shade(-0.45)}});
}

void pill(Canvas& c, double x, double y, double w, double h, const Rgba& fill, const Rgba& border) {
  c.roundedRect(x, y, w, h, h / 2);
  c.fill(fill);
  c.roundedRect(x + 1, y + 1, w - 2, h - 2, h / 2 - 1);
  c.stroke(border, 2);
}

void expTrack(Canvas& c) {
  pill(c, 0, 0, c.width(), c.height(), Rgba::hex(0x0B1422, 0.9), palette::panelBorder);
}

void expBar(Canvas& c) {
  c.roundedRect(0, 0, c.width(), c.height(), c.height() / 2.0);
  c.fillVertical(0, c.height(), palette::goldLight, palette::goldShade);
  c.roundedRect(3, 2, c.width() - 6, c.height() / 2.0 - 2, c.height() / 4.0);
  c.fill(Rgba::hex(0xFFFFFF, 0.25));
}

void coinPlate(Canvas& c) {
  pill(c, 2, 4, c.width() - 4, c.height() - 8, palette::panel.shade(-0.3), palette::goldShade.withAlpha(0.8));
}

// Soft gold rays, turned by the coin shine.
void coinRays(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
  for (int k = 0; k < 12; ++k) {
    const double a = k * kPi / 6;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
    cairo_close_path(cr);
    c.fillRadial(cx, cy, r, {{0, palette::goldLight.withAlpha(0.8)}, {1, palette::gold.withAlpha(0)}});
  }
}

// --- The mode cards, 300 x 400: a rounded card in its colour with a picture
// in the upper part and a dark band at the foot for the label (at y 54 from
// the bottom).
void cardBody(Canvas& c, const Rgba& base, bool pressed) {
  const double w = c.width(), h = c.height() - 6, y0 = pressed ? 2 : 0;
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, 8, y0 + 10, w - 16, h - 8); }, 4, 0, 4, Rgba::hex(0x000000, 0.5));
  const Rgba body = pressed ? base.shade(-0.2) : base;
  c.roundedRect(0, y0, w, h, 22);
  c.fillVertical(y0, y0 + h, body.shade(0.12), body.shade(-0.45));
  c.roundedRect(0, y0, w, h, 22);
  cairo_save(c.cr());
  cairo_clip(c.cr());
  c.lightSpot(w / 2, y0 + h * 0.35, w * 0.6, h * 0.35, Rgba::hex(0xFFFFFF, pressed ? 0.08 : 0.16));
  cairo_rectangle(c.cr(), 0, y0 + h - 100, w, 100);
  c.fill(Rgba::hex(0x000000, 0.35));
  cairo_restore(c.cr());
  c.roundedRect(1.5, y0 + 1.5, w - 3, h - 3, 21);
  c.stroke(body.shade(0.4), 2);
}

void singleCard(Canvas& c, bool pressed) {
  cardBody(c, palette::go, pressed);
  const double y0 = pressed ? 2 : 0;
  drawBall(c, 116, y0 + 140, 52, poolBall(8));
  drawBall(c, 186, y0 + 200, 32, poolBall(0));
  // A cue aimed at the cue ball from the lower right, ending inside the card.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, 216, y0 + 226);
  cairo_rotate(cr, 0.72);
  c.roundedRect(0, -4, 76, 8, 4);
  c.fillVertical(-4, 4, palette::woodLight, palette::woodDark);
  c.roundedRect(0, -4, 10, 8, 3);
  c.fill(palette::info);
  cairo_restore(cr);
}

void personShape(Canvas& c, double cx, double cy, double s, const Rgba& colour) {
  c.circle(cx, cy - 22 * s, 16 * s);
  c.fill(colour);
  c.roundedRect(cx - 26 * s, cy, 52 * s, 36 * s, 18 * s);
  c.fill(colour);
}

void onlineCard(Canvas& c, bool pressed) {
  cardBody(c, palette::info, pressed);
  const double y0 = pressed ? 2 : 0;
  // A globe behind two players.
  c.circle(150, y0 + 150, 92);
  c.fill(Rgba::hex(0xFFFFFF, 0.12));
  cairo_t* cr = c.cr();
  for (double k : {-0.5, 0.0, 0.5}) {
    c.ellipse(150, y0 + 150, 92 * std::cos(k * 1.2), 92);
    c.stroke(Rgba::hex(0xFFFFFF, 0.25), 2);
  }
  for (double dy : {-46.0, 0.0, 46.0}) {
    cairo_new_path(cr);
    const double half = std::sqrt(92.0 * 92.0 - dy * dy);
    cairo_move_to(cr, 150 - half, y0 + 150 + dy);
    cairo_line_to(cr, 150 + half, y0 + 150 + dy);
    c.stroke(Rgba::hex(0xFFFFFF, 0.25), 2);
  }
  personShape(c, 104, y0 + 170, 1.1, palette::text);
  personShape(c, 196, y0 + 170, 1.1, palette::goldLight);
}

void challengesCard(Canvas& c, bool pressed) {
  cardBody(c, palette::buy, pressed);
  const double y0 = pressed ? 2 : 0;
  cairo_t* cr = c.cr();
  // A trophy with a star, and three small balls.
  cairo_new_path(cr);
  cairo_move_to(cr, 100, y0 + 80);
  cairo_line_to(cr, 200, y0 + 80);
  cairo_curve_to(cr, 200, y0 + 160, 180, y0 + 186, 150, y0 + 190);
  cairo_curve_to(cr, 120, y0 + 186, 100, y0 + 160, 100, y0 + 80);
  cairo_close_path(cr);
  c.fillLinear(100, 0, 200, 0, {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade}});
  for (int side : {-1, 1}) {
    c.ellipse(150 + side * 50, y0 + 116, 14, 22);
    c.stroke(palette::goldShade, 7);
  }
  c.roundedRect(140, y0 + 188, 20, 28, 3);
  c.fill(palette::goldShade);
  c.roundedRect(112, y0 + 214, 76, 16, 5);
  c.fill(palette::goldShade.shade(-0.1));
  starPath(cr, 150, y0 + 128, 24, 10, 5);
  c.fill(palette::goldShade.shade(-0.25));
  drawBall(c, 62, y0 + 250, 20, {palette::snookerBall[3]});
  drawBall(c, 238, y0 + 250, 20, {palette::snookerBall[2]});
}

// --- The mode boxes.
void dialogBox(Canvas& c) { c.panel(0, 0, c.width(), c.height(), palette::panelRadius); }

// The difficulty buttons, 220 x 80: a dark blue button; selected, the go
// colour with a gold edge.
void levelButton(Canvas& c, bool selected, bool pressed) {
  const double w = c.width(), h = c.height() - 4;
  if (selected) {
    c.glossyButton(0, 0, w, h, 20, palette::go, false);
    c.roundedRect(1.5, 1.5, w - 3, h - 3 - 2, 19);
    c.stroke(palette::gold, 3);
  } else {
    c.glossyButton(0, 0, w, h, 20, palette::panelBorder.shade(-0.1), pressed);
  }
}

// The rule-set cards, 220 x 300, each showing its table's balls on its cloth.
void ruleCard(Canvas& c, int kind, bool pressed) {
  const Rgba cloth = kind == 2 ? palette::snookerCloth : palette::poolCloth;
  const Rgba glow = kind == 2 ? palette::snookerGlow : palette::poolGlow;
  const double w = c.width(), h = c.height() - 6, y0 = pressed ? 2 : 0;
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, 8, y0 + 10, w - 16, h - 8); }, 4, 0, 4, Rgba::hex(0x000000, 0.5));
  c.roundedRect(0, y0, w, h, 18);
  c.fillVertical(y0, y0 + h, palette::woodLight, palette::woodDark);
  c.roundedRect(10, y0 + 10, w - 20, h - 20, 12);
  c.fillRadial(w / 2, y0 + h * 0.4, h * 0.7, {{0, pressed ? cloth : glow}, {1, cloth.shade(-0.35)}});
  c.roundedRect(10, y0 + 10, w - 20, h - 20, 12);
  cairo_save(c.cr());
  cairo_clip(c.cr());
  cairo_rectangle(c.cr(), 0, y0 + h - 84, w, 84);
  c.fill(Rgba::hex(0x000000, 0.35));
  cairo_restore(c.cr());
  if (kind == 0) {
    drawBall(c, w / 2, y0 + 110, 50, poolBall(8));
  } else if (kind == 1) {
    drawBall(c, w / 2, y0 + 110, 50, poolBall(9));
  } else {
    drawBall(c, w / 2 - 30, y0 + 124, 30, {palette::snookerBall[1]});
    drawBall(c, w / 2 + 30, y0 + 124, 30, {palette::snookerBall[1]});
    drawBall(c, w / 2, y0 + 74, 30, {palette::snookerBall[7]});
  }
}

// The name plates of the matching box, 180 x 44, nine-sliced with the
// centre x 20..141, y 15..27 when a long name widens them: the round ends
// stay in the caps.
void namePlate(Canvas& c) {
  pill(c, 1, 1, c.width() - 2, c.height() - 2, Rgba::hex(0x0B1422, 0.92), palette::panelBorder);
}

// Behind an avatar of the matching box, 103 x 103 (the avatar covers it but
// for its rounded corners and a thin edge of light).
void matchFrame(Canvas& c) {
  const double w = c.width();
  c.glow([&](cairo_t* m) { cairo_rectangle(m, 6, 6, w - 12, w - 12); }, 4, palette::info.withAlpha(0.5));
  c.roundedRect(0.5, 0.5, w - 1, w - 1, 18);
  c.fill(palette::nightTop);
  c.roundedRect(1, 1, w - 2, w - 2, 18);
  c.stroke(palette::silver, 2);
}

void searchDot(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.circle(cx, cy, cx - 1);
  c.fillRadial(cx - 2, cy - 2, cx, {{0, palette::goldLight}, {0.6, palette::gold}, {1, palette::goldShade}});
}

// Wide buttons, 240 x 84 (4 px of shadow below).
void wideButton(Canvas& c, const Rgba& base, bool pressed) {
  c.glossyButton(0, 0, c.width(), c.height() - 4, 22, base, pressed);
}

// The switches, 200 x 60: a track in the go colour (on) or grey (off); the
// knob, 56 x 56, sits on it at x 150 (on) or 45 (off).
void switchTrack(Canvas& c, bool on) {
  const double w = c.width(), h = c.height();
  const Rgba base = on ? palette::go : palette::panelBorder.grey().shade(-0.2);
  c.roundedRect(4, 6, w - 8, h - 12, (h - 12) / 2);
  c.fillVertical(6, h - 6, base.shade(-0.35), base.shade(0.05));
  c.roundedRect(5, 7, w - 10, h - 14, (h - 14) / 2);
  c.stroke(base.shade(-0.5), 2);
  // A small mark on the free side: a bar for on, a ring for off.
  if (on) {
    c.roundedRect(56, h / 2 - 9, 5, 18, 2.5);
    c.fill(palette::text);
  } else {
    c.circle(150, h / 2, 8);
    c.stroke(palette::textSecondary, 3);
  }
}

void switchKnob(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1, r = c.width() / 2.0 - 5;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 2.5, r, 0, 2 * kPi); }, 2.2, 0, 0, Rgba::hex(0x000000, 0.55));
  c.circle(cx, cy, r);
  c.fillLinear(0, cy - r, 0, cy + r, {{0, Rgba::hex(0xFFFFFF)}, {1, palette::silver.shade(-0.1)}});
  c.circle(cx, cy, r - 0.75);
  c.stroke(palette::silverShade, 1.5);
}

void redDot(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 2;
  c.circle(cx, cy, r);
  c.fill(palette::text);
  c.circle(cx, cy, r - 2.5);
  c.fillVertical(cy - r, cy + r, palette::danger.shade(0.15), palette::danger.shade(-0.2));
}

// A round button and its pressed state, with an icon.
template <class Icon>
void roundPair(AssetTable& t, const std::string& stem, int size, Rgba base, Icon icon, bool withPressed = true) {
  t.picture("MenuScene/" + stem + ".png", size, size, [base, icon](Canvas& c) {
    roundButton(c, base, false);
    icon(c, faceOf(c, false));
  });
  if (withPressed) {
    t.picture("MenuScene/" + stem + "_down.png", size, size, [base, icon](Canvas& c) {
      roundButton(c, base, true);
      icon(c, faceOf(c, true));
    });
  }
}

void fill(AssetTable& t) {
  t.picture("MenuScene/bg.png", 1728, 960, background);
  t.picture("MenuScene/main_box.png", 1280, 104, mainBox);
  t.picture("MenuScene/head_frame.png", 110, 110, headFrame);
  t.picture("MenuScene/lv_badge.png", 60, 60, levelBadge);
  t.picture("MenuScene/exp_track.png", 270, 24, expTrack);
  t.picture("MenuScene/exp_bar.png", 264, 18, expBar);
  t.picture("MenuScene/coin_plate.png", 250, 60, coinPlate);
  t.picture("MenuScene/coin.png", 64, 64, [](Canvas& c) { drawCoin(c, 32, 32, 25); });
  t.picture("MenuScene/coin_ray.png", 120, 120, coinRays);
  roundPair(t, "video_button", 76, palette::go, playIcon);
  roundPair(t, "gift_button", 76, palette::buy, giftIcon, false);
  roundPair(t, "set_button", 76, palette::info, gearIcon);
  roundPair(t, "rank_button", 100, palette::info, podiumIcon);
  roundPair(t, "achieve_button", 100, palette::buy, medalIcon);
  roundPair(t, "close_button", 64, palette::danger, crossIcon);
  t.picture("MenuScene/red_dot.png", 34, 34, redDot);

  t.picture("MenuScene/mode_single.png", 300, 400, [](Canvas& c) { singleCard(c, false); });
  t.picture("MenuScene/mode_single_down.png", 300, 400, [](Canvas& c) { singleCard(c, true); });
  t.picture("MenuScene/mode_online.png", 300, 400, [](Canvas& c) { onlineCard(c, false); });
  t.picture("MenuScene/mode_online_down.png", 300, 400, [](Canvas& c) { onlineCard(c, true); });
  t.picture("MenuScene/mode_challenges.png", 300, 400, [](Canvas& c) { challengesCard(c, false); });
  t.picture("MenuScene/mode_challenges_down.png", 300, 400, [](Canvas& c) { challengesCard(c, true); });

  t.picture("MenuScene/box.png", 120, 120, dialogBox);
  t.picture("MenuScene/level_button.png", 220, 80, [](Canvas& c) { levelButton(c, false, false); });
  t.picture("MenuScene/level_button_down.png", 220, 80, [](Canvas& c) { levelButton(c, false, true); });
  t.picture("MenuScene/level_button_on.png", 220, 80, [](Canvas& c) { levelButton(c, true, false); });
  const char* rules[3] = {"rule_8", "rule_9", "rule_s"};
  for (int k = 0; k < 3; ++k) {
    t.picture(std::string("MenuScene/") + rules[k] + ".png", 220, 300, [k](Canvas& c) { ruleCard(c, k, false); });
    t.picture(std::string("MenuScene/") + rules[k] + "_down.png", 220, 300, [k](Canvas& c) { ruleCard(c, k, true); });
  }
  t.picture("MenuScene/name_plate.png", 180, 44, namePlate);
  t.picture("MenuScene/match_frame.png", 103, 103, matchFrame);
  t.picture("MenuScene/search_dot.png", 18, 18, searchDot);
  t.picture("MenuScene/button_info.png", 240, 84, [](Canvas& c) { wideButton(c, palette::info, false); });
  t.picture("MenuScene/button_info_down.png", 240, 84, [](Canvas& c) { wideButton(c, palette::info, true); });
  t.picture("MenuScene/button_danger.png", 240, 84, [](Canvas& c) { wideButton(c, palette::danger, false); });
  t.picture("MenuScene/button_danger_down.png", 240, 84, [](Canvas& c) { wideButton(c, palette::danger, true); });
  t.picture("MenuScene/on_button.png", 200, 60, [](Canvas& c) { switchTrack(c, true); });
  t.picture("MenuScene/off_button.png", 200, 60, [](Canvas& c) { switchTrack(c, false); });
  t.picture("MenuScene/switch_knob.png", 56, 56, switchKnob);
}

const AssetGroup group("lobby", fill);

}  // namespace
}  // namespace assetgen
