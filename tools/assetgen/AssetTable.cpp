/*
 * Collects every output the generator can produce and checks the list before use. Groups register
 * a name and a fill function in a shared registry as their file-scope objects are constructed;
 * buildAssetTable then runs the fills in name order, and each adds its pictures and sounds to one
 * table. Validation stops at the first problem and returns it as text, with an empty string
 * meaning success. Pixel reading for probes lives here too.
 */
#include "AssetTable.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace assetgen {
namespace {

// A function-local static is built on first call, so an AssetGroup constructed in another source
// file can append to it whatever order the files are initialised in.
std::vector<std::pair<std::string, GroupFill>>& groups() {
  static std::vector<std::pair<std::string, GroupFill>> all;
  return all;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string checkPath(const std::string& path, const std::string& extension) {
  if (path.empty()) return "an output has an empty path";
  if (path.front() == '/' || path.find('\\') != std::string::npos) return path + ": paths are relative, with '/'";
  // Only a whole ".." component is refused; a name such as "a/..b.png" passes.
  if (path == ".." || path.rfind("../", 0) == 0 || path.find("/../") != std::string::npos ||
      endsWith(path, "/..")) {
    return path + ": the path leaves the output folder";
  }
  if (!endsWith(path, extension)) return path + ": expected a " + extension + " file";
  return "";
}

}  // namespace

AssetGroup::AssetGroup(const char* name, GroupFill fill) { groups().emplace_back(name, fill); }

void AssetTable::picture(std::string path, int width, int height, std::function<void(Canvas&)> draw,
                         Probe probe) {
  pictures_.push_back({std::move(path), width, height, std::move(draw), std::move(probe)});
}

Rgba PixelView::at(int x, int y) const {
  if (!data || x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
  uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
  double a = (p >> 24) / 255.0;
  if (a <= 0) return {0, 0, 0, 0};
  // Undoes the premultiplication: alpha 128 with a stored red of 64 gives 64/128 = 0.5. The cap
  // keeps a stored channel larger than its alpha from exceeding 1.
  auto channel = [a](uint32_t v) { return std::min(1.0, (v & 0xFF) / 255.0 / a); };
  return {channel(p >> 16), channel(p >> 8), channel(p), a};
}

void AssetTable::sound(SoundDef def) { sounds_.push_back(std::move(def)); }

std::vector<std::string> AssetTable::paths() const {
  std::vector<std::string> all;
  for (const auto& p : pictures_) all.push_back(p.path);
  for (const auto& s : sounds_) all.push_back(s.path);
  std::sort(all.begin(), all.end());
  return all;
}

std::string AssetTable::validate() const {
  std::set<std::string> seen;
  // Both loops share this set, so a path is unique across pictures and sounds together.
  auto once = [&seen](const std::string& path) -> std::string {
    if (!seen.insert(path).second) return path + ": written by two entries";
    return "";
  };
  for (const auto& p : pictures_) {
    if (std::string e = checkPath(p.path, ".png"); !e.empty()) return e;
    if (std::string e = once(p.path); !e.empty()) return e;
    if (p.width <= 0 || p.height <= 0 || p.width > 8192 || p.height > 8192) {
      return p.path + ": size " + std::to_string(p.width) + " x " + std::to_string(p.height) + " is not drawable";
    }
    if (!p.draw) return p.path + ": no drawing";
  }
  for (const auto& s : sounds_) {
    if (std::string e = checkPath(s.path, ".ogg"); !e.empty()) return e;
    if (std::string e = once(s.path); !e.empty()) return e;
    if (!s.make) return s.path + ": no synthesis";
  }
  return "";
}

AssetTable buildAssetTable() {
  // Sorts a copy, leaving the registry in registration order; the stable sort keeps that order
  // between groups with equal names.
  auto sorted = groups();
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  AssetTable table;
  for (const auto& [name, fill] : sorted) fill(table);
  return table;
}

}  // namespace assetgen
