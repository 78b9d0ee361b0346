/*
 * Works on pixels where cairo's own paints do not reach: seeded grain, colours computed per pixel
 * and an alpha mask that can be sampled between pixels. Direct writes to the canvas are bracketed
 * by a flush before and a dirty mark after, since cairo may otherwise hold pending drawing or
 * stale copies. Written pixels are premultiplied, so no channel may exceed its alpha.
 * AlphaMask::text draws letters into a mask, and sample reads coverage back from it.
 */
#include "kit/Pixels.h"

#include <algorithm>
#include <cmath>

#include "kit/Rng.h"

namespace assetgen {

void addGrain(Canvas& c, int x, int y, int w, int h, double amount, uint32_t seed) {
  cairo_surface_t* s = c.surface();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // The area is cut to the picture, so a rectangle partly or wholly outside it is harmless.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(c.width(), x + w), y1 = std::min(c.height(), y + h);
  Rng rng(seed);
  for (int j = y0; j < y1; ++j) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(j) * stride);
    for (int i = x0; i < x1; ++i) {
      // Two uniforms summed: a softer, bell-shaped grain than plain white noise.
      double n = (rng.uniform() + rng.uniform() - 1.0) * amount;
      uint32_t p = row[i];
      int a = static_cast<int>(p >> 24);
      if (a == 0) continue;
      // Premultiplied: the change scales with the pixel's coverage.
      int d = static_cast<int>(std::lround(n * a));
      auto ch = [&](int shift) {
        int v = static_cast<int>((p >> shift) & 0xFF) + d;
        // The upper limit is the alpha, not 255, to keep the pixel valid premultiplied data.
        return static_cast<uint32_t>(std::clamp(v, 0, a)) << shift;
      };
      row[i] = (p & 0xFF000000u) | ch(16) | ch(8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(s);
}

void paintGrain(Canvas& c, const PathFn& shape, double amount, uint32_t seed) {
  const int w = c.width(), h = c.height();
  cairo_surface_t* noise = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(noise);
  int stride = cairo_image_surface_get_stride(noise);
  Rng rng(seed);
  for (int j = 0; j < h; ++j) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(j) * stride);
    for (int i = 0; i < w; ++i) {
      // Mid grey is neutral under soft light, so the noise swings around 0.5: darker values darken
      // the picture and lighter ones brighten it. With amount 0.1 the bytes range from 102 to 153.
      double n = 0.5 + (rng.uniform() + rng.uniform() - 1.0) * amount;
      uint32_t v = static_cast<uint32_t>(std::clamp(std::lround(n * 255), 0L, 255L));
      row[i] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
  }
  cairo_surface_mark_dirty(noise);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
  cairo_set_source_surface(cr, noise, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(noise);
}

void shadePixels(Canvas& c, int samples, const std::function<Rgba(double, double)>& colourAt) {
  cairo_surface_t* s = c.surface();
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // At least one sample, which also keeps the division below from dividing by zero.
  samples = std::max(1, samples);
  const double inv = 1.0 / (samples * samples);
  for (int j = 0; j < c.height(); ++j) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(j) * stride);
    for (int i = 0; i < c.width(); ++i) {
      // Average premultiplied values, so that edges against transparency
      // do not pick up a dark fringe.
      double r = 0, g = 0, b = 0, a = 0;
      for (int sj = 0; sj < samples; ++sj) {
        for (int si = 0; si < samples; ++si) {
          // Samples sit at the centres of a regular sub-grid: with 2 per side, at 0.25 and 0.75 of
          // the pixel. The callback runs samples squared times per pixel, and its result replaces
          // what was there, regardless of any clip.
          Rgba col = colourAt(i + (si + 0.5) / samples, j + (sj + 0.5) / samples);
          r += col.r * col.a;
          g += col.g * col.a;
          b += col.b * col.a;
          a += col.a;
        }
      }
      auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255), 0L, 255L)); };
      uint32_t A = byte(a * inv);
      // Rounding could lift a channel above the alpha, so it is capped there.
      auto pre = [&](double v) { return std::min(A, byte(v * inv)); };
      row[i] = (A << 24) | (pre(r) << 16) | (pre(g) << 8) | pre(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

AlphaMask::AlphaMask(int width, int height)
    : width_(width), height_(height), stride_(cairo_format_stride_for_width(CAIRO_FORMAT_A8, width)),
      data_(static_cast<size_t>(stride_) * height, 0) {}

double AlphaMask::sample(double x, double y) const {
  // Pixel centres lie at half coordinates: x 3.5 reads column 3 exactly, x 4.0 averages columns 3
  // and 4.
  double u = x - 0.5, v = y - 0.5;
  // floor, not a bare cast, since a cast would round -0.25 up to 0 and spoil the weights at the
  // left and top edges.
  int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
  double fx = u - x0, fy = v - y0;
  auto at = [this](int i, int j) -> double {
    // Outside counts as empty, so coverage fades out across the border instead of repeating the
    // edge.
    if (i < 0 || j < 0 || i >= width_ || j >= height_) return 0;
    return data_[static_cast<size_t>(j) * stride_ + i] / 255.0;
  };
  double top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  double bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

AlphaMask AlphaMask::text(const std::string& utf8, int size, double inkHeight, double maxWidth,
                          FontFace face) {
  AlphaMask mask(size, size);
  cairo_surface_t* s = cairo_image_surface_create_for_data(mask.data(), CAIRO_FORMAT_A8, size, size,
                                                           mask.stride());
  cairo_t* cr = cairo_create(s);
  cairo_font_options_t* options = cairo_font_options_create();
  // Without hinting the outlines scale evenly, which the sizing from a trial em of 100 depends on.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(cr, fontFace(face));
  // Size the em so that the ink has the asked height, then narrow it if wide.
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // If the trial ink is 73 high and 300 wide, asking for height 146 gives em 200, but a maxWidth
  // of 450 limits it to 150. Text without ink skips both divisions.
  double em = e.height > 0 ? 100 * inkHeight / e.height : inkHeight;
  if (e.width > 0) em = std::min(em, 100 * maxWidth / e.width);
  cairo_set_font_size(cr, em);
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_move_to(cr, size / 2.0 - (e.x_bearing + e.width / 2), size / 2.0 - (e.y_bearing + e.height / 2));
  cairo_text_path(cr, utf8.c_str());
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  // The surface borrows the mask's buffer, so it has to be finished before the mask is returned.
  cairo_surface_destroy(s);
  return mask;
}

}  // namespace assetgen
