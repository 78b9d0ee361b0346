// Boxes, bubbles, icons and small pieces shared by many screens: the toast
// backgrounds, the tutorial chat bubble, the group icons, the result stars
// and the default particle.
#include <cmath>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"

namespace assetgen {
namespace {

// The toast background. Nine-slice: centre x 15, y 15, 300 x 37, so the
// rounded corners must stay within 15 px of each edge.
// It fills the whole picture: a stretched outer shadow would smear.
void sideInformationBox(Canvas& c) { c.panel(0, 0, c.width(), c.height(), 14); }

// The group toast: text at (180, 80) and the group icon at (360, 80), in
// design points from the bottom left of the box.
void middleInformationBox(Canvas& c) {
  double w = c.width(), h = c.height();
  c.softShadow([&](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_rectangle(m, 10, 12, w - 20, h - 18);
  }, 5, 0, 3, Rgba::hex(0x000000, 0.55));
  c.panel(4, 4, w - 8, h - 10, palette::panelRadius);
  // A gold hairline under the top edge ties the box to the rewards it announces.
  c.goldRule(40, w - 40, 12.5, 0.75, 1.5);
  // The icon sits in a soft dark well at (360, 80) from the bottom left.
  double ix = 360, iy = h - 80;
  c.circle(ix, iy, 40);
  c.fillRadial(ix, iy, 40, {{0, Rgba::hex(0x0B1524, 0.55)}, {0.8, Rgba::hex(0x0B1524, 0.25)}, {1, Rgba::hex(0x0B1524, 0)}});
}

void groupIcon(Canvas& c, int number) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1, r = c.width() * 0.42;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + r * 0.12, r * 0.95, 0, 2 * M_PI); }, r * 0.08, 0, 0,
               Rgba::hex(0x000000, 0.55));
  drawBall(c, cx, cy, r, poolBall(number));
}

// The tutorial bubble, 240 x 100. Nine-slice: centre x 40, y 20, 160 x 60, so
// the tail at the upper left lies wholly in the unstretched corner.
void dialogueBox(Canvas& c) {
  double w = c.width(), h = c.height();
  double left = 9, top = 9, right = w - 3, bottom = h - 4, r = 11;
  auto outline = [=](cairo_t* m) {
    cairo_new_sub_path(m);
    // The tail's tip sits at the very corner; it leaves the body between the
    // top edge and the left edge, both within the corner cell.
    cairo_move_to(m, 1.5, 1.5);
    cairo_curve_to(m, 8, 6, 15, top, 30, top);
    cairo_line_to(m, right - r, top);
    cairo_arc(m, right - r, top + r, r, -M_PI / 2, 0);
    cairo_arc(m, right - r, bottom - r, r, 0, M_PI / 2);
    cairo_arc(m, left + r, bottom - r, r, M_PI / 2, M_PI);
    cairo_line_to(m, left, 19);
    cairo_curve_to(m, left, 13, 6, 7, 1.5, 1.5);
    cairo_close_path(m);
  };
  c.softShadow(outline, 1.5, 0, 2, Rgba::hex(0x000000, 0.35));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  outline(cr);
  c.fillVertical(0, h, palette::bubbleFill, palette::bubbleFill.mix(palette::bubbleBorder, 0.22), true);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(palette::bubbleBorder, 1.5);
}

// Stars for the result dialogs, 72 x 72 with the shadow inside.
void star(Canvas& c, bool grey) { drawRewardStar(c, c.width() / 2.0, c.height() / 2.0 - 1, 31, grey); }

// The particle systems' default texture: a soft white dot.
void defaultParticle(Canvas& c) {
  double r = c.width() / 2.0;
  c.circle(r, r, r);
  c.fillRadial(r, r, r, {{0, Rgba::hex(0xFFFFFF, 1)}, {0.25, Rgba::hex(0xFFFFFF, 0.8)},
                         {0.6, Rgba::hex(0xFFFFFF, 0.25)}, {1, Rgba::hex(0xFFFFFF, 0)}});
}

void fill(AssetTable& t) {
  t.picture("game/side_information_box.png", 330, 67, sideInformationBox);
  t.picture("game/middle_information_box.png", 480, 160, middleInformationBox);
  // The group icons are looked up by bare name and under game/.
  for (const char* folder : {"", "game/"}) {
    t.picture(std::string(folder) + "small_ball.png", 60, 60, [](Canvas& c) { groupIcon(c, 1); });
    t.picture(std::string(folder) + "big_ball.png", 60, 60, [](Canvas& c) { groupIcon(c, 9); });
  }
  t.picture("game/dialogue_box.png", 240, 100, dialogueBox);
  t.picture("Dialog/stars.png", 72, 72, [](Canvas& c) { star(c, false); });
  t.picture("Dialog/stars_grey.png", 72, 72, [](Canvas& c) { star(c, true); });
  t.picture("Default/defaultParticle.png", 32, 32, defaultParticle);
}

const AssetGroup group("ui_common", fill);

}  // namespace
}  // namespace assetgen
