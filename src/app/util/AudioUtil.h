// The audio service: one looping background track, short effects, and the
// music and sound switches that survive restarts.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioEngine;
}

namespace game {

// The background track and every effect, as resource paths.
extern const std::string Music_1;
extern const std::string Sound_btnpress, Sound_Hole, Sound_collosion, Sound_Pole, Sound_Turn,
    Sound_timeout, Sound_timecout, Sound_turncue, Sound_ScoreShow, Sound_addScore, Sound_lessScore,
    Sound_Win, Sound_Lose, Sound_Online, Sound_OnlineResult, Sound_UnLockCue, Sound_golddrop,
    Sound_giftOpen, Sound_loadbar, Sound_lvup, Sound_star1, Sound_star2, Sound_star3, Sound_slotrun,
    Sound_slotAction, Sound_slot3, Sound_slot2, Sound_slot1, Sound_slotcoin, Sound_slotget;
// Reel N stopping plays entry N (1-based: soltSound[0] is reel 1's "slot3").
extern const std::vector<std::string> soltSound;
// A ball against a cushion or a jaw, and the pocket's voices: Sound_Hole and
// two rattling variants (see holeSoundFor).
extern const std::string Sound_cushion, Sound_Hole2, Sound_Hole3;
extern const std::vector<std::string> holeSounds;
// Every sound path above, for checks that each exists.
const std::vector<std::string>& allSoundPaths();

class AudioUtil {
 public:
  // Creates the service over an engine backend; reads IsMusic and IsSound from the store.
  static void create(std::shared_ptr<eng::AudioEngine> backend);
  static eng::AudioEngine* backend();

  static int playEffect(const std::string& path, float volume = 1.0f);
  static int playEffectLoops(const std::string& path, float volume = 1.0f);
  static void stopEffect(int handle);
  static void btnpressEffect();
  static int playCollisionEffect(const std::string& path, float volume = 1.0f);
  static void playMusic(const std::string& path, bool loop);
  static bool isMusicPlaying();
  static void pauseMusic();
  static void resumeMusic();
  static void changeSound();
  static void changeMusic();

  // The track last started (for the automation's dump), "" when none plays.
  static std::string currentMusic();
  // Effect paths started since the last take (the automation's dump), in
  // order. Only the newest kEffectLogKept are kept: in normal play nobody
  // takes them, and the log must not grow with every stroke.
  static std::vector<std::string> takeEffectLog();
  static void noteEffect(const std::string& path);
  static constexpr size_t kEffectLogKept = 10000;
  // Entries kept now (for checks that the log stays bounded).
  static size_t effectLogSize();
};

}  // namespace game
