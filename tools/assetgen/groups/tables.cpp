// The two tables seen from above, their decorations, the cue-ball placing
// areas and the tray of pocketed balls.
//
// Every position comes from kit/TableGeometry.h, in table coordinates (origin
// at the picture's bottom left, y up) and is turned into picture pixels with
// toPicture(): the cushion faces and jaws lie exactly on the physics
// segments, and each pocket hole is centred on its pocket centre.
#include <cmath>
#include <string>
#include <utility>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Pixels.h"
#include "kit/TableGeometry.h"

namespace assetgen {
namespace {

struct Pt {
  double x, y;
};

Pt pic(const TableShape& t, TablePoint p) {
  TablePoint q = t.toPicture(p);
  return {q.x, q.y};
}

// The cushion's outline in picture pixels: the jaws and the face, closed
// along the rail. Outer corners that stop short of the rail line (the
// snooker table's lower right cushion ends at y 30, its rail at 25) are
// carried on to it so that no strip of bare bed shows.
void cushionPath(cairo_t* cr, const TableShape& t, const CushionShape& k) {
  auto toRail = [&t](TablePoint p, bool horizontal, bool low) {
    if (horizontal) return TablePoint{p.x, low ? t.bedBottom : t.bedTop};
    return TablePoint{low ? t.bedLeft : t.bedRight, p.y};
  };
  bool horizontal = k.p1.y == k.p2.y;
  bool low = horizontal ? k.p1.y < t.height / 2.0 : k.p1.x < t.width / 2.0;
  TablePoint pts[6] = {toRail(k.p4, horizontal, low), k.p4, k.p1, k.p2, k.p3, toRail(k.p3, horizontal, low)};
  cairo_new_sub_path(cr);
  for (int i = 0; i < 6; ++i) {
    Pt q = pic(t, pts[i]);
    if (i == 0) {
      cairo_move_to(cr, q.x, q.y);
    } else {
      cairo_line_to(cr, q.x, q.y);
    }
  }
  cairo_close_path(cr);
}

void pocketPath(cairo_t* cr, const TableShape& t, const PocketShape& p, double grow) {
  Pt c = pic(t, p.centre);
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, p.rx + grow, p.ry + grow);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

struct Bed {
  double left, top, right, bottom;  // picture pixels
};

Bed bedOf(const TableShape& t) {
  Pt a = pic(t, {t.bedLeft, t.bedTop}), b = pic(t, {t.bedRight, t.bedBottom});
  return {a.x, a.y, b.x, b.y};
}

constexpr double kCornerRadius = 14;

// The wooden frame: four boards mitred at the corners, grain along each,
// a bevelled outer edge and a shaded inner edge where it drops to the cushions.
void rails(Canvas& c, const TableShape& t, uint32_t seed) {
  cairo_t* cr = c.cr();
  const double W = t.width, H = t.height;
  const Bed b = bedOf(t);
  struct Board {
    Pt q[4];
    double x, y, w, h;
    bool alongX;
  };
  const Board boards[4] = {
      {{{0, 0}, {W, 0}, {b.right, b.top}, {b.left, b.top}}, 0, 0, W, b.top, true},
      {{{0, H}, {W, H}, {b.right, b.bottom}, {b.left, b.bottom}}, 0, b.bottom, W, H - b.bottom, true},
      {{{0, 0}, {b.left, b.top}, {b.left, b.bottom}, {0, H}}, 0, 0, b.left, H, false},
      {{{W, 0}, {b.right, b.top}, {b.right, b.bottom}, {W, H}}, b.right, 0, W - b.right, H, false},
  };
  cairo_save(cr);
  c.roundedRect(0, 0, W, H, kCornerRadius);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i) {
    const Board& d = boards[i];
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, d.q[0].x, d.q[0].y);
    for (int k = 1; k < 4; ++k) cairo_line_to(cr, d.q[k].x, d.q[k].y);
    cairo_close_path(cr);
    cairo_clip(cr);
    c.woodGrain(d.x, d.y, d.w, d.h, seed + i * 17, d.alongX);
    cairo_restore(cr);
  }
  // Mitre joints.
  for (const Pt& corner : {Pt{0, 0}, Pt{W, 0}, Pt{0, H}, Pt{W, H}}) {
    Pt in{corner.x == 0 ? b.left : b.right, corner.y == 0 ? b.top : b.bottom};
    cairo_new_path(cr);
    cairo_move_to(cr, corner.x, corner.y);
    cairo_line_to(cr, in.x, in.y);
    c.stroke(Rgba::hex(0x1E0F05, 0.55), 1);
  }
  // The inner edge rounds down to the cushions: darker towards the bed.
  const double band = 7;
  auto edge = [&](double x0, double y0, double x1, double y1, double gx0, double gy0, double gx1, double gy1) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    c.fillLinear(gx0, gy0, gx1, gy1, {{0, Rgba::hex(0x000000, 0)}, {1, Rgba::hex(0x000000, 0.4)}});
  };
  edge(b.left - band, b.top - band, b.right + band, b.top, 0, b.top - band, 0, b.top);
  edge(b.left - band, b.bottom, b.right + band, b.bottom + band, 0, b.bottom + band, 0, b.bottom);
  edge(b.left - band, b.top, b.left, b.bottom, b.left - band, 0, b.left, 0);
  edge(b.right, b.top, b.right + band, b.bottom, b.right + band, 0, b.right, 0);
  cairo_restore(cr);
  // Bevelled outer edge: lit along the top and left, shaded along the bottom and right.
  cairo_save(cr);
  c.roundedRect(1.5, 1.5, W - 3, H - 3, kCornerRadius - 1.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W * 0.25, H);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.75, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.9, 0.75, 0.12);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  c.roundedRect(0.5, 0.5, W - 1, H - 1, kCornerRadius - 0.5);
  c.stroke(Rgba::hex(0x1A0C04, 0.9), 1);
}

// The cloth bed: the cloth colour, the lamp's glow in the middle rising
// exactly to the glow colour, and the edges falling off into shade.
void bed(Canvas& c, const TableShape& t) {
  cairo_t* cr = c.cr();
  const Bed b = bedOf(t);
  const double w = b.right - b.left, h = b.bottom - b.top;
  const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  cairo_new_path(cr);
  cairo_rectangle(cr, b.left, b.top, w, h);
  c.fill(t.cloth);
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, w, h);
  cairo_clip(cr);
  Rgba lift{t.glow.r - t.cloth.r, t.glow.g - t.cloth.g, t.glow.b - t.cloth.b, 1};
  c.lightSpot(cx, cy, w * 0.52, h * 0.62, lift);
  // A faint warm hot spot under the lamp.
  c.lightSpot(cx, cy - h * 0.04, w * 0.22, h * 0.3, Rgba::hex(0x1A1408, 0.5));
  // Shade towards the rails and deepest in the corners.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, w / 2, h / 2);
  cairo_pattern_t* v = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1.45);
  cairo_pattern_add_color_stop_rgba(v, 0.0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 0.55, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1.0, 0, 0, 0, 0.22);
  cairo_pattern_add_color_stop_rgba(v, 1.45, 0, 0, 0, 0.42);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  cairo_restore(cr);
  cairo_restore(cr);
}

void spot(Canvas& c, const TableShape& t, TablePoint p, double r, double alpha) {
  Pt q = pic(t, p);
  c.circle(q.x, q.y, r);
  c.fillRadial(q.x, q.y, r, {{0, Rgba::hex(0xFFFFFF, alpha)}, {0.6, Rgba::hex(0xFFFFFF, alpha)},
                             {1, Rgba::hex(0xFFFFFF, 0)}});
}

void snookerMarkings(Canvas& c, const TableShape& t) {
  cairo_t* cr = c.cr();
  Rgba chalk = Rgba::hex(0xFFFFFF, 0.55);
  // The baulk line runs between the faces of the lower and upper cushions.
  Pt a = pic(t, {kBaulkX, t.cushions[2].p1.y}), b = pic(t, {kBaulkX, t.cushions[3].p1.y});
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  c.stroke(chalk, 1.5);
  // The D: the half circle on the baulk side (x <= 275).
  Pt d = pic(t, kDCentre);
  cairo_new_path(cr);
  cairo_arc(cr, d.x, d.y, kDRadius, M_PI / 2, 3 * M_PI / 2);
  c.stroke(chalk, 1.5);
  for (const TablePoint& s : kColourSpots) spot(c, t, s, 2.6, 0.8);
}

// Pocket holes with their leather liners in the rail.
void pockets(Canvas& c, const TableShape& t) {
  cairo_t* cr = c.cr();
  const Bed b = bedOf(t);
  for (const PocketShape& p : t.pockets) {
    Pt q = pic(t, p.centre);
    // The liner shows only where the hole cuts into the wooden rail.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, t.width, t.height);
    cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    c.softShadow([&](cairo_t* m) { pocketPath(m, t, p, 7); }, 2.5, 1, 2, Rgba::hex(0x000000, 0.5));
    cairo_new_path(cr);
    pocketPath(cr, t, p, 7);
    c.fillLinear(q.x - p.rx, q.y - p.ry, q.x + p.rx, q.y + p.ry,
                 {{0, palette::pocketLiner.shade(0.35)}, {0.5, palette::pocketLiner}, {1, palette::pocketLiner.shade(-0.5)}});
    cairo_new_path(cr);
    pocketPath(cr, t, p, 6.5);
    c.stroke(Rgba::hex(0xFFFFFF, 0.10), 1);
    cairo_restore(cr);
    // The hole: black in the middle; its far wall, facing the light from the
    // upper left, catches a little of it.
    cairo_save(cr);
    cairo_new_path(cr);
    pocketPath(cr, t, p, 0);
    cairo_translate(cr, q.x, q.y);
    cairo_scale(cr, p.rx, p.ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(-0.28, -0.3, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(g, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgb(g, 0.62, palette::pocketDark.r, palette::pocketDark.g, palette::pocketDark.b);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.16, 0.15, 0.14);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
}

void cushions(Canvas& c, const TableShape& t) {
  cairo_t* cr = c.cr();
  const Bed b = bedOf(t);
  // Their shadow on the bed, away from the light.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
  cairo_clip(cr);
  c.softShadow([&](cairo_t* m) {
    for (const CushionShape& k : t.cushions) cushionPath(m, t, k);
  }, 2.2, 1.5, 2.5, Rgba::hex(0x000000, 0.5));
  cairo_restore(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  for (const CushionShape& k : t.cushions) {
    // Across the cushion: shaded at the rail, lighter up to the nose.
    Pt f1 = pic(t, k.p1), f2 = pic(t, k.p2);
    bool horizontal = k.p1.y == k.p2.y;
    Pt out = pic(t, {horizontal ? k.p1.x : (k.p1.x < t.width / 2.0 ? t.bedLeft : t.bedRight),
                     horizontal ? (k.p1.y < t.height / 2.0 ? t.bedBottom : t.bedTop) : k.p1.y});
    cairo_new_path(cr);
    cushionPath(cr, t, k);
    double gx0 = horizontal ? 0 : out.x, gy0 = horizontal ? out.y : 0;
    double gx1 = horizontal ? 0 : f1.x, gy1 = horizontal ? f1.y : 0;
    c.fillLinear(gx0, gy0, gx1, gy1,
                 {{0, t.cloth.shade(-0.48)}, {0.5, t.cloth.shade(-0.32)}, {0.82, t.cloth.shade(-0.18)},
                  {1, t.cloth.shade(-0.04)}});
    // The nose: a light line just behind the face, where the rubber's
    // rounded top meets the light.
    double nx = horizontal ? 0 : (out.x < f1.x ? -1 : 1);
    double ny = horizontal ? (out.y < f1.y ? -1 : 1) : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, f1.x + 2.2 * nx, f1.y + 2.2 * ny);
    cairo_line_to(cr, f2.x + 2.2 * nx, f2.y + 2.2 * ny);
    c.stroke(Rgba::hex(0xFFFFFF, 0.22), 1.6);
    // The jaws turn away from the light into the pocket: a darker edge.
    for (const auto& [from, to] : {std::pair{k.p1, k.p4}, std::pair{k.p2, k.p3}}) {
      Pt a = pic(t, from), z = pic(t, to);
      cairo_new_path(cr);
      cairo_move_to(cr, a.x, a.y);
      cairo_line_to(cr, z.x, z.y);
      c.stroke(Rgba::hex(0x000000, 0.35), 1.2);
    }
    // The face edge itself, crisp.
    cairo_new_path(cr);
    cairo_move_to(cr, f1.x, f1.y);
    cairo_line_to(cr, f2.x, f2.y);
    c.stroke(t.cloth.shade(-0.3).withAlpha(0.8), 0.8);
  }
}

// Mother-of-pearl sights, elongated along their rail.
void diamond(Canvas& c, double x, double y, bool alongX) {
  cairo_t* cr = c.cr();
  double a = 6.5, b = 3.2;  // half length and half width
  double ax = alongX ? a : b, ay = alongX ? b : a;
  auto shape = [=](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_move_to(m, x - ax, y);
    cairo_line_to(m, x, y - ay);
    cairo_line_to(m, x + ax, y);
    cairo_line_to(m, x, y + ay);
    cairo_close_path(m);
  };
  c.softShadow(shape, 0.8, 0.6, 1, Rgba::hex(0x000000, 0.55));
  cairo_new_path(cr);
  shape(cr);
  c.fillLinear(x - ax, y - ay, x + ax, y + ay,
               {{0, Rgba::hex(0xFFFFFF)}, {0.45, Rgba::hex(0xE9ECEF)}, {0.7, Rgba::hex(0xDCCFE8)}, {1, Rgba::hex(0xB7C3CC)}},
               true);
  c.stroke(Rgba::hex(0x2B1B0E, 0.6), 0.6);
}

void poolDiamonds(Canvas& c, const TableShape& t) {
  const double noseL = t.cushions[0].p1.x, noseR = t.cushions[1].p1.x;
  const double noseB = t.cushions[2].p1.y, noseT = t.cushions[3].p1.y;
  const double railB = t.bedBottom / 2, railT = (t.bedTop + t.height) / 2;
  const double railL = t.bedLeft / 2, railR = (t.bedRight + t.width) / 2;
  // Seven sights divide each long rail into eight, the middle one being the
  // side pocket; three divide each short rail into four.
  for (int k = 1; k <= 7; ++k) {
    if (k == 4) continue;
    double x = noseL + (noseR - noseL) * k / 8;
    for (double y : {railB, railT}) {
      Pt q = pic(t, {x, y});
      diamond(c, q.x, q.y, true);
    }
  }
  for (int k = 1; k <= 3; ++k) {
    double y = noseB + (noseT - noseB) * k / 4;
    for (double x : {railL, railR}) {
      Pt q = pic(t, {x, y});
      diamond(c, q.x, q.y, false);
    }
  }
}

// The rails stand above the cushions: the top and left rails throw a soft
// shadow onto the bed.
void railShadow(Canvas& c, const TableShape& t) {
  cairo_t* cr = c.cr();
  const Bed b = bedOf(t);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
  cairo_clip(cr);
  c.softShadow([&](cairo_t* m) {
    cairo_rectangle(m, -20, -20, t.width + 40, t.height + 40);
    cairo_rectangle(m, b.left, b.top, b.right - b.left, b.bottom - b.top);
    cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
  }, 2.5, 2, 3, Rgba::hex(0x000000, 0.35));
  cairo_restore(cr);
}

void drawTable(Canvas& c, const TableShape& t, bool snooker) {
  const Bed b = bedOf(t);
  auto bedRect = [&](cairo_t* m) { cairo_rectangle(m, b.left, b.top, b.right - b.left, b.bottom - b.top); };
  rails(c, t, snooker ? 301 : 201);
  bed(c, t);
  if (snooker) {
    snookerMarkings(c, t);
  } else {
    // The head spot (the cue ball's break spot) and the foot spot under the
    // rack's apex, faint chalk marks.
    spot(c, t, {306, 317}, 2.2, 0.35);
    spot(c, t, {732, 317}, 2.2, 0.35);
  }
  paintGrain(c, bedRect, 0.06, snooker ? 77 : 55);
  pockets(c, t);
  cushions(c, t);
  paintGrain(c, [&](cairo_t* m) {
    for (const CushionShape& k : t.cushions) cushionPath(m, t, k);
  }, 0.06, snooker ? 78 : 56);
  railShadow(c, t);
  if (!snooker) poolDiamonds(c, t);
}

// --- Probes: where the geometry says a pocket, a cushion, cloth or rail is,
// the picture must show it.
std::string probeTable(const PixelView& v, const TableShape& t) {
  auto at = [&](TablePoint p) {
    TablePoint q = t.toPicture(p);
    return v.at(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)));
  };
  auto where = [](TablePoint p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y)) + ")";
  };
  for (const PocketShape& p : t.pockets) {
    if (at(p.centre).luma() > 0.08) return "no dark hole at the pocket centre " + where(p.centre);
  }
  auto isCloth = [](Rgba c) { return c.a > 0.99 && c.g > c.r * 1.4 && c.g > c.b * 1.1; };
  auto isWood = [](Rgba c) { return c.a > 0.99 && c.r > c.g && c.g > c.b; };
  for (const CushionShape& k : t.cushions) {
    // Just in front of the middle of each face: cloth; just behind: cushion,
    // darker than the bed in front of it.
    bool horizontal = k.p1.y == k.p2.y;
    TablePoint mid{(k.p1.x + k.p2.x) / 2, (k.p1.y + k.p2.y) / 2};
    double sx = horizontal ? 0 : (k.p1.x < t.width / 2.0 ? 1 : -1);
    double sy = horizontal ? (k.p1.y < t.height / 2.0 ? 1 : -1) : 0;
    // Sampled a little off the middle, clear of the diamonds and the chalk spots.
    mid = {mid.x + (horizontal ? 40 : 0), mid.y + (horizontal ? 0 : 40)};
    Rgba front = at({mid.x + 12 * sx, mid.y + 12 * sy});
    Rgba behind = at({mid.x - 6 * sx, mid.y - 6 * sy});
    if (!isCloth(front)) return "no cloth in front of the cushion face at " + where(mid);
    if (!isCloth(behind) || behind.luma() >= front.luma()) return "no cushion behind the face at " + where(mid);
    TablePoint rail{horizontal ? mid.x : (sx > 0 ? t.bedLeft / 2 : (t.bedRight + t.width) / 2),
                    horizontal ? (sy > 0 ? t.bedBottom / 2 : (t.bedTop + t.height) / 2) : mid.y};
    if (!isWood(at(rail))) return "no wooden rail at " + where(rail);
  }
  if (!isCloth(at({t.width / 2.0, t.height / 2.0}))) return "no cloth in the middle";
  return "";
}

std::string probeSnooker(const PixelView& v) {
  if (std::string e = probeTable(v, kSnookerTable); !e.empty()) return e;
  const TableShape& t = kSnookerTable;
  auto luma = [&](TablePoint p) {
    TablePoint q = t.toPicture(p);
    return v.at(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y))).luma();
  };
  // The baulk line and the D's arc are chalk-light against the cloth beside them.
  if (luma({kBaulkX, 150}) < luma({kBaulkX + 6, 150}) + 0.05) return "no baulk line at x 275";
  if (luma({kDCentre.x - kDRadius, kDCentre.y}) < luma({kDCentre.x - kDRadius + 6, kDCentre.y}) + 0.05) {
    return "no D arc at (195, 306)";
  }
  if (luma({kDCentre.x + kDRadius, kDCentre.y}) > luma({kDCentre.x + kDRadius + 6, kDCentre.y}) + 0.05) {
    return "the D is drawn on the wrong side of the baulk line";
  }
  return "";
}

// --- Decorations of the snooker rails: brass inlays, placed by the game at
// (302, 16), (819, 16), (302, 602), (819, 602) (the long rails) and at
// (16, 309.5), (1104, 309.5) (the short rails), some mirrored. They are
// symmetric, so mirroring changes nothing, and no wider than the narrow
// snooker rail allows (8 px across).
void inlay(Canvas& c, bool horizontal) {
  cairo_t* cr = c.cr();
  const double L = horizontal ? c.width() : c.height();
  const double T = horizontal ? c.height() : c.width();
  cairo_save(cr);
  if (!horizontal) {
    // Draw along x, then turn a quarter onto the vertical picture.
    cairo_translate(cr, T, 0);
    cairo_rotate(cr, M_PI / 2);
  }
  const double m = T / 2;  // the centre line
  auto shape = [&](cairo_t* p) {
    // A lozenge in the middle, thin tapering lines either side, a bead at
    // each end.
    cairo_new_sub_path(p);
    cairo_move_to(p, L / 2 - 26, m);
    cairo_line_to(p, L / 2, m - T * 0.42);
    cairo_line_to(p, L / 2 + 26, m);
    cairo_line_to(p, L / 2, m + T * 0.42);
    cairo_close_path(p);
    for (int side = -1; side <= 1; side += 2) {
      double x0 = L / 2 + side * 30, x1 = L / 2 + side * (L / 2 - 12);
      cairo_new_sub_path(p);
      cairo_move_to(p, x0, m - 1.3);
      cairo_line_to(p, x1, m - 0.4);
      cairo_line_to(p, x1, m + 0.4);
      cairo_line_to(p, x0, m + 1.3);
      cairo_close_path(p);
      cairo_new_sub_path(p);
      cairo_arc(p, L / 2 + side * (L / 2 - 6), m, T * 0.28, 0, 2 * M_PI);
      cairo_new_sub_path(p);
      cairo_arc(p, L / 2 + side * 36, m, T * 0.22, 0, 2 * M_PI);
    }
  };
  cairo_new_path(cr);
  shape(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(Rgba::hex(0x2A1606, 0.7), 1.2, true);
  c.fillLinear(0, m - T / 2, 0, m + T / 2, {{0, palette::goldLight}, {0.45, palette::gold}, {1, palette::goldShade.shade(-0.2)}});
  // A dark heart in the lozenge.
  cairo_new_path(cr);
  cairo_move_to(cr, L / 2 - 12, m);
  cairo_line_to(cr, L / 2, m - T * 0.2);
  cairo_line_to(cr, L / 2 + 12, m);
  cairo_line_to(cr, L / 2, m + T * 0.2);
  cairo_close_path(cr);
  c.fill(Rgba::hex(0x3A2108, 0.85));
  cairo_restore(cr);
}

// --- Cue-ball placing areas: flashed by the game between opacity 0 and 110,
// so the picture itself is bold: a light fill, a bright rim.
void areaRect(Canvas& c, double x, double y, double w, double h, bool headString) {
  cairo_t* cr = c.cr();
  c.roundedRect(x, y, w, h, 12);
  c.fillVertical(y, y + h, Rgba::hex(0xFFFFFF, 0.42), Rgba::hex(0xFFFFFF, 0.30));
  c.glow([&](cairo_t* m) {
    cairo_rectangle(m, x, y, w, h);
    cairo_rectangle(m, x + 10, y + 10, w - 20, h - 20);
    cairo_set_fill_rule(m, CAIRO_FILL_RULE_EVEN_ODD);
  }, 5, Rgba::hex(0xFFFFFF, 0.25));
  c.roundedRect(x + 1.5, y + 1.5, w - 3, h - 3, 10.5);
  c.stroke(Rgba::hex(0xFFFFFF, 0.95), 3);
  if (headString) {
    // The head string: a dashed line along the area's right edge.
    cairo_save(cr);
    double dash[] = {10, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, x + w - 8, y + 14);
    cairo_line_to(cr, x + w - 8, y + h - 14);
    c.stroke(Rgba::hex(0xFFFFFF, 0.9), 2);
    cairo_restore(cr);
  }
}

// The D's placing area: the straight side is the picture's right edge
// (x 275 on the table), the arc's centre the middle of that edge.
void dArea(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width(), cy = c.height() / 2.0, r = kDRadius;
  auto half = [&](cairo_t* m, double inset) {
    cairo_new_sub_path(m);
    cairo_arc(m, cx - inset, cy, r - inset, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(m);
  };
  cairo_new_path(cr);
  half(cr, 0);
  c.fillLinear(cx - r, 0, cx, 0, {{0, Rgba::hex(0xFFFFFF, 0.30)}, {1, Rgba::hex(0xFFFFFF, 0.42)}});
  c.glow([&](cairo_t* m) { half(m, 0); }, 5, Rgba::hex(0xFFFFFF, 0.18));
  cairo_new_path(cr);
  half(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(Rgba::hex(0xFFFFFF, 0.95), 3);
}

// --- The tray of pocketed balls, 800 x 70, shown over the lower rail.
// Balls come up through the round cup at the left end (35, 35 from the
// bottom left), then roll right along the groove, centre line y 35, and the
// first one stops against the end at x 778 - 37 = 741 (the last of fifteen at
// 223). The picture is symmetric top to bottom, so it also serves upside
// down under the table.
constexpr double kTrayGrooveEnd = 762;

void tray(Canvas& c) {
  cairo_t* cr = c.cr();
  const double W = c.width(), H = c.height(), m = H / 2;
  c.panel(0, 0, W, H, H / 2);
  // The groove: a dark felt channel with an inner shadow under its upper lip.
  auto groove = [&](cairo_t* p) {
    double r = 21, x0 = 14;
    cairo_new_sub_path(p);
    cairo_arc(p, x0 + r, m, r, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(p, kTrayGrooveEnd - r, m, r, -M_PI / 2, M_PI / 2);
    cairo_close_path(p);
  };
  cairo_new_path(cr);
  groove(cr);
  c.fillVertical(m - 21, m + 21, Rgba::hex(0x060B12), Rgba::hex(0x142235));
  cairo_save(cr);
  cairo_new_path(cr);
  groove(cr);
  cairo_clip(cr);
  c.softShadow([&](cairo_t* p) {
    cairo_rectangle(p, -10, -10, W + 20, m - 21 + 10);
  }, 4, 0, 3, Rgba::hex(0x000000, 0.8));
  cairo_restore(cr);
  cairo_new_path(cr);
  groove(cr);
  c.stroke(palette::gold.withAlpha(0.55), 1.2);
  // The cup at the entrance, where a pocketed ball rises into the tray.
  c.circle(35, m, 19);
  c.fillRadial(35, m, 19, {{0, Rgba::hex(0x000000, 0.9)}, {0.75, Rgba::hex(0x000000, 0.55)}, {1, Rgba::hex(0x000000, 0)}});
  // Brass end stop.
  c.roundedRect(kTrayGrooveEnd - 2, m - 17, 6, 34, 3);
  c.fillLinear(kTrayGrooveEnd - 2, 0, kTrayGrooveEnd + 4, 0, {{0, palette::goldLight}, {1, palette::goldShade}});
}

void fill(AssetTable& t) {
  t.picture("game/table.png", kPoolTable.width, kPoolTable.height,
            [](Canvas& c) { drawTable(c, kPoolTable, false); },
            [](const PixelView& v) { return probeTable(v, kPoolTable); });
  t.picture("game/snooker_table.png", kSnookerTable.width, kSnookerTable.height,
            [](Canvas& c) { drawTable(c, kSnookerTable, true); }, probeSnooker);
  t.picture("game/snooker_table_figure_heng.png", 240, 8, [](Canvas& c) { inlay(c, true); });
  t.picture("game/snooker_table_figure.png", 8, 240, [](Canvas& c) { inlay(c, false); });
  // Kind 1 at (178, 308) on the pool table: from the left cushion (x 65) to the
  // head string (x 300), y 60 to 556. Kind 2 at (561, 308): the whole bed.
  t.picture("game/white.png", 244, 496, [](Canvas& c) { areaRect(c, 9, 0, 235, 494, true); });
  t.picture("game/white1.png", 992, 496, [](Canvas& c) { areaRect(c, 0, 0, 992, 494, false); });
  // Kind 3 at (230, 306) on the snooker table: the D, x 195 to 275, y 226 to 386.
  t.picture("game/semicircle.png", 90, 180, dArea);
  t.picture("game/goal_frame.png", 800, 70, tray);
}

const AssetGroup group("tables", fill);

}  // namespace
}  // namespace assetgen
