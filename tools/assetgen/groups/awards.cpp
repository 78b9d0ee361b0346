// The achievements and the daily login bonus: the thirty achievement medals,
// the finish banner, the achievements view (box, item strip, bar, buttons,
// the claimed tick) and the login bonus dialog (box, day card, highlight, the
// seven gold props and the claimed stamp).
//
// The achievements view shows its box at scale 1.2, so its pictures are drawn
// at 1.2 times the size its layout gives them: on screen one pixel is still
// one point. Every other picture here is drawn at its layout size.
#include <algorithm>
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"

namespace assetgen {
namespace {

constexpr double kPi = M_PI;
constexpr double kViewScale = 1.2;  // the achievements view's box scale

const Rgba kWhite = Rgba::hex(0xFFFFFF, 0.96);
const Rgba kShadowInk = Rgba::hex(0x000000, 0.45);

// [SECTION] medals ---------------------------------------------------------

// The ground of each kind of progress (1..6), from the palette's roles.
Rgba kindColour(int kind) {
  switch (kind) {
    case 1: return palette::info;                              // challenge levels
    case 2: return palette::panelBorder.shade(-0.25);          // stars: gold on night blue
    case 3: return palette::danger.shade(-0.1);                // combo
    case 4: return palette::go.shade(-0.1);                    // online win run
    case 5: return palette::buy.shade(-0.05);                  // experience
    default: return palette::info.mix(palette::go, 0.5);       // login days
  }
}

// The rim of each step 1..5: bronze, silver, and three golds, the last lit.
Rgba rimColour(int tier) {
  switch (tier) {
    case 1: return palette::goldShade.shade(-0.35).mix(palette::woodLight, 0.35);
    case 2: return palette::silver;
    default: return tier == 5 ? palette::goldLight : palette::gold;
  }
}

void flagSymbol(Canvas& c, double cx, double cy) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - 12, cy + 20);
  cairo_line_to(cr, cx - 12, cy - 20);
  c.stroke(kWhite, 4);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 10, cy - 19);
  cairo_curve_to(cr, cx, cy - 24, cx + 8, cy - 12, cx + 18, cy - 16);
  cairo_line_to(cr, cx + 18, cy + 1);
  cairo_curve_to(cr, cx + 8, cy + 5, cx, cy - 7, cx - 10, cy - 2);
  cairo_close_path(cr);
  c.fill(kWhite);
}

void comboSymbol(Canvas& c, double cx, double cy) {
  cairo_t* cr = c.cr();
  // Speed streaks behind three balls in a row.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    const double y = cy + 10 - i * 10;
    cairo_move_to(cr, cx - 24 + i * 4, y + 8);
    cairo_line_to(cr, cx - 12 + i * 4, y + 2);
    c.stroke(Rgba::hex(0xFFFFFF, 0.55), 2.5);
  }
  const int balls[3] = {1, 2, 8};
  for (int i = 0; i < 3; ++i) drawBall(c, cx - 12 + i * 12, cy + 10 - i * 10, 8.5, poolBall(balls[i]));
}

void trophySymbol(Canvas& c, double cx, double cy) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 15, cy - 18);
  cairo_line_to(cr, cx + 15, cy - 18);
  cairo_curve_to(cr, cx + 15, cy - 2, cx + 8, cy + 6, cx, cy + 6);
  cairo_curve_to(cr, cx - 8, cy + 6, cx - 15, cy - 2, cx - 15, cy - 18);
  cairo_close_path(cr);
  c.fill(kWhite);
  // Handles.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + side * 15, cy - 10, 6.5, side < 0 ? kPi / 2 : -kPi / 2, side < 0 ? 3 * kPi / 2 : kPi / 2);
    c.stroke(kWhite, 3.5);
  }
  c.roundedRect(cx - 3, cy + 5, 6, 8, 1);
  c.fill(kWhite);
  c.roundedRect(cx - 11, cy + 13, 22, 6, 2);
  c.fill(kWhite);
}

void expSymbol(Canvas& c, double cx, double cy) {
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    const double y = cy + 10 - i * 14;
    cairo_move_to(cr, cx - 16, y + 8);
    cairo_line_to(cr, cx, y - 6);
    cairo_line_to(cr, cx + 16, y + 8);
    c.stroke(kWhite, 6);
  }
  drawGlint(c, cx + 17, cy - 16, 7, palette::goldLight, 0.9);
}

void calendarSymbol(Canvas& c, double cx, double cy, const Rgba& ground) {
  cairo_t* cr = c.cr();
  c.roundedRect(cx - 18, cy - 14, 36, 32, 5);
  c.fill(kWhite);
  c.roundedRect(cx - 18, cy - 14, 36, 9, 4);
  c.fill(ground.shade(-0.35));
  for (int side : {-1, 1}) {
    c.roundedRect(cx + side * 9 - 2, cy - 19, 4, 9, 2);
    c.fill(kWhite);
  }
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - 9, cy + 5);
  cairo_line_to(cr, cx - 2, cy + 11);
  cairo_line_to(cr, cx + 10, cy - 1);
  c.stroke(ground.shade(-0.2), 4);
}

// Medal `id` (1..30): kind (id - 1) / 5 + 1, step (id - 1) % 5 + 1. A round
// medal on the kind's ground with the kind's sign, a rim in the step's metal
// and as many small stars below the sign as the step.
void medal(Canvas& c, int id) {
  const int kind = (id - 1) / 5 + 1, tier = (id - 1) % 5 + 1;
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1, r = c.width() * 0.42;
  const Rgba ground = kindColour(kind), rim = rimColour(tier);
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * kPi); }, 3, 0, 3, kShadowInk);
  if (tier == 5) c.glow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * kPi); }, 4, palette::gold.withAlpha(0.5));
  // Rim, lit from the upper left.
  c.circle(cx, cy, r);
  c.fillLinear(cx - r, cy - r, cx + r, cy + r, {{0, rim.shade(0.45)}, {0.5, rim}, {1, rim.shade(-0.45)}});
  const double face = r - 5;
  c.circle(cx, cy, face);
  c.fillRadial(cx - face * 0.35, cy - face * 0.4, face * 1.5,
               {{0, ground.shade(0.25)}, {0.6, ground}, {1, ground.shade(-0.35)}});
  c.circle(cx, cy, face);
  c.stroke(rim.shade(-0.5).withAlpha(0.7), 1.2);
  const double sx = cx, sy = cy - 5;
  switch (kind) {
    case 1: flagSymbol(c, sx, sy); break;
    case 2: drawRewardStar(c, sx, sy, 19); break;
    case 3: comboSymbol(c, sx, sy); break;
    case 4: trophySymbol(c, sx, sy); break;
    case 5: expSymbol(c, sx, sy); break;
    default: calendarSymbol(c, sx, sy, ground); break;
  }
  // The step: small gold stars on an arc near the bottom of the face.
  cairo_t* cr = c.cr();
  for (int i = 0; i < tier; ++i) {
    const double a = kPi / 2 + (i - (tier - 1) / 2.0) * 0.28;
    const double px = cx + std::cos(a) * face * 0.72, py = cy + std::sin(a) * face * 0.72;
    cairo_new_path(cr);
    starPath(cr, px, py, 4.6, 2.0, 5);
    c.fill(palette::goldShade.shade(-0.5), true);
    c.fillVertical(py - 5, py + 5, palette::goldLight, palette::gold);
  }
  // A shine over the upper left of the face.
  cairo_save(cr);
  c.circle(cx, cy, face);
  cairo_clip(cr);
  c.ellipse(cx - face * 0.3, cy - face * 0.55, face * 0.7, face * 0.32);
  c.fillRadial(cx - face * 0.3, cy - face * 0.55, face * 0.7,
               {{0, Rgba::hex(0xFFFFFF, 0.30)}, {1, Rgba::hex(0xFFFFFF, 0)}});
  cairo_restore(cr);
}

// [SECTION] coins and gold props ---------------------------------------------

// A stack of `n` coins seen from the side, standing on (cx, baseY); rx the
// coins' radius.
void coinStack(Canvas& c, double cx, double baseY, int n, double rx) {
  const double ry = rx * 0.36, thick = rx * 0.27;
  c.softShadow([&](cairo_t* m) { cairo_save(m); cairo_translate(m, cx, baseY); cairo_scale(m, 1, 0.36);
                                 cairo_arc(m, 0, 0, rx * 1.05, 0, 2 * kPi); cairo_restore(m); },
               2.5, 1.5, 2, kShadowInk);
  cairo_t* cr = c.cr();
  for (int k = 0; k < n; ++k) {
    const double y = baseY - k * thick;
    // The coin's edge: a band between its lower and upper faces.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc(cr, 0, 0, rx, 0, kPi);
    cairo_restore(cr);
    cairo_line_to(cr, cx - rx, y - thick);
    cairo_save(cr);
    cairo_translate(cr, cx, y - thick);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc_negative(cr, 0, 0, rx, kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    c.fillLinear(cx - rx, 0, cx + rx, 0,
                 {{0, palette::goldShade}, {0.35, palette::gold}, {0.7, palette::goldShade}, {1, palette::goldShade.shade(-0.35)}});
    // Milled edge lines.
    for (int i = 1; i < 10; ++i) {
      const double a = kPi * i / 10.0;
      const double x = cx + std::cos(a) * rx;
      const double yy = y + std::sin(a) * ry;
      cairo_new_path(cr);
      cairo_move_to(cr, x, yy);
      cairo_line_to(cr, x, yy - thick);
      c.stroke(palette::goldShade.shade(-0.35).withAlpha(0.35), 0.8);
    }
  }
  // The top face.
  const double top = baseY - n * thick;
  c.ellipse(cx, top, rx, ry);
  c.fillLinear(cx - rx, top - ry, cx + rx, top + ry, {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade}});
  c.ellipse(cx, top, rx * 0.74, ry * 0.74);
  c.stroke(palette::goldShade.withAlpha(0.8), 1);
  c.ellipse(cx - rx * 0.25, top - ry * 0.2, rx * 0.3, ry * 0.35);
  c.fillRadial(cx - rx * 0.25, top - ry * 0.2, rx * 0.3, {{0, Rgba::hex(0xFFFFFF, 0.6)}, {1, Rgba::hex(0xFFFFFF, 0)}});
}

// A treasure chest full of coins (the seventh day).
void chest(Canvas& c, double cx, double baseY) {
  cairo_t* cr = c.cr();
  const double w = 78, h = 40;
  const double x = cx - w / 2, y = baseY - h;
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, x, y - 10, w, h + 10); }, 3, 2, 3, kShadowInk);
  // Coins heaped over the rim.
  for (int i = 0; i < 9; ++i) {
    const double px = x + 10 + (i % 5) * 14.5 + (i / 5) * 7, py = y - 3 - (i / 5) * 9 - ((i % 2) ? 3 : 0);
    drawCoin(c, px, py, 8.5);
  }
  cairo_save(cr);
  c.roundedRect(x, y, w, h, 5);
  cairo_clip(cr);
  c.woodGrain(x, y, w, h, 77);
  cairo_restore(cr);
  // Gold bands and the lock.
  c.roundedRect(x, y, w, 6, 2);
  c.fillVertical(y, y + 6, palette::goldLight, palette::goldShade);
  for (double bx : {x + 10, x + w - 16}) {
    c.roundedRect(bx, y, 6, h, 1.5);
    c.fillLinear(bx, 0, bx + 6, 0, {{0, palette::goldLight}, {1, palette::goldShade}});
  }
  c.roundedRect(cx - 7, y + 9, 14, 16, 3);
  c.fillVertical(y + 9, y + 25, palette::goldLight, palette::goldShade);
  c.circle(cx, y + 16, 2.2);
  c.fill(palette::woodDark);
  c.glow([&](cairo_t* m) { cairo_arc(m, cx, y - 6, 26, 0, 2 * kPi); }, 8, palette::goldLight.withAlpha(0.35));
}

// The seven day props, 120 x 100: the pile grows with the day.
void goldProp(Canvas& c, int day) {
  const double base = 82;
  switch (day) {
    case 1:
      coinStack(c, 52, base, 2, 17);
      drawCoin(c, 80, base - 12, 13);
      break;
    case 2:
      coinStack(c, 48, base, 4, 17);
      coinStack(c, 78, base + 2, 1, 15);
      break;
    case 3:
      coinStack(c, 42, base, 3, 16);
      coinStack(c, 74, base, 5, 16);
      break;
    case 4:
      coinStack(c, 34, base, 3, 15);
      coinStack(c, 62, base - 2, 6, 15);
      coinStack(c, 88, base + 2, 2, 15);
      break;
    case 5:
      coinStack(c, 32, base, 4, 15);
      coinStack(c, 60, base - 2, 7, 15);
      coinStack(c, 88, base, 5, 15);
      break;
    case 6:
      coinStack(c, 28, base, 5, 14);
      coinStack(c, 56, base - 3, 8, 14);
      coinStack(c, 84, base - 1, 6, 14);
      drawCoin(c, 98, base - 4, 11);
      break;
    default:
      chest(c, 60, base + 4);
      break;
  }
}

// [SECTION] marks ---------------------------------------------------------------

void tick(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - s * 0.55, cy + s * 0.02);
  cairo_line_to(cr, cx - s * 0.15, cy + s * 0.42);
  cairo_line_to(cr, cx + s * 0.6, cy - s * 0.38);
}

// A round green badge with a white tick and a gold rim: "claimed".
void tickBadge(Canvas& c, double cx, double cy, double r) {
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * kPi); }, r * 0.08, 0, r * 0.07, kShadowInk);
  c.circle(cx, cy, r);
  c.fillLinear(cx - r, cy - r, cx + r, cy + r, {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade}});
  const double face = r * 0.84;
  c.circle(cx, cy, face);
  c.fillRadial(cx - face * 0.3, cy - face * 0.4, face * 1.5,
               {{0, palette::go.shade(0.3)}, {0.6, palette::go}, {1, palette::go.shade(-0.35)}});
  tick(c.cr(), cx + 1, cy + 2, face * 0.9);
  c.stroke(Rgba::hex(0x000000, 0.25), face * 0.26, true);
  cairo_translate(c.cr(), 0, -1.5);
  c.stroke(kWhite, face * 0.22);
  cairo_identity_matrix(c.cr());
}

// The stamp on a login day already claimed, 72 x 72: a ring with a tick,
// turned a little as if pressed on by hand.
void claimedStamp(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = 36, cy = 35;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -0.22);
  cairo_translate(cr, -cx, -cy);
  tickBadge(c, cx, cy, 28);
  cairo_restore(cr);
}

// [SECTION] boxes, strips, bars, buttons -------------------------------------------

// The finish banner, 760 x 80: it hangs from the window's top edge, so its
// lower edge carries the gold trim and the shadow.
void banner(Canvas& c) {
  const double w = c.width(), h = c.height() - 5;
  c.softShadow([&](cairo_t* m) { cairo_new_sub_path(m); cairo_rectangle(m, 8, 6, w - 16, h - 6); }, 3, 0, 3, kShadowInk);
  c.panel(0, -14, w, h + 14, 14);
  c.goldRule(24, w - 24, h - 2.5, 0.9, 2);
  // The medal's well at the left.
  c.circle(44, 38, 34);
  c.fillRadial(44, 38, 34, {{0, palette::gold.withAlpha(0.28)}, {0.7, palette::gold.withAlpha(0.1)}, {1, palette::gold.withAlpha(0)}});
}

// A gold hairline across a box at picture row y.
void hairline(Canvas& c, double x0, double x1, double y) { c.goldRule(x0, x1, y, 0.7, 1.5); }

// A dialog box filling its picture, with a hairline under the title at row
// `titleLine`.
void dialogBox(Canvas& c, double radius, double titleLine) {
  c.panel(0, 0, c.width(), c.height(), radius);
  hairline(c, 40, c.width() - 40, titleLine);
}

// An item strip of the achievements list: a darker well with a faint border
// and a round spot behind the medal.
void itemStrip(Canvas& c) {
  const double w = c.width(), h = c.height(), r = 14 * kViewScale;
  c.roundedRect(1, 1, w - 2, h - 2, r);
  c.fillVertical(0, h, palette::nightTop.withAlpha(0.55), palette::nightBottom.withAlpha(0.75));
  c.roundedRect(1, 1, w - 2, h - 2, r);
  c.stroke(palette::panelBorder.withAlpha(0.7), 1.5);
  const double mx = 54 * kViewScale, my = h / 2;
  c.circle(mx, my, 50);
  c.fillRadial(mx, my, 50, {{0, palette::panelBorder.withAlpha(0.45)}, {1, palette::panelBorder.withAlpha(0)}});
}

void barTrough(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, h / 2);
  c.fillVertical(0, h, Rgba::hex(0x0A1320, 0.95), palette::nightBottom);
  c.roundedRect(0.75, 0.75, w - 1.5, h - 1.5, h / 2 - 0.75);
  c.stroke(palette::panelBorder, 1.5);
}

void barFill(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, h / 2);
  c.fillVertical(0, h, palette::goldLight, palette::goldShade);
  c.roundedRect(3, 2, w - 6, h * 0.38, h * 0.19);
  c.fill(Rgba::hex(0xFFFFFF, 0.3));
}

// A round close button with a white cross.
void closeButton(Canvas& c) {
  const double w = c.width();
  c.glossyButton(0, 0, w, w - 4, (w - 4) / 2, palette::danger.shade(-0.1));
  cairo_t* cr = c.cr();
  const double cx = w / 2, cy = (w - 4) / 2 - 1, s = w * 0.17;
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - s, cy - s);
  cairo_line_to(cr, cx + s, cy + s);
  cairo_move_to(cr, cx + s, cy - s);
  cairo_line_to(cr, cx - s, cy + s);
  c.stroke(kWhite, w * 0.09);
}

// The login row's scroll hint, 40 x 72: a dark pill with a gold chevron
// pointing right (the left one is the same picture mirrored), shown at an
// end of the row while more days lie beyond it.
void scrollArrow(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, 4, 6, w - 8, h - 12); }, 3, 0, 2, Rgba::hex(0x000000, 0.45));
  c.roundedRect(3, 3, w - 6, h - 8, (w - 6) / 2);
  c.fillVertical(3, h - 5, palette::panel.shade(-0.25).withAlpha(1), palette::panel.shade(-0.45).withAlpha(1));
  c.roundedRect(4, 4, w - 8, h - 10, (w - 8) / 2);
  c.stroke(palette::goldShade.withAlpha(0.8), 1.5);
  cairo_t* cr = c.cr();
  const double cx = w / 2 + 2, cy = (h - 2) / 2, s = w * 0.22;
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - s * 0.7, cy - s * 1.4);
  cairo_line_to(cr, cx + s * 0.7, cy);
  cairo_line_to(cr, cx - s * 0.7, cy + s * 1.4);
  c.stroke(palette::gold, 4.5);
}

// A login day's card, 150 x 220: a lighter panel with a darker band for the
// day's title and a plate for the coins.
void dayCard(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, 14);
  c.fillVertical(0, h, palette::panel.shade(0.10), palette::panel.shade(-0.02));
  c.roundedRect(1, 1, w - 2, h - 2, 13);
  c.stroke(palette::panelBorder, 2);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  c.roundedRect(2, 2, w - 4, h - 4, 12);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, 46);
  c.fillVertical(0, 46, palette::panelBorder.shade(-0.1), palette::panelBorder.shade(-0.35));
  c.roundedRect(10, h - 52, w - 20, 40, 10);
  c.fill(Rgba::hex(0x0A1320, 0.55));
  c.ellipse(w / 2, 108, 62, 46);
  c.fillRadial(w / 2, 108, 62, {{0, palette::gold.withAlpha(0.16)}, {1, palette::gold.withAlpha(0)}});
  cairo_restore(cr);
}

// Today's highlight over its card, 150 x 220: a glowing gold border.
void dayLight(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.glow([&](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_rectangle(m, 3, 3, w - 6, h - 6);
    cairo_new_sub_path(m);
    cairo_rectangle(m, 9, 9, w - 18, h - 18);
    cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
  }, 3, palette::goldLight.withAlpha(0.8));
  cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
  c.roundedRect(2, 2, w - 4, h - 4, 13);
  c.stroke(palette::gold, 3);
}

// A receive-style button body (220 x 80 with 4 px of shadow below), nine-sliced
// by the layouts with the centre x 26..194, y 26..50.
void goButton(Canvas& c, bool pressed) { c.glossyButton(0, 0, c.width(), c.height() - 4, 22, palette::info, pressed); }

// Scales a size of the achievements view's layout to its picture's pixels.
int viewPx(double points) { return int(std::lround(points * kViewScale)); }

void fill(AssetTable& t) {
  for (int id = 1; id <= 30; ++id)
    t.picture("achiicon/achievementicon" + std::to_string(id) + ".png", 96, 96, [id](Canvas& c) { medal(c, id); });
  for (int day = 1; day <= 7; ++day)
    t.picture("MenuScene/gold_prop" + std::to_string(day) + ".png", 120, 100, [day](Canvas& c) { goldProp(c, day); });
  t.picture("MenuScene/claimed.png", 72, 72, claimedStamp);
  t.picture("MenuScene/loginbouns_box.png", 900, 480, [](Canvas& c) { dialogBox(c, palette::panelRadius, 86); });
  t.picture("MenuScene/loginbouns_day.png", 150, 220, dayCard);
  t.picture("MenuScene/loginbouns_light.png", 150, 220, dayLight);
  t.picture("MenuScene/loginbouns_arrow.png", 40, 72, scrollArrow);
  t.picture("Dialog/receiveachi_banner.png", 760, 80, banner);

  // The achievements view, at 1.2 times its layout sizes.
  t.picture("MenuScene/achi_box.png", viewPx(860), viewPx(520),
            [](Canvas& c) { dialogBox(c, palette::panelRadius * kViewScale, viewPx(520 - 458)); });
  t.picture("MenuScene/achi_item.png", viewPx(800), viewPx(100), itemStrip);
  t.picture("MenuScene/achi_close.png", viewPx(52), viewPx(52), closeButton);
  t.picture("MenuScene/achi_bar_bg.png", viewPx(204), viewPx(28), barTrough);
  t.picture("MenuScene/achi_bar.png", viewPx(196), viewPx(20), barFill);
  t.picture("MenuScene/receive_gouxuan.png", viewPx(79), viewPx(73), [](Canvas& c) {
    tickBadge(c, c.width() / 2.0, c.height() / 2.0 - 2, std::min(c.width(), c.height()) / 2.0 - 6);
  });
  t.picture("MenuScene/achi_go_button.png", 220, 80, [](Canvas& c) { goButton(c, false); });
  t.picture("MenuScene/achi_go_button_press.png", 220, 80, [](Canvas& c) { goButton(c, true); });
  t.picture("MenuScene/achi_coin.png", 40, 40, [](Canvas& c) { drawCoin(c, 20, 19, 16); });
}

const AssetGroup group("awards", fill);

}  // namespace
}  // namespace assetgen
