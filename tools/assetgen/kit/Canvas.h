// The drawing kit: one picture being drawn, with the shapes, fills, shadows,
// wood, buttons and text every picture of the game is made of.
//
// Coordinates are picture pixels with the origin at the top left and y down
// (cairo's space), not the game's design points with y up. One pixel of a
// picture is one design point on screen.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "kit/Font.h"
#include "kit/Palette.h"

namespace assetgen {

// A colour stop of a gradient: at runs from 0 (start) to 1 (end).
struct Stop {
  double at;
  Rgba colour;
};

enum class Align { Left, Center, Right };

// Builds a path on the given context without painting it.
using PathFn = std::function<void(cairo_t*)>;

class Canvas {
 public:
  // A transparent picture of width x height pixels (ARGB, premultiplied in
  // memory; cairo writes straight alpha to the PNG).
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // --- Paths: each starts a new path, ready for the fills below.
  void roundedRect(double x, double y, double w, double h, double radius);
  void circle(double cx, double cy, double r);
  void ellipse(double cx, double cy, double rx, double ry);

  // --- Paint the current path. It is consumed unless keep is set.
  void fill(const Rgba& colour, bool keep = false);
  // A linear gradient from (x0, y0) to (x1, y1).
  void fillLinear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                  bool keep = false);
  // The usual vertical gradient from y0 (top colour) to y1 (bottom colour).
  void fillVertical(double y0, double y1, const Rgba& top, const Rgba& bottom, bool keep = false);
  // A radial gradient around (cx, cy) out to radius r.
  void fillRadial(double cx, double cy, double r, std::initializer_list<Stop> stops,
                  bool keep = false);
  void stroke(const Rgba& colour, double lineWidth, bool keep = false);

  // --- Whole-picture paints (clipped by the current clip).
  void paintVertical(const Rgba& top, const Rgba& bottom);
  // Additive soft light: a radial falloff from colour at the centre to nothing.
  void lightSpot(double cx, double cy, double rx, double ry, const Rgba& colour);
  // Darker towards the corners: black from nothing at half the half-size out
  // to `edgeAlpha` at 1.5 half-sizes, over the whole picture.
  void vignette(double edgeAlpha);
  // A horizontal gold rule from x0 to x1 at row y that fades in from both
  // ends to `peakAlpha` in the middle.
  void goldRule(double x0, double x1, double y, double peakAlpha, double lineWidth);

  // --- Soft shadows: the shape is filled into a mask, blurred with a gaussian
  // of about blur pixels (sigma), and painted in the colour at offset
  // (dx, dy). The shape callback only builds a path.
  void softShadow(const PathFn& shape, double blur, double dx, double dy, const Rgba& colour);
  // The same blurred mask added on top (a glow that brightens what is below).
  void glow(const PathFn& shape, double blur, const Rgba& colour);

  // --- Materials.
  // Wood filling the rectangle: the wood gradient across the grain and thin
  // darker grain lines along x (alongX) or along y. Respects the current clip,
  // so clip to a rail's outline first to give it a shape.
  void woodGrain(double x, double y, double w, double h, uint32_t seed, bool alongX = true);
  // The standard panel of dialogs and boxes: the panel fill, a 2 px border
  // inside the rectangle and a faint lighter top edge.
  void panel(double x, double y, double w, double h, double radius);
  // A glossy button body filling the rectangle: a vertical gradient around
  // base, a 1 px lighter top edge and a darker bottom edge; pressed is darker
  // and flatter. Leave 4 px below it for its shadow.
  void glossyButton(double x, double y, double w, double h, double radius, const Rgba& base,
                    bool pressed = false);

  // --- Text, DejaVu Sans. Sizes are pixels (the em size).
  struct TextSize {
    double width;   // advance width
    double height;  // ink height
  };
  TextSize measure(const std::string& utf8, double size, FontFace face = FontFace::Bold) const;
  // Starts a path of the text's outline; the ink is centred vertically on y
  // and placed horizontally by align around x.
  void textPath(const std::string& utf8, double x, double y, double size, Align align,
                FontFace face = FontFace::Bold);
  // Fills the text, with the game's label shadow (black at 200, 2 px right
  // and 2 px down) when shadow is set.
  void text(const std::string& utf8, double x, double y, double size, const Rgba& colour,
            Align align = Align::Center, bool shadow = false, FontFace face = FontFace::Bold);

  // Writes the picture as PNG. Returns "" or what went wrong.
  std::string writePng(const std::string& path) const;

 private:
  void maskBlurred(const PathFn& shape, double blur, double dx, double dy, const Rgba& colour,
                   cairo_operator_t op);

  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Blurs an 8-bit alpha image in place with three box passes each way, close
// to a gaussian of the given sigma in pixels.
void blurAlpha(unsigned char* data, int width, int height, int stride, double sigma);

}  // namespace assetgen
