/*
 * Plays effects and music through SDL_mixer's global state, which one object at a time may hold:
 * open claims it and the destructor releases it. An effect goes from path to cached chunk to a
 * free channel, whose slot in channelHandle_ then receives a new handle. Later calls by handle
 * search those slots, so a handle is found until its channel is stopped or reused. Volumes are
 * kept as factors from 0 to 1 and turned into mixer units when applied.
 */
#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"

namespace eng {
namespace {

// SDL_mixer has a single global mixer; a second backend would close it under
// the first.
bool deviceTaken = false;

// Scales 0..1 to SDL_mixer's 0..128, adding 0.5 so the cast rounds to nearest: 0.7 gives 89.6 +
// 0.5, cut to 90.
int mixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
  if (deviceTaken) {
    log("audio: the audio device is already open in this program; a second mixer was refused");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: cannot start SDL audio: %s", SDL_GetError());
    return nullptr;
  }
  // Chunks of 1024 frames: about 23 ms of latency at 44.1 kHz, short enough
  // for a cue strike to sound with its frame.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("audio: cannot open the audio device: %s", Mix_GetError());
    // Balances the SDL_InitSubSystem above, since no object exists yet whose destructor would do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    log("audio: OGG support is missing (%s); OGG music will not play", Mix_GetError());
  Mix_AllocateChannels(kChannels);
  deviceTaken = true;
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
  // The array starts zeroed and 0 is the first handle given out, so without this idle channels
  // would match it.
  audio->channelHandle_.fill(-1);
  audio->channelGain_.fill(1.0f);
  Mix_VolumeMusic(MIX_MAX_VOLUME);
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
  // Playback halts before the chunks and the music are freed, because the mixer reads their memory
  // while playing.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceTaken = false;
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  // A path that failed once is not tried again, even if the file appears later.
  if (unloadable_.count(path)) return nullptr;
  Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  if (!chunk) {
    // Once per path: a missing collision sound would otherwise log every frame.
    log("audio: cannot load the effect \"%s\": %s", path.c_str(),
        path.empty() ? "no path given" : Mix_GetError());
    unloadable_.insert(path);
    return nullptr;
  }
  chunks_.emplace(path, chunk);
  return chunk;
}

bool SdlMixerAudio::preloadEffect(const std::string& fullPath) { return chunkFor(fullPath) != nullptr; }

int SdlMixerAudio::playEffect(const std::string& fullPath, bool loop, float /*pitch*/, float pan, float gain) {
  Mix_Chunk* chunk = chunkFor(fullPath);
  if (!chunk) return -1;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // An index past kChannels would write beyond the two per-channel arrays below.
  if (ch < 0 || ch >= kChannels) {
    log("audio: all %d channels are busy; \"%s\" was not played", kChannels, fullPath.c_str());
    if (ch >= 0) Mix_HaltChannel(ch);
    return -1;
  }
  gain = std::clamp(gain, 0.0f, 1.0f);
  Mix_Volume(ch, mixVolume(gain * effectsVolume_));
  // Straight linear pan: the centre keeps both sides at full level, as an
  // unpanned sound does. 255/255 also clears a pan the channel's last sound had.
  pan = std::clamp(pan, -1.0f, 1.0f);
  // At pan 0.5 left is 255 * 0.5, cut to 127, and right stays 255.
  auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
  auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
  Mix_SetPanning(ch, left, right);

  int handle = nextHandle_;
  // Wraps to 0 instead of overflowing, which keeps handles clear of the negatives that mean
  // failure.
  nextHandle_ = nextHandle_ == INT_MAX ? 0 : nextHandle_ + 1;
  channelHandle_[ch] = handle;
  // Kept without the effects volume, so setEffectsVolume can rescale from it without compounding
  // earlier changes.
  channelGain_[ch] = gain;
  started_.push(fullPath);
  return handle;
}

int SdlMixerAudio::channelOf(int handle) const {
  if (handle < 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelHandle_[ch] == handle) return ch;
  return -1;
}

void SdlMixerAudio::stopEffect(int handle) {
  int ch = channelOf(handle);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelHandle_[ch] = -1;
}

void SdlMixerAudio::stopAllEffects() {
  Mix_HaltChannel(-1);
  channelHandle_.fill(-1);
}

bool SdlMixerAudio::isEffectPlaying(int handle) const {
  int ch = channelOf(handle);
  // A sound that ends by itself leaves its handle in the slot, so the mixer must be asked as well.
  return ch >= 0 && Mix_Playing(ch) != 0;
}

bool SdlMixerAudio::playMusic(const std::string& fullPath, bool loop) {
  Mix_Music* next = fullPath.empty() ? nullptr : Mix_LoadMUS(fullPath.c_str());
  if (!next) {
    log("audio: cannot load the music \"%s\": %s", fullPath.c_str(),
        fullPath.empty() ? "no path given" : Mix_GetError());
    return false;
  }
  // Comes after the load, so a file that cannot be loaded leaves the current track playing.
  stopMusic();
  // For Mix_PlayMusic 0 means "once", -1 "forever".
  if (Mix_PlayMusic(next, loop ? -1 : 0) != 0) {
    log("audio: cannot play the music \"%s\": %s", fullPath.c_str(), Mix_GetError());
    Mix_FreeMusic(next);
    return false;
  }
  Mix_VolumeMusic(mixVolume(musicVolume_));
  music_ = next;
  musicPath_ = fullPath;
  return true;
}

void SdlMixerAudio::stopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicPath_.clear();
}

void SdlMixerAudio::pauseMusic() {
  if (music_) Mix_PauseMusic();
}

void SdlMixerAudio::resumeMusic() {
  if (music_) Mix_ResumeMusic();
}

bool SdlMixerAudio::isMusicPlaying() const {
  // Mix_PlayingMusic still reports a paused track as playing, hence the separate pause check.
  return music_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudio::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelHandle_[ch] >= 0) Mix_Volume(ch, mixVolume(channelGain_[ch] * effectsVolume_));
}

void SdlMixerAudio::setMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_VolumeMusic(mixVolume(musicVolume_));
}

std::vector<std::string> SdlMixerAudio::takeStartedEffects() { return started_.take(); }

}  // namespace eng
