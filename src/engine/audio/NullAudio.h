// The audio backend of headless runs and tests: plays nothing, records every
// request in order and keeps the state a real device would show.
#pragma once

#include <map>

#include "engine/audio/AudioEngine.h"
#include "engine/core/BoundedLog.h"

namespace eng {

class NullAudio : public AudioEngine {
 public:
  enum class Kind {
    Effect,          // playEffect without loop
    Loop,            // playEffect with loop
    StopEffect,      // handle: the one asked for (may be -1)
    StopAllEffects,
    Preload,
    Music,           // loop: whether the track repeats
    StopMusic,
    Pause,
    Resume,
    EffectsVolume,   // gain: the new volume
    MusicVolume,     // gain: the new volume
  };
  struct Request {
    Kind kind;
    std::string path;   // effect or track path; "" for the others
    float gain = 1.0f;  // effect gain or new volume
    int handle = -1;    // handle returned or asked to stop
    bool loop = false;
  };

  int playEffect(const std::string& fullPath, bool loop = false, float pitch = 1.0f,
                 float pan = 0.0f, float gain = 1.0f) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override;
  // Only looping effects are still playing: one-shot effects have no length
  // here and count as finished at once.
  bool isEffectPlaying(int handle) const override;
  bool preloadEffect(const std::string& fullPath) override;

  bool playMusic(const std::string& fullPath, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return !music_.empty() && !paused_; }
  std::string currentMusic() const override { return music_; }

  void setEffectsVolume(float volume) override;
  void setMusicVolume(float volume) override;
  float effectsVolume() const { return effectsVolume_; }
  float musicVolume() const { return musicVolume_; }

  std::vector<std::string> takeStartedEffects() override;

  // The requests since construction (or the last clearRequests), in order;
  // only the newest kRequestsKept, so a long headless run stays flat.
  const std::deque<Request>& requests() const { return requests_.entries(); }
  static constexpr size_t kRequestsKept = 4096;
  void clearRequests() { requests_.clear(); }
  // Paths of the looping effects not stopped yet, in start order.
  std::vector<std::string> playingLoops() const;

 private:
  BoundedLog<Request> requests_{kRequestsKept};
  BoundedLog<std::string> started_{kStartedEffectsKept};
  std::map<int, std::string> loops_;  // looping effects still on, by handle
  int nextHandle_ = 0;
  std::string music_;
  bool paused_ = false;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
};

}  // namespace eng
