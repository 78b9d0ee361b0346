#include "kit/Hand.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = M_PI;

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

}  // namespace

void drawPointingHand(Canvas& c, const HandPose& pose) {
  cairo_t* cr = c.cr();
  auto place = [&](cairo_t* m) {
    cairo_translate(m, pose.tipX, pose.tipY);
    cairo_rotate(m, pose.angle);
    cairo_scale(m, pose.scale, pose.scale);
  };
  c.softShadow([&](cairo_t* m) {
    cairo_save(m);
    place(m);
    handParts(m);
    handCuff(m);
    cairo_restore(m);
  }, pose.shadowBlur, pose.shadowDx, pose.shadowDy, Rgba::hex(0x000000, pose.shadowAlpha));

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

}  // namespace assetgen
