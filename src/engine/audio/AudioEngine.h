// Sound effects with handles and one music channel, behind an interface so
// that headless runs use a backend that plays nothing but remembers what was
// asked. Paths are full file paths: the caller resolves resource names
// (eng::FileUtils) before asking.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
 public:
  virtual ~AudioEngine();

  // Starts an effect and returns its handle (>= 0), or -1 when it cannot
  // play (missing or bad file, no free channel). loop repeats it until
  // stopped. pitch is a playback-rate factor (1 = as recorded; backends that
  // cannot shift pitch ignore it), pan runs from -1 (left) through 0 to 1
  // (right), gain from 0 to 1 (scaled by the effects volume).
  virtual int playEffect(const std::string& fullPath, bool loop = false, float pitch = 1.0f,
                         float pan = 0.0f, float gain = 1.0f) = 0;
  // Stops the effect of that handle. -1, and the handle of an effect that
  // already ended, stop nothing, even when its channel now plays another sound.
  virtual void stopEffect(int handle) = 0;
  virtual void stopAllEffects() = 0;
  // Whether the effect of that handle is still sounding.
  virtual bool isEffectPlaying(int handle) const = 0;
  // Loads an effect ahead of its first play; false (with a log line) when it
  // cannot be loaded.
  virtual bool preloadEffect(const std::string& fullPath) = 0;

  // Replaces any music with this track. false (with a log line) when it
  // cannot be loaded; the music playing before then goes on.
  virtual bool playMusic(const std::string& fullPath, bool loop) = 0;
  virtual void stopMusic() = 0;
  // Pausing keeps the track loaded and its position; resume goes on from it.
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // True while music is audible: started, not stopped, paused or finished.
  virtual bool isMusicPlaying() const = 0;
  // The track last started and not stopped (also while paused), "" when none.
  virtual std::string currentMusic() const = 0;

  // Master volumes from 0 to 1; the effects volume also reaches effects
  // already playing.
  virtual void setEffectsVolume(float volume) = 0;
  virtual void setMusicVolume(float volume) = 0;

  // The paths of the effects started since the previous call, in order;
  // only the newest kStartedEffectsKept are kept, so a history nobody takes
  // does not grow with play.
  virtual std::vector<std::string> takeStartedEffects() = 0;
  static constexpr size_t kStartedEffectsKept = 1024;
};

// The backend for a run: NullAudio when headless; otherwise SDL_mixer on the
// default device, falling back to NullAudio with a log line when no device
// can be opened.
std::unique_ptr<AudioEngine> createAudioEngine(bool headless);

}  // namespace eng
