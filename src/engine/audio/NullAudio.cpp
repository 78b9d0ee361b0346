/*
 * Stands in for a sound device by logging requests and keeping just enough state to answer
 * queries. Calls that change playback or volume are logged whether or not they have an effect.
 * Handles from playEffect key the map of loops, which stopEffect and isEffectPlaying consult,
 * while music is held as a path plus a paused flag.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>

namespace eng {

// Refused calls use up no handle: playing "a", "" and "b" on a new object returns 0, -1 and 1.
int NullAudio::playEffect(const std::string& fullPath, bool loop, float /*pitch*/, float /*pan*/,
                          float gain) {
  // An empty path is what a caller passes when resolving failed: a real
  // device would refuse it too.
  int handle = fullPath.empty() ? -1 : nextHandle_++;
  requests_.push({loop ? Kind::Loop : Kind::Effect, fullPath, gain, handle, loop});
  // The request is already logged with handle -1, but a refused effect must not reach the started
  // list or the loops.
  if (handle < 0) return -1;
  started_.push(fullPath);
  if (loop) loops_.emplace(handle, fullPath);
  return handle;
}

void NullAudio::stopEffect(int handle) {
  requests_.push({Kind::StopEffect, "", 1.0f, handle, false});
  loops_.erase(handle);
}

void NullAudio::stopAllEffects() {
  requests_.push({Kind::StopAllEffects, "", 1.0f, -1, false});
  loops_.clear();
}

bool NullAudio::isEffectPlaying(int handle) const { return loops_.count(handle) != 0; }

bool NullAudio::preloadEffect(const std::string& fullPath) {
  requests_.push({Kind::Preload, fullPath, 1.0f, -1, false});
  return !fullPath.empty();
}

bool NullAudio::playMusic(const std::string& fullPath, bool loop) {
  requests_.push({Kind::Music, fullPath, musicVolume_, -1, loop});
  if (fullPath.empty()) return false;
  music_ = fullPath;
  paused_ = false;
  return true;
}

void NullAudio::stopMusic() {
  requests_.push({Kind::StopMusic, "", 1.0f, -1, false});
  music_.clear();
  paused_ = false;
}

void NullAudio::pauseMusic() {
  requests_.push({Kind::Pause, "", 1.0f, -1, false});
  if (!music_.empty()) paused_ = true;
}

void NullAudio::resumeMusic() {
  requests_.push({Kind::Resume, "", 1.0f, -1, false});
  paused_ = false;
}

void NullAudio::setEffectsVolume(float volume) {
  // Clamped before logging, so asking for 1.5 records 1.
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  requests_.push({Kind::EffectsVolume, "", effectsVolume_, -1, false});
}

void NullAudio::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  requests_.push({Kind::MusicVolume, "", musicVolume_, -1, false});
}

std::vector<std::string> NullAudio::takeStartedEffects() { return started_.take(); }

std::vector<std::string> NullAudio::playingLoops() const {
  // Handles only grow, so handle order is start order.
  std::vector<std::string> out;
  for (const auto& [handle, path] : loops_) out.push_back(path);
  return out;
}

}  // namespace eng
