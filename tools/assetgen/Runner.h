// Writes the table's outputs into a folder, spread over threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AssetTable.h"

namespace assetgen {

struct RunOptions {
  std::string outDir;
  std::string only;  // when set, only outputs whose path contains this text
  int threads = 0;   // 0: one per core
};

struct RunReport {
  int pictures = 0;
  int sounds = 0;
  int threads = 0;
  double seconds = 0;
  std::vector<std::string> errors;  // one line per output that failed
};

// Each file is written under a temporary name and renamed into place, so a
// failed or interrupted run never leaves a half-written picture or sound.
RunReport generate(const AssetTable& table, const RunOptions& options);

// The fixed Ogg stream serial number of a path: same path, same bytes.
uint32_t streamSerial(const std::string& path);

}  // namespace assetgen
