/*
 * Chooses the backend for a run and hands the caller sole ownership; the result is non-null even
 * when the device fails to open.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"

namespace eng {

AudioEngine::~AudioEngine() = default;

std::unique_ptr<AudioEngine> createAudioEngine(bool headless) {
  if (headless) return std::make_unique<NullAudio>();
  if (auto mixer = SdlMixerAudio::open()) return mixer;
  log("audio: no audio device could be opened; the game runs silent");
  return std::make_unique<NullAudio>();
}

}  // namespace eng
