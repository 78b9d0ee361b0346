// Ogg Vorbis files: writing what the synthesizers made, and reading them back
// for the generator's own checks.
#pragma once

#include <cstdint>
#include <string>

#include "audio/Audio.h"

namespace assetgen {

// Encodes at the given VBR quality (-0.1..1). The stream serial number is
// fixed by the caller so that the same audio gives the same bytes. Returns ""
// or what went wrong.
std::string writeOggVorbis(const std::string& path, const Audio& audio, double quality, uint32_t serial);

// Decodes a whole file. On failure error says why and audio is empty.
struct DecodedOgg {
  Audio audio;
  std::string error;
};
DecodedOgg readOggVorbis(const std::string& path);

}  // namespace assetgen
