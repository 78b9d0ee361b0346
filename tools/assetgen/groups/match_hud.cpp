// What the match screen shows over and around the table: the opening
// banner, the score numbers and the foul mark, the combo burst, the avatar
// frame with its turn timer, and the menu's sound and music icons.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"
#include "kit/Pixels.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

constexpr double kPi = M_PI;

// --- "game/Ready.png", 440 x 150: the opening banner, shown on the table's
// middle while it grows to 1.4 times its size and fades. The one word drawn
// into a picture besides the game's name; it is the same in every language
// the game ships.
void readyBanner(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
  // A streak of light behind the word, fading out to both ends.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, cy - 30, w, 60);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.06, 0.1, 0.18, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.25, 0.06, 0.1, 0.18, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0.75, 0.06, 0.1, 0.18, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.06, 0.1, 0.18, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  for (double y : {cy - 31.0, cy + 31.0}) {
    c.goldRule(20, w - 20, y, 0.9, 2);
  }
  c.lightSpot(cx, cy, 190, 50, Rgba::hex(0xF4B040, 0.18));
  drawTitleText(c, "READY", cx, cy, 84, goldInk(), 6);
}

// --- Character-map number fonts: eleven cells in one row, the first for the
// character "/" and then the digits 0 to 9, every cell kCellW x kCellH. The
// game writes "/" before a score: it shows as "+" in the gold font of gains
// and as a minus in the red font of fouls.
constexpr int kCellW = 65, kCellH = 85;

void numberFont(Canvas& c, const TitleInk& ink, const char* slash, int cellW, int cellH, double em, double outline) {
  static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  cairo_t* cr = c.cr();
  for (int i = 0; i < 11; ++i) {
    const double cx = cellW * (i + 0.5), cy = cellH / 2.0 - 1;
    cairo_save(cr);
    cairo_rectangle(cr, cellW * i + 1, 0, cellW - 2, cellH);
    cairo_clip(cr);
    // The sign is wider than a digit: a little smaller, it keeps clear of the cell's edges.
    drawTitleText(c, i == 0 ? slash : digits[i - 1], cx, cy, i == 0 ? em * 0.8 : em, ink, outline);
    cairo_restore(cr);
  }
}

// Every cell holds ink, and none reaches its neighbour: a glyph touching the
// cell's edge would bleed into the next character of a label, or be cut.
std::string probeFont(const PixelView& v, int cellW) {
  for (int i = 0; i < v.width / cellW; ++i) {
    bool ink = false;
    for (int y = 0; y < v.height; ++y) {
      for (int x = i * cellW; x < (i + 1) * cellW; ++x) {
        // Two columns at each side stay clear: a glyph cut by its cell, or
        // touching the next one, shows there.
        bool edge = x < i * cellW + 2 || x >= (i + 1) * cellW - 2;
        // The faint tail of the soft shadow may reach the edge; outline and fill may not.
        double a = v.at(x, y).a;
        if (edge && a > 0.25) return "cell " + std::to_string(i) + " has ink at its edge";
        if (a > 0.02) ink = true;
      }
    }
    if (!ink) return "cell " + std::to_string(i) + " is empty";
  }
  return "";
}

// --- "game/foul.png", 72 x 85: the foul mark left of a falling score, a red
// card held up, with an exclamation mark.
void foulMark(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -12 * kPi / 180);
  auto card = [](cairo_t* m) {
    double w = 44, h = 62, r = 7;
    cairo_new_sub_path(m);
    cairo_arc(m, w / 2 - r, -h / 2 + r, r, -kPi / 2, 0);
    cairo_arc(m, w / 2 - r, h / 2 - r, r, 0, kPi / 2);
    cairo_arc(m, -w / 2 + r, h / 2 - r, r, kPi / 2, kPi);
    cairo_arc(m, -w / 2 + r, -h / 2 + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(m);
  };
  c.softShadow(card, 2.5, 2, 3, Rgba::hex(0x000000, 0.5));
  cairo_new_path(cr);
  card(cr);
  c.stroke(Rgba::hex(0x4A0A04), 3, true);
  c.fillLinear(-22, -31, 22, 31, {{0, Rgba::hex(0xFF7A66)}, {0.45, palette::danger}, {1, Rgba::hex(0xB3180C)}});
  // The gloss of a laminated card.
  cairo_save(cr);
  cairo_new_path(cr);
  card(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -30, -40);
  cairo_line_to(cr, 12, -40);
  cairo_line_to(cr, -30, 8);
  cairo_close_path(cr);
  c.fill(Rgba::hex(0xFFFFFF, 0.16));
  cairo_restore(cr);
  // The exclamation mark.
  c.roundedRect(-4.5, -20, 9, 26, 4.5);
  c.fill(Rgba::hex(0xFFFFFF));
  c.circle(0, 15, 5);
  c.fill(Rgba::hex(0xFFFFFF));
  cairo_restore(cr);
}

// --- The combo burst, "MainScene/blue_effects_1..11.png", 260 x 260, played
// once at 0.2 s a frame behind the combo count: a blue flash that swells into
// a ring of light, throws out rays and sparks, and fades. The first and last
// frames are the same faint glow.
void comboFrame(Canvas& c, int frame) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const double t = (frame - 1) / 10.0;                // 0 .. 1
  const double swell = std::sin(kPi * t);             // 0 at both ends
  const Rgba blue = Rgba::hex(0x3C9BE8), ice = Rgba::hex(0xBFE6FF);
  c.lightSpot(cx, cy, 60 + 40 * swell, 60 + 40 * swell, blue.withAlpha(0.25 + 0.45 * swell));
  if (frame == 1 || frame == 11) return;
  // The ring grows through the animation.
  double r = 36 + 80 * std::sqrt(t);
  double a = std::pow(1 - t, 0.8);
  c.glow([&](cairo_t* m) {
    cairo_arc(m, cx, cy, r + 5, 0, 2 * kPi);
    cairo_arc_negative(m, cx, cy, std::max(1.0, r - 5), 2 * kPi, 0);
  }, 4, blue.withAlpha(0.8 * a));
  c.circle(cx, cy, r);
  c.stroke(ice.withAlpha(0.9 * a), 2.5 * (1 - t) + 1);
  // Rays, turning slowly.
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, t * 0.6);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int k = 0; k < 12; ++k) {
    double len = (k % 2 ? 70 : 105) * (0.4 + 0.6 * swell);
    cairo_save(cr);
    cairo_rotate(cr, k * kPi / 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, -3);
    cairo_line_to(cr, 14 + len, 0);
    cairo_line_to(cr, 14, 3);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(14, 0, 14 + len, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, ice.r, ice.g, ice.b, 0.7 * swell);
    cairo_pattern_add_color_stop_rgba(p, 1, blue.r, blue.g, blue.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // Sparks flying outward, each on its own line.
  Rng rng(404);
  for (int k = 0; k < 14; ++k) {
    double dir = rng.range(0, 2 * kPi), speed = rng.range(60, 115), size = rng.range(5, 10);
    double d = 24 + speed * t;
    drawGlint(c, cx + d * std::cos(dir), cy + d * std::sin(dir), size * (1 - t * 0.7), ice, 0.9 * a, rng.range(0, 45));
  }
  c.lightSpot(cx, cy, 34, 34, Rgba::hex(0xFFFFFF, 0.5 * swell));
}

// --- Avatar frame and turn timer. Avatars are 103 x 103 rounded squares
// (corner radius 18); the frame "head_box.png", 111 x 111, is drawn centred
// over one and covers its outermost pixels; the timer ring
// "game/time_gradient_circle.png", 121 x 121, lies just outside the frame.
void headBox(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  auto ring = [&](cairo_t* m) {
    double r = 22, r2 = 16.5, o = 0, i = 6;
    auto rr = [m](double x, double y, double s, double rad, bool negative) {
      cairo_new_sub_path(m);
      if (!negative) {
        cairo_arc(m, x + s - rad, y + rad, rad, -kPi / 2, 0);
        cairo_arc(m, x + s - rad, y + s - rad, rad, 0, kPi / 2);
        cairo_arc(m, x + rad, y + s - rad, rad, kPi / 2, kPi);
        cairo_arc(m, x + rad, y + rad, rad, kPi, 3 * kPi / 2);
      } else {
        cairo_arc_negative(m, x + rad, y + rad, rad, 3 * kPi / 2, kPi);
        cairo_arc_negative(m, x + rad, y + s - rad, rad, kPi, kPi / 2);
        cairo_arc_negative(m, x + s - rad, y + s - rad, rad, kPi / 2, 0);
        cairo_arc_negative(m, x + s - rad, y + rad, rad, 0, -kPi / 2);
      }
      cairo_close_path(m);
    };
    rr(o, o, w - 2 * o, r, false);
    rr(i, i, w - 2 * i, r2, true);
  };
  cairo_new_path(cr);
  ring(cr);
  c.fillLinear(0, 0, w * 0.4, w, {{0, Rgba::hex(0xE9EEF6)}, {0.35, palette::silver}, {0.7, palette::panelBorder}, {1, Rgba::hex(0x22385A)}});
  // A gold line on the inner edge.
  c.roundedRect(6.5, 6.5, w - 13, w - 13, 16);
  c.stroke(palette::gold, 1.2);
  c.roundedRect(0.5, 0.5, w - 1, w - 1, 21.5);
  c.stroke(Rgba::hex(0x0B1524, 0.8), 1);
}

// Signed distance to a rounded square centred in the picture, negative inside.
double roundedSquareDistance(double x, double y, double half, double radius) {
  double qx = std::fabs(x) - (half - radius), qy = std::fabs(y) - (half - radius);
  double outside = std::hypot(std::fmax(qx, 0.0), std::fmax(qy, 0.0));
  return outside + std::fmin(std::fmax(qx, qy), 0.0) - radius;
}

// The game shows it as a radial progress from the top, mirrored: the ring
// empties counter-clockwise on screen as the turn's 30 s run out. Its colour
// goes round it clockwise from red at the top through amber to green at the
// end, so the ring's shrinking end turns from green to red as time runs out.
void timerRing(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const Rgba red = palette::danger, amber = Rgba::hex(0xF5B82E), green = palette::go;
  shadePixels(c, 3, [&](double x, double y) {
    double dx = x - cx, dy = y - cy;
    double outer = roundedSquareDistance(dx, dy, 60.5, 27);
    double inner = roundedSquareDistance(dx, dy, 56.0, 23.5);
    if (outer > 0 || inner < 0) return Rgba{0, 0, 0, 0};
    double turn = std::atan2(dx, -dy) / (2 * kPi);  // 0 at the top, clockwise
    if (turn < 0) turn += 1;
    Rgba col = turn < 0.5 ? red.mix(amber, turn / 0.5) : amber.mix(green, (turn - 0.5) / 0.5);
    // Lit along its outer edge, darker inside.
    double across = -outer / 4.5;  // 0 at the outer edge, 1 at the inner
    return col.shade(0.25 - 0.45 * across);
  });
}

// --- Menu icons, 48 x 48, white on the menu's buttons: the sound switch (a
// speaker with waves, or crossed out) and the music switch (a pair of
// notes, or struck through).
void speaker(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 8, 18);
  cairo_line_to(cr, 15, 18);
  cairo_line_to(cr, 25, 9);
  cairo_line_to(cr, 25, 39);
  cairo_line_to(cr, 15, 30);
  cairo_line_to(cr, 8, 30);
  cairo_close_path(cr);
}

// Thin parts of an icon as closed shapes, so that every part fills (and
// casts its shadow) alike: a line with round ends, and a band along an arc.
void capsule(cairo_t* m, double x0, double y0, double x1, double y1, double width) {
  double a = std::atan2(y1 - y0, x1 - x0), r = width / 2;
  cairo_new_sub_path(m);
  cairo_arc(m, x1, y1, r, a - kPi / 2, a + kPi / 2);
  cairo_arc(m, x0, y0, r, a + kPi / 2, a + 3 * kPi / 2);
  cairo_close_path(m);
}

void arcBand(cairo_t* m, double cx, double cy, double radius, double a0, double a1, double width) {
  double r = width / 2;
  cairo_new_sub_path(m);
  cairo_arc(m, cx, cy, radius + r, a0, a1);
  cairo_arc(m, cx + radius * std::cos(a1), cy + radius * std::sin(a1), r, a1, a1 + kPi);
  cairo_arc_negative(m, cx, cy, radius - r, a1, a0);
  cairo_arc(m, cx + radius * std::cos(a0), cy + radius * std::sin(a0), r, a0 + kPi, a0 + 2 * kPi);
  cairo_close_path(m);
}

void iconBody(Canvas& c, const PathFn& shape) {
  c.softShadow(shape, 1.2, 0, 1.5, Rgba::hex(0x000000, 0.45));
  cairo_new_path(c.cr());
  shape(c.cr());
  c.fill(Rgba::hex(0xFFFFFF));
}

constexpr double kIconLine = 3.4;

void soundIcon(Canvas& c, bool on) {
  iconBody(c, [on](cairo_t* m) {
    speaker(m);
    if (on) {
      arcBand(m, 25, 24, 8, -0.8, 0.8, kIconLine);
      arcBand(m, 25, 24, 15, -0.85, 0.85, kIconLine);
    } else {
      capsule(m, 31, 17, 42, 31, kIconLine);
      capsule(m, 42, 17, 31, 31, kIconLine);
    }
  });
}

void musicIcon(Canvas& c, bool on) {
  auto notes = [](cairo_t* m) {
    // Two note heads joined by a beam.
    cairo_new_sub_path(m);
    cairo_save(m);
    cairo_translate(m, 15, 34);
    cairo_rotate(m, -0.35);
    cairo_scale(m, 6, 4.6);
    cairo_arc(m, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(m);
    cairo_new_sub_path(m);
    cairo_save(m);
    cairo_translate(m, 33, 30);
    cairo_rotate(m, -0.35);
    cairo_scale(m, 6, 4.6);
    cairo_arc(m, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(m);
    cairo_new_sub_path(m);
    cairo_move_to(m, 18.5, 33);
    cairo_line_to(m, 18.5, 13);
    cairo_line_to(m, 39, 8);
    cairo_line_to(m, 39, 29);
    cairo_line_to(m, 36, 29);
    cairo_line_to(m, 36, 14.5);
    cairo_line_to(m, 21.5, 18);
    cairo_line_to(m, 21.5, 33);
    cairo_close_path(m);
  };
  iconBody(c, [&](cairo_t* m) {
    notes(m);
    if (!on) capsule(m, 7, 9, 41, 41, kIconLine);
  });
}

// --- The combo count's font, "MainScene/combo_number.png": cells of 48 x 64,
// "/" (shown as a times sign) then the digits, ice blue, for the layout's
// combo label ("/3" reads "x3").
constexpr int kComboCellW = 48, kComboCellH = 64;

void fill(AssetTable& t) {
  t.picture("game/Ready.png", 440, 150, readyBanner);
  t.picture("game/vs_number.png", kCellW * 11, kCellH,
            [](Canvas& c) { numberFont(c, goldInk(), "+", kCellW, kCellH, 80, 6); },
            [](const PixelView& v) { return probeFont(v, kCellW); });
  t.picture("game/foul_number.png", kCellW * 11, kCellH,
            [](Canvas& c) { numberFont(c, dangerInk(), "\u2212", kCellW, kCellH, 80, 6); },
            [](const PixelView& v) { return probeFont(v, kCellW); });
  t.picture("MainScene/combo_number.png", kComboCellW * 11, kComboCellH,
            [](Canvas& c) {
              TitleInk ice{Rgba::hex(0xFFFFFF), Rgba::hex(0xBFE6FF), Rgba::hex(0x3C9BE8), Rgba::hex(0x0B2A4A)};
              numberFont(c, ice, "\u00D7", kComboCellW, kComboCellH, 58, 5);
            },
            [](const PixelView& v) { return probeFont(v, kComboCellW); });
  t.picture("game/foul.png", 72, 85, foulMark);
  for (int i = 1; i <= 11; ++i) {
    t.picture("MainScene/blue_effects_" + std::to_string(i) + ".png", 260, 260, [i](Canvas& c) { comboFrame(c, i); });
  }
  t.picture("head_box.png", 111, 111, headBox);
  t.picture("game/time_gradient_circle.png", 121, 121, timerRing);
  t.picture("MainScene/voice_button_open.png", 48, 48, [](Canvas& c) { soundIcon(c, true); });
  t.picture("MainScene/voice_button_close.png", 48, 48, [](Canvas& c) { soundIcon(c, false); });
  t.picture("MainScene/music_button_open.png", 48, 48, [](Canvas& c) { musicIcon(c, true); });
  t.picture("MainScene/music_button_close.png", 48, 48, [](Canvas& c) { musicIcon(c, false); });
}

const AssetGroup group("match_hud", fill);

}  // namespace
}  // namespace assetgen
