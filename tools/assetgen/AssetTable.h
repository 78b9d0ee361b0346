// The table of everything the generator writes. Each group of pictures or
// sounds lives in one source file under groups/ and adds its outputs here:
//
//   namespace {
//   void fill(AssetTable& t) {
//     t.picture("Dialog/stars.png", 72, 72, [](Canvas& c) { drawRewardStar(c, 36, 36, 32); });
//   }
//   const AssetGroup group("stars", fill);
//   }
//
// Paths are relative to the output folder and are the resource paths the game
// names ("game/side_information_box.png", "sound/BGM.ogg").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "kit/Palette.h"

namespace assetgen {

class Canvas;

// Read-only straight-alpha access to a finished picture, for probes.
// Coordinates are picture pixels, origin top left, y down.
struct PixelView {
  const unsigned char* data = nullptr;  // cairo ARGB32, premultiplied
  int width = 0;
  int height = 0;
  int stride = 0;
  // The pixel's colour with straight alpha; transparent black outside.
  Rgba at(int x, int y) const;
};

// A probe looks at a finished picture and returns "" or what is wrong with
// it: a pocket that is not where the geometry puts it, a glyph spilling out
// of its cell. Probes run on the canvas right after drawing (a failed probe
// fails the run) and again on the file that --check reads back.
using Probe = std::function<std::string(const PixelView&)>;

struct PictureDef {
  std::string path;
  int width = 0;   // pixels = design points
  int height = 0;
  std::function<void(Canvas&)> draw;
  Probe probe;  // may be empty
};

struct SoundDef {
  std::string path;
  std::function<Audio()> make;
  // A seamless loop: the last sample runs on into the first. Loops get no
  // fades and --check measures the seam instead of the edges.
  bool loop = false;
  int channels = 1;      // 1 for effects, 2 for the music
  double quality = 0.4;  // Vorbis VBR quality, -0.1..1
  double cost = 1;       // rough relative run time; the slowest start first
};

class AssetTable {
 public:
  void picture(std::string path, int width, int height, std::function<void(Canvas&)> draw,
               Probe probe = {});
  void sound(SoundDef def);

  const std::vector<PictureDef>& pictures() const { return pictures_; }
  const std::vector<SoundDef>& sounds() const { return sounds_; }
  // Every output path, sorted.
  std::vector<std::string> paths() const;
  // "" when every entry is sound, else the first problem found (a path used
  // twice, a path leaving the output folder, a wrong extension, no size).
  std::string validate() const;

 private:
  std::vector<PictureDef> pictures_;
  std::vector<SoundDef> sounds_;
};

using GroupFill = void (*)(AssetTable&);

// Made at namespace scope in a group's file; the group's fill runs whenever
// the table is built. Groups are filled in the order of their names.
struct AssetGroup {
  AssetGroup(const char* name, GroupFill fill);
};

// The table of all groups.
AssetTable buildAssetTable();

}  // namespace assetgen
