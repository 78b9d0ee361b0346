// The generator's own look at what it wrote: every picture read back and
// measured, every sound decoded with libvorbisfile and measured.
#pragma once

#include <ostream>
#include <string>

#include "AssetTable.h"

namespace assetgen {

// Prints one line per output (size; or channels, rate, duration, peak, loudness
// and the level at the edges or the loop seam) and returns the number of
// problems: a file missing or unreadable, a wrong size or channel count, a
// silent or clipping sound, an effect that starts or ends with a click, a loop
// whose seam jumps.
int checkOutputs(const AssetTable& table, const std::string& dir, std::ostream& out);

}  // namespace assetgen
