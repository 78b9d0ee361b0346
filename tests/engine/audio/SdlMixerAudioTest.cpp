// The SDL_mixer backend on SDL's dummy audio driver (set by the test main),
// which mixes in real time without a sound card.

#include "engine/audio/SdlMixerAudio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::SdlMixerAudio;
using namespace std::chrono_literals;

// A 16-bit mono PCM WAV of a 440 Hz tone.
void writeWav(const std::string& path, int milliseconds) {
  const uint32_t rate = 22050;
  // Multiplying before dividing keeps the precision: 40 ms gives 882000 / 1000 = 882 frames, or
  // 1764 data bytes. The product fits 32 bits up to about 194 seconds.
  const uint32_t frames = rate * static_cast<uint32_t>(milliseconds) / 1000;
  const uint32_t dataBytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  // Writes the value's bytes as they lie in memory, which gives the little-endian order of WAV on
  // a little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // This size counts what follows the field itself: 36 more header bytes and the samples, so 1800
  // for the 40 ms file.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);         // fmt chunk size
  u16(1);          // PCM
  u16(1);          // mono
  u32(rate);
  u32(rate * 2);   // bytes per second
  u16(2);          // bytes per frame
  u16(16);         // bits per sample
  out.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))));
}

// Polls cond until it holds or the time runs out.
bool eventually(const std::function<bool()>& cond, std::chrono::milliseconds limit = 2000ms) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(5ms);
  }
  // One last look after the deadline catches a condition that came true during the final sleep.
  return cond();
}

// The sound files are written once for the suite, but each test opens and closes its own mixer,
// because a second one is refused while the first is open.
class SdlMixerAudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string tmpl = (fs::temp_directory_path() / "mixer-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer. The result
    // points into tmpl and is copied into dir_ before tmpl goes away.
    dir_ = mkdtemp(tmpl.data());
    writeWav(dir_ + "/blip.wav", 40);
    writeWav(dir_ + "/long.wav", 3000);
    // The file exists and begins with the Ogg marker, so it fails in decoding, unlike a missing
    // file.
    std::ofstream(dir_ + "/bad.ogg", std::ios::binary) << "OggS but not really an ogg stream";
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    // Set before the mixer opens, so that the assertion below can show why opening failed.
    eng::setLogSink([this](const std::string& l) { log_.push_back(l); });
    audio_ = SdlMixerAudio::open();
    ASSERT_NE(audio_, nullptr) << (log_.empty() ? "" : log_.back());
  }
  void TearDown() override {
    // The mixer closes while log_ can still take its lines. The sink captures this, so it must be
    // removed before the fixture is destroyed.
    audio_.reset();
    eng::setLogSink({});
  }

  static std::string path(const char* name) { return dir_ + "/" + name; }
  size_t logLinesNaming(const std::string& text) const {
    size_t n = 0;
    // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
    for (const auto& l : log_) n += l.find(text) != std::string::npos;
    return n;
  }

  static std::string dir_;
  std::unique_ptr<SdlMixerAudio> audio_;
  std::vector<std::string> log_;
};
std::string SdlMixerAudioTest::dir_;

TEST_F(SdlMixerAudioTest, a_one_shot_effect_plays_and_ends_by_itself) {
  int h = audio_->playEffect(path("blip.wav"));
  ASSERT_GE(h, 0);
  EXPECT_TRUE(eventually([&] { return !audio_->isEffectPlaying(h); }));
  // The started list is separate from what is playing now: the blip is still reported after it has
  // ended.
  EXPECT_EQ(audio_->takeStartedEffects(), (std::vector<std::string>{path("blip.wav")}));
  EXPECT_TRUE(log_.empty());
}

TEST_F(SdlMixerAudioTest, a_looping_effect_outlasts_its_length_until_stopped_by_handle) {
  int loop = audio_->playEffect(path("blip.wav"), true);
  // At 3 seconds this sound outlasts the short wait below, so it can serve as the effect that must
  // keep playing.
  int other = audio_->playEffect(path("long.wav"));
  ASSERT_GE(loop, 0);
  ASSERT_NE(loop, other);
  std::this_thread::sleep_for(250ms);  // six times the blip's length
  EXPECT_TRUE(audio_->isEffectPlaying(loop));
  audio_->stopEffect(loop);
  EXPECT_FALSE(audio_->isEffectPlaying(loop));
  EXPECT_TRUE(audio_->isEffectPlaying(other)) << "only the effect of that handle stops";
  audio_->stopEffect(-1);
  EXPECT_TRUE(audio_->isEffectPlaying(other));
  audio_->stopAllEffects();
  EXPECT_FALSE(audio_->isEffectPlaying(other));
}

TEST_F(SdlMixerAudioTest, a_stale_handle_does_not_stop_the_sound_that_reused_its_channel) {
  int old = audio_->playEffect(path("blip.wav"));
  ASSERT_GE(old, 0);
  ASSERT_TRUE(eventually([&] { return !audio_->isEffectPlaying(old); }));
  // With every channel free again the mixer picks the same first channel.
  int fresh = audio_->playEffect(path("long.wav"));
  ASSERT_GE(fresh, 0);
  // A handle stands for one start of a sound and not for a channel, so the old one must match
  // nothing even though its channel is in use again.
  audio_->stopEffect(old);
  EXPECT_TRUE(audio_->isEffectPlaying(fresh));
  EXPECT_FALSE(audio_->isEffectPlaying(old));
}

TEST_F(SdlMixerAudioTest, more_effects_than_channels_refuse_the_extra_ones_cleanly) {
  std::vector<int> handles;
  // The 3 second file keeps the early channels busy while the later ones are filled. With a short
  // sound one could fall free before the extra request.
  for (int i = 0; i < SdlMixerAudio::kChannels; ++i) handles.push_back(audio_->playEffect(path("long.wav")));
  for (int h : handles) ASSERT_GE(h, 0);
  EXPECT_EQ(audio_->playEffect(path("long.wav")), -1);
  EXPECT_EQ(logLinesNaming("channels are busy"), 1u);
  // Freeing a single channel is enough for the next request to succeed, so the refusal leaves no
  // lasting state.
  audio_->stopEffect(handles[5]);
  EXPECT_GE(audio_->playEffect(path("long.wav")), 0);
}

TEST_F(SdlMixerAudioTest, an_unplayable_effect_returns_minus_one_with_one_log_line_naming_it) {
  const char* names[] = {"missing.wav", "bad.ogg"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(audio_->playEffect(path(name)), -1);
    // One-shot, loop and preload all fail on the same path, yet one line is logged for the three.
    // The failure is remembered per path and across these calls.
    EXPECT_EQ(audio_->playEffect(path(name), true), -1);
    EXPECT_FALSE(audio_->preloadEffect(path(name)));
    EXPECT_EQ(logLinesNaming(path(name)), 1u) << "logged once, not at every try";
  }
  EXPECT_TRUE(audio_->takeStartedEffects().empty());
  EXPECT_TRUE(audio_->preloadEffect(path("blip.wav")));
}

TEST_F(SdlMixerAudioTest, music_plays_pauses_resumes_and_stops) {
  ASSERT_TRUE(audio_->playMusic(path("long.wav"), true));
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->pauseMusic();
  // Paused music counts as not playing but keeps its path, so the two getters together tell paused
  // from stopped.
  EXPECT_FALSE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->currentMusic(), path("long.wav"));
  audio_->resumeMusic();
  EXPECT_TRUE(audio_->isMusicPlaying());

  EXPECT_FALSE(audio_->playMusic(path("missing.ogg"), true));
  EXPECT_EQ(logLinesNaming(path("missing.ogg")), 1u);
  EXPECT_TRUE(audio_->isMusicPlaying()) << "a track that cannot load leaves the music playing";

  audio_->stopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
  EXPECT_EQ(audio_->currentMusic(), "");
}

TEST_F(SdlMixerAudioTest, music_played_once_stops_at_its_end) {
  ASSERT_TRUE(audio_->playMusic(path("blip.wav"), false));
  EXPECT_TRUE(eventually([&] { return !audio_->isMusicPlaying(); }));
}

TEST_F(SdlMixerAudioTest, a_second_mixer_is_refused_while_one_is_open) {
  EXPECT_EQ(SdlMixerAudio::open(), nullptr);
  // The refusal gives a null pointer and a log line instead of a second object that shares the
  // device.
  EXPECT_EQ(logLinesNaming("already open"), 1u);
  // The first one is untouched.
  EXPECT_GE(audio_->playEffect(path("blip.wav")), 0);
}

// ---------------------------------------------------------------------------

TEST(CreateAudioEngine, headless_runs_get_the_recording_backend) {
  auto a = eng::createAudioEngine(true);
  // The factory returns a common type, so the cast is what shows which backend was chosen.
  EXPECT_NE(dynamic_cast<eng::NullAudio*>(a.get()), nullptr);
}

TEST(CreateAudioEngine, a_device_gives_the_mixer_and_no_device_falls_back_with_a_log_line) {
  auto real = eng::createAudioEngine(false);
  EXPECT_NE(dynamic_cast<SdlMixerAudio*>(real.get()), nullptr);
  // The mixer must be closed first. Otherwise the next call would fail because one is already
  // open, and the missing driver would never be tried.
  real.reset();

  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  std::string saved = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> log;
  eng::setLogSink([&](const std::string& l) { log.push_back(l); });
  auto fallback = eng::createAudioEngine(false);
  // The sink refers to the local log, so it is removed before that goes out of scope.
  eng::setLogSink({});
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);

  EXPECT_NE(dynamic_cast<eng::NullAudio*>(fallback.get()), nullptr);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("runs silent"), std::string::npos) << log.back();
}

}  // namespace
