// A challenge level's file as the game reads it (Level/level1 from the search
// path): any bytes give a rack or a reason, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/data/Globals.h"
#include "app/views/LevelBalls.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("billiards-fuzz-level-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "Level");
    eng::FileUtils::getInstance().setSearchPaths({d.string()});
    game::resetGlobals();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folder(), ec);
    });
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The mends' log lines say nothing new here, millions of times over.
  static const bool quiet = (eng::setLogSink([](const std::string&) {}), true);
  (void)quiet;
  const auto file = folder() / "Level" / "level1.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               std::streamsize(size));
  std::string error;
  auto rack = game::LevelBalls::read(1, error);
  if (!rack && error.empty()) std::abort();
  return 0;
}
