/*
 * Loads and saves the window's size and full-screen flag as JSON. Loading checks the file's size,
 * its syntax and then each field, and gives a state only when all pass. Saving writes a sibling
 * temporary file and renames it over the target; failures are logged and returned, not thrown.
 */
#include "engine/platform/WindowState.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {
// A window file is a few dozen bytes; anything far bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4096;

bool sideInRange(const nlohmann::json& v) {
  // The type test comes first because get would throw on a string. Comparing as long long keeps
  // 4294967616 from wrapping to 320 in a 32-bit int and passing.
  return v.is_number_integer() && v.get<long long>() >= kMinWindowSide && v.get<long long>() <= kMaxWindowSide;
}
}  // namespace

std::optional<WindowState> loadWindowState(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  const auto bytes = std::filesystem::file_size(path, ec);
  if (ec || bytes > kMaxFileBytes) {
    log("window: \"%s\" is not a window file; the window opens at its usual size", path.c_str());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, bad syntax gives a discarded value, which the next check refuses.
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  // Order matters: j is const, so j["width"] is valid only once contains has found the key.
  if (!in || j.is_discarded() || !j.is_object() || !j.contains("width") || !j.contains("height") ||
      !sideInRange(j["width"]) || !sideInRange(j["height"]) ||
      (j.contains("fullscreen") && !j["fullscreen"].is_boolean())) {
    log("window: \"%s\" cannot be read as the window's size; the window opens at its usual size", path.c_str());
    return std::nullopt;
  }
  WindowState s;
  s.width = j["width"].get<int>();
  s.height = j["height"].get<int>();
  s.fullscreen = j.value("fullscreen", false);
  return s;
}

bool saveWindowState(const std::string& path, const WindowState& state) {
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}}.dump()
        << "\n";
    // Flushing brings out buffered write errors, such as a full disk, before the stream is tested;
    // the closing brace then closes the file ahead of the rename.
    out.flush();
    if (!out) {
      log("window: cannot write \"%s\"; the window's size is not remembered", tmp.c_str());
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, target, ec);
  if (ec) {
    log("window: cannot replace \"%s\" (%s); the window's size is not remembered", path.c_str(), ec.message().c_str());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace eng
