/*
 * Draws shapes, gradients, blurred shadows, wood grain and text onto one cairo image surface and
 * saves it as a PNG. Path methods such as roundedRect, circle and textPath replace the context's
 * current path, and fill or stroke then consumes it unless keep is set, so the order is path
 * first, paint second. The composite pieces (panel, glossyButton, woodGrain) are built from these
 * steps. Shadows and glows take another route: the shape is drawn into a separate alpha mask,
 * blurred on the CPU and painted back through that mask. Cairo errors stay in the context until
 * writePng reports them.
 */
#include "kit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "kit/Rng.h"

namespace assetgen {
namespace {

void setSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
  }
}

// Takes over the caller's reference to p. The context keeps its own reference while p is its
// source, so dropping this one after the fill is correct, and callers must not use p again.
void paintPattern(cairo_t* cr, cairo_pattern_t* p, bool keep) {
  cairo_set_source(cr, p);
  if (keep) {
    cairo_fill_preserve(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_pattern_destroy(p);
}

// One box pass over n samples with radius rb; samples outside are zero
// (beyond the edge of a mask there is no ink).
void boxPass(const float* in, float* out, int n, int rb, std::vector<float>& prefix) {
  // Prefix sums make each output a single subtraction, so the cost does not grow with the radius.
  // The divisor stays 2 * rb + 1 even where the window is cut off: with rb = 1, out[0] adds two
  // samples but divides by 3, which makes ink fade towards the mask's edge.
  prefix.assign(n + 1, 0.0f);
  for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + in[i];
  float scale = 1.0f / (2 * rb + 1);
  for (int i = 0; i < n; ++i) {
    int lo = std::max(0, i - rb);
    int hi = std::min(n, i + rb + 1);
    out[i] = (prefix[hi] - prefix[lo]) * scale;
  }
}

// Blurs line in place with three box passes, which together come close to a gaussian. The third
// result lands in tmp, hence the swap. The caller passes tmp and prefix in so that their memory is
// reused from line to line.
void blurLine(std::vector<float>& line, int rb, std::vector<float>& tmp, std::vector<float>& prefix) {
  int n = static_cast<int>(line.size());
  tmp.resize(n);
  boxPass(line.data(), tmp.data(), n, rb, prefix);
  boxPass(tmp.data(), line.data(), n, rb, prefix);
  boxPass(line.data(), tmp.data(), n, rb, prefix);
  line.swap(tmp);
}

}  // namespace

// Blurs an 8-bit alpha plane in place, rows first and then columns, which gives the same spread as
// a two-dimensional blur at far less cost. Rows are stride bytes apart, which may be more than
// width. A sigma of 0.25 or less leaves the data as it is.
void blurAlpha(unsigned char* data, int width, int height, int stride, double sigma) {
  if (sigma <= 0.25 || width <= 0 || height <= 0) return;
  // Three boxes of width w have the variance of a gaussian with sigma when
  // w * w = 4 sigma^2 + 1.
  int w = static_cast<int>(std::lround(std::sqrt(4 * sigma * sigma + 1)));
  // The box is 2 * rb + 1 wide, so it is always odd and centred. Sigma 5 gives w = 10, rb = 5 and
  // a box of 11; sigma 0.3 gives w = 1, and the minimum of 1 still yields a box of 3.
  int rb = std::max(1, w / 2);
  std::vector<float> line, tmp, prefix;
  for (int y = 0; y < height; ++y) {
    unsigned char* row = data + static_cast<size_t>(y) * stride;
    line.assign(row, row + width);
    blurLine(line, rb, tmp, prefix);
    for (int x = 0; x < width; ++x) row[x] = static_cast<unsigned char>(std::clamp(line[x] + 0.5f, 0.0f, 255.0f));
  }
  line.resize(height);
  for (int x = 0; x < width; ++x) {
    line.resize(height);
    for (int y = 0; y < height; ++y) line[y] = data[static_cast<size_t>(y) * stride + x];
    blurLine(line, rb, tmp, prefix);
    for (int y = 0; y < height; ++y) {
      data[static_cast<size_t>(y) * stride + x] =
          static_cast<unsigned char>(std::clamp(line[y] + 0.5f, 0.0f, 255.0f));
    }
  }
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports a failed allocation or a bad size through the surface's status, not through a
  // null pointer, so it has to be asked before a context is made.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a picture of " + std::to_string(width) + " x " +
                             std::to_string(height) + ": " +
                             cairo_status_to_string(cairo_surface_status(surface_)));
  }
  cr_ = cairo_create(surface_);
  // Unhinted outlines keep text the same shape at every size and position.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // With metrics hinting off, advances are not rounded to whole pixels, so measure and textPath
  // agree with the outlines that are drawn.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
  // Limits the radius to half the shorter side so that the corner arcs cannot overlap: radius 14
  // on a height of 20 becomes 10. Negative values become 0, so callers may subtract an inset from
  // a small radius.
  double r = std::max(0.0, std::min({radius, w / 2, h / 2}));
  cairo_new_path(cr_);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double r) {
  cairo_new_path(cr_);
  cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr_);
}

// Draws a unit circle under a scaled transform. The transform is restored before the path is
// closed and the path survives the restore, so a later stroke has an even width instead of a
// stretched one. rx and ry must not be 0, since cairo rejects such a scale and the context stays
// in error.
void Canvas::ellipse(double cx, double cy, double rx, double ry) {
  cairo_new_path(cr_);
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr_);
  cairo_close_path(cr_);
}

void Canvas::fill(const Rgba& colour, bool keep) {
  setSource(cr_, colour);
  if (keep) {
    cairo_fill_preserve(cr_);
  } else {
    cairo_fill(cr_);
  }
}

void Canvas::fillLinear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                        bool keep) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  addStops(p, stops);
  paintPattern(cr_, p, keep);
}

void Canvas::fillVertical(double y0, double y1, const Rgba& top, const Rgba& bottom, bool keep) {
  fillLinear(0, y0, 0, y1, {{0, top}, {1, bottom}}, keep);
}

// The gradient runs from the centre out to r. Cairo extends gradients with their end colours by
// default, so parts of the path beyond r take the last stop's colour.
void Canvas::fillRadial(double cx, double cy, double r, std::initializer_list<Stop> stops, bool keep) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  addStops(p, stops);
  paintPattern(cr_, p, keep);
}

void Canvas::stroke(const Rgba& colour, double lineWidth, bool keep) {
  setSource(cr_, colour);
  cairo_set_line_width(cr_, lineWidth);
  if (keep) {
    cairo_stroke_preserve(cr_);
  } else {
    cairo_stroke(cr_);
  }
}

// Paints the whole clip area without using or clearing the current path, unlike fillVertical,
// which needs a path.
void Canvas::paintVertical(const Rgba& top, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height_);
  addStops(p, {{0, top}, {1, bottom}});
  cairo_set_source(cr_, p);
  cairo_paint(cr_);
  cairo_pattern_destroy(p);
}

void Canvas::vignette(double edgeAlpha) {
  cairo_t* c = cr();
  cairo_save(c);
  cairo_translate(c, width() / 2.0, height() / 2.0);
  cairo_scale(c, width() / 2.0, height() / 2.0);
  // In these coordinates the picture spans -1 to 1 on both axes. Darkening starts at radius 0.5;
  // the middle of an edge, at radius 1, gets half of edgeAlpha, and a corner, at about 1.41, gets
  // about 0.91 of it. With edgeAlpha 0.4 that is 0.2 and about 0.37.
  cairo_pattern_t* v = cairo_pattern_create_radial(0, 0, 0.5, 0, 0, 1.5);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, edgeAlpha);
  cairo_set_source(c, v);
  cairo_paint(c);
  cairo_pattern_destroy(v);
  cairo_restore(c);
}

void Canvas::goldRule(double x0, double x1, double y, double peakAlpha, double lineWidth) {
  cairo_t* c = cr();
  const Rgba& g = palette::gold;
  cairo_new_path(c);
  cairo_move_to(c, x0, y);
  cairo_line_to(c, x1, y);
  // The gradient runs along the line and is clear at both ends. For x0 = 40, x1 = 440 and a peak
  // of 0.75, alpha is 0.375 at x = 140 and 0.75 at x = 240.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, g.r, g.g, g.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, g.r, g.g, g.b, peakAlpha);
  cairo_pattern_add_color_stop_rgba(p, 1, g.r, g.g, g.b, 0);
  cairo_set_source(c, p);
  cairo_set_line_width(c, lineWidth);
  cairo_stroke(c);
  cairo_pattern_destroy(p);
}

void Canvas::lightSpot(double cx, double cy, double rx, double ry, const Rgba& colour) {
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  // A smooth bell rather than a linear cone: no visible ring at the edge.
  for (int i = 0; i <= 8; ++i) {
    double t = i / 8.0;
    // The factor is 1 at the centre, 0.5625 halfway out and 0 at the rim, where its slope is 0
    // too. Nine stops approximate the curve, as cairo interpolates linearly between them.
    double k = std::pow(1 - t * t, 2.0);
    cairo_pattern_add_color_stop_rgba(p, t, colour.r, colour.g, colour.b, colour.a * k);
  }
  // Adding brightens what is already there instead of covering it. The restore below brings back
  // the normal operator.
  cairo_set_operator(cr_, CAIRO_OPERATOR_ADD);
  cairo_set_source(cr_, p);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
  cairo_restore(cr_);
}

// Shared by softShadow and glow. It calls shape twice, first to measure and then to draw the mask,
// so shape must build the same path each time, on the context it is given. The current path is
// lost, so callers build their own path after the shadow. An empty shape paints nothing.
void Canvas::maskBlurred(const PathFn& shape, double blur, double dx, double dy, const Rgba& colour,
                         cairo_operator_t op) {
  // Size the mask to the shape's extents (in device pixels) plus room for the
  // blur to spread, so a small shadow on a big picture stays cheap.
  cairo_save(cr_);
  cairo_new_path(cr_);
  shape(cr_);
  double x0, y0, x1, y1;
  cairo_fill_extents(cr_, &x0, &y0, &x1, &y1);
  cairo_new_path(cr_);
  if (x1 <= x0 || y1 <= y0) {
    cairo_restore(cr_);
    return;
  }
  // The extents are in user space: take the device box of all four corners,
  // as the transform may rotate.
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  x0 = y0 = 1e300;
  x1 = y1 = -1e300;
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr_, &xs[i], &ys[i]);
    x0 = std::min(x0, xs[i]);
    x1 = std::max(x1, xs[i]);
    y0 = std::min(y0, ys[i]);
    y1 = std::max(y1, ys[i]);
  }
  // Three box passes spread ink by 3 * rb pixels, and this margin leaves room for that. A 460 x
  // 142 rectangle at (10, 12) with blur 5 and no transform has a margin of 17, so the mask starts
  // at (-7, -5) and measures 494 x 176.
  double margin = std::ceil(blur * 3 + 2);
  int mx = static_cast<int>(std::floor(x0 - margin));
  int my = static_cast<int>(std::floor(y0 - margin));
  int mw = static_cast<int>(std::ceil(x1 + margin)) - mx;
  int mh = static_cast<int>(std::ceil(y1 + margin)) - my;
  if (mw <= 0 || mh <= 0) {
    cairo_restore(cr_);
    return;
  }
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
  cairo_t* m = cairo_create(mask);
  // The shift must be set before the canvas transform is added: points then go through the canvas
  // transform first and are moved into the mask afterwards, in whole pixels.
  cairo_translate(m, -mx, -my);
  cairo_matrix_t ctm;
  cairo_get_matrix(cr_, &ctm);
  cairo_transform(m, &ctm);
  shape(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  // Cairo must finish its pending drawing before the bytes are changed directly, and must be told
  // afterwards that they changed; otherwise it may work from stale contents.
  cairo_surface_flush(mask);
  blurAlpha(cairo_image_surface_get_data(mask), mw, mh, cairo_image_surface_get_stride(mask), blur);
  cairo_surface_mark_dirty(mask);

  // Paint in device space: the offset is in pixels whatever the transform.
  cairo_identity_matrix(cr_);
  cairo_set_operator(cr_, op);
  setSource(cr_, colour);
  // The mask supplies coverage and the source supplies colour, so the final alpha is the product
  // of the two. The clip set by the caller still applies, since resetting the transform does not
  // move it.
  cairo_mask_surface(cr_, mask, mx + dx, my + dy);
  cairo_surface_destroy(mask);
  cairo_restore(cr_);
}

void Canvas::softShadow(const PathFn& shape, double blur, double dx, double dy, const Rgba& colour) {
  maskBlurred(shape, blur, dx, dy, colour, CAIRO_OPERATOR_OVER);
}

void Canvas::glow(const PathFn& shape, double blur, const Rgba& colour) {
  maskBlurred(shape, blur, 0, 0, colour, CAIRO_OPERATOR_ADD);
}

// Fills a board with a gradient across the grain, then strokes wavy lines along it. The random
// values are drawn in a fixed order from one generator, so adding, removing or moving a draw
// changes the lines that follow for the same seed.
void Canvas::woodGrain(double x, double y, double w, double h, uint32_t seed, bool alongX) {
  Rng rng(seed);
  cairo_save(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  cairo_clip(cr_);
  // Across the grain the board is lighter in the middle, as if rounded.
  cairo_new_path(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  if (alongX) {
    fillLinear(0, y, 0, y + h, {{0, palette::woodDark}, {0.45, palette::woodLight}, {1, palette::woodDark.shade(-0.15)}});
  } else {
    fillLinear(x, 0, x + w, 0, {{0, palette::woodDark}, {0.45, palette::woodLight}, {1, palette::woodDark.shade(-0.15)}});
  }
  double length = alongX ? w : h;
  double across = alongX ? h : w;
  // About one line per 2.2 units across the board, and at least 4: a board 50 across gets 22.
  int lines = std::max(4, static_cast<int>(across / 2.2));
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < lines; ++i) {
    double pos = rng.range(0, across);
    double amp = rng.range(0.3, 2.2);
    double wave = rng.range(60, 260);
    double phase = rng.range(0, 2 * M_PI);
    bool light = rng.uniform() < 0.25;
    Rgba c = light ? palette::woodLight.shade(0.25).withAlpha(rng.range(0.08, 0.18))
                   : palette::woodDark.shade(-0.35).withAlpha(rng.range(0.15, 0.45));
    cairo_new_path(cr_);
    // Starting 4 units before the board puts the round cap outside the clip. The first step, s =
    // -4, is the one that passes the s < -3 test and begins the path.
    for (double s = -4; s <= length + 4; s += 6) {
      // The main wave differs from line to line, while the small second ripple has a fixed length
      // and breaks up the regular sine shape.
      double off = pos + amp * std::sin(s / wave * 2 * M_PI + phase) + 0.6 * std::sin(s / 23.0 + phase * 3);
      double px = alongX ? x + s : x + off;
      double py = alongX ? y + off : y + s;
      if (s < -3) {
        cairo_move_to(cr_, px, py);
      } else {
        cairo_line_to(cr_, px, py);
      }
    }
    stroke(c, rng.range(0.5, 1.6));
  }
  cairo_restore(cr_);
}

void Canvas::panel(double x, double y, double w, double h, double radius) {
  roundedRect(x, y, w, h, radius);
  // Opaque: whatever lies below a dialog (the table's lines, the lobby's
  // cards) must not show through its box.
  fillVertical(y, y + h, palette::panel.shade(0.04).withAlpha(1), palette::panel.shade(-0.08).withAlpha(1));
  // The border sits fully inside the rectangle so that nine-slice edges stay crisp.
  roundedRect(x + 1, y + 1, w - 2, h - 2, radius - 1);
  stroke(palette::panelBorder, 2);
  // A faint lighter line just under the top border: light from above.
  cairo_save(cr_);
  // An inset of 2.5 with a width of 1 covers the band from 2 to 3 px, right inside the border.
  // With radius 14 and height 67 the gradient is 42 long and the light is gone 21 px below the
  // top.
  roundedRect(x + 2.5, y + 2.5, w - 5, h - 5, radius - 2.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + std::min(h, 3 * radius));
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.16);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.0);
  cairo_set_source(cr_, p);
  cairo_set_line_width(cr_, 1);
  cairo_stroke(cr_);
  cairo_pattern_destroy(p);
  cairo_restore(cr_);
}

void Canvas::glossyButton(double x, double y, double w, double h, double radius, const Rgba& base,
                          bool pressed) {
  // Pressing lowers the top edge by 2 while the bottom stays put, so the body gets shorter and
  // does not move as a whole. The shadow's lower edge also rises, from 3 px below the button to 1
  // px.
  double sink = pressed ? 2 : 0;
  Rgba body = pressed ? base.shade(-0.18) : base;
  softShadow([&](cairo_t* c) {
    cairo_new_sub_path(c);
    // The outline is built by hand because roundedRect draws on the canvas's own context, while
    // this path must go to the context passed in. The radius therefore needs its own limit.
    double r = std::min({radius, w / 2, h / 2});
    cairo_arc(c, x + w - r, y + h - r + 3 - sink, r, 0, M_PI / 2);
    cairo_arc(c, x + r, y + h - r + 3 - sink, r, M_PI / 2, M_PI);
    cairo_arc(c, x + r, y + r + 3, r, M_PI, 3 * M_PI / 2);
    cairo_arc(c, x + w - r, y + r + 3, r, -M_PI / 2, 0);
    cairo_close_path(c);
  }, 2.5, 0, 0, Rgba::hex(0x000000, pressed ? 0.25 : 0.45));
  // The darker bottom edge: the body sits on a slightly larger dark shape.
  roundedRect(x, y + sink, w, h - sink, radius);
  fill(body.shade(-0.45));
  // The body ends 2 px above the dark shape, which leaves that strip visible as the lower edge. A
  // 40 px high button has its body from 0 to 38, or from 2 to 38 when pressed.
  roundedRect(x, y + sink, w, h - sink - 2, radius);
  fillVertical(y + sink, y + h - 2, body.shade(pressed ? 0.02 : 0.16), body.shade(-0.14));
  if (!pressed) {
    // Gloss over the upper half.
    cairo_save(cr_);
    roundedRect(x, y, w, h - 2, radius);
    // The gloss has smaller corners than the body, so the clip keeps it from spilling over the
    // body's rounded outline.
    cairo_clip(cr_);
    roundedRect(x + 2, y + 1, w - 4, (h - 2) * 0.48, radius * 0.8);
    fillVertical(y, y + (h - 2) * 0.5, Rgba::hex(0xFFFFFF, 0.22), Rgba::hex(0xFFFFFF, 0.04));
    cairo_restore(cr_);
  }
  // The 1 px lighter top edge, fading down the sides.
  cairo_save(cr_);
  roundedRect(x + 0.5, y + sink + 0.5, w - 1, h - sink - 3, radius - 0.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + sink, 0, y + sink + std::min(h * 0.6, radius * 1.5));
  double edge = pressed ? 0.18 : 0.6;
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, edge);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr_, p);
  cairo_set_line_width(cr_, 1);
  cairo_stroke(cr_);
  cairo_pattern_destroy(p);
  cairo_restore(cr_);
}

// Returns the advance, which counts trailing spaces, and the height of the ink, not of the font's
// line. Font settings are restored afterwards, whereas textPath leaves its own in place.
Canvas::TextSize Canvas::measure(const std::string& utf8, double size, FontFace face) const {
  cairo_save(cr_);
  cairo_set_font_face(cr_, fontFace(face));
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, utf8.c_str(), &e);
  cairo_restore(cr_);
  return {e.x_advance, e.height};
}

void Canvas::textPath(const std::string& utf8, double x, double y, double size, Align align,
                      FontFace face) {
  cairo_set_font_face(cr_, fontFace(face));
  cairo_set_font_size(cr_, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, utf8.c_str(), &e);
  double left = x;
  // Centring uses the inked box, so side bearings do not push the text off centre. Right alignment
  // uses the advance, and left alignment puts the pen itself at x.
  if (align == Align::Center) left = x - (e.x_bearing + e.width / 2);
  if (align == Align::Right) left = x - e.x_advance;
  // y is the middle of the ink, so the baseline depends on the letters. A bearing of -14 with
  // height 14 puts it at y + 7; a descender that makes the height 18 puts it at y + 5. Strings on
  // one line may thus need different y values.
  double baseline = y - (e.y_bearing + e.height / 2);
  cairo_new_path(cr_);
  cairo_move_to(cr_, left, baseline);
  cairo_text_path(cr_, utf8.c_str());
}

void Canvas::text(const std::string& utf8, double x, double y, double size, const Rgba& colour,
                  Align align, bool shadow, FontFace face) {
  if (shadow) {
    cairo_save(cr_);
    // The offset goes through the current transform, so a scaled canvas scales it too. The shadow
    // comes first so that the text covers it, and the path is built again because fill consumes
    // it.
    cairo_translate(cr_, 2, 2);
    textPath(utf8, x, y, size, align, face);
    fill(palette::textShadow);
    cairo_restore(cr_);
  }
  textPath(utf8, x, y, size, align, face);
  fill(colour);
}

// Returns an empty string on success and a message otherwise. A cairo context keeps its first
// error and ignores later drawing, so this one check covers the drawing done before it, and no
// file is written after a failure.
std::string Canvas::writePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  cairo_status_t status = cairo_status(cr_);
  if (status != CAIRO_STATUS_SUCCESS) return std::string("drawing failed: ") + cairo_status_to_string(status);
  status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    return "cannot write " + path + ": " + cairo_status_to_string(status);
  }
  return "";
}

}  // namespace assetgen
