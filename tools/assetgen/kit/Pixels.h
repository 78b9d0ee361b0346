// Pixel-level drawing for what paths and gradients cannot do: felt grain,
// pictures computed texel by texel (the balls' sphere maps, conic rings),
// and small alpha masks sampled from such computations.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/Canvas.h"
#include "kit/Font.h"

namespace assetgen {

// Adds grain to the rectangle (picture pixels): each pixel's lightness moves
// by up to +-amount (0..1), deterministic for the seed. Transparent pixels
// stay transparent.
void addGrain(Canvas& c, int x, int y, int w, int h, double amount, uint32_t seed);

// Grain inside a shape only: a grey noise (lightness 0.5 +- amount) laid over
// the picture with the soft-light operator, clipped to the path that shape
// builds. Mid grey changes nothing, so the colours keep their average.
void paintGrain(Canvas& c, const PathFn& shape, double amount, uint32_t seed);

// Replaces every pixel of the picture with the average of colourAt over a
// grid of samples x samples points inside the pixel. colourAt takes picture
// coordinates (x right, y down, a pixel spanning [i, i + 1)) and returns a
// straight-alpha colour. For pictures that are easier to compute than to draw.
void shadePixels(Canvas& c, int samples, const std::function<Rgba(double x, double y)>& colourAt);

// An 8-bit coverage mask, sampled bilinearly; outside it is 0.
class AlphaMask {
 public:
  AlphaMask(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  unsigned char* data() { return data_.data(); }
  int stride() const { return stride_; }
  // Coverage 0..1 at a point in mask pixels (a pixel's centre is i + 0.5).
  double sample(double x, double y) const;

  // A mask size x size with text centred in it, its ink height about
  // inkHeight pixels (ink width limited to maxWidth), upright (y down).
  static AlphaMask text(const std::string& utf8, int size, double inkHeight, double maxWidth,
                        FontFace face = FontFace::Bold);

 private:
  int width_, height_, stride_;
  std::vector<unsigned char> data_;
};

}  // namespace assetgen
