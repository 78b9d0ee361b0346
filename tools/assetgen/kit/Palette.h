// The colours every picture is drawn from. docs/look.md gives each its role;
// a new picture takes its colours from here rather than inventing its own.
#pragma once

#include <cstdint>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;

  // 0xRRGGBB plus an alpha of 0..1.
  static constexpr Rgba hex(uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
  }
  constexpr Rgba withAlpha(double alpha) const { return {r, g, b, alpha}; }
  // Mixes towards white (amount > 0) or black (amount < 0), amount in -1..1.
  constexpr Rgba shade(double amount) const {
    if (amount >= 0) {
      return {r + (1 - r) * amount, g + (1 - g) * amount, b + (1 - b) * amount, a};
    }
    double k = 1 + amount;
    return {r * k, g * k, b * k, a};
  }
  // Linear mix: t = 0 gives this colour, t = 1 gives o.
  constexpr Rgba mix(const Rgba& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  // Perceived lightness 0..1, ignoring alpha (probes compare it).
  constexpr double luma() const { return 0.30 * r + 0.59 * g + 0.11 * b; }
  // The same lightness in grey (for locked or unearned states).
  constexpr Rgba grey() const {
    double l = 0.30 * r + 0.59 * g + 0.11 * b;
    return {l, l, l, a};
  }
};

namespace palette {
// Screen backgrounds: a vertical gradient from the top to the bottom.
inline constexpr Rgba nightTop = Rgba::hex(0x0F1B2D);
inline constexpr Rgba nightBottom = Rgba::hex(0x16263D);
// Dialogs, boxes and strips: fill at 94 %, 2 px border, corner radius 18.
inline constexpr Rgba panel = Rgba::hex(0x1D2F4A, 0.94);
inline constexpr Rgba panelBorder = Rgba::hex(0x3A5680);
inline constexpr double panelRadius = 18;
// Cloth of the pool and snooker tables, with the lighter glow under the lamp.
inline constexpr Rgba poolCloth = Rgba::hex(0x1E7F52);
inline constexpr Rgba poolGlow = Rgba::hex(0x27A066);
inline constexpr Rgba snookerCloth = Rgba::hex(0x1B6B3C);
inline constexpr Rgba snookerGlow = Rgba::hex(0x238A4D);
// Rails and cues: dark to light, grain a little darker than the dark end.
inline constexpr Rgba woodDark = Rgba::hex(0x5A3318);
inline constexpr Rgba woodLight = Rgba::hex(0x8A5428);
// Rewards: coins, stars, crowns, level numbers.
inline constexpr Rgba gold = Rgba::hex(0xF4C04A);
inline constexpr Rgba goldShade = Rgba::hex(0xC8912A);
inline constexpr Rgba goldLight = Rgba::hex(0xFFE9A8);
// Buttons by what they do.
inline constexpr Rgba go = Rgba::hex(0x36B37E);
inline constexpr Rgba buy = Rgba::hex(0xE8A33A);
inline constexpr Rgba info = Rgba::hex(0x3C9BE8);
// Fouls, time-outs and losses (the game's color_red).
inline constexpr Rgba danger = Rgba::hex(0xFB3823);
// Labels.
inline constexpr Rgba text = Rgba::hex(0xFFFFFF);
inline constexpr Rgba textSecondary = Rgba::hex(0xA9B8CC);
inline constexpr Rgba textShadow = Rgba::hex(0x000000, 200 / 255.0);
// Text inside the light tutorial bubble.
inline constexpr Rgba bubbleText = Rgba::hex(0x113E61);
inline constexpr Rgba bubbleFill = Rgba::hex(0xF7FAFD);
inline constexpr Rgba bubbleBorder = Rgba::hex(0x9DB6CF);

// Pool ball colours by number 1..8; 9..15 repeat 1..7 as stripes on white.
inline constexpr Rgba ball[9] = {
    Rgba::hex(0xF4F1E6),  // 0: the cue ball, a warm white
    Rgba::hex(0xF3C22B),  // 1 yellow
    Rgba::hex(0x1F4FB8),  // 2 blue
    Rgba::hex(0xD6262C),  // 3 red
    Rgba::hex(0x5A2C8C),  // 4 purple
    Rgba::hex(0xF0701E),  // 5 orange
    Rgba::hex(0x0C6232),  // 6 green, darker than the pool cloth so it stands out on it
    Rgba::hex(0x7C1E22),  // 7 maroon
    Rgba::hex(0x161616),  // 8 black
};

// Snooker balls by number 0..7: the cue ball, the red, then the colours by
// value. The green is brighter and bluer than the snooker cloth so that it
// reads on it.
inline constexpr Rgba snookerBall[8] = {
    Rgba::hex(0xF4F1E6),  // 0: the cue ball
    Rgba::hex(0xC8141E),  // 1 red
    Rgba::hex(0xF4C62A),  // 2 yellow
    Rgba::hex(0x13A157),  // 3 green
    Rgba::hex(0x6E3B1C),  // 4 brown
    Rgba::hex(0x1E5BD0),  // 5 blue
    Rgba::hex(0xF28DB2),  // 6 pink
    Rgba::hex(0x151515),  // 7 black
};
// The ink of ball numbers and the small red marks of the cue ball.
inline constexpr Rgba ballInk = Rgba::hex(0x161616);
inline constexpr Rgba cueBallDot = Rgba::hex(0xD0262C);
// Pocket holes and their leather liners.
inline constexpr Rgba pocketDark = Rgba::hex(0x030303);
inline constexpr Rgba pocketLiner = Rgba::hex(0x24160C);
// Aim line, ghost ball and hints on the table: white, and red for a ball
// that may not be hit first.
inline constexpr Rgba aimWhite = Rgba::hex(0xFFFFFF);
inline constexpr Rgba aimRed = Rgba::hex(0xFF4A3A);
// Silver of cue 3 and of the menu's fittings.
inline constexpr Rgba silver = Rgba::hex(0xD9DEE6);
inline constexpr Rgba silverShade = Rgba::hex(0x8C95A3);
}  // namespace palette

}  // namespace assetgen
