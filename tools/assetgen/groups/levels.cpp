// The level select's pictures and the unlock dialog's: the backdrop, the
// level buttons by state (passed, open, the one for sale, locked), the page
// arrows, the coin counter, the back button, the unlock burst and the
// dialog's box, title bar and buttons.
#include <cmath>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"

namespace assetgen {
namespace {

// The backdrop, 1728 x 960, centred in the window: the night gradient, a
// faint lamp glow over the pages and a thin gold rule under the title band.
// A 1280 x 720 window sees x 224..1504 and y 120..840 of it; wider and
// taller screens see more of the night.
void levelBackdrop(Canvas& c) {
  const double w = c.width(), side = (w - 1280) / 2;
  c.paintVertical(palette::nightTop, palette::nightBottom);
  c.lightSpot(w / 2, 470, 620, 330, palette::poolGlow.withAlpha(0.16));
  c.goldRule(side + 160, w - side - 160, 236.5, 0.6, 1.5);
}

// A padlock centred on (cx, cy), body width s, in one colour with a darker keyhole.
void padlock(Canvas& c, double cx, double cy, double s, const Rgba& colour, bool open) {
  cairo_t* cr = c.cr();
  const double bodyH = s * 0.78, top = cy - bodyH * 0.2;
  // The shackle: an arch above the body, lifted and turned aside when open.
  cairo_new_path(cr);
  const double lift = open ? s * 0.22 : 0;
  const double shift = open ? s * 0.16 : 0;
  cairo_arc(cr, cx + shift, top - lift - s * 0.02, s * 0.3, M_PI, 2 * M_PI);
  if (!open) cairo_line_to(cr, cx + s * 0.3, top + 2);
  cairo_move_to(cr, cx - s * 0.3 + shift, top - lift - s * 0.02);
  cairo_line_to(cr, cx - s * 0.3 + shift, top + 2 - (open ? lift : 0));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.stroke(colour.shade(-0.15), s * 0.13);
  c.roundedRect(cx - s / 2, top, s, bodyH, s * 0.14);
  c.fillVertical(top, top + bodyH, colour.shade(0.2), colour.shade(-0.2));
  c.circle(cx, top + bodyH * 0.42, s * 0.09);
  c.fill(colour.shade(-0.6));
  c.roundedRect(cx - s * 0.035, top + bodyH * 0.42, s * 0.07, bodyH * 0.3, s * 0.03);
  c.fill(colour.shade(-0.6));
}

// A level button, 176 x 176: a rounded tile in the state's colour with a
// soft shadow, a lighter top edge and room in the middle for the number.
void levelTile(Canvas& c, const Rgba& base) {
  double w = c.width(), h = c.height();
  auto shape = [=](cairo_t* m) {
    cairo_new_sub_path(m);
    double x = 12, y = 10, tw = w - 24, th = h - 26, r = 26;
    cairo_arc(m, x + tw - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(m, x + tw - r, y + th - r, r, 0, M_PI / 2);
    cairo_arc(m, x + r, y + th - r, r, M_PI / 2, M_PI);
    cairo_arc(m, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(m);
  };
  c.softShadow(shape, 5, 0, 5, Rgba::hex(0x000000, 0.55));
  c.glossyButton(12, 10, w - 24, h - 26, 26, base);
}

void passedButton(Canvas& c) {
  levelTile(c, palette::go);
  // Three small gold stars along the lower edge: a level already passed.
  for (int i = -1; i <= 1; ++i) drawRewardStar(c, c.width() / 2.0 + i * 30, c.height() - 44, 13);
}

void openButton(Canvas& c) { levelTile(c, palette::buy); }

void unlockButton(Canvas& c) {
  levelTile(c, palette::info.shade(-0.35));
  padlock(c, c.width() / 2.0, c.height() / 2.0 - 10, 58, palette::gold, false);
  // The coin badge: this one can be bought.
  drawCoin(c, c.width() - 46, c.height() - 52, 20);
}

void greyButton(Canvas& c) {
  levelTile(c, Rgba::hex(0x4A5668));
  padlock(c, c.width() / 2.0, c.height() / 2.0 - 6, 54, palette::textSecondary.shade(-0.2), false);
}

// Page arrows, 64 x 112, pointing left (the layout mirrors the right one).
void pageArrow(Canvas& c, const Rgba& colour) {
  double w = c.width(), h = c.height();
  auto shape = [=](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_move_to(m, 10, h / 2);
    cairo_line_to(m, w - 12, 10);
    cairo_line_to(m, w - 12, h - 14);
    cairo_close_path(m);
  };
  c.softShadow(shape, 3, 1, 3, Rgba::hex(0x000000, 0.5));
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  shape(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.fillVertical(10, h - 14, colour.shade(0.25), colour.shade(-0.2), true);
  c.stroke(colour.shade(0.45), 1.5);
}

// The back button, 84 x 84: a round info-blue button with a white arrow.
void backButton(Canvas& c, bool pressed) {
  double w = c.width();
  c.softShadow([=](cairo_t* m) { cairo_arc(m, w / 2, w / 2 - 2, w / 2 - 8, 0, 2 * M_PI); }, 3, 0, 3,
               Rgba::hex(0x000000, 0.5));
  c.glossyButton(8, 6, w - 16, w - 16, (w - 16) / 2, palette::info, pressed);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2 + 12, w / 2 - 2);
  cairo_line_to(cr, w / 2 - 14, w / 2 - 2);
  cairo_move_to(cr, w / 2 - 2, w / 2 - 15);
  cairo_line_to(cr, w / 2 - 15, w / 2 - 2);
  cairo_line_to(cr, w / 2 - 2, w / 2 + 11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(palette::text, 6);
}

// The coin counter's plate, 240 x 68.
void coinBox(Canvas& c) { c.panel(2, 2, c.width() - 4, c.height() - 4, 32); }

// Soft gold rays around the coin, 120 x 120, turned by the coin shine.
void coinRays(Canvas& c) {
  double r = c.width() / 2.0;
  cairo_t* cr = c.cr();
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    cairo_new_path(cr);
    cairo_move_to(cr, r, r);
    cairo_arc(cr, r, r, r, a - 0.12, a + 0.12);
    cairo_close_path(cr);
    c.fillRadial(r, r, r, {{0, palette::goldLight.withAlpha(0.8)}, {1, palette::gold.withAlpha(0)}});
  }
}

// The unlock burst, frame i of 10, 184 x 184: a gold ring that widens and
// fades, with sparks flying out.
void unlockBurst(Canvas& c, int i) {
  double cx = c.width() / 2.0, cy = c.height() / 2.0;
  double t = (i - 1) / 9.0;
  double alpha = 1 - t * 0.85;
  double ring = 30 + t * 55;
  c.circle(cx, cy, ring);
  c.stroke(palette::gold.withAlpha(alpha), 8 - t * 5);
  c.lightSpot(cx, cy, ring, ring, palette::goldLight.withAlpha(0.35 * alpha));
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4 + 0.3;
    double d = ring + 6 + t * 12;
    drawGlint(c, cx + d * std::cos(a), cy + d * std::sin(a), 10 - t * 4, palette::goldLight, alpha, k * 20);
  }
}

// The unlock dialog's box, 620 x 400.
void lockBox(Canvas& c) {
  double w = c.width(), h = c.height();
  c.softShadow([=](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_rectangle(m, 14, 16, w - 28, h - 26);
  }, 6, 0, 4, Rgba::hex(0x000000, 0.55));
  c.panel(6, 6, w - 12, h - 14, palette::panelRadius);
}

// The title bar across the box's top, 420 x 76.
void lockTitleBar(Canvas& c) {
  double w = c.width(), h = c.height();
  c.softShadow([=](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_rectangle(m, 10, 10, w - 20, h - 18);
  }, 3, 0, 3, Rgba::hex(0x000000, 0.5));
  c.glossyButton(4, 4, w - 8, h - 12, 18, palette::goldShade.shade(-0.25));
}

// The buy button, 250 x 88, in the buy colour.
void lockOk(Canvas& c, bool pressed) {
  double w = c.width(), h = c.height();
  c.softShadow([=](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_rectangle(m, 8, 8, w - 16, h - 14);
  }, 3, 0, 3, Rgba::hex(0x000000, 0.5));
  c.glossyButton(4, 4, w - 8, h - 12, 22, palette::buy, pressed);
}

// The close button, 64 x 64: a round danger-red button with a white cross.
void lockClose(Canvas& c, bool pressed) {
  double w = c.width();
  c.softShadow([=](cairo_t* m) { cairo_arc(m, w / 2, w / 2, w / 2 - 7, 0, 2 * M_PI); }, 2.5, 0, 2,
               Rgba::hex(0x000000, 0.5));
  c.glossyButton(6, 5, w - 12, w - 12, (w - 12) / 2, palette::danger, pressed);
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  const double k = 10;
  cairo_move_to(cr, w / 2 - k, w / 2 - k - 1);
  cairo_line_to(cr, w / 2 + k, w / 2 + k - 1);
  cairo_move_to(cr, w / 2 + k, w / 2 - k - 1);
  cairo_line_to(cr, w / 2 - k, w / 2 + k - 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.stroke(palette::text, 5);
}

void fill(AssetTable& t) {
  t.picture("LevelScene/level_bg.png", 1728, 960, levelBackdrop);
  t.picture("LevelScene/challenge_pass_button.png", 176, 176, passedButton);
  t.picture("LevelScene/challenge_orange_button.png", 176, 176, openButton);
  t.picture("LevelScene/challenge_unlock_button.png", 176, 176, unlockButton);
  t.picture("LevelScene/challenge_grey_button.png", 176, 176, greyButton);
  t.picture("LevelScene/turn_page_green.png", 64, 112, [](Canvas& c) { pageArrow(c, palette::go); });
  t.picture("LevelScene/turn_page_grey.png", 64, 112, [](Canvas& c) { pageArrow(c, Rgba::hex(0x5A6678)); });
  t.picture("LevelScene/back_button.png", 84, 84, [](Canvas& c) { backButton(c, false); });
  t.picture("LevelScene/back_button_down.png", 84, 84, [](Canvas& c) { backButton(c, true); });
  t.picture("LevelScene/coin_box.png", 240, 68, coinBox);
  t.picture("LevelScene/coin.png", 64, 64, [](Canvas& c) { drawCoin(c, 32, 32, 25); });
  t.picture("LevelScene/coin_ray.png", 120, 120, coinRays);
  for (int i = 1; i <= 10; ++i)
    t.picture("game/jiesuo/jiesuo" + std::to_string(i) + ".png", 184, 184, [i](Canvas& c) { unlockBurst(c, i); });
  t.picture("Dialog/lock_box.png", 620, 400, lockBox);
  t.picture("Dialog/lock_title_bar.png", 420, 76, lockTitleBar);
  t.picture("Dialog/lock_ok.png", 250, 88, [](Canvas& c) { lockOk(c, false); });
  t.picture("Dialog/lock_ok_down.png", 250, 88, [](Canvas& c) { lockOk(c, true); });
  t.picture("Dialog/lock_close.png", 64, 64, [](Canvas& c) { lockClose(c, false); });
  t.picture("Dialog/lock_close_down.png", 64, 64, [](Canvas& c) { lockClose(c, true); });
}

const AssetGroup group("levels", fill);

}  // namespace
}  // namespace assetgen
