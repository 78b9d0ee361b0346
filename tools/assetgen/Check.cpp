/*
 * Reads generated files back from disk and measures them against their table entries. checkOutputs
 * walks the pictures, then the sounds, and hands each existing file to the matching checker, which
 * fills in a line of measurements and returns one problem or an empty string. Pictures are tested
 * for size, for any visible pixel and then by their probe; sounds are decoded whole and judged on
 * level, clipping and how they begin and end.
 */
#include "Check.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "audio/OggVorbis.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// The arguments travel as doubles, so a format may hold only floating-point conversions, at most
// five; whole numbers are printed with %.0f. Text beyond 255 characters is cut off.
std::string format(const char* fmt, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d, e);
  return buf;
}

// Full scale 1.0 gives 0 and 0.5 about -6. The floor of -180 avoids the logarithm of zero for pure
// silence.
double dbfs(double level) { return level > 1e-9 ? 20 * std::log10(level) : -180; }

// Problems of one picture, "" when sound.
std::string checkPicture(const PictureDef& def, const fs::path& file, std::string& line) {
  // Cairo returns a surface object even when loading fails, with the failure held in its status,
  // so the destroy at the end is right on every path.
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
  std::string problem;
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    problem = std::string("unreadable: ") + cairo_status_to_string(cairo_surface_status(s));
  } else {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    line = format("%.0f x %.0f", w, h);
    if (w != def.width || h != def.height) {
      problem = format("size %.0f x %.0f, expected %.0f x %.0f", w, h, def.width, def.height);
    } else {
      // Cairo requires a flush before the pixel memory is read directly.
      cairo_surface_flush(s);
      const unsigned char* data = cairo_image_surface_get_data(s);
      int stride = cairo_image_surface_get_stride(s);
      bool opaqueSomewhere = false;
      bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
      for (int y = 0; y < h && !opaqueSomewhere; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
          // Without an alpha channel the top byte carries no meaning, so the first pixel already
          // counts as visible. Otherwise a single pixel with nonzero alpha is enough to end the
          // search.
          if (!hasAlpha || (row[x] >> 24) != 0) {
            opaqueSomewhere = true;
            break;
          }
        }
      }
      if (!opaqueSomewhere) {
        problem = "fully transparent";
      } else if (def.probe) {
        // Every picture is written with alpha, so it reads back as ARGB32.
        if (hasAlpha) problem = def.probe(PixelView{data, w, h, stride});
      }
    }
  }
  cairo_surface_destroy(s);
  return problem;
}

std::string checkSound(const SoundDef& def, const fs::path& file, std::string& line) {
  DecodedOgg d = readOggVorbis(file.string());
  if (!d.error.empty()) return d.error;
  const Audio& a = d.audio;
  size_t frames = a.frames();
  // Must come before the measurements: the rms divides by the sample count, and frames - 1 would
  // wrap around at zero.
  if (frames == 0) return "no audio";
  double peak = 0, sum = 0;
  size_t clipped = 0;
  for (float v : a.samples) {
    peak = std::max(peak, static_cast<double>(std::fabs(v)));
    sum += static_cast<double>(v) * v;
    if (std::fabs(v) >= 0.999f) ++clipped;
  }
  double rms = std::sqrt(sum / a.samples.size());
  line = format("%.0fch %.0f Hz %6.2f s  peak %5.1f dBFS  rms %5.1f dBFS", a.channels, a.rate, a.seconds(),
                dbfs(peak), dbfs(rms));
  std::string problem;
  // Keeps only the first problem noted, so the order of the tests below decides which one is
  // reported.
  auto note = [&problem](const std::string& p) {
    if (problem.empty()) problem = p;
  };
  if (a.channels != def.channels) note(format("%.0f channels, expected %.0f", a.channels, def.channels));
  if (a.rate != kSampleRate) note(format("%.0f Hz, expected %.0f", a.rate, kSampleRate));
  // A peak of 0.05 is about -26 dBFS.
  if (peak < 0.05) note("nearly silent");
  if (clipped > 0) note(format("%.0f samples at full scale (clipping)", static_cast<double>(clipped)));

  // The largest step between neighbouring samples, per channel.
  double edge = 0, seam = 0, step = 0;
  for (int ch = 0; ch < a.channels; ++ch) {
    auto at = [&](size_t i) { return static_cast<double>(a.samples[i * a.channels + ch]); };
    // Takes the louder of the first and last sample, over all channels, so one channel with a bad
    // edge is enough to fail an effect.
    edge = std::max({edge, std::fabs(at(0)), std::fabs(at(frames - 1))});
    seam = std::max(seam, std::fabs(at(frames - 1) - at(0)));
    for (size_t i = 1; i < frames; ++i) step = std::max(step, std::fabs(at(i) - at(i - 1)));
  }
  if (def.loop) {
    line += format("  seam step %.4f (largest inside %.4f)", seam, step);
    // The wrap from the last sample to the first must look like any other step.
    if (seam > std::max(0.02, step)) note("the loop seam jumps");
  } else {
    line += format("  edges %.4f", edge);
    if (edge > 0.01) note("starts or ends with a click");
  }
  return problem;
}

}  // namespace

// Each output adds at most one to the result. Only table entries are visited, so stray files in
// the folder go unnoticed.
int checkOutputs(const AssetTable& table, const std::string& dir, std::ostream& out) {
  int problems = 0;
  auto report = [&](const std::string& path, const std::string& line, const std::string& problem) {
    out << path << "  " << line;
    if (!problem.empty()) {
      out << "  PROBLEM: " << problem;
      ++problems;
    }
    out << "\n";
  };
  for (const PictureDef& p : table.pictures()) {
    fs::path file = fs::path(dir) / p.path;
    std::string line;
    std::string problem = fs::exists(file) ? checkPicture(p, file, line) : "missing";
    report(p.path, line, problem);
  }
  for (const SoundDef& s : table.sounds()) {
    fs::path file = fs::path(dir) / s.path;
    std::string line;
    std::string problem = fs::exists(file) ? checkSound(s, file, line) : "missing";
    report(s.path, line, problem);
  }
  return problems;
}

}  // namespace assetgen
