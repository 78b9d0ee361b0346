// The loading picture (1728 x 960 around a 1280 x 720 scene), shown alone for the first two seconds:
// a pool table under a lamp at night, seen from behind the cue ball, with the
// rack glowing at the far end and the title in gold above.
#include <algorithm>
#include <cmath>
#include <vector>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Motifs.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

// A point of the scene in metres: x across the table (right positive),
// y height above the cloth, z away from the camera.
struct P3 {
  double x, y, z;
};
struct P2 {
  double x, y;
};

// The picture covers every visible canvas the resolution policy gives (up
// to 1728 x 720 at 2.4:1 and 1280 x 955 just above 4:3); the scene is drawn
// for the 1280 x 720 of a 16:9 screen, centred in it.
constexpr double kPictureW = 1728, kPictureH = 960;
constexpr double kSceneX = (kPictureW - 1280) / 2, kSceneY = (kPictureH - 720) / 2;

// A pinhole camera looking level down the table, with the horizon shifted
// above the picture: straight lines stay straight and the far end shrinks.
struct Camera {
  double focal = 2900;      // pixels
  double height = 1.5;      // camera height above the cloth, metres
  double horizon = -699;    // picture y of the horizon
  double centreX = 640;

  P2 project(const P3& p) const {
    return {centreX + focal * p.x / p.z, horizon + focal * (height - p.y) / p.z};
  }
  double scaleAt(double z) const { return focal / z; }  // pixels per metre at depth z
};

// The playing area: 1.12 m across, 2.24 m long, from zNear to zFar.
constexpr double kHalfWidth = 0.56;
constexpr double kNear = 2.03, kFar = 4.27;
constexpr double kCushion = 0.05, kRail = 0.12;  // widths outward from the cloth
constexpr double kCushionTop = 0.036, kRailTop = 0.04;
constexpr double kBallR = 0.0286;
constexpr double kCueBallZ = 3.3;

void polygon(cairo_t* cr, const Camera& cam, std::initializer_list<P3> pts) {
  bool first = true;
  cairo_new_sub_path(cr);
  for (const P3& p : pts) {
    P2 q = cam.project(p);
    if (first) {
      cairo_move_to(cr, q.x, q.y);
      first = false;
    } else {
      cairo_line_to(cr, q.x, q.y);
    }
  }
  cairo_close_path(cr);
}

// A circle lying flat at height y, as it appears in perspective.
void flatCircle(cairo_t* cr, const Camera& cam, double cx, double y, double cz, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 40; ++i) {
    double a = 2 * M_PI * i / 40;
    P2 q = cam.project({cx + r * std::cos(a), y, cz + r * std::sin(a)});
    if (i == 0) {
      cairo_move_to(cr, q.x, q.y);
    } else {
      cairo_line_to(cr, q.x, q.y);
    }
  }
  cairo_close_path(cr);
}

// Over the night that surround() painted across the whole picture.
void background(Canvas& c) {
  // The lamp's light falls from above the frame in a wide cone.
  c.glow([](cairo_t* m) {
    cairo_move_to(m, 470, -20);
    cairo_line_to(m, 810, -20);
    cairo_line_to(m, 1110, 560);
    cairo_line_to(m, 170, 560);
    cairo_close_path(m);
  }, 45, Rgba::hex(0xFFD58A, 0.07));
  c.lightSpot(640, 40, 420, 260, Rgba::hex(0xFFCF7A, 0.10));
  // Out-of-focus lights of the club in the dark behind the table.
  Rng rng(5);
  for (int i = 0; i < 14; ++i) {
    double x = rng.uniform() < 0.5 ? rng.range(20, 330) : rng.range(950, 1260);
    double y = rng.range(30, 250), r = rng.range(10, 30);
    Rgba tint = rng.uniform() < 0.7 ? Rgba::hex(0xFFC772) : Rgba::hex(0x7FB2FF);
    c.circle(x, y, r);
    c.fillRadial(x, y, r, {{0, tint.withAlpha(0.10)}, {0.8, tint.withAlpha(0.07)}, {1, tint.withAlpha(0)}});
  }
  // Warm light spilling onto the floor around the table.
  c.lightSpot(640, 520, 760, 260, Rgba::hex(0x7A5A2A, 0.20));
}

void table(Canvas& c, const Camera& cam) {
  cairo_t* cr = c.cr();
  const double w = kHalfWidth, zn = kNear - 0.6, zf = kFar;
  const double wc = w + kCushion, wr = w + kCushion + kRail;
  const double zfc = zf + kCushion, zfr = zf + kCushion + kRail;

  // The table's shadow on the floor.
  c.softShadow([&](cairo_t* m) { polygon(m, cam, {{-wr - 0.05, -0.75, zn}, {wr + 0.05, -0.75, zn}, {wr + 0.05, -0.75, zfr + 0.1}, {-wr - 0.05, -0.75, zfr + 0.1}}); },
               18, 0, 0, Rgba::hex(0x000000, 0.6));

  // Wooden rails: the far one and the two long ones, grain along each.
  struct Rail {
    P3 a, b, c, d;  // outline
    P3 from, to;    // the grain runs from -> to
  };
  const Rail rails[] = {
      {{-wr, kRailTop, zfr}, {wr, kRailTop, zfr}, {wc, kRailTop, zfc}, {-wc, kRailTop, zfc}, {-wr, kRailTop, zfc}, {wr, kRailTop, zfc}},
      {{-wr, kRailTop, zn}, {-wc, kRailTop, zn}, {-wc, kRailTop, zfc}, {-wr, kRailTop, zfr}, {-wr, kRailTop, zn}, {-wr, kRailTop, zfr}},
      {{wc, kRailTop, zn}, {wr, kRailTop, zn}, {wr, kRailTop, zfr}, {wc, kRailTop, zfc}, {wr, kRailTop, zn}, {wr, kRailTop, zfr}},
  };
  uint32_t seed = 71;
  for (const Rail& r : rails) {
    cairo_save(cr);
    cairo_new_path(cr);
    polygon(cr, cam, {r.a, r.b, r.c, r.d});
    cairo_clip(cr);
    P2 p0 = cam.project(r.from), p1 = cam.project(r.to);
    double angle = std::atan2(p1.y - p0.y, p1.x - p0.x);
    double length = std::hypot(p1.x - p0.x, p1.y - p0.y);
    cairo_translate(cr, p0.x, p0.y);
    cairo_rotate(cr, angle);
    c.woodGrain(-40, -140, length + 80, 280, seed++, true);
    cairo_restore(cr);
    // The rail's edge catches the light.
    cairo_new_path(cr);
    polygon(cr, cam, {r.a, r.b, r.c, r.d});
    c.stroke(Rgba::hex(0x2A1608, 0.8), 1.5);
  }
  // The rails' outer top edge, a lighter line.
  cairo_new_path(cr);
  P2 l0 = cam.project({-wr, kRailTop, zn}), l1 = cam.project({-wr, kRailTop, zfr});
  P2 r1 = cam.project({wr, kRailTop, zfr}), r0 = cam.project({wr, kRailTop, zn});
  cairo_move_to(cr, l0.x, l0.y);
  cairo_line_to(cr, l1.x, l1.y);
  cairo_line_to(cr, r1.x, r1.y);
  cairo_line_to(cr, r0.x, r0.y);
  c.stroke(palette::woodLight.shade(0.3).withAlpha(0.6), 1.5);

  // Cushion tops and the faces that look towards us, in the cloth's colour.
  Rgba cushion = palette::poolCloth.shade(-0.12);
  cairo_new_path(cr);
  polygon(cr, cam, {{-wc, kCushionTop, zfc}, {wc, kCushionTop, zfc}, {w, kCushionTop, zf}, {-w, kCushionTop, zf}});
  polygon(cr, cam, {{-wc, kCushionTop, zn}, {-w, kCushionTop, zn}, {-w, kCushionTop, zf}, {-wc, kCushionTop, zfc}});
  polygon(cr, cam, {{w, kCushionTop, zn}, {wc, kCushionTop, zn}, {wc, kCushionTop, zfc}, {w, kCushionTop, zf}});
  c.fill(cushion);

  // The cloth, with the lamp's pool of light over the far half.
  cairo_new_path(cr);
  polygon(cr, cam, {{-w, 0, zn}, {w, 0, zn}, {w, 0, zf}, {-w, 0, zf}});
  P2 spot = cam.project({0, 0, 3.9});
  cairo_pattern_t* p = cairo_pattern_create_radial(spot.x, spot.y, 0, spot.x, spot.y, 520);
  cairo_pattern_add_color_stop_rgb(p, 0, palette::poolGlow.shade(0.12).r, palette::poolGlow.shade(0.12).g, palette::poolGlow.shade(0.12).b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, palette::poolGlow.r, palette::poolGlow.g, palette::poolGlow.b);
  cairo_pattern_add_color_stop_rgb(p, 1, palette::poolCloth.shade(-0.35).r, palette::poolCloth.shade(-0.35).g, palette::poolCloth.shade(-0.35).b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);

  // Cushion faces: the far one faces us and is lit; the side ones are in shade.
  cairo_new_path(cr);
  polygon(cr, cam, {{-w, 0, zf}, {w, 0, zf}, {w, kCushionTop, zf}, {-w, kCushionTop, zf}});
  c.fill(palette::poolCloth.shade(-0.05));
  cairo_new_path(cr);
  polygon(cr, cam, {{-w, 0, zn}, {-w, 0, zf}, {-w, kCushionTop, zf}, {-w, kCushionTop, zn}});
  polygon(cr, cam, {{w, 0, zn}, {w, kCushionTop, zn}, {w, kCushionTop, zf}, {w, 0, zf}});
  c.fill(palette::poolCloth.shade(-0.3));
  // The head string and the foot spot, faint chalk marks.
  cairo_new_path(cr);
  flatCircle(cr, cam, 0, 0, kFar - 0.56, 0.012);
  c.fill(Rgba::hex(0xFFFFFF, 0.25));

  // Pockets: the far corners and the two middles, dark holes with a leather rim.
  const P3 pockets[] = {{-w - 0.025, kRailTop, zf + 0.025}, {w + 0.025, kRailTop, zf + 0.025},
                        {-w - 0.04, kRailTop, (kNear + kFar) / 2}, {w + 0.04, kRailTop, (kNear + kFar) / 2}};
  for (const P3& k : pockets) {
    cairo_new_path(cr);
    flatCircle(cr, cam, k.x, k.y, k.z, 0.066);
    c.fillLinear(0, cam.project(k).y - 12, 0, cam.project(k).y + 12,
                 {{0, Rgba::hex(0x3A2412)}, {1, Rgba::hex(0x120904)}});
    cairo_new_path(cr);
    flatCircle(cr, cam, k.x, k.y, k.z + 0.004, 0.052);
    c.fill(Rgba::hex(0x030303));
  }

  // Diamonds on the rails: three on the far rail, three a side between pockets.
  auto diamond = [&](double x, double z, bool across) {
    double s = 0.012;
    cairo_new_path(cr);
    if (across) {
      polygon(cr, cam, {{x - s * 1.6, kRailTop, z}, {x, kRailTop, z - s}, {x + s * 1.6, kRailTop, z}, {x, kRailTop, z + s}});
    } else {
      polygon(cr, cam, {{x - s, kRailTop, z}, {x, kRailTop, z - s * 1.6}, {x + s, kRailTop, z}, {x, kRailTop, z + s * 1.6}});
    }
    c.fill(Rgba::hex(0xF3EAD2, 0.9));
  };
  for (int k = 1; k <= 3; ++k) diamond(-w + k * 2 * w / 4, zfc + kRail / 2, true);
  for (int k = 1; k <= 7; ++k) {
    if (k == 4) continue;
    double z = kNear + k * (kFar - kNear) / 8;
    diamond(-(wc + kRail / 2), z, false);
    diamond(wc + kRail / 2, z, false);
  }
}

struct BallAt {
  P3 centre;
  int number;
};

void balls(Canvas& c, const Camera& cam) {
  std::vector<BallAt> all;
  // The rack: apex on the foot spot pointing at us, rows going away.
  // Front to back, left to right: the 8 in the middle of the third row, a
  // solid and a stripe in the back corners, as a legal rack.
  const int rackOrder[15] = {1, 11, 3, 14, 8, 6, 2, 13, 7, 15, 5, 10, 4, 12, 9};
  double apexZ = kFar - 0.56;
  int n = 0;
  for (int row = 0; row < 5; ++row) {
    for (int j = 0; j <= row; ++j) {
      double x = (j - row / 2.0) * 2 * kBallR * 1.005;
      double z = apexZ + row * 2 * kBallR * std::cos(M_PI / 6) * 1.005;
      all.push_back({{x, kBallR, z}, rackOrder[n++]});
    }
  }
  all.push_back({{0.2, kBallR, kCueBallZ}, 0});  // the cue ball, waiting for the break
  std::sort(all.begin(), all.end(), [](const BallAt& a, const BallAt& b) { return a.centre.z > b.centre.z; });

  // The lamp makes the rack glow on the cloth.
  P2 rack = cam.project({0, 0, apexZ + 0.12});
  c.lightSpot(rack.x, rack.y, 190, 70, Rgba::hex(0xFFF2C0, 0.18));

  for (const BallAt& b : all) {
    double r = kBallR * cam.scaleAt(b.centre.z);
    P2 q = cam.project(b.centre);
    // Contact shadow just under and behind the ball.
    c.softShadow([&](cairo_t* m) { flatCircle(m, cam, b.centre.x, 0, b.centre.z + 0.008, kBallR * 0.95); }, r * 0.18, 0, 0,
                 Rgba::hex(0x000000, 0.55));
    drawBall(c, q.x, q.y, r, poolBall(b.number));
  }
}

// The cue, resting behind the cue ball and aimed at the rack.
void cue(Canvas& c, const Camera& cam) {
  cairo_t* cr = c.cr();
  P2 ball = cam.project({0.2, kBallR, kCueBallZ});
  P2 aim = cam.project({0, kBallR, kFar - 0.56});
  double dx = ball.x - aim.x, dy = ball.y - aim.y, len = std::hypot(dx, dy);
  dx /= len;
  dy /= len;
  double ballR = kBallR * cam.scaleAt(kCueBallZ);
  P2 tip = {ball.x + dx * (ballR + 16), ball.y + dy * (ballR + 16)};
  double length = 900;
  cairo_save(cr);
  cairo_translate(cr, tip.x, tip.y);
  cairo_rotate(cr, std::atan2(dy, dx));
  // In the cue's own space: x from the tip (0) to the butt, y across. It
  // widens towards us, from 10 px at the tip.
  auto outline = [length](cairo_t* m) {
    cairo_move_to(m, 0, -5);
    cairo_line_to(m, length, -19);
    cairo_line_to(m, length, 19);
    cairo_line_to(m, 0, 5);
    cairo_close_path(m);
  };
  // It floats a few centimetres over the cloth: its shadow falls below it.
  c.softShadow(outline, 5, 4, 16, Rgba::hex(0x000000, 0.45));
  cairo_new_path(cr);
  outline(cr);
  c.fillLinear(0, -15, 0, 15, {{0, palette::woodLight.shade(0.35)}, {0.4, palette::woodLight}, {1, palette::woodDark.shade(-0.3)}});
  // The butt: darker wood with a gold ring.
  cairo_save(cr);
  cairo_new_path(cr);
  outline(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, 380, -20, length, 40);
  c.fillLinear(0, -15, 0, 15, {{0, Rgba::hex(0x4A2210)}, {0.4, Rgba::hex(0x2E150A)}, {1, Rgba::hex(0x160A04)}});
  cairo_rectangle(cr, 372, -20, 8, 40);
  c.fillLinear(0, -15, 0, 15, {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldShade.shade(-0.3)}});
  // Ferrule and tip.
  cairo_rectangle(cr, 0, -10, 14, 20);
  c.fillLinear(0, -6, 0, 6, {{0, Rgba::hex(0xFFFFFF)}, {1, Rgba::hex(0xB8B8B0)}});
  cairo_rectangle(cr, -2, -10, 5, 20);
  c.fill(Rgba::hex(0x2E6FC4));
  cairo_restore(cr);
  cairo_restore(cr);
}

void title(Canvas& c) {
  cairo_t* cr = c.cr();
  const char* text = "Billiards";
  const double x = 640, y = 128, size = 112;
  c.glow([&](cairo_t* m) {
    cairo_set_font_face(m, fontFace(FontFace::Bold));
    cairo_set_font_size(m, size);
    cairo_text_extents_t e;
    cairo_text_extents(m, text, &e);
    cairo_move_to(m, x - (e.x_bearing + e.width / 2), y - (e.y_bearing + e.height / 2));
    cairo_text_path(m, text);
  }, 22, Rgba::hex(0xF4B040, 0.35));
  c.softShadow([&](cairo_t* m) {
    cairo_set_font_face(m, fontFace(FontFace::Bold));
    cairo_set_font_size(m, size);
    cairo_text_extents_t e;
    cairo_text_extents(m, text, &e);
    cairo_move_to(m, x - (e.x_bearing + e.width / 2), y - (e.y_bearing + e.height / 2));
    cairo_text_path(m, text);
  }, 4, 3, 6, Rgba::hex(0x000000, 0.7));
  c.textPath(text, x, y, size, Align::Center);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  c.stroke(Rgba::hex(0x4A2A08), 6, true);
  c.fillLinear(0, y - size * 0.4, 0, y + size * 0.4,
               {{0, palette::goldLight}, {0.42, palette::gold}, {0.55, palette::goldShade}, {1, palette::gold.shade(0.1)}});
  // A thin shine along the upper half of the letters.
  cairo_save(cr);
  c.textPath(text, x, y, size, Align::Center);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, y - size * 0.42, c.width(), size * 0.2);
  c.fillVertical(y - size * 0.42, y - size * 0.22, Rgba::hex(0xFFFFFF, 0.45), Rgba::hex(0xFFFFFF, 0.0));
  cairo_restore(cr);

  // A gold rule under the title with a small diamond at its middle.
  double ry = 206;
  c.goldRule(420, 860, ry, 0.9, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, 640, ry - 7);
  cairo_line_to(cr, 649, ry);
  cairo_line_to(cr, 640, ry + 7);
  cairo_line_to(cr, 631, ry);
  cairo_close_path(cr);
  c.fill(palette::gold);
}

// A hint of loading at the bottom: a dark track with a glowing gold start.
void progressHint(Canvas& c) {
  const double x = 460, y = 692, w = 360, h = 6, filled = 0.38;
  c.roundedRect(x, y, w, h, 3);
  c.fill(Rgba::hex(0x000000, 0.45));
  c.roundedRect(x - 0.5, y - 0.5, w + 1, h + 1, 3.5);
  c.stroke(Rgba::hex(0xFFFFFF, 0.08), 1);
  c.glow([&](cairo_t* m) { cairo_rectangle(m, x, y, w * filled, h); }, 6, palette::gold.withAlpha(0.5));
  c.roundedRect(x, y, w * filled, h, 3);
  c.fillLinear(x, 0, x + w * filled, 0, {{0, palette::goldShade.withAlpha(0.6)}, {1, palette::goldLight}});
  drawGlint(c, x + w * filled, y + h / 2, 14, palette::goldLight, 0.8, 0);
}

void vignette(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_radial(640, 380, 300, 640, 380, 860);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// The room around the 1280 x 720 scene, for the screens wider or taller than
// 16:9 that see past it: the same night and out-of-focus lights, no table.
void surround(Canvas& c) {
  c.paintVertical(palette::nightTop.shade(-0.25), palette::nightBottom);
  Rng rng(17);
  for (int i = 0; i < 10; ++i) {
    const bool left = i % 2 == 0;
    double x = left ? rng.range(20, kSceneX - 10) : rng.range(c.width() - kSceneX + 10, c.width() - 20);
    double y = rng.range(40, 420), r = rng.range(10, 30);
    Rgba tint = rng.uniform() < 0.7 ? Rgba::hex(0xFFC772) : Rgba::hex(0x7FB2FF);
    c.circle(x, y, r);
    c.fillRadial(x, y, r, {{0, tint.withAlpha(0.10)}, {0.8, tint.withAlpha(0.07)}, {1, tint.withAlpha(0)}});
  }
}

void loading(Canvas& c) {
  Camera cam;
  surround(c);
  // The scene itself is laid out for 1280 x 720, centred in the picture.
  cairo_translate(c.cr(), kSceneX, kSceneY);
  background(c);
  table(c, cam);
  balls(c, cam);
  cue(c, cam);
  vignette(c);
  title(c);
  progressHint(c);
}

void fill(AssetTable& t) { t.picture("LoadingScene/loading.png", kPictureW, kPictureH, loading); }

const AssetGroup group("loading", fill);

}  // namespace
}  // namespace assetgen
