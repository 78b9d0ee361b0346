/*
 * Checks the silent audio backend through its records alone: a test makes calls on a fresh
 * NullAudio and compares what it stored with what was asked. Three views are covered: the request
 * log, the list of started effects that empties when taken, and the live state of loops, music and
 * volumes. Nothing here waits, because a one-shot counts as finished as soon as it starts. The
 * last test overruns the storage on purpose and shows that the log and the started list have a
 * limit each.
 */
#include "engine/audio/NullAudio.h"

#include <gtest/gtest.h>

namespace {

using eng::NullAudio;
using Kind = NullAudio::Kind;

TEST(NullAudio, records_every_request_in_order_with_its_handle_and_gain) {
  NullAudio a;
  int h1 = a.playEffect("/s/Pole.ogg", false, 1.0f, 0.0f, 0.4f);
  int h2 = a.playEffect("/s/slotaction.ogg", true);
  a.stopEffect(h2);
  // A stop for -1 names no effect but is still logged, as the fourth expected row shows: the log
  // holds the calls as made, not only those that changed something.
  a.stopEffect(-1);
  a.playMusic("/s/BGM.ogg", true);
  a.pauseMusic();
  a.resumeMusic();
  a.stopMusic();
  a.stopAllEffects();

  // Fields that a request does not use are expected at their defaults (empty path, gain 1, handle
  // -1), so one loop can compare the same four fields in all rows.
  const struct {
    Kind kind;
    std::string path;
    float gain;
    int handle;
  } expected[] = {
      {Kind::Effect, "/s/Pole.ogg", 0.4f, h1},
      {Kind::Loop, "/s/slotaction.ogg", 1.0f, h2},
      {Kind::StopEffect, "", 1.0f, h2},
      {Kind::StopEffect, "", 1.0f, -1},
      {Kind::Music, "/s/BGM.ogg", 1.0f, -1},
      {Kind::Pause, "", 1.0f, -1},
      {Kind::Resume, "", 1.0f, -1},
      {Kind::StopMusic, "", 1.0f, -1},
      {Kind::StopAllEffects, "", 1.0f, -1},
  };
  const auto& got = a.requests();
  // Must be fatal: with a longer log the loop below would read past the end of expected.
  ASSERT_EQ(got.size(), std::size(expected));
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("request " + std::to_string(i));
    EXPECT_EQ(got[i].kind, expected[i].kind);
    EXPECT_EQ(got[i].path, expected[i].path);
    EXPECT_FLOAT_EQ(got[i].gain, expected[i].gain);
    EXPECT_EQ(got[i].handle, expected[i].handle);
  }
  EXPECT_TRUE(a.requests()[4].loop);
}

TEST(NullAudio, handles_are_unique_and_increase) {
  NullAudio a;
  int last = -1;
  for (int i = 0; i < 100; ++i) {
    int h = a.playEffect(i % 2 ? "/s/a.ogg" : "/s/b.ogg", i % 3 == 0);
    // Since last starts at -1, the first handle must be 0 or more, which keeps -1 free to mean
    // that nothing was started.
    ASSERT_GT(h, last);
    last = h;
  }
  EXPECT_EQ(a.playEffect(""), -1) << "an unresolved path cannot play";
}

TEST(NullAudio, only_loops_keep_playing_until_stopped) {
  NullAudio a;
  int once = a.playEffect("/s/Hole.ogg");
  int reels = a.playEffect("/s/slotaction.ogg", true);
  int clock = a.playEffect("/s/count_down.ogg", true);
  EXPECT_FALSE(a.isEffectPlaying(once));
  EXPECT_TRUE(a.isEffectPlaying(reels));
  a.stopEffect(-1);
  EXPECT_EQ(a.playingLoops(), (std::vector<std::string>{"/s/slotaction.ogg", "/s/count_down.ogg"}));
  // Clearing the log must not touch the running loops: afterwards one can still be stopped by its
  // handle and the other is still listed.
  a.clearRequests();
  a.stopEffect(reels);
  EXPECT_EQ(a.playingLoops(), (std::vector<std::string>{"/s/count_down.ogg"}));
  a.stopAllEffects();
  EXPECT_FALSE(a.isEffectPlaying(clock));
}

TEST(NullAudio, started_effects_are_taken_once_each_in_order) {
  NullAudio a;
  a.playEffect("/s/1.ogg");
  a.playEffect("/s/2.ogg", true);
  // An empty path starts nothing, so three calls leave two entries in the list.
  a.playEffect("");
  EXPECT_EQ(a.takeStartedEffects(), (std::vector<std::string>{"/s/1.ogg", "/s/2.ogg"}));
  EXPECT_TRUE(a.takeStartedEffects().empty());
  a.playEffect("/s/3.ogg");
  EXPECT_EQ(a.takeStartedEffects(), (std::vector<std::string>{"/s/3.ogg"}));
}

TEST(NullAudio, music_state_follows_play_pause_resume_and_stop) {
  NullAudio a;
  EXPECT_FALSE(a.isMusicPlaying());
  a.resumeMusic();
  EXPECT_FALSE(a.isMusicPlaying()) << "resume with nothing loaded plays nothing";

  // The rows run in order on one object, so each depends on the state left by the row before.
  // Pausing keeps the track name, while stopping clears it and leaves nothing to resume.
  const struct {
    const char* step;
    void (*act)(NullAudio&);
    bool playing;
    std::string current;
  } steps[] = {
      {"play", [](NullAudio& n) { n.playMusic("/s/BGM.ogg", true); }, true, "/s/BGM.ogg"},
      {"pause", [](NullAudio& n) { n.pauseMusic(); }, false, "/s/BGM.ogg"},
      {"resume", [](NullAudio& n) { n.resumeMusic(); }, true, "/s/BGM.ogg"},
      {"pause again", [](NullAudio& n) { n.pauseMusic(); }, false, "/s/BGM.ogg"},
      {"play while paused", [](NullAudio& n) { n.playMusic("/s/other.ogg", false); }, true, "/s/other.ogg"},
      {"stop", [](NullAudio& n) { n.stopMusic(); }, false, ""},
      {"pause after stop", [](NullAudio& n) { n.pauseMusic(); }, false, ""},
      {"resume after stop", [](NullAudio& n) { n.resumeMusic(); }, false, ""},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act(a);
    EXPECT_EQ(a.isMusicPlaying(), s.playing);
    EXPECT_EQ(a.currentMusic(), s.current);
  }
}

TEST(NullAudio, volumes_are_clamped_and_recorded) {
  NullAudio a;
  a.setEffectsVolume(1.7f);
  a.setMusicVolume(-0.5f);
  EXPECT_FLOAT_EQ(a.effectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(a.musicVolume(), 0.0f);
  ASSERT_EQ(a.requests().size(), 2u);
  EXPECT_EQ(a.requests()[0].kind, Kind::EffectsVolume);
  // The log holds the clamped gain, 0, and not the -0.5 that was asked for.
  EXPECT_FLOAT_EQ(a.requests()[1].gain, 0.0f);
}

}  // namespace

namespace {

// A headless run plays for hours without anyone reading the records: they
// must stay bounded, keeping the newest.
TEST(NullAudio, keeps_only_the_newest_requests_and_started_effects) {
  NullAudio a;
  // The paths are numbered 0 to n - 1 and 500 more are played than the log keeps, so 0 to 499 drop
  // out and the oldest one left is number 500.
  const size_t n = NullAudio::kRequestsKept + 500;
  for (size_t i = 0; i < n; ++i) a.playEffect("/s/" + std::to_string(i) + ".ogg");
  ASSERT_EQ(a.requests().size(), NullAudio::kRequestsKept);
  EXPECT_EQ(a.requests().back().path, "/s/" + std::to_string(n - 1) + ".ogg");
  EXPECT_EQ(a.requests().front().path, "/s/" + std::to_string(n - NullAudio::kRequestsKept) + ".ogg");
  const auto started = a.takeStartedEffects();
  ASSERT_EQ(started.size(), NullAudio::kStartedEffectsKept);
  EXPECT_EQ(started.back(), "/s/" + std::to_string(n - 1) + ".ogg");
}

}  // namespace
