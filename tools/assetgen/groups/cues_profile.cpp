// The cue chooser, the new-cue dialog and the profile card: their panels,
// rows, buttons, price tags, the lock, the name field and its caret, the
// avatar chooser's ring and selection mark.
//
// Panels that layouts stretch are nine-slice: they fill their picture to the
// edges and keep their rounded corners inside the cap insets the layouts
// give (30 px for the big panels, 20 for the rows, 16 for the columns).
#include <cmath>
#include <string>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"

namespace assetgen {
namespace {

// A darker well inside a panel: the rows of the chooser and the statistics
// columns. Nine-slice, so no outer shadow; a soft inner shade at the top.
void well(Canvas& c, double radius, const Rgba& border) {
  double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, radius);
  c.fillVertical(0, h, Rgba::hex(0x0B1524, 0.72), Rgba::hex(0x12203A, 0.62));
  c.roundedRect(1, 1, w - 2, h - 2, radius - 1);
  c.stroke(border, 2);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  c.roundedRect(2, 2, w - 4, h - 4, radius - 2);
  cairo_clip(cr);
  c.roundedRect(2, 2, w - 4, radius, radius - 2);
  c.fillVertical(2, 2 + radius, Rgba::hex(0x000000, 0.25), Rgba::hex(0x000000, 0));
  cairo_restore(cr);
}

// The big panels; the gold hairline under the top edge marks a reward.
void bigPanel(Canvas& c, bool gold) {
  double w = c.width(), h = c.height();
  c.panel(0, 0, w, h, palette::panelRadius);
  if (!gold) return;
  c.roundedRect(3, 3, w - 6, h - 6, palette::panelRadius - 3);
  c.stroke(palette::gold.withAlpha(0.65), 1.5);
}

// A round button in the action colour with a white icon drawn by `icon`
// around the centre.
template <class Icon>
void roundButton(Canvas& c, const Rgba& base, bool pressed, Icon icon) {
  double w = c.width();
  double d = w - 12;
  c.glossyButton(6, 4, d, d, d / 2, base, pressed);
  icon(c, w / 2, 4 + d / 2 - 1 + (pressed ? 1 : 0));
}

void cross(Canvas& c, double cx, double cy) {
  cairo_t* cr = c.cr();
  const double k = 10;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k, cy - k);
  cairo_line_to(cr, cx + k, cy + k);
  cairo_move_to(cr, cx + k, cy - k);
  cairo_line_to(cr, cx - k, cy + k);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.stroke(palette::text, 5);
}

void tick(Canvas& c, double cx, double cy, double k, double width) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, cx - k, cy);
  cairo_line_to(cr, cx - k * 0.3, cy + k * 0.7);
  cairo_line_to(cr, cx + k, cy - k * 0.7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(palette::text, width);
}

// A pencil tilted 45 degrees, its point to the lower left.
void pencil(Canvas& c, double cx, double cy) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, -M_PI / 4);
  cairo_new_path(cr);
  cairo_move_to(cr, -13, 0);
  cairo_line_to(cr, -7, -4.5);
  cairo_line_to(cr, 11, -4.5);
  cairo_line_to(cr, 11, 4.5);
  cairo_line_to(cr, -7, 4.5);
  cairo_close_path(cr);
  c.fill(palette::text);
  cairo_new_path(cr);
  cairo_move_to(cr, 13, -4.5);
  cairo_line_to(cr, 16, -4.5);
  cairo_line_to(cr, 16, 4.5);
  cairo_line_to(cr, 13, 4.5);
  cairo_close_path(cr);
  c.fill(palette::text);
  cairo_restore(cr);
}

// A wide button with room for a label (the label is the game's text).
void wideButton(Canvas& c, const Rgba& base, bool pressed) {
  c.glossyButton(0, 0, c.width(), c.height() - 4, 22, base, pressed);
}

// The coin counter: a dark pill with a gold rim.
void coinBox(Canvas& c) {
  double w = c.width(), h = c.height();
  c.roundedRect(1, 1, w - 2, h - 2, (h - 2) / 2);
  c.fillVertical(1, h - 1, Rgba::hex(0x0B1524, 0.85), Rgba::hex(0x16263D, 0.85));
  c.roundedRect(2, 2, w - 4, h - 4, (h - 4) / 2);
  c.stroke(palette::goldShade, 2);
}

// The badge of the cue in use: a gold-edged dark pill with a small tick.
void inUseBadge(Canvas& c) {
  double w = c.width(), h = c.height();
  c.softShadow([&](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_rectangle(m, 6, 8, w - 12, h - 14);
  }, 3, 0, 2, Rgba::hex(0x000000, 0.4));
  c.roundedRect(2, 2, w - 4, h - 8, (h - 8) / 2);
  c.fillVertical(2, h - 6, palette::gold.withAlpha(0.28), palette::goldShade.withAlpha(0.22));
  c.roundedRect(3, 3, w - 6, h - 10, (h - 10) / 2);
  c.stroke(palette::gold, 2.5);
}

// A padlock, gold shackle over a silver body.
void lock(Canvas& c) {
  double w = c.width(), h = c.height();
  cairo_t* cr = c.cr();
  c.softShadow([&](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_rectangle(m, 5, h * 0.45, w - 10, h * 0.5);
  }, 2, 0, 2, Rgba::hex(0x000000, 0.45));
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.42, w * 0.28, M_PI, 2 * M_PI);
  cairo_line_to(cr, w / 2 + w * 0.28, h * 0.5);
  cairo_move_to(cr, w / 2 - w * 0.28, h * 0.5);
  cairo_line_to(cr, w / 2 - w * 0.28, h * 0.42);
  c.stroke(palette::silverShade, 4.5);
  c.roundedRect(3, h * 0.45, w - 6, h * 0.5 - 2, 5);
  c.fillVertical(h * 0.45, h - 2, palette::gold.shade(0.2), palette::goldShade);
  c.circle(w / 2, h * 0.66, 3.5);
  c.fill(Rgba::hex(0x3A2410));
  c.roundedRect(w / 2 - 1.5, h * 0.66, 3, 8, 1.5);
  c.fill(Rgba::hex(0x3A2410));
}

// The light the new cue lies in: a wide soft gold band.
void newCueGlow(Canvas& c) {
  double w = c.width(), h = c.height();
  c.lightSpot(w / 2, h / 2, w * 0.48, h * 0.45, palette::goldLight.withAlpha(0.55));
  c.lightSpot(w / 2, h / 2, w * 0.25, h * 0.22, palette::gold.withAlpha(0.45));
}

// The name field: a dark well with a light inner line at the bottom.
void nameField(Canvas& c) {
  double w = c.width(), h = c.height();
  c.roundedRect(0, 0, w, h, 12);
  c.fillVertical(0, h, Rgba::hex(0x08111E, 0.9), Rgba::hex(0x10203A, 0.9));
  c.roundedRect(1, 1, w - 2, h - 2, 11);
  c.stroke(palette::panelBorder, 2);
}

void caret(Canvas& c) {
  c.roundedRect(0, 0, c.width(), c.height(), 1.5);
  c.fill(palette::text);
}

// The label plate under the avatar.
void changeHeadPlate(Canvas& c) {
  double w = c.width(), h = c.height();
  c.roundedRect(1, 1, w - 2, h - 2, (h - 2) / 2);
  c.fillVertical(1, h - 1, palette::info.shade(0.1), palette::info.shade(-0.2));
  c.roundedRect(1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
  c.stroke(palette::info.shade(-0.45), 1.5);
}

// A rounded-square ring around an avatar of 102 px (radius 18 scaled).
void avatarRing(Canvas& c, double inset, double width, const Rgba& colour, bool halo) {
  double w = c.width();
  double side = w - 2 * inset;
  auto ring = [&](cairo_t* m) {
    cairo_new_sub_path(m);
    double r = 20, x = inset, y = inset;
    cairo_arc(m, x + side - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m, x + side - r, y + side - r, r, 0, M_PI / 2);
    cairo_arc(m, x + r, y + side - r, r, M_PI / 2, M_PI);
    cairo_arc(m, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m);
  };
  cairo_t* cr = c.cr();
  if (halo) {
    // A soft halo along the ring only, so the avatar inside keeps its colours.
    cairo_new_path(cr);
    ring(cr);
    c.stroke(colour.withAlpha(0.3), width + 5);
  }
  cairo_new_path(cr);
  ring(cr);
  c.stroke(colour, width);
}

// The dark ring of every avatar in the chooser.
void headBlack(Canvas& c) { avatarRing(c, 3.5, 5, Rgba::hex(0x0B1524, 0.9), false); }

// The selection: a gold ring with a green tick badge at the lower right.
void selectionState(Canvas& c) {
  avatarRing(c, 6, 5, palette::gold, true);
  double cx = c.width() - 24, cy = c.height() - 24;
  c.softShadow([&](cairo_t* m) { cairo_arc(m, cx, cy + 1, 15, 0, 2 * M_PI); }, 2, 0, 1.5, Rgba::hex(0x000000, 0.5));
  c.circle(cx, cy, 15);
  c.fillVertical(cy - 15, cy + 15, palette::go.shade(0.15), palette::go.shade(-0.2));
  c.circle(cx, cy, 14);
  c.stroke(palette::text, 2);
  tick(c, cx, cy, 7, 3.5);
}

void pair(AssetTable& t, const std::string& stem, int w, int h, void (*draw)(Canvas&, bool)) {
  t.picture(stem + ".png", w, h, [draw](Canvas& c) { draw(c, false); });
  t.picture(stem + "_press.png", w, h, [draw](Canvas& c) { draw(c, true); });
}

void fill(AssetTable& t) {
  // Cue chooser.
  t.picture("MainScene/cue_sheet.png", 200, 200, [](Canvas& c) { bigPanel(c, false); });
  t.picture("MainScene/cue_row.png", 100, 100, [](Canvas& c) { well(c, 16, palette::panelBorder); });
  t.picture("MainScene/cue_coinbox.png", 220, 56, coinBox);
  t.picture("MainScene/cue_coin.png", 40, 40, [](Canvas& c) { drawCoin(c, 20, 20, 17); });
  t.picture("MainScene/cue_lock.png", 36, 44, lock);
  t.picture("MainScene/cue_inuse.png", 180, 64, inUseBadge);
  pair(t, "MainScene/cue_close", 64, 64,
       [](Canvas& c, bool p) { roundButton(c, palette::danger, p, [](Canvas& k, double x, double y) { cross(k, x, y); }); });
  pair(t, "MainScene/cue_use", 180, 74, [](Canvas& c, bool p) { wideButton(c, palette::go, p); });
  pair(t, "MainScene/cue_buy", 180, 74, [](Canvas& c, bool p) { wideButton(c, palette::buy, p); });
  // New-cue dialog.
  t.picture("MainScene/newcue_box.png", 200, 200, [](Canvas& c) { bigPanel(c, true); });
  t.picture("MainScene/newcue_glow.png", 900, 160, newCueGlow);
  pair(t, "MainScene/newcue_ok", 240, 84, [](Canvas& c, bool p) { wideButton(c, palette::go, p); });
  // Profile card and avatar chooser.
  t.picture("MenuScene/info_box.png", 200, 200, [](Canvas& c) { bigPanel(c, false); });
  t.picture("MenuScene/info_column.png", 80, 80, [](Canvas& c) { well(c, 14, palette::panelBorder); });
  t.picture("MenuScene/info_column_total.png", 80, 80, [](Canvas& c) { well(c, 14, palette::goldShade); });
  pair(t, "MenuScene/info_close", 64, 64,
       [](Canvas& c, bool p) { roundButton(c, palette::danger, p, [](Canvas& k, double x, double y) { cross(k, x, y); }); });
  pair(t, "MenuScene/info_pen", 60, 60,
       [](Canvas& c, bool p) { roundButton(c, palette::info, p, [](Canvas& k, double x, double y) { pencil(k, x, y); }); });
  pair(t, "MenuScene/info_ok", 60, 60, [](Canvas& c, bool p) {
    roundButton(c, palette::go, p, [](Canvas& k, double x, double y) { tick(k, x, y, 10, 4.5); });
  });
  pair(t, "MenuScene/info_change", 240, 84, [](Canvas& c, bool p) { wideButton(c, palette::go, p); });
  t.picture("MenuScene/info_namefield.png", 60, 52, nameField);
  t.picture("MenuScene/info_caret.png", 3, 32, caret);
  t.picture("MenuScene/change_head.png", 140, 40, changeHeadPlate);
  t.picture("MenuScene/head_black.png", 110, 110, headBlack);
  t.picture("MenuScene/selection_state.png", 124, 124, selectionState);
}

const AssetGroup group("cues_profile", fill);

}  // namespace
}  // namespace assetgen
