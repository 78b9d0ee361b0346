// The avatars, "headimage/people_1.png" .. "people_60.png", 103 x 103: sixty
// friendly made-up characters, head and shoulders on a soft coloured ground,
// in the flat style of the game with soft shading. Each is built from parts
// (face shape, skin, hair style and colour, eyes, mouth, facial hair,
// glasses, caps, headphones, earrings, clothes, ground) chosen so that no two
// look alike. "people_0.png" is the computer opponent of a match against
// the computer: a friendly robot.
//
// Every avatar is a rounded square, corner radius 18, transparent outside;
// "head_box.png" frames it.
#include <cmath>
#include <set>
#include <string>
#include <stdexcept>
#include <tuple>

#include "AssetTable.h"
#include "kit/Canvas.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

// Cairo angles are in radians and y grows downwards, so from 0 to kPi an arc runs through the
// bottom half and from kPi to 2 * kPi over the top. All the arcs below rely on this.
constexpr double kPi = M_PI;
constexpr int kSize = 103;
constexpr double kCorner = 18;

enum class Hair { Bald, Buzz, Short, SidePart, Quiff, Spiky, Curly, Bob, Long, Ponytail, Bun, Pigtails, Afro, Wavy };
enum class Extra { None, RoundGlasses, SquareGlasses, Sunglasses, Cap, Beanie, Headphones, Earrings, Headband };
enum class Beard { None, Stubble, Moustache, Full };
enum class Mouth { Smile, Grin, Open, Small };
enum class Eyes { Dots, Happy, Wide };

// The full recipe for one character. faceFor fills it in and the drawing functions only read it,
// so they can be called again for the same index and find the same values.
struct Face {
  Hair hair;
  Extra extra;
  Beard beard;
  Mouth mouth;
  Eyes eyes;
  // `accent` colours the headgear: cap, beanie, headphone cups and headband.
  Rgba skin, hairColour, shirt, ground, accent;
  double width, height, jaw;  // head half-width, half-height, chin squareness 0..1
  bool freckles, blush, collar;
};

// The lengths of these colour tables are repeated as plain numbers in faceFor's remainders and in
// checkCast's calls. A table that grows or shrinks needs both changed with it.
const Rgba kSkins[8] = {Rgba::hex(0xFBE2CF), Rgba::hex(0xF4CBAA), Rgba::hex(0xE9B48C), Rgba::hex(0xD89B6C),
                        Rgba::hex(0xBF7F50), Rgba::hex(0x9A6139), Rgba::hex(0x7A4A2A), Rgba::hex(0x5B3620)};
// Position matters here: faceFor treats entries 8 and 9 as the rare blue and pink, and folds most
// of them back onto entries 0 to 7.
const Rgba kHairColours[10] = {Rgba::hex(0x1F1A18), Rgba::hex(0x3B2416), Rgba::hex(0x6A4126), Rgba::hex(0x8C3B1E),
                               Rgba::hex(0xD8B15E), Rgba::hex(0xE9DFC9), Rgba::hex(0x9EA3A8), Rgba::hex(0xC8602A),
                               Rgba::hex(0x3E6FD8), Rgba::hex(0xD96FA0)};
const Rgba kGrounds[12] = {Rgba::hex(0x7FB7E8), Rgba::hex(0xF2B880), Rgba::hex(0xA8D5A2), Rgba::hex(0xC9A7E8),
                           Rgba::hex(0xF29C9C), Rgba::hex(0xF5D76E), Rgba::hex(0x8FD0C9), Rgba::hex(0xB7C0CC),
                           Rgba::hex(0xE8A6C8), Rgba::hex(0x9DB4F2), Rgba::hex(0xD6C3A5), Rgba::hex(0x7ED3A7)};
const Rgba kShirts[10] = {Rgba::hex(0x2F4C7A), Rgba::hex(0xD9544D), Rgba::hex(0x3D8C5A), Rgba::hex(0xF0F0F0),
                          Rgba::hex(0x2B2B33), Rgba::hex(0xE8A33A), Rgba::hex(0x7B4FB5), Rgba::hex(0x2E9FB3),
                          Rgba::hex(0xC94F86), Rgba::hex(0x8A6A48)};

// Each style appears once, shuffled against the enum's order. faceFor steps through it by 5, so
// the order here decides which hair goes with which skin and ground.
constexpr Hair kStyles[14] = {Hair::Short, Hair::Long, Hair::Curly, Hair::Ponytail, Hair::SidePart, Hair::Bob,
                              Hair::Bald, Hair::Bun, Hair::Spiky, Hair::Wavy, Hair::Quiff, Hair::Pigtails,
                              Hair::Afro, Hair::Buzz};

// The cast, built from the index with steps that share no factor with the
// part counts, so that neighbours differ in every part; a check below makes
// sure no two avatars share their main parts.
Face faceFor(int i) {
  // Seeded from the index alone, so checkCast and the later drawing get the same face. The three
  // draws below depend on their order: a new draw placed before them would change every head's
  // size and jaw.
  Rng rng(1000 + i * 7919);
  Face f{};
  int k = i - 1;
  // 5 and 14 share no factor, so all fourteen styles come up before one repeats: k = 0, 1, 2 picks
  // entries 0, 5, 10.
  f.hair = kStyles[(k * 5) % 14];
  // The k / 8 term shifts the sequence by one after each full round. At k = 8 the index is (24 +
  // 1) % 8 = 1, where without the shift it would start again at 0 and repeat the same run of
  // skins.
  f.skin = kSkins[(k * 3 + k / 8) % 8];
  // The same shifted walk over ten colours. For example k = 4 gives 28 % 10 = 8, blue; as 4 % 4 is
  // not 1, the next step turns it into (8 + 4) % 8 = 4, a natural blond.
  int hc = (k * 7 + k / 10) % 10;
  // Blue and pink hair stay rare: most get a natural colour.
  if ((hc == 8 || hc == 9) && k % 4 != 1) hc = (hc + k) % 8;
  // Older characters (grey or white hair) are the bald, buzz and short cuts now and then.
  f.hairColour = kHairColours[hc];
  // A step of 5 over twelve grounds, so a ground returns only after twelve avatars.
  f.ground = kGrounds[(k * 5 + 3) % 12];
  f.shirt = kShirts[(k * 3 + 1) % 10];
  // A shirt about as bright as the ground would melt into it, so it is darkened. The shirt is not
  // part of checkCast's key, so a colour that is no longer in kShirts does no harm there.
  if (std::fabs(f.shirt.luma() - f.ground.luma()) < 0.08) f.shirt = f.shirt.shade(-0.35);
  // Shirt and accent come from the same table but never from the same entry. Their indices differ
  // by 4k + 3, which is odd and so never a multiple of 10.
  f.accent = kShirts[(k * 7 + 4) % 10];
  // None is listed twice to leave more faces plain. Headband is not in the list; it appears only
  // as the replacement for an afro's hat below.
  static const Extra extras[9] = {Extra::None,       Extra::RoundGlasses, Extra::Cap,        Extra::None,
                                  Extra::Headphones, Extra::SquareGlasses, Extra::Earrings, Extra::Sunglasses,
                                  Extra::Beanie};
  f.extra = extras[(k * 4 + k / 9) % 9];
  // The afro's puffs reach about 19 pixels beyond the head on each side, while a cap or beanie is
  // only 3 wider than the head, so a hat would look stuck on its front. A headband works with that
  // much hair.
  if (f.hair == Hair::Afro && (f.extra == Extra::Cap || f.extra == Extra::Beanie)) f.extra = Extra::Headband;
  // A bun rises 14 pixels above the head and would poke out through a hat drawn over it; pigtails
  // get the same swap.
  if ((f.hair == Hair::Bun || f.hair == Hair::Pigtails) && (f.extra == Extra::Cap || f.extra == Extra::Beanie)) {
    f.extra = Extra::Headphones;
  }
  static const Mouth mouths[4] = {Mouth::Smile, Mouth::Open, Mouth::Grin, Mouth::Small};
  f.mouth = mouths[(k * 3 + 2) % 4];
  static const Eyes eyes[3] = {Eyes::Dots, Eyes::Wide, Eyes::Happy};
  // Two steps over three kinds, with a shift every seven avatars so that the pattern of eyes does
  // not lock to the other parts.
  f.eyes = eyes[(k * 2 + k / 7) % 3];
  // Facial hair on some of the short-haired characters.
  bool shortHair = f.hair == Hair::Bald || f.hair == Hair::Buzz || f.hair == Hair::Short || f.hair == Hair::SidePart ||
                   f.hair == Hair::Quiff || f.hair == Hair::Spiky || f.hair == Hair::Curly;
  static const Beard beards[5] = {Beard::None, Beard::Full, Beard::None, Beard::Moustache, Beard::Stubble};
  // Short-haired characters walk the list by 3: k = 1 gives a moustache, k = 2 a full beard, k = 3
  // stubble. The other styles, from bob to afro, stay clean-shaven.
  f.beard = shortHair ? beards[(k * 3) % 5] : Beard::None;
  // A full beard in a light colour reads as a mask: those keep a moustache.
  if (f.beard == Beard::Full && f.hairColour.luma() > 0.5 && f.hairColour.luma() < 0.8) f.beard = Beard::Moustache;
  // Half-sizes, so heads are 44 to 53 pixels wide and 50 to 58 high. The offsets used by hair,
  // glasses and hats are tuned to this range.
  f.width = 22 + rng.range(0, 4.5);
  f.height = 25 + rng.range(0, 4);
  f.jaw = rng.range(0.15, 0.8);
  // Freckled faces also blush: k % 6 == 2 means k % 3 == 2, which passes the test on the next
  // line.
  f.freckles = k % 6 == 2;
  f.blush = k % 3 != 0;
  f.collar = k % 4 == 3;
  return f;
}

// --- Geometry: the head's centre, the face outline.
constexpr double kCx = kSize / 2.0, kCy = 47;

// Adds the outline to the current path as four curves, left cheek to crown to right cheek to chin
// and back, and leaves filling or clipping to the caller. `grow` pushes the edge outwards by that
// many pixels, for hair, beards and bands that should overlap the skin's edge.
void headPath(cairo_t* cr, const Face& f, double grow = 0) {
  double w = f.width + grow, h = f.height + grow;
  double top = kCy - h, chin = kCy + h;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, kCx - w, kCy);
  cairo_curve_to(cr, kCx - w, top + h * 0.1, kCx - w * 0.55, top, kCx, top);
  cairo_curve_to(cr, kCx + w * 0.55, top, kCx + w, top + h * 0.1, kCx + w, kCy);
  // The chin's control points move out with the jaw. With w = 24, a jaw of 0.15 puts them 0.41 *
  // 24 = 9.8 pixels from the middle, a pointed chin, and 0.8 puts them at 0.67 * 24 = 16.1, a
  // square one.
  cairo_curve_to(cr, kCx + w, kCy + h * 0.62, kCx + w * (0.35 + 0.4 * f.jaw), chin, kCx, chin);
  cairo_curve_to(cr, kCx - w * (0.35 + 0.4 * f.jaw), chin, kCx - w, kCy + h * 0.62, kCx - w, kCy);
  cairo_close_path(cr);
}

// The hair's cap over the head: from ear to ear over the top, with the
// fringe's lower edge at `fringe` (a y in picture pixels); `part` moves the
// parting to one side (-1..1).
void capPath(cairo_t* cr, const Face& f, double fringe, double part, double lift) {
  // The cap stands 3 pixels outside the head so that no skin shows around it. `lift` raises only
  // the crown; the buzz cut passes a negative one to lie closer.
  double w = f.width + 3, h = f.height + 3 + lift;
  double top = kCy - h;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, kCx - w, kCy + 2);
  cairo_curve_to(cr, kCx - w - 1, top + h * 0.15, kCx - w * 0.55, top, kCx + part * 4, top);
  cairo_curve_to(cr, kCx + w * 0.55, top, kCx + w + 1, top + h * 0.15, kCx + w, kCy + 2);
  // Down the right temple, then the fringe back across the forehead.
  cairo_line_to(cr, kCx + f.width - 3, kCy + 2);
  // The two halves of the fringe meet at the parting. At part = -0.9 and width 24 that is 10.8
  // pixels left of centre; 0 keeps it in the middle. The inner edge ends 3 pixels inside the head,
  // which leaves a narrow strip of hair at each temple.
  cairo_curve_to(cr, kCx + f.width - 3, fringe, kCx + f.width * 0.4, fringe + 2, kCx + part * f.width * 0.5, fringe - 1);
  cairo_curve_to(cr, kCx - f.width * 0.4, fringe + 3, kCx - f.width + 3, fringe, kCx - f.width + 3, kCy + 2);
  cairo_close_path(cr);
}

// Starts its own sub-path, as an arc would otherwise be joined by a line to the point before it.
// Many circles can so be gathered in one path and filled at once, without seams where they
// overlap.
void circleAt(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

// Hair behind the head and shoulders (long styles), drawn before the body.
void backHair(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  double w = f.width;
  cairo_new_path(cr);
  switch (f.hair) {
    case Hair::Long:
    case Hair::Wavy: {
      // Wavy hair uses the long outline with its two control points pushed 4 pixels in opposite
      // directions, which bends each side into an S.
      double wave = f.hair == Hair::Wavy ? 4 : 0;
      cairo_move_to(cr, kCx - w - 6, kCy - 6);
      cairo_curve_to(cr, kCx - w - 8 - wave, kCy + 20, kCx - w - 4 + wave, kCy + 34, kCx - w - 9, kCy + 46);
      cairo_line_to(cr, kCx + w + 9, kCy + 46);
      cairo_curve_to(cr, kCx + w + 4 - wave, kCy + 34, kCx + w + 8 + wave, kCy + 20, kCx + w + 6, kCy - 6);
      cairo_close_path(cr);
      break;
    }
    case Hair::Bob:
      cairo_move_to(cr, kCx - w - 6, kCy - 8);
      cairo_curve_to(cr, kCx - w - 8, kCy + 12, kCx - w - 6, kCy + 22, kCx - w + 2, kCy + 24);
      cairo_line_to(cr, kCx + w - 2, kCy + 24);
      cairo_curve_to(cr, kCx + w + 6, kCy + 22, kCx + w + 8, kCy + 12, kCx + w + 6, kCy - 8);
      cairo_close_path(cr);
      break;
    case Hair::Afro:
      for (int k = 0; k < 14; ++k) {
        // The puffs run from 0.85 to 2.15 times pi: over the top and a little below ear height on
        // both sides. The large disc after the loop closes the gap between them and the head.
        double a = kPi * (0.85 + 1.3 * k / 13.0);
        circleAt(cr, kCx + (w + 8) * std::cos(a), kCy - 4 + (f.height + 6) * std::sin(a), 11);
      }
      circleAt(cr, kCx, kCy - 6, w + 10);
      break;
    case Hair::Curly:
      for (int k = 0; k < 9; ++k) {
        // A shorter sweep with smaller circles than the afro, as these curls only edge the head.
        // No disc is needed: the head covers the middle.
        double a = kPi * (0.95 + 1.1 * k / 8.0);
        circleAt(cr, kCx + (w + 2) * std::cos(a), kCy - 2 + (f.height + 1) * std::sin(a), 7.5);
      }
      break;
    case Hair::Ponytail:
      // The tail swings out behind the right shoulder.
      cairo_move_to(cr, kCx + w - 2, kCy - 14);
      // The tail's root lies inside the head's outline, so the head drawn later hides where it
      // begins.
      cairo_curve_to(cr, kCx + w + 16, kCy - 10, kCx + w + 14, kCy + 18, kCx + w + 6, kCy + 30);
      cairo_curve_to(cr, kCx + w + 2, kCy + 18, kCx + w + 2, kCy, kCx + w - 6, kCy - 6);
      cairo_close_path(cr);
      break;
    case Hair::Pigtails:
      for (int side = -1; side <= 1; side += 2) {
        double x = kCx + side * (w + 6);
        cairo_new_sub_path(cr);
        // The save and restore undo only the transform. Cairo's path is not part of the saved
        // state, so the tilted ellipse stays in the path and is filled after the switch with the
        // rest.
        cairo_save(cr);
        cairo_translate(cr, x, kCy + 8);
        cairo_rotate(cr, side * 0.25);
        cairo_scale(cr, 6.5, 15);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
      }
      break;
    default:
      // Styles with nothing behind the head leave here, before the fill.
      return;
  }
  // Darker than the front hair, so that it reads as lying behind the face.
  c.fill(f.hairColour.shade(-0.12));
}

void body(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  // The neck, shaded under the chin.
  c.roundedRect(kCx - 9, kCy + f.height - 8, 18, 24, 6);
  // The neck begins 8 pixels above the chin; the head, drawn later, covers that part, so no gap
  // can show whatever the jaw's shape. The darkest tone is at the top, where the head throws its
  // shadow.
  c.fillVertical(kCy + f.height - 8, kCy + f.height + 16, f.skin.shade(-0.3), f.skin.shade(-0.12));
  // Shoulders: a rounded torso reaching past the bottom edge.
  auto torso = [&](cairo_t* m) {
    // The shirt starts 9 pixels below the chin, so shoulders follow the head's height. The lower
    // corners lie 4 pixels outside the picture, and avatar's clip cuts them off.
    double top = kCy + f.height + 9;
    cairo_new_sub_path(m);
    cairo_move_to(m, kCx - 44, kSize + 4);
    cairo_curve_to(m, kCx - 44, top + 6, kCx - 30, top, kCx - 12, top);
    cairo_line_to(m, kCx + 12, top);
    cairo_curve_to(m, kCx + 30, top, kCx + 44, top + 6, kCx + 44, kSize + 4);
    cairo_close_path(m);
  };
  cairo_new_path(cr);
  torso(cr);
  c.fillLinear(kCx - 40, 0, kCx + 40, 0, {{0, f.shirt.shade(0.12)}, {0.6, f.shirt}, {1, f.shirt.shade(-0.18)}});
  double top = kCy + f.height + 9;
  cairo_new_path(cr);
  if (f.collar) {
    // A shirt collar: two points either side of the neck.
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, kCx + side * 2, top + 9);
      cairo_line_to(cr, kCx + side * 12, top - 1);
      cairo_line_to(cr, kCx + side * 15, top + 6);
      cairo_close_path(cr);
    }
    c.fill(Rgba::hex(0xFFFFFF, 0.92));
  } else {
    // A round neckline.
    cairo_new_sub_path(cr);
    // The torso has just covered the lower neck, so the lower half of a circle in skin colour
    // opens the shirt again.
    cairo_arc(cr, kCx, top - 1, 9.5, 0, kPi);
    cairo_close_path(cr);
    c.fill(f.skin.shade(-0.12));
    cairo_new_path(cr);
    // The hem is one pixel wider than the opening and stops 0.1 radians short at each end, so its
    // stroke does not stick up past the shirt's top edge.
    cairo_arc(cr, kCx, top - 1, 10.5, 0.1, kPi - 0.1);
    c.stroke(f.shirt.shade(-0.3), 2);
  }
}

void ears(Canvas& c, const Face& f) {
  for (int side = -1; side <= 1; side += 2) {
    // Centred almost on the head's edge. The head is drawn over the ears, so only their outer
    // halves remain and need no careful join.
    double x = kCx + side * (f.width - 0.5), y = kCy + 3;
    c.ellipse(x, y, 5, 7);
    c.fill(f.skin.shade(-0.06));
    c.ellipse(x + side * 1, y, 2.4, 4);
    c.fill(f.skin.shade(-0.2));
  }
}

void head(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  cairo_new_path(cr);
  headPath(cr, f);
  // The gradient's centre sits up and left of the face's middle, matching the light on the hair,
  // and its radius grows with the head so that the shadow stays near the edge.
  c.fillRadial(kCx - 6, kCy - 8, f.height * 1.6, {{0, f.skin.shade(0.08)}, {0.6, f.skin}, {1, f.skin.shade(-0.16)}});
}

void facialFeatures(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  const Rgba ink = Rgba::hex(0x2A1C16);
  // Eyes sit at 0.42 of the half-width, about 9 to 11 pixels from the middle. extras repeats both
  // formulas to place the glasses, so a change here must be made there too.
  const double ey = kCy + 1, ex = f.width * 0.42;
  // Dark lenses cover the eyes completely, so these are skipped; the brows are still drawn above
  // the frame.
  bool shades = f.extra == Extra::Sunglasses;
  for (int side = -1; side <= 1; side += 2) {
    double x = kCx + side * ex;
    if (!shades) {
      switch (f.eyes) {
        case Eyes::Dots:
          c.ellipse(x, ey, 2.6, 3.2);
          c.fill(ink);
          c.circle(x - 0.8, ey - 1.2, 0.9);
          c.fill(Rgba::hex(0xFFFFFF, 0.9));
          break;
        case Eyes::Wide:
          c.ellipse(x, ey, 4.2, 4.6);
          c.fill(Rgba::hex(0xFFFFFF));
          // The pupil moves the same way in both eyes, not mirrored, so that the two look in one
          // direction.
          c.circle(x + 0.3, ey + 0.4, 2.6);
          c.fill(ink);
          c.circle(x - 0.5, ey - 0.6, 0.9);
          c.fill(Rgba::hex(0xFFFFFF));
          break;
        case Eyes::Happy:
          cairo_new_path(cr);
          // The top of a circle only: a closed, laughing eye.
          cairo_arc(cr, x, ey + 1.5, 3.4, kPi * 1.1, kPi * 1.9);
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          c.stroke(ink, 2.2);
          break;
      }
    }
    // Eyebrows in the hair's colour (the bald get a soft brown).
    Rgba brow = f.hair == Hair::Bald ? Rgba::hex(0x4A3326) : f.hairColour.shade(-0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 4.5, ey - 7 + (side < 0 ? 0.5 : 0));
    cairo_curve_to(cr, x - 2, ey - 9.2, x + 2, ey - 9.2, x + 4.5, ey - 7.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    c.stroke(brow, 2);
  }
  // Nose: a soft shadow line.
  cairo_new_path(cr);
  cairo_move_to(cr, kCx + 0.5, ey + 3);
  cairo_curve_to(cr, kCx + 2.5, ey + 7, kCx + 2, ey + 8.5, kCx - 1, ey + 8.5);
  c.stroke(f.skin.shade(-0.28), 1.5);
  if (f.blush) {
    for (int side = -1; side <= 1; side += 2) {
      c.ellipse(kCx + side * (ex + 3), ey + 8, 4.5, 2.6);
      // The colour fades to nothing at the ellipse's long end, so the cheek has no visible rim at
      // its sides.
      c.fillRadial(kCx + side * (ex + 3), ey + 8, 4.5, {{0, Rgba::hex(0xF07A7A, 0.35)}, {1, Rgba::hex(0xF07A7A, 0)}});
    }
  }
  if (f.freckles) {
    // A fixed seed apart from faceFor's: all freckled faces share one scatter, moved only by the
    // distance of the eyes, and the head's measurements stay untouched. The loop alternates sides,
    // four to each cheek.
    Rng rng(77);
    for (int k = 0; k < 8; ++k) {
      int side = k % 2 ? 1 : -1;
      c.circle(kCx + side * (ex + rng.range(-2, 4)), ey + 5 + rng.range(0, 4), 0.7);
      c.fill(f.skin.shade(-0.38).withAlpha(0.8));
    }
  }
  // Mouth.
  const double my = kCy + f.height * 0.55;
  cairo_new_path(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (f.mouth) {
    case Mouth::Smile:
      // Centred above the mouth, so the lower part of the circle, ending at my + 2, forms the
      // smile.
      cairo_arc(cr, kCx, my - 4, 6, kPi * 0.2, kPi * 0.8);
      c.stroke(ink, 2);
      break;
    case Mouth::Small:
      cairo_arc(cr, kCx, my - 2, 3.5, kPi * 0.2, kPi * 0.8);
      c.stroke(ink, 2);
      break;
    case Mouth::Grin:
      cairo_move_to(cr, kCx - 6.5, my - 1.5);
      cairo_curve_to(cr, kCx - 3, my + 2.5, kCx + 3, my + 2.5, kCx + 6.5, my - 1.5);
      c.stroke(ink, 2);
      break;
    case Mouth::Open: {
      cairo_move_to(cr, kCx - 6.5, my - 2);
      cairo_line_to(cr, kCx + 6.5, my - 2);
      cairo_curve_to(cr, kCx + 6, my + 5.5, kCx - 6, my + 5.5, kCx - 6.5, my - 2);
      cairo_close_path(cr);
      // The `true` keeps the outline in place after the fill, because the clip below takes its
      // shape from it.
      c.fill(Rgba::hex(0x7A2A2A), true);
      cairo_save(cr);
      // Teeth and tongue are simple shapes larger than the opening; the clip trims them to it. The
      // tongue reaches my + 6.2, while the mouth ends near my + 3.6.
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_rectangle(cr, kCx - 7, my - 2.5, 14, 2.4);
      c.fill(Rgba::hex(0xFFFFFF));
      c.ellipse(kCx, my + 4, 4, 2.2);
      c.fill(Rgba::hex(0xE0727A));
      cairo_restore(cr);
      break;
    }
  }
}

void beard(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  const double my = kCy + f.height * 0.55;
  // The same brown that facialFeatures gives the brows of bald characters, so the two match.
  Rgba col = f.hair == Hair::Bald ? Rgba::hex(0x4A3326) : f.hairColour;
  cairo_new_path(cr);
  switch (f.beard) {
    case Beard::None:
      return;
    case Beard::Stubble:
      cairo_save(cr);
      headPath(cr, f);
      cairo_clip(cr);
      cairo_new_path(cr);
      // A plain band, cut to the face by the clip and deep enough to pass the chin of the tallest
      // head. The tint is so thin that the mouth underneath stays visible.
      cairo_rectangle(cr, 0, my - 6, kSize, 30);
      c.fill(col.withAlpha(0.18));
      cairo_restore(cr);
      return;
    case Beard::Moustache:
      cairo_move_to(cr, kCx, my - 5.5);
      cairo_curve_to(cr, kCx - 4, my - 8, kCx - 9, my - 6, kCx - 9.5, my - 2.5);
      cairo_curve_to(cr, kCx - 6, my - 4.5, kCx - 3, my - 3.5, kCx, my - 3.8);
      cairo_curve_to(cr, kCx + 3, my - 3.5, kCx + 6, my - 4.5, kCx + 9.5, my - 2.5);
      cairo_curve_to(cr, kCx + 9, my - 6, kCx + 4, my - 8, kCx, my - 5.5);
      cairo_close_path(cr);
      c.fill(col);
      return;
    case Beard::Full: {
      // Along the jaw from ear to ear below the cheeks, leaving the lips clear.
      cairo_save(cr);
      // Grown by 1.5 so that the beard covers the skin's edge instead of leaving a bright line
      // along the jaw.
      headPath(cr, f, 1.5);
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_new_sub_path(cr);
      // Only the upper edge of this shape is drawn with care. It runs out to the picture's borders
      // elsewhere, and the clip gives the beard its jaw line.
      cairo_move_to(cr, 0, kCy - 2);
      cairo_line_to(cr, kCx - f.width + 4, kCy - 2);
      cairo_curve_to(cr, kCx - f.width + 5, my - 4, kCx - 10, my - 9, kCx, my - 8);
      cairo_curve_to(cr, kCx + 10, my - 9, kCx + f.width - 5, my - 4, kCx + f.width - 4, kCy - 2);
      cairo_line_to(cr, kSize, kCy - 2);
      cairo_line_to(cr, kSize, kSize);
      cairo_line_to(cr, 0, kSize);
      cairo_close_path(cr);
      cairo_new_sub_path(cr);
      cairo_save(cr);
      cairo_translate(cr, kCx, my - 1.5);
      cairo_scale(cr, 6.5, 3.5);
      // Drawn against the direction of the outer shape, so under cairo's winding rule the two
      // cancel and leave a hole around the mouth. With cairo_arc the hole would fill up. The lips
      // added below are 5 by 2.2 and fit inside its 6.5 by 3.5.
      cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, 0);
      cairo_restore(cr);
      cairo_close_path(cr);
      c.fillLinear(0, my - 9, 0, kCy + f.height, {{0, col.shade(0.1)}, {1, col.shade(-0.15)}});
      cairo_restore(cr);
      // The lips show through.
      c.ellipse(kCx, my - 1.2, 5, 2.2);
      c.fill(f.skin.shade(-0.25));
      return;
    }
  }
}

void frontHair(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  const double top = kCy - f.height;
  Rgba col = f.hairColour;
  // Fixed to the head and not to the shape being filled, so pieces painted one after another, such
  // as cap and quiff, have the same tone where they meet.
  auto paint = [&]() {
    // Lit from the upper left.
    c.fillLinear(kCx - f.width, top - 8, kCx + f.width, kCy + 6,
                 {{0, col.shade(0.18)}, {0.5, col}, {1, col.shade(-0.15)}});
  };
  cairo_new_path(cr);
  switch (f.hair) {
    case Hair::Bald:
      // A shine on the scalp.
      c.ellipse(kCx - 7, top + 7, 7, 3.5);
      c.fillRadial(kCx - 7, top + 7, 7, {{0, Rgba::hex(0xFFFFFF, 0.35)}, {1, Rgba::hex(0xFFFFFF, 0)}});
      // Bald and buzz cut return from inside the switch, since the fill and the shine at the end
      // are meant for full hair.
      return;
    case Hair::Buzz:
      cairo_save(cr);
      headPath(cr, f, 0.5);
      cairo_clip(cr);
      cairo_new_path(cr);
      // Even with the lowered crown the cap is larger than the head; the clip trims it to the
      // skull. The partly clear colour lets the scalp show through.
      capPath(cr, f, top + f.height * 0.42, 0, -1.5);
      c.fill(col.withAlpha(0.75));
      cairo_restore(cr);
      return;
    case Hair::Short:
    case Hair::Ponytail:
    case Hair::Bun:
    case Hair::Pigtails:
      // All four show the same front. What sets them apart is the tail or pigtails from backHair,
      // or the bun added after the switch.
      capPath(cr, f, top + f.height * 0.5, 0, 0);
      break;
    case Hair::SidePart:
      capPath(cr, f, top + f.height * 0.45, -0.9, 1);
      break;
    case Hair::Quiff:
      capPath(cr, f, top + f.height * 0.42, 0.6, 0);
      // The cap must be filled before the path is cleared for the tuft. The tuft itself is left in
      // the path for the paint after the switch, as are the spikes and locks below.
      paint();
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - f.width + 2, top + 8);
      cairo_curve_to(cr, kCx - 8, top - 14, kCx + 14, top - 12, kCx + f.width - 2, top + 4);
      cairo_curve_to(cr, kCx + 6, top + 2, kCx - 6, top + 4, kCx - f.width + 2, top + 8);
      cairo_close_path(cr);
      break;
    case Hair::Spiky:
      capPath(cr, f, top + f.height * 0.45, 0, 0);
      paint();
      cairo_new_path(cr);
      for (int k = 0; k < 6; ++k) {
        double x = kCx - f.width + 2 + k * (2 * f.width - 4) / 5.0;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x - 6, top + 6);
        // The middle spikes are the tallest: for k = 2 and 3 the tip is at top - 8.75, for the
        // outer ones at top - 3.75. Each tip leans one pixel to the right.
        cairo_line_to(cr, x + 1, top - 10 + std::fabs(k - 2.5) * 2.5);
        cairo_line_to(cr, x + 6, top + 6);
        cairo_close_path(cr);
      }
      break;
    case Hair::Curly:
      // At width 24 the curls are 7 pixels apart with a radius of 7, so they overlap into one
      // fringe; every second one sits 2 lower to break the line.
      for (int k = 0; k < 7; ++k) circleAt(cr, kCx - f.width + 3 + k * (2 * f.width - 6) / 6.0, top + 4 + (k % 2) * 2, 7);
      break;
    case Hair::Afro:
      for (int k = 0; k < 6; ++k) circleAt(cr, kCx - f.width + 4 + k * (2 * f.width - 8) / 5.0, top + 3, 7.5);
      break;
    case Hair::Bob:
      capPath(cr, f, top + f.height * 0.55, 0, 1);
      break;
    case Hair::Long:
    case Hair::Wavy:
      capPath(cr, f, top + f.height * 0.4, 0.25, 1);
      paint();
      // Locks falling past the cheeks.
      cairo_new_path(cr);
      for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        // The locks lie over the ears and the head's edge, joining the front hair to the mass that
        // backHair drew behind.
        cairo_move_to(cr, kCx + side * (f.width + 3), kCy - 6);
        cairo_curve_to(cr, kCx + side * (f.width + 4), kCy + 14, kCx + side * (f.width + 2), kCy + 24,
                       kCx + side * (f.width + 6), kCy + 34);
        cairo_line_to(cr, kCx + side * (f.width - 4), kCy + 30);
        cairo_curve_to(cr, kCx + side * (f.width - 3), kCy + 16, kCx + side * (f.width - 3), kCy + 4,
                       kCx + side * (f.width - 5), kCy - 8);
        cairo_close_path(cr);
      }
      break;
  }
  // Fills whatever the chosen case left in the path.
  paint();
  if (f.hair == Hair::Bun) {
    // Added after the cap is filled, as a shape of its own with the same light.
    c.circle(kCx + 2, top - 6, 8);
    paint();
  }
  // A shine across the hair.
  cairo_new_path(cr);
  cairo_arc(cr, kCx - 2, kCy - 4, f.height + 0.5, kPi * 1.18, kPi * 1.42);
  c.stroke(Rgba::hex(0xFFFFFF, 0.18), 2.2);
}

void extras(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  const double ey = kCy + 1, ex = f.width * 0.42, top = kCy - f.height;
  const Rgba frame = Rgba::hex(0x222228);
  switch (f.extra) {
    case Extra::None:
      return;
    case Extra::RoundGlasses:
    case Extra::SquareGlasses:
    case Extra::Sunglasses: {
      for (int side = -1; side <= 1; side += 2) {
        double x = kCx + side * ex;
        if (f.extra == Extra::RoundGlasses) {
          c.circle(x, ey, 6.2);
        } else {
          c.roundedRect(x - 7, ey - 5, 14, 10.5, 3);
        }
        if (f.extra == Extra::Sunglasses) {
          // The outline is kept after either fill so that the frame's stroke can follow it. Clear
          // lenses are only lightly tinted, as the eyes drawn earlier must show through.
          c.fillLinear(0, ey - 5, 0, ey + 5, {{0, Rgba::hex(0x3A4A66)}, {1, Rgba::hex(0x11151F)}}, true);
        } else {
          c.fill(Rgba::hex(0xFFFFFF, 0.18), true);
        }
        c.stroke(frame, 1.8);
      }
      cairo_new_path(cr);
      // Starts just inside each lens's inner edge, so the bridge joins the frames whatever the
      // width of the face.
      cairo_move_to(cr, kCx - ex + 6, ey - 1);
      cairo_curve_to(cr, kCx - 2, ey - 3.5, kCx + 2, ey - 3.5, kCx + ex - 6, ey - 1);
      c.stroke(frame, 1.6);
      if (f.extra == Extra::Sunglasses) {
        for (int side = -1; side <= 1; side += 2) {
          cairo_new_path(cr);
          // Both glints slant at the same place in their lens and are not mirrored, as they come
          // from one light.
          cairo_move_to(cr, kCx + side * ex - 4, ey - 2);
          cairo_line_to(cr, kCx + side * ex - 1, ey - 4);
          c.stroke(Rgba::hex(0xFFFFFF, 0.45), 1.2);
        }
      }
      return;
    }
    case Extra::Cap: {
      // A cap over the hair, its peak towards the viewer's left.
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - f.width - 3, top + 13);
      cairo_curve_to(cr, kCx - f.width - 2, top - 8, kCx + f.width + 2, top - 8, kCx + f.width + 3, top + 13);
      cairo_close_path(cr);
      c.fillLinear(kCx - f.width, top - 8, kCx + f.width, top + 13, {{0, f.accent.shade(0.15)}, {1, f.accent.shade(-0.15)}});
      // The peak sticks out on one side only: at width 24 it runs from 36 pixels left of the
      // middle to 6 right of it. It also covers the left part of the cap's lower edge.
      c.roundedRect(kCx - f.width - 12, top + 10, f.width + 18, 6, 3);
      c.fill(f.accent.shade(-0.3));
      c.circle(kCx, top - 2.5, 2);
      c.fill(f.accent.shade(-0.25));
      return;
    }
    case Extra::Beanie: {
      cairo_new_path(cr);
      cairo_move_to(cr, kCx - f.width - 3, top + 14);
      cairo_curve_to(cr, kCx - f.width - 3, top - 12, kCx + f.width + 3, top - 12, kCx + f.width + 3, top + 14);
      cairo_close_path(cr);
      c.fillLinear(kCx - f.width, top - 10, kCx + f.width, top + 14, {{0, f.accent.shade(0.15)}, {1, f.accent.shade(-0.12)}});
      // Knit ribs.
      for (double x = kCx - f.width; x <= kCx + f.width; x += 5) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, top + 8);
        cairo_line_to(cr, x, top - 2);
        c.stroke(f.accent.shade(-0.25).withAlpha(0.5), 1.2);
      }
      // Drawn after the ribs, so the turned-up brim hides their lower ends and the straight bottom
      // of the dome.
      c.roundedRect(kCx - f.width - 4, top + 8, 2 * f.width + 8, 9, 4);
      c.fill(f.accent.shade(-0.2));
      c.circle(kCx, top - 10, 5);
      c.fill(Rgba::hex(0xF7F4EE));
      return;
    }
    case Extra::Headphones: {
      cairo_new_path(cr);
      cairo_arc(cr, kCx, kCy + 2, f.width + 6, kPi * 1.05, kPi * 1.95);
      c.stroke(Rgba::hex(0x2B2B33), 4.5);
      for (int side = -1; side <= 1; side += 2) {
        // The cups come after the band and hide both its ends and the ears. At width 24 the band
        // ends about 29.6 pixels from the middle, within a cup that spans 22 to 32.
        c.roundedRect(kCx + side * (f.width + 3) - 5, kCy - 5, 10, 17, 5);
        c.fillVertical(kCy - 5, kCy + 12, f.accent.shade(0.1), f.accent.shade(-0.25));
      }
      return;
    }
    case Extra::Earrings:
      for (int side = -1; side <= 1; side += 2) {
        // Hangs from the lobe: same x as in ears, one pixel below the ear's lower end.
        c.circle(kCx + side * (f.width - 0.5), kCy + 11, 2.3);
        c.fill(palette::gold);
      }
      return;
    case Extra::Headband:
      cairo_save(cr);
      // The clip bends the ends of a straight strip to the head's shape, 4 pixels out so that it
      // lies over the hair.
      headPath(cr, f, 4);
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_rectangle(cr, 0, top + 7, kSize, 6);
      c.fill(f.accent);
      cairo_restore(cr);
      return;
  }
}

// Paints from back to front, each part hiding the rough edges of the one before: head over ears
// and neck, hair over brows, glasses and hats over hair. Changing the order uncovers those edges.
void avatar(Canvas& c, const Face& f) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  c.roundedRect(0, 0, kSize, kSize, kCorner);
  // Everything up to the restore is cut to the rounded square, so the corners stay transparent and
  // parts may run over the border.
  cairo_clip(cr);
  c.paintVertical(f.ground.shade(0.12), f.ground.shade(-0.12));
  c.lightSpot(kCx - 10, 30, 60, 50, Rgba::hex(0xFFFFFF, 0.16));
  backHair(c, f);
  body(c, f);
  ears(c, f);
  head(c, f);
  facialFeatures(c, f);
  beard(c, f);
  frontHair(c, f);
  extras(c, f);
  // The clip has to go before the rim is stroked, or it would trim the line's outer edge at the
  // corners.
  cairo_restore(cr);
  // A faint inner rim keeps the edge clean on any background.
  c.roundedRect(0.5, 0.5, kSize - 1, kSize - 1, kCorner - 0.5);
  c.stroke(Rgba::hex(0x000000, 0.18), 1);
}

// The computer opponent: a round-headed robot with a visor.
void robot(Canvas& c) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  c.roundedRect(0, 0, kSize, kSize, kCorner);
  cairo_clip(cr);
  c.paintVertical(Rgba::hex(0x2C4A78), Rgba::hex(0x17294A));
  c.lightSpot(kCx, 40, 60, 50, Rgba::hex(0x3C9BE8, 0.25));
  // Shoulders.
  c.roundedRect(kCx - 40, 82, 80, 40, 18);
  c.fillLinear(kCx - 40, 0, kCx + 40, 0, {{0, palette::silver}, {1, palette::silverShade}});
  // The neck reaches from 70 to 86 and the head ends at 73, so the head drawn later overlaps it by
  // 3 pixels. The antenna's foot is hidden the same way.
  c.roundedRect(kCx - 8, 70, 16, 16, 3);
  c.fill(palette::silverShade.shade(-0.2));
  // Antenna.
  cairo_new_path(cr);
  cairo_move_to(cr, kCx, 20);
  cairo_line_to(cr, kCx, 10);
  c.stroke(palette::silverShade, 2.5);
  c.circle(kCx, 9, 4);
  c.fill(palette::danger);
  // Head.
  c.roundedRect(kCx - 28, 19, 56, 54, 18);
  c.fillLinear(kCx - 28, 19, kCx + 28, 73, {{0, Rgba::hex(0xF4F7FB)}, {0.6, palette::silver}, {1, palette::silverShade}});
  for (int side = -1; side <= 1; side += 2) {
    c.roundedRect(kCx + side * 31 - 4, 38, 8, 16, 3);
    c.fill(palette::silverShade.shade(-0.1));
  }
  // Visor with two friendly eyes and a smile.
  c.roundedRect(kCx - 21, 31, 42, 24, 10);
  c.fillVertical(31, 55, Rgba::hex(0x12233F), Rgba::hex(0x0A1424));
  for (int side = -1; side <= 1; side += 2) {
    // The glow goes under the eye, so the bright disc keeps a sharp edge.
    c.glow([&](cairo_t* m) { cairo_arc(m, kCx + side * 9, 42, 4, 0, 2 * kPi); }, 2, Rgba::hex(0x7FD3FF, 0.8));
    c.circle(kCx + side * 9, 42, 3.6);
    c.fill(Rgba::hex(0xBFEAFF));
  }
  cairo_new_path(cr);
  // The smile lies between the visor's lower edge at 55 and the head's at 73: it starts near 62
  // and dips to 66.
  cairo_arc(cr, kCx, 59, 7, kPi * 0.15, kPi * 0.85);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  c.stroke(palette::silverShade.shade(-0.35), 2.2);
  cairo_restore(cr);
  c.roundedRect(0.5, 0.5, kSize - 1, kSize - 1, kCorner - 0.5);
  c.stroke(Rgba::hex(0x000000, 0.18), 1);
}

// No two avatars may share face shape band, skin, hair style, hair colour and
// ground at once; checked when the table is built, so a change to the cast
// that makes twins fails the run.
void checkCast() {
  std::set<std::tuple<int, int, int, int, int>> seen;
  // Finds a colour's place in its table by exact comparison, which works because faceFor copies
  // skin, hair and ground unchanged. If one of them were shaded there, it would come back as -1
  // and count as equal to every other shaded one.
  auto index = [](const Rgba& c, const Rgba* list, int n) {
    for (int i = 0; i < n; ++i) {
      if (c.r == list[i].r && c.g == list[i].g && c.b == list[i].b) return i;
    }
    return -1;
  };
  for (int i = 1; i <= 60; ++i) {
    Face f = faceFor(i);
    // The key is hair style, skin, hair colour, extra and ground. Faces that differ only in mouth,
    // eyes, beard or shirt count as twins. The extra is taken after faceFor's swaps, so it is the
    // one that gets drawn.
    auto key = std::tuple{static_cast<int>(f.hair), index(f.skin, kSkins, 8), index(f.hairColour, kHairColours, 10),
                          static_cast<int>(f.extra), index(f.ground, kGrounds, 12)};
    if (!seen.insert(key).second) throw std::runtime_error("avatar " + std::to_string(i) + " repeats an earlier one");
  }
}

void fill(AssetTable& t) {
  // Runs before a picture is added, so a repeated face stops the group with an exception and none
  // of its avatars is listed.
  checkCast();
  t.picture("headimage/people_0.png", kSize, kSize, robot);
  for (int i = 1; i <= 60; ++i) {
    t.picture("headimage/people_" + std::to_string(i) + ".png", kSize, kSize,
              [i](Canvas& c) { avatar(c, faceFor(i)); });
  }
}

// Built during static initialisation. It stands below the colour tables because objects in one
// source file are initialised from top to bottom, so these are ready before it.
const AssetGroup group("avatars", fill);

}  // namespace
}  // namespace assetgen
