/*
 * Draws the recurring ornaments by stacking translucent layers on a Canvas, so the order of the
 * paints is what makes the relief: shadow first where there is one, then body, shading and
 * highlights. Proportions are fractions of the radius or em, which lets one routine serve several
 * picture sizes. Star shapes come from one path builder shared by the reward star and the coin,
 * while balls and titles first get a BallLook or TitleInk that holds their colours. Clips and
 * operators are set between cairo_save and cairo_restore so they do not leak into later drawing.
 */
#include "kit/Motifs.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

double rad(double deg) { return deg * M_PI / 180.0; }

}  // namespace

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
  // Only a sub-path is begun, so whatever path is already on the context stays; callers clear it
  // with cairo_new_path first when they want the star alone.
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The -90 turns cairo's zero angle, which points right, to straight up. With 5 points the step
    // is 36 degrees: outer at -90, inner at -54, outer at -18 and so on.
    double a = rad(rotationDeg - 90 + i * 180.0 / points);
    double r = (i % 2 == 0) ? outer : inner;
    double x = cx + r * std::cos(a);
    double y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void drawRewardStar(Canvas& c, double cx, double cy, double outer, bool grey) {
  cairo_t* cr = c.cr();
  double inner = outer * 0.47;
  // Every gold tone goes through this one switch, so the grey star keeps the same order of light
  // and dark as the gold one.
  auto tone = [grey](Rgba col) { return grey ? col.grey().shade(-0.05) : col; };
  Rgba light = tone(palette::goldLight);
  Rgba mid = tone(palette::gold);
  Rgba dark = tone(palette::goldShade);
  Rgba edge = tone(palette::goldShade.shade(-0.45));
  double round = outer * 0.10;  // the outline width that rounds the points

  // The shape is already lowered by 5 % of outer and the offset adds 4 %, so at outer 100 the
  // shadow lies 9 px below the star.
  c.softShadow([&](cairo_t* m) { starPath(m, cx, cy + outer * 0.05, outer, inner, 5); }, outer * 0.06,
               0, outer * 0.04, Rgba::hex(0x000000, 0.45));

  // Body and rounded outline.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  starPath(cr, cx, cy, outer, inner, 5);
  // The path is kept for the gradient, which then covers the inner half of the stroke. At outer
  // 100 the line is 10 wide and 5 px of it stay visible around the body.
  c.stroke(edge, round, true);
  c.fillLinear(0, cy - outer, 0, cy + outer, {{0, light}, {0.45, mid}, {1, dark}});

  // Bevel: each arm has a lit half (towards the upper left) and a shaded one.
  for (int i = 0; i < 5; ++i) {
    // The facets stop at 93 % of the radii, which leaves a rim of the body gradient showing around
    // the bevel.
    double aTip = rad(-90 + i * 72);
    double tipX = cx + outer * 0.93 * std::cos(aTip), tipY = cy + outer * 0.93 * std::sin(aTip);
    for (int side = -1; side <= 1; side += 2) {
      double aIn = rad(-90 + i * 72 + side * 36);
      double inX = cx + inner * 0.93 * std::cos(aIn), inY = cy + inner * 0.93 * std::sin(aIn);
      // The facet's normal points between the tip and the inner corner.
      double nx = (tipX + inX) / 2 - cx, ny = (tipY + inY) / 2 - cy;
      double len = std::hypot(nx, ny);
      // The result is the negated cosine between the facet's direction and the light at (-0.6,
      // -0.8), so it is negative on lit facets. For the top arm at outer 100, the left half has
      // its midpoint near (-12.8, -64.2) and gives -0.90, white at 0.32; the right half gives
      // -0.67, white at 0.23. Both are lit, but the left one more.
      double lit = -(nx * -0.6 + ny * -0.8) / len;  // light from the upper left
      cairo_new_path(cr);
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, tipX, tipY);
      cairo_line_to(cr, inX, inY);
      cairo_close_path(cr);
      if (lit < 0) {
        c.fill(Rgba::hex(0xFFFFFF, std::min(0.35, -lit * 0.35)));
      } else {
        c.fill(Rgba::hex(0x5A3A00, std::min(0.28, lit * 0.28)));
      }
    }
  }
  // A small highlight on the upper-left arm.
  c.ellipse(cx - outer * 0.22, cy - outer * 0.30, outer * 0.16, outer * 0.08);
  c.fillRadial(cx - outer * 0.22, cy - outer * 0.30, outer * 0.17,
               {{0, Rgba::hex(0xFFFFFF, grey ? 0.45 : 0.8)}, {1, Rgba::hex(0xFFFFFF, 0)}});
}

void drawCoin(Canvas& c, double cx, double cy, double r) {
  cairo_t* cr = c.cr();
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy, r, 0, 2 * M_PI); }, r * 0.08, 0, r * 0.06,
               Rgba::hex(0x000000, 0.45));
  // Rim.
  c.circle(cx, cy, r);
  c.fillLinear(cx - r, cy - r, cx + r, cy + r,
               {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade.shade(-0.25)}});
  // Half a pixel inside the edge, so the 1 px line ends exactly at r and the coin does not grow.
  c.circle(cx, cy, r - 0.5);
  c.stroke(palette::goldShade.shade(-0.45), 1);
  // Face, sunk a little: shaded the other way from the rim.
  double face = r * 0.78;
  c.circle(cx, cy, face);
  c.fillLinear(cx - face, cy - face, cx + face, cy + face,
               {{0, palette::goldShade}, {0.55, palette::gold}, {1, palette::goldLight}});
  c.circle(cx, cy, face);
  // Below a radius of 25 the width would drop under a pixel, so it is held at 1.
  c.stroke(palette::goldShade.shade(-0.3).withAlpha(0.8), std::max(1.0, r * 0.04));
  // The struck star: a dark lower-right edge and a light upper-left one.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  // Three stars make the relief: this dark one shifted down right, a light one shifted up left,
  // and a slightly smaller gold one centred on top that leaves slivers of both. At r 50 the shifts
  // are (1.5, 2) and (-1, -1) px.
  starPath(cr, cx + r * 0.03, cy + r * 0.04, face * 0.62, face * 0.28, 5);
  c.fill(palette::goldShade.shade(-0.35).withAlpha(0.7));
  cairo_new_path(cr);
  starPath(cr, cx - r * 0.02, cy - r * 0.02, face * 0.62, face * 0.28, 5);
  c.fill(palette::goldLight.withAlpha(0.9));
  cairo_new_path(cr);
  starPath(cr, cx, cy, face * 0.60, face * 0.27, 5);
  c.fillLinear(0, cy - face, 0, cy + face, {{0, palette::gold}, {1, palette::goldShade}});
  // Shine across the upper left.
  cairo_save(cr);
  c.circle(cx, cy, r);
  cairo_clip(cr);
  c.ellipse(cx - r * 0.35, cy - r * 0.42, r * 0.42, r * 0.2);
  c.fillRadial(cx - r * 0.35, cy - r * 0.42, r * 0.42,
               {{0, Rgba::hex(0xFFFFFF, 0.55)}, {1, Rgba::hex(0xFFFFFF, 0)}});
  cairo_restore(cr);
}

BallLook poolBall(int number) {
  BallLook look;
  // Clamping keeps the palette index within its nine entries: -3 becomes the cue ball and 20
  // becomes 15.
  number = std::clamp(number, 0, 15);
  look.number = number;
  look.striped = number > 8;
  // Stripes reuse the solid colours: 9 takes entry 1 and 15 takes entry 7.
  look.colour = palette::ball[number > 8 ? number - 8 : number];
  return look;
}

void drawBall(Canvas& c, double cx, double cy, double r, const BallLook& look) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  c.circle(cx, cy, r);
  // Everything up to the restore relies on this clip: the stripe's square ends are cut to the
  // ball, and the shading can be a plain paint of the whole surface.
  cairo_clip(cr);
  Rgba white = palette::ball[0];
  c.circle(cx, cy, r);
  c.fill(look.striped ? white : look.colour);
  if (look.striped) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - r, cy - r * 0.52, 2 * r, r * 1.04);
    c.fill(look.colour);
  }
  if (look.number > 0) {
    double disc = r * 0.46;
    c.circle(cx - r * 0.04, cy - r * 0.04, disc);
    c.fill(white);
    std::string label = std::to_string(look.number);
    // Two digits get a smaller size to fit the same disc: at r 100 the disc radius is 46, giving
    // about 60 px for "8" and 48 px for "12".
    double size = disc * (label.size() > 1 ? 1.05 : 1.3);
    c.text(label, cx - r * 0.04, cy - r * 0.04, size, Rgba::hex(0x161616), Align::Center);
  }
  // Shading: lit from the upper left, darker towards the lower-right rim.
  cairo_new_path(cr);
  // Painted after the stripe and number so that they are shaded with the ball. The gradient starts
  // at an off-centre point and ends on a circle slightly larger than the ball, which bends the
  // falloff away from the light.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.38, cy - r * 0.42, 0, cx, cy, r * 1.02);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.30);
  cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 0, 0, 0, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.55);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // Light bounced back from the cloth along the lower rim.
  c.ellipse(cx + r * 0.1, cy + r * 0.78, r * 0.62, r * 0.22);
  c.fillRadial(cx + r * 0.1, cy + r * 0.78, r * 0.62,
               {{0, Rgba::hex(0xFFFFFF, 0.10)}, {1, Rgba::hex(0xFFFFFF, 0)}});
  // Specular highlight.
  c.ellipse(cx - r * 0.36, cy - r * 0.44, r * 0.24, r * 0.17);
  c.fillRadial(cx - r * 0.36, cy - r * 0.44, r * 0.25,
               {{0, Rgba::hex(0xFFFFFF, 0.95)}, {0.5, Rgba::hex(0xFFFFFF, 0.5)}, {1, Rgba::hex(0xFFFFFF, 0)}});
  cairo_restore(cr);
}

TitleInk goldInk() {
  // Filled by position as light, mid, shade, outline, so changing the field order in TitleInk
  // changes the colours here and in dangerInk.
  return {palette::goldLight, palette::gold, palette::goldShade, Rgba::hex(0x4A2A08)};
}

TitleInk dangerInk() {
  return {Rgba::hex(0xFFB3A6), palette::danger, Rgba::hex(0xB3180C), Rgba::hex(0x4A0A04)};
}

InkBox drawTitleText(Canvas& c, const std::string& utf8, double x, double y, double em, const TitleInk& ink,
                     double outlineWidth) {
  cairo_t* cr = c.cr();
  cairo_set_font_face(cr, fontFace(FontFace::Bold));
  cairo_set_font_size(cr, em);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // Centres the ink rather than the advance box. With x 200, bearing 4 and width 100, left is 146
  // and the ink runs from 150 to 250; y_bearing is negative for ink above the baseline, which puts
  // the baseline below y.
  const double left = x - (e.x_bearing + e.width / 2), baseline = y - (e.y_bearing + e.height / 2);
  const double top = y - e.height / 2, bottom = y + e.height / 2;
  auto path = [&](cairo_t* m) {
    // Face and size are set again because the shadow's mask is drawn through another context,
    // which does not share the canvas's font state.
    cairo_set_font_face(m, fontFace(FontFace::Bold));
    cairo_set_font_size(m, em);
    cairo_move_to(m, left, baseline);
    cairo_text_path(m, utf8.c_str());
  };
  c.softShadow([&](cairo_t* m) {
    path(m);
    // The outline is part of the shadow's shape.
    cairo_set_line_width(m, outlineWidth);
    cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
    // Preserving the path leaves the letters to be filled into the mask after their outline.
    cairo_stroke_preserve(m);
  }, std::max(1.0, em * 0.03), 0, std::max(1.5, em * 0.05), Rgba::hex(0x000000, 0.55));
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(ink.outline, outlineWidth, true);
  // The steep change between 0.42 and 0.58 gives the letters a metallic horizon; the fill also
  // hides the inner half of the outline.
  c.fillLinear(0, top, 0, bottom, {{0, ink.light}, {0.42, ink.mid}, {0.58, ink.shade}, {1, ink.mid.shade(0.1)}});
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, left - 4, top, e.width + 8, e.height * 0.24);
  c.fillVertical(top, top + e.height * 0.24, Rgba::hex(0xFFFFFF, 0.45), Rgba::hex(0xFFFFFF, 0.0));
  cairo_restore(cr);
  // The box covers the letters' ink only; outline and shadow reach beyond it.
  return {left + e.x_bearing, top, e.width, e.height};
}

void drawGlint(Canvas& c, double cx, double cy, double r, const Rgba& colour, double intensity,
               double rotationDeg) {
  if (intensity <= 0 || r <= 0) return;
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rad(rotationDeg));
  // Four long concave rays: each ray's sides are curves pulled to the centre.
  auto rays = [r](cairo_t* m) {
    double waist = r * 0.10;
    cairo_new_sub_path(m);
    cairo_move_to(m, 0, -r);
    // Both control points lie close to the centre, which pulls the side inwards: at r 100 they are
    // (4, -15) and (15, -4) between tips at (0, -100) and (100, 0).
    cairo_curve_to(m, waist * 0.4, -waist * 1.5, waist * 1.5, -waist * 0.4, r, 0);
    cairo_curve_to(m, waist * 1.5, waist * 0.4, waist * 0.4, waist * 1.5, 0, r);
    cairo_curve_to(m, -waist * 0.4, waist * 1.5, -waist * 1.5, waist * 0.4, -r, 0);
    cairo_curve_to(m, -waist * 1.5, -waist * 0.4, -waist * 0.4, -waist * 1.5, 0, -r);
    cairo_close_path(m);
  };
  c.glow(rays, r * 0.08, colour.withAlpha(intensity * 0.9));
  cairo_new_path(cr);
  rays(cr);
  // Stays in force for the halo below too, so rays and halo sum to the brightest spot at the
  // centre; the restore ends it.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, intensity);
  cairo_pattern_add_color_stop_rgba(p, 0.35, colour.r, colour.g, colour.b, intensity * 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The round halo at the heart.
  cairo_pattern_t* h = cairo_pattern_create_radial(0, 0, 0, 0, 0, r * 0.45);
  cairo_pattern_add_color_stop_rgba(h, 0, 1, 1, 1, intensity);
  cairo_pattern_add_color_stop_rgba(h, 0.3, colour.r, colour.g, colour.b, intensity * 0.5);
  cairo_pattern_add_color_stop_rgba(h, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, h);
  cairo_arc(cr, 0, 0, r * 0.45, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(h);
  cairo_restore(cr);
}

}  // namespace assetgen
