// The audio backend over SDL2_mixer: 44.1 kHz stereo, 32 effect channels,
// effects cached by path, one streamed music track.
#pragma once

#include <array>
#include <set>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"
#include "engine/core/BoundedLog.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlMixerAudio : public AudioEngine {
 public:
  // Enough for every effect a frame can start plus the looping ones.
  static constexpr int kChannels = 32;

  // Opens the default audio device. nullptr, with a log line, when no
  // device can be opened or another SdlMixerAudio already holds it
  // (SDL_mixer has one global mixer).
  static std::unique_ptr<SdlMixerAudio> open();
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  // SDL_mixer cannot change pitch: pitch is ignored.
  int playEffect(const std::string& fullPath, bool loop = false, float pitch = 1.0f,
                 float pan = 0.0f, float gain = 1.0f) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override;
  bool isEffectPlaying(int handle) const override;
  bool preloadEffect(const std::string& fullPath) override;

  bool playMusic(const std::string& fullPath, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  std::string currentMusic() const override { return musicPath_; }

  void setEffectsVolume(float volume) override;
  void setMusicVolume(float volume) override;

  std::vector<std::string> takeStartedEffects() override;

 private:
  SdlMixerAudio() = default;
  // The cached chunk, loading it on first use; nullptr when it cannot load
  // (logged once per path).
  Mix_Chunk* chunkFor(const std::string& path);
  // The channel now playing the effect of handle, or -1.
  int channelOf(int handle) const;

  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> unloadable_;
  // A channel's handle changes with every effect started on it, so a handle
  // kept past its effect's end never matches the channel's next sound.
  std::array<int, kChannels> channelHandle_{};
  std::array<float, kChannels> channelGain_{};
  int nextHandle_ = 0;
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  BoundedLog<std::string> started_{kStartedEffectsKept};
};

}  // namespace eng
