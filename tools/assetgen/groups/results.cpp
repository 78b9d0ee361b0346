// The result dialogs, the slot machine and the level-up dialog: the boxes,
// the title ribbons with their star sockets, the crowns, the level bar, the
// number fonts of the counters, the buttons by role, the name plates and
// badges, the machine with its reels, and the coins of its payout.
//
// Pictures are drawn at the size the layouts show them (res/Dialog/*.json);
// picture coordinates are pixels from the top left, y down.
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"

namespace assetgen {
namespace {

const Rgba kNightInk = Rgba::hex(0x0B1524);

// --- "Dialog/result_box.png", 200 x 200, nine-sliced with the centre
// x 40, y 40, 120 x 120: the dialog panel with a gold hairline under the top
// edge whose fading ends lie inside the corner caps.
void resultBox(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.panel(0, 0, w, h, palette::panelRadius);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 12.5);
  cairo_line_to(cr, w - 22, 12.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(22, 0, w - 22, 0);
  const Rgba g = palette::gold;
  cairo_pattern_add_color_stop_rgba(p, 0, g.r, g.g, g.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.1, g.r, g.g, g.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0.9, g.r, g.g, g.b, 0.7);
  cairo_pattern_add_color_stop_rgba(p, 1, g.r, g.g, g.b, 0);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

// --- Title ribbons, 560 x 120: a band across the middle with folded tails
// and three round sockets behind the stars (centres (190, 56), (280, 46),
// (370, 56)). `band` is the ribbon's colour, `trim` its edges.
void ribbon(Canvas& c, const Rgba& band, const Rgba& trim, bool laurels) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  // The tails, folded behind the band, darker.
  for (int side = 0; side < 2; ++side) {
    const double x0 = side == 0 ? 18 : w - 18, dir = side == 0 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 44);
    cairo_line_to(cr, x0 + dir * 70, 44);
    cairo_line_to(cr, x0 + dir * 70, 102);
    cairo_line_to(cr, x0, 102);
    cairo_line_to(cr, x0 + dir * 20, 73);
    cairo_close_path(cr);
    c.fillVertical(44, 102, band.shade(-0.35), band.shade(-0.55));
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + dir * 70, 94);
    cairo_line_to(cr, x0 + dir * 70, 102);
    cairo_line_to(cr, x0 + dir * 58, 94);
    cairo_close_path(cr);
    c.fill(band.shade(-0.7));
  }
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, 78, 30, w - 156, 64); }, 3, 0, 3, Rgba::hex(0x000000, 0.45));
  cairo_new_path(cr);
  cairo_rectangle(cr, 78, 30, w - 156, 64);
  c.fillVertical(30, 94, band.shade(0.18), band.shade(-0.2));
  for (double y : {33.0, 91.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 78, y);
    cairo_line_to(cr, w - 78, y);
    c.stroke(trim, 2.5);
  }
  if (laurels) {
    // Two sprigs of leaves beside the sockets.
    for (int side = 0; side < 2; ++side) {
      const double cx = side == 0 ? 118 : w - 118, dir = side == 0 ? -1 : 1;
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx + dir * i * 9, 72 - i * 9);
        cairo_rotate(cr, dir * (0.5 + 0.25 * i));
        c.ellipse(0, 0, 9, 4.2);
        c.fillVertical(-4, 4, palette::goldLight, palette::goldShade);
        cairo_restore(cr);
      }
    }
  }
  // The sockets the stars land in.
  for (auto [x, y] : {std::pair{190.0, 56.0}, std::pair{280.0, 46.0}, std::pair{370.0, 56.0}}) {
    c.circle(x, y, 33);
    c.fillRadial(x, y - 4, 33, {{0, kNightInk.withAlpha(0.75)}, {0.85, kNightInk.withAlpha(0.9)}, {1, kNightInk}});
    c.circle(x, y, 33);
    c.stroke(trim, 2);
  }
}

// --- "Dialog/star_slot.png", 72 x 72: an empty star pressed into its
// socket, before the result lands a gold one on it.
void starSlot(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1;
  starPath(c.cr(), cx, cy + 1, 27, 11.5, 5);
  c.fill(Rgba::hex(0x000000, 0.35));
  starPath(c.cr(), cx, cy, 27, 11.5, 5);
  c.fill(palette::panelBorder.withAlpha(0.55));
}

// --- The level bar: its trough "Dialog/exp_bar_bg.png" 420 x 30 and its
// fill "Dialog/exp_bar.png" 412 x 22 (shown from the left by the percent).
void barTrough(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, h / 2);
  c.fillVertical(0, h, kNightInk, palette::panel.withAlpha(1));
  c.roundedRect(1, 1, w - 2, h - 2, h / 2 - 1);
  c.stroke(palette::panelBorder, 2);
}

void barFill(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, h / 2);
  c.fillVertical(0, h, palette::goldLight, palette::goldShade);
  c.roundedRect(3, 2, w - 6, h * 0.4, h * 0.2);
  c.fill(Rgba::hex(0xFFFFFF, 0.3));
}

// --- Character-map number fonts: one row of cells, each glyph kept clear of
// its cell's edges (the probe checks it).
void numberRow(Canvas& c, const std::string& chars, int cellW, int cellH, double em, const TitleInk& ink,
               double outline) {
  cairo_t* cr = c.cr();
  for (size_t i = 0; i < chars.size(); ++i) {
    std::string glyph = chars.substr(i, 1);
    const bool sign = glyph == "/";
    if (sign) glyph = "+";
    cairo_save(cr);
    cairo_rectangle(cr, cellW * double(i) + 1, 0, cellW - 2, cellH);
    cairo_clip(cr);
    drawTitleText(c, glyph, cellW * (double(i) + 0.5), cellH / 2.0 - 1, sign ? em * 0.8 : em, ink, outline);
    cairo_restore(cr);
  }
}

std::string probeCells(const PixelView& v, int cellW) {
  for (int i = 0; i < v.width / cellW; ++i) {
    bool ink = false;
    for (int y = 0; y < v.height; ++y)
      for (int x = i * cellW; x < (i + 1) * cellW; ++x) {
        const bool edge = x < i * cellW + 2 || x >= (i + 1) * cellW - 2;
        const double a = v.at(x, y).a;
        if (edge && a > 0.25) return "cell " + std::to_string(i) + " has ink at its edge";
        if (a > 0.02) ink = true;
      }
    if (!ink) return "cell " + std::to_string(i) + " is empty";
  }
  return "";
}

// --- A crown: a band with five points, a ball on each point and three
// jewels on the band, in gold or grey. (cx, cy) is its middle, w its width.
void crown(Canvas& c, double cx, double cy, double w, bool grey, bool withShadow = true) {
  cairo_t* cr = c.cr();
  const double h = w * 0.62, left = cx - w / 2, right = cx + w / 2;
  const double top = cy - h / 2, base = cy + h / 2, bandTop = base - h * 0.26;
  auto outline = [=](cairo_t* m) {
    cairo_new_path(m);
    cairo_move_to(m, left, bandTop);
    const double xs[5] = {left, left + w * 0.25, cx, right - w * 0.25, right};
    const double ys[5] = {top + h * 0.2, top + h * 0.12, top, top + h * 0.12, top + h * 0.2};
    for (int i = 0; i < 5; ++i) {
      cairo_line_to(m, xs[i], ys[i]);
      if (i < 4) cairo_line_to(m, (xs[i] + xs[i + 1]) / 2, bandTop - h * 0.28);
    }
    cairo_line_to(m, right, bandTop);
    cairo_line_to(m, right, base);
    cairo_line_to(m, left, base);
    cairo_close_path(m);
  };
  auto tone = [grey](const Rgba& col) { return grey ? col.grey() : col; };
  if (withShadow) c.softShadow(outline, 3, 0, 3, Rgba::hex(0x000000, 0.45));
  outline(cr);
  c.fillLinear(left, top, right, base,
               {{0, tone(palette::goldLight)}, {0.45, tone(palette::gold)}, {1, tone(palette::goldShade)}}, true);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(tone(palette::goldShade.shade(-0.35)), std::max(1.5, w * 0.02));
  // The band's lower edge and its jewels.
  cairo_new_path(cr);
  cairo_rectangle(cr, left + 2, bandTop, w - 4, 2);
  c.fill(tone(palette::goldShade.shade(-0.2)).withAlpha(0.8));
  const Rgba jewels[3] = {Rgba::hex(0xD6262C), Rgba::hex(0x3C9BE8), Rgba::hex(0x36B37E)};
  for (int i = 0; i < 3; ++i) {
    const double jx = cx + (i - 1) * w * 0.27, jy = (bandTop + base) / 2;
    c.circle(jx, jy, w * 0.055);
    c.fillRadial(jx - w * 0.02, jy - w * 0.02, w * 0.07, {{0, tone(jewels[i].shade(0.5))}, {1, tone(jewels[i].shade(-0.3))}});
  }
  const double xs[5] = {left, left + w * 0.25, cx, right - w * 0.25, right};
  const double ys[5] = {top + h * 0.2, top + h * 0.12, top, top + h * 0.12, top + h * 0.2};
  for (int i = 0; i < 5; ++i) {
    c.circle(xs[i], ys[i], w * 0.045);
    c.fillRadial(xs[i] - w * 0.015, ys[i] - w * 0.015, w * 0.05, {{0, tone(palette::goldLight)}, {1, tone(palette::goldShade)}});
  }
}

// --- "Dialog/flag.png", 460 x 90: the pass ribbon in the colour of "go",
// with gold edges.
void passFlag(Canvas& c) {
  cairo_t* cr = c.cr();
  const double w = c.width();
  for (int side = 0; side < 2; ++side) {
    const double x0 = side == 0 ? 6 : w - 6, dir = side == 0 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 28);
    cairo_line_to(cr, x0 + dir * 60, 28);
    cairo_line_to(cr, x0 + dir * 60, 80);
    cairo_line_to(cr, x0, 80);
    cairo_line_to(cr, x0 + dir * 16, 54);
    cairo_close_path(cr);
    c.fillVertical(28, 80, palette::go.shade(-0.35), palette::go.shade(-0.55));
  }
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, 52, 14, w - 104, 58); }, 3, 0, 3, Rgba::hex(0x000000, 0.45));
  cairo_new_path(cr);
  cairo_rectangle(cr, 52, 14, w - 104, 58);
  c.fillVertical(14, 72, palette::go.shade(0.2), palette::go.shade(-0.2));
  for (double y : {17.0, 69.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 52, y);
    cairo_line_to(cr, w - 52, y);
    c.stroke(palette::gold, 2.5);
  }
  for (double x : {w / 2 - 120, w / 2, w / 2 + 120}) drawRewardStar(c, x, 43, 14);
}

// --- Buttons, 220 x 80 (200 x 80 for the video button): the glossy body
// by role with 4 px below for the shadow; the video button carries a white
// play mark at its left, clear of its label.
void button(Canvas& c, const Rgba& colour, bool pressed) {
  c.glossyButton(0, 0, c.width(), c.height() - 4, 22, colour, pressed);
}

void videoButton(Canvas& c, const Rgba& colour, bool pressed) {
  button(c, colour, pressed);
  const double cx = 38, cy = (c.height() - 4) / 2.0 + (pressed ? 2 : 0);
  c.roundedRect(cx - 20, cy - 14, 40, 28, 7);
  c.fill(Rgba::hex(0xFFFFFF, 0.95));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 6, cy - 8);
  cairo_line_to(cr, cx + 9, cy);
  cairo_line_to(cr, cx - 6, cy + 8);
  cairo_close_path(cr);
  c.fill(colour.shade(-0.3));
}

// --- "Dialog/name_plate.png", 180 x 44, nine-sliced by the game with the
// centre x 20, y 15, 121 x 12: a dark plate whose corners (radius 12) stay
// inside those caps.
void namePlate(Canvas& c) {
  const double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, 12);
  c.fillVertical(0, h, kNightInk.withAlpha(0.9), palette::panel.withAlpha(0.95));
  c.roundedRect(1, 1, w - 2, h - 2, 11);
  c.stroke(palette::panelBorder, 2);
}

// --- "Dialog/ready_box.png", 150 x 48: the rematch badge, a pill in the
// colour of "go" with a gold rim.
void readyBox(Canvas& c) {
  const double w = c.width(), h = c.height() - 4;
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, 6, 6, w - 12, h - 6); }, 2.5, 0, 3, Rgba::hex(0x000000, 0.45));
  c.roundedRect(1, 1, w - 2, h - 2, h / 2 - 1);
  c.fillVertical(1, h, palette::go.shade(0.12), palette::go.shade(-0.25));
  c.roundedRect(2, 2, w - 4, h - 4, h / 2 - 2);
  c.stroke(palette::gold, 2);
}

// --- "Dialog/level_badge.png", 120 x 120: a gold medal ring around a
// night-blue face for the level number.
void levelBadge(Canvas& c) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy, 54, 0, 2 * M_PI); }, 3, 0, 3, Rgba::hex(0x000000, 0.5));
  c.circle(cx, cy, 54);
  c.fillLinear(cx - 54, cy - 54, cx + 54, cy + 54, {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade}});
  c.circle(cx, cy, 44);
  c.fillVertical(cy - 44, cy + 44, palette::panel.withAlpha(1).shade(0.1), kNightInk);
  c.circle(cx, cy, 44);
  c.stroke(palette::goldShade.shade(-0.3), 2);
}

// --- The slot machine, "Dialog/slot_box.png" 614 x 500: a cabinet with a
// gold frame, a crest of lamps along the top, and the reel window at
// x 112..502, y 155..285 (the layout's clipping panel lies exactly there).
void slotBox(Canvas& c) {
  const double w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  c.softShadow([&](cairo_t* m) { cairo_rectangle(m, 16, 76, w - 32, h - 88); }, 5, 0, 4, Rgba::hex(0x000000, 0.5));
  // The crest.
  cairo_new_path(cr);
  cairo_move_to(cr, 60, 86);
  cairo_curve_to(cr, 120, 8, w - 120, 8, w - 60, 86);
  cairo_close_path(cr);
  c.fillVertical(20, 86, palette::info.shade(0.1), palette::info.shade(-0.35), true);
  c.stroke(palette::gold, 3);
  for (int i = 0; i < 11; ++i) {
    const double t = i / 10.0, x = 86 + t * (w - 172);
    const double y = 84 - std::sin(t * M_PI) * 52;
    c.glow([&](cairo_t* m) { cairo_arc(m, x, y, 6, 0, 2 * M_PI); }, 3, palette::goldLight.withAlpha(0.8));
    c.circle(x, y, 5);
    c.fill(i % 2 ? palette::goldLight : palette::gold);
  }
  // The cabinet.
  c.roundedRect(10, 70, w - 20, h - 80, 32);
  c.fillVertical(70, h - 10, palette::panel.withAlpha(1).shade(0.08), kNightInk);
  c.roundedRect(12, 72, w - 24, h - 84, 30);
  c.stroke(palette::gold, 3);
  c.roundedRect(22, 82, w - 44, h - 104, 24);
  c.stroke(palette::panelBorder, 2);
  // The reel window's frame.
  c.roundedRect(100, 143, 414, 154, 14);
  c.fillVertical(143, 297, palette::goldLight, palette::goldShade);
  c.roundedRect(110, 153, 394, 134, 6);
  c.fill(kNightInk);
  // Winning line marks on both sides of the window.
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 92 : w - 92, dir = side == 0 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, x - dir * 18, 208);
    cairo_line_to(cr, x, 220);
    cairo_line_to(cr, x - dir * 18, 232);
    cairo_close_path(cr);
    c.fill(palette::danger);
  }
  // A coin tray under the buttons' row.
  c.roundedRect(150, h - 46, w - 300, 18, 9);
  c.fill(Rgba::hex(0x000000, 0.35));
}

// "Dialog/slot_reel.png", 390 x 130: three drums, lit in the middle and
// turning away into shade at the top and bottom, with thin dividers.
void slotReel(Canvas& c) {
  const double w = c.width(), h = c.height();
  cairo_new_path(c.cr());
  cairo_rectangle(c.cr(), 0, 0, w, h);
  c.fillLinear(0, 0, 0, h, {{0, Rgba::hex(0x9DB6CF)}, {0.5, Rgba::hex(0xF7FAFD)}, {1, Rgba::hex(0x9DB6CF)}});
  for (int i = 1; i < 3; ++i) {
    cairo_new_path(c.cr());
    cairo_rectangle(c.cr(), w / 3 * i - 2, 0, 4, h);
    c.fill(kNightInk);
  }
}

// "Dialog/slot_glass.png", 390 x 130: the glass over the reels, shading the
// drums' top and bottom, with a faint highlight across the upper part.
void slotGlass(Canvas& c) {
  const double w = c.width(), h = c.height();
  cairo_new_path(c.cr());
  cairo_rectangle(c.cr(), 0, 0, w, h);
  c.fillLinear(0, 0, 0, h,
               {{0, kNightInk.withAlpha(0.75)}, {0.22, kNightInk.withAlpha(0)}, {0.78, kNightInk.withAlpha(0)},
                {1, kNightInk.withAlpha(0.75)}});
  c.roundedRect(8, 10, w - 16, 18, 9);
  c.fill(Rgba::hex(0xFFFFFF, 0.12));
}

// "Dialog/dim.png", 16 x 16: the night at two thirds, stretched over the
// screen behind a dialog so that the match beneath recedes.
void dim(Canvas& c) {
  cairo_new_path(c.cr());
  cairo_rectangle(c.cr(), 0, 0, c.width(), c.height());
  c.fill(kNightInk.withAlpha(0.66));
}

void fill(AssetTable& t) {
  t.picture("Dialog/dim.png", 16, 16, dim);
  t.picture("Dialog/result_box.png", 200, 200, resultBox);
  t.picture("Dialog/win.png", 560, 120, [](Canvas& c) { ribbon(c, palette::panelBorder, palette::goldShade, false); });
  t.picture("Dialog/win_blue.png", 560, 120, [](Canvas& c) { ribbon(c, palette::info, palette::gold, true); });
  t.picture("Dialog/lose_grey.png", 560, 120,
            [](Canvas& c) { ribbon(c, palette::info.grey().shade(-0.2), palette::silverShade, false); });
  t.picture("Dialog/star_slot.png", 72, 72, starSlot);
  t.picture("Dialog/exp_bar_bg.png", 420, 30, barTrough);
  t.picture("Dialog/exp_bar.png", 412, 22, barFill);
  // The counters' font: "/" (shown as "+") and the digits, gold.
  t.picture("Dialog/result_number.png", 30 * 11, 40,
            [](Canvas& c) { numberRow(c, "/0123456789", 30, 40, 34, goldInk(), 3); },
            [](const PixelView& v) { return probeCells(v, 30); });
  t.picture("Dialog/level_number.png", 48 * 11, 64,
            [](Canvas& c) { numberRow(c, "/0123456789", 48, 64, 54, goldInk(), 4); },
            [](const PixelView& v) { return probeCells(v, 48); });
  // The reels' digits, dark ink on the light drums.
  t.picture("Dialog/slot_number.png", 64 * 10, 96,
            [](Canvas& c) {
              const TitleInk ink{Rgba::hex(0x2E4E7A), Rgba::hex(0x1D2F4A), Rgba::hex(0x0F1B2D), palette::gold};
              numberRow(c, "0123456789", 64, 96, 80, ink, 3);
            },
            [](const PixelView& v) { return probeCells(v, 64); });
  t.picture("Dialog/coin_icon.png", 44, 44, [](Canvas& c) { drawCoin(c, 22, 21, 18); });
  t.picture("game/coin_particle.png", 24, 24, [](Canvas& c) { drawCoin(c, 12, 12, 10.5); });
  const struct {
    const char* name;
    Rgba colour;
  } roles[] = {{"Dialog/btn_blue", palette::info}, {"Dialog/btn_green", palette::go}, {"Dialog/btn_orange", palette::buy}};
  for (const auto& r : roles) {
    const Rgba col = r.colour;
    t.picture(std::string(r.name) + ".png", 220, 80, [col](Canvas& c) { button(c, col, false); });
    t.picture(std::string(r.name) + "_press.png", 220, 80, [col](Canvas& c) { button(c, col, true); });
  }
  t.picture("Dialog/btn_grey.png", 220, 80, [](Canvas& c) { button(c, palette::info.grey(), false); });
  // The slot machine's claim button.
  t.picture("nomal/receive_button.png", 220, 80, [](Canvas& c) { button(c, palette::go, false); });
  t.picture("nomal/receive_button_press.png", 220, 80, [](Canvas& c) { button(c, palette::go, true); });
  t.picture("Dialog/btn_video.png", 200, 80, [](Canvas& c) { videoButton(c, palette::buy, false); });
  t.picture("Dialog/btn_video_press.png", 200, 80, [](Canvas& c) { videoButton(c, palette::buy, true); });
  t.picture("Dialog/btn_video_grey.png", 200, 80, [](Canvas& c) { videoButton(c, palette::buy.grey(), false); });
  t.picture("Dialog/name_plate.png", 180, 44, namePlate);
  t.picture("Dialog/ready_box.png", 150, 48, readyBox);
  t.picture("Dialog/win_mark.png", 96, 72, [](Canvas& c) { crown(c, 48, 38, 80, false); });
  t.picture("Dialog/crown.png", 160, 120, [](Canvas& c) { crown(c, 80, 62, 140, false); });
  t.picture("Dialog/crown_grey.png", 160, 120, [](Canvas& c) { crown(c, 80, 62, 140, true); });
  t.picture("Dialog/flag.png", 460, 90, passFlag);
  t.picture("Dialog/level_badge.png", 120, 120, levelBadge);
  t.picture("Dialog/slot_box.png", 614, 500, slotBox);
  t.picture("Dialog/slot_reel.png", 390, 130, slotReel);
  t.picture("Dialog/slot_glass.png", 390, 130, slotGlass);
}

const AssetGroup group("results", fill);

}  // namespace
}  // namespace assetgen
