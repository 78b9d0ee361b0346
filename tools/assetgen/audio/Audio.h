// Finished audio ready to be encoded: interleaved float samples in -1..1.
#pragma once

#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

struct Audio {
  int channels = 1;
  int rate = kSampleRate;
  std::vector<float> samples;  // interleaved: L R L R ... for stereo

  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return static_cast<double>(frames()) / rate; }
};

}  // namespace assetgen
