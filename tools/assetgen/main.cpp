// assetgen: draws every picture and synthesizes every sound of the game into
// the build tree, at the resource paths the game names. Deterministic: the
// same sources give the same bytes.
//
//   assetgen --out DIR [--only TEXT] [--jobs N]   write everything (or the paths containing TEXT)
//   assetgen --list                                print every path it writes, one a line
//   assetgen --check DIR                           read back what DIR holds and measure it
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "AssetTable.h"
#include "Check.h"
#include "Runner.h"

namespace {

int usage(const char* why) {
  std::fprintf(stderr,
               "assetgen: %s\n"
               "usage: assetgen --out DIR [--only TEXT] [--jobs N]\n"
               "       assetgen --list\n"
               "       assetgen --check DIR\n",
               why);
  return 2;
}

// Without --jobs the generator uses as many threads as the build runs jobs:
// GNU make hands its -jN down in MAKEFLAGS (a serial make hands none, so one
// thread); CMAKE_BUILD_PARALLEL_LEVEL is the other common way to say it.
// Run by hand (neither set), it takes every core.
int jobsOfTheBuild() {
  if (const char* mf = std::getenv("MAKEFLAGS")) {
    std::string flags = std::string(" ") + mf;
    auto j = flags.find(" -j");
    if (j == std::string::npos) return 1;
    int n = std::atoi(flags.c_str() + j + 3);
    return n > 0 ? n : 0;  // a bare -j: no limit
  }
  if (const char* level = std::getenv("CMAKE_BUILD_PARALLEL_LEVEL")) {
    int n = std::atoi(level);
    if (n > 0) return n;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, check, only;
  bool list = false;
  int jobs = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The value after an option, or null when the option ends the line.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--out") {
      const char* v = value();
      if (!v) return usage("--out needs a folder");
      out = v;
    } else if (arg == "--check") {
      const char* v = value();
      if (!v) return usage("--check needs a folder");
      check = v;
    } else if (arg == "--only") {
      const char* v = value();
      if (!v) return usage("--only needs a text");
      only = v;
    } else if (arg == "--jobs") {
      const char* v = value();
      if (!v || std::atoi(v) <= 0) return usage("--jobs needs a positive number");
      jobs = std::atoi(v);
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--help" || arg == "-h") {
      usage("draws the pictures and synthesizes the sounds of the game");
      return 0;
    } else {
      return usage(("unknown argument " + arg).c_str());
    }
  }
  if (out.empty() && check.empty() && !list) return usage("say --out DIR, --list or --check DIR");

  try {
    assetgen::AssetTable table = assetgen::buildAssetTable();
    if (std::string problem = table.validate(); !problem.empty()) {
      std::fprintf(stderr, "assetgen: the asset table is wrong: %s\n", problem.c_str());
      return 1;
    }
    if (list) {
      for (const std::string& path : table.paths()) std::printf("%s\n", path.c_str());
      return 0;
    }
    if (!check.empty()) {
      int problems = assetgen::checkOutputs(table, check, std::cout);
      std::printf("assetgen --check: %zu files, %d problem%s\n", table.paths().size(), problems,
                  problems == 1 ? "" : "s");
      return problems == 0 ? 0 : 1;
    }
    assetgen::RunOptions options;
    options.outDir = out;
    options.only = only;
    options.threads = jobs > 0 ? jobs : jobsOfTheBuild();
    assetgen::RunReport report = assetgen::generate(table, options);
    for (const std::string& e : report.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!report.errors.empty()) {
      std::fprintf(stderr, "assetgen: failed; %s is incomplete\n", out.c_str());
      return 1;
    }
    if (report.pictures + report.sounds == 0) {
      std::fprintf(stderr, "assetgen: no output path contains \"%s\"\n", only.c_str());
      return 1;
    }
    std::printf("assetgen: %d pictures and %d sounds in %s (%.2f s, %d threads)\n", report.pictures,
                report.sounds, out.c_str(), report.seconds, report.threads);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
}
