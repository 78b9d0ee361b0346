/*
 * Plays effects and one background track through an engine backend that may be absent. Call create
 * first: it installs the backend and loads both switches from the store. Effects go through play,
 * which checks the sound switch, notes the path, finds the file and starts it. Music is tracked by
 * a remembered path next to the engine's own state, so that without a backend the service still
 * answers as if the track were playing. The switches live in G().settings and are written to the
 * store at each change.
 */
#include "app/util/AudioUtil.h"

#include <algorithm>
#include <set>

#include "app/data/Globals.h"
#include "app/util/DefaultUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/BoundedLog.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace game {

const std::string Music_1 = "sound/BGM.ogg";
const std::string Sound_btnpress = "sound/btnpress.ogg";
const std::string Sound_Hole = "sound/Hole.ogg";
const std::string Sound_collosion = "sound/collision.ogg";
const std::string Sound_Pole = "sound/Pole.ogg";
const std::string Sound_Turn = "sound/Turn.ogg";
const std::string Sound_timeout = "sound/timeout.ogg";
const std::string Sound_timecout = "sound/count_down.ogg";
const std::string Sound_turncue = "sound/turncue.ogg";
const std::string Sound_ScoreShow = "sound/scoreshow.ogg";
const std::string Sound_addScore = "sound/Add.ogg";
const std::string Sound_lessScore = "sound/Less.ogg";
const std::string Sound_Win = "sound/Win.ogg";
const std::string Sound_Lose = "sound/Lose.ogg";
const std::string Sound_Online = "sound/online.ogg";
const std::string Sound_OnlineResult = "sound/onlineresult.ogg";
const std::string Sound_UnLockCue = "sound/unlockcue.ogg";
const std::string Sound_golddrop = "sound/golddrop.ogg";
const std::string Sound_giftOpen = "sound/giftOpen.ogg";
const std::string Sound_loadbar = "sound/loadbar.ogg";
const std::string Sound_lvup = "sound/lvup.ogg";
const std::string Sound_star1 = "sound/star1.ogg";
const std::string Sound_star2 = "sound/star2.ogg";
const std::string Sound_star3 = "sound/star3.ogg";
const std::string Sound_slotrun = "sound/slotrun.ogg";
const std::string Sound_slotAction = "sound/slotaction.ogg";
const std::string Sound_slot3 = "sound/slot3.ogg";
const std::string Sound_slot2 = "sound/slot2.ogg";
const std::string Sound_slot1 = "sound/slot1.ogg";
const std::string Sound_slotcoin = "sound/slotcoin.ogg";
const std::string Sound_slotget = "sound/slotget.ogg";
// Copies of the strings above. Objects in one source file are initialized in order of definition,
// so this list must stay below its entries or it would copy strings not yet built.
const std::vector<std::string> soltSound = {Sound_slot3, Sound_slot2, Sound_slot1};
const std::string Sound_cushion = "sound/cushion.ogg";
const std::string Sound_Hole2 = "sound/Hole2.ogg";
const std::string Sound_Hole3 = "sound/Hole3.ogg";
// Must likewise stay below the three strings it copies.
const std::vector<std::string> holeSounds = {Sound_Hole, Sound_Hole2, Sound_Hole3};

// Built at the first call and kept; a new sound constant has to be added here by hand to be
// covered by the checks.
const std::vector<std::string>& allSoundPaths() {
  static const std::vector<std::string> all = {
      Music_1,         Sound_btnpress, Sound_Hole,         Sound_collosion, Sound_Pole,
      Sound_Turn,      Sound_timeout,  Sound_timecout,     Sound_turncue,   Sound_ScoreShow,
      Sound_addScore,  Sound_lessScore, Sound_Win,         Sound_Lose,      Sound_Online,
      Sound_OnlineResult, Sound_UnLockCue, Sound_golddrop, Sound_giftOpen,  Sound_loadbar,
      Sound_lvup,      Sound_star1,    Sound_star2,        Sound_star3,     Sound_slotrun,
      Sound_slotAction, Sound_slot3,   Sound_slot2,        Sound_slot1,     Sound_slotcoin,
      Sound_slotget,   Sound_cushion,  Sound_Hole2,        Sound_Hole3};
  return all;
}

namespace {
// Holds the shared backend, null until create; returned by reference so create can replace it.
std::shared_ptr<eng::AudioEngine>& engine() {
  static std::shared_ptr<eng::AudioEngine> e;
  return e;
}
// The path last given to playMusic, empty after create and after the music is switched off. It can
// outlast the track itself, so it does not alone prove that music is playing when there is a
// backend.
std::string& musicPath() {
  static std::string p;
  return p;
}

// The file of a sound path, or "" (logged once per path) when it is missing.
std::string resolve(const std::string& path) {
  std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
  if (full.empty()) {
    static std::set<std::string> reported;
    if (reported.insert(path).second) eng::log("audio: sound \"%s\" not found in the search roots", path.c_str());
  }
  return full;
}

// Returns the engine's handle, or -1 when sound is off, there is no backend or the file is
// missing. The path is noted before the last two checks, so the effect log also fills without a
// backend, while muted effects leave no entry.
int play(const std::string& path, float volume, bool loop) {
  if (!G().settings.IsSound) return -1;
  AudioUtil::noteEffect(path);
  if (!engine()) return -1;
  std::string full = resolve(path);
  if (full.empty()) return -1;
  return engine()->playEffect(full, loop, 1.0f, 0.0f, volume);
}
}  // namespace

void AudioUtil::create(std::shared_ptr<eng::AudioEngine> backend) {
  engine() = std::move(backend);
  musicPath().clear();
  // Both switches default to on when the store has no value.
  G().settings.IsMusic = DefaultUtil::getBool("IsMusic", true);
  G().settings.IsSound = DefaultUtil::getBool("IsSound", true);
}

eng::AudioEngine* AudioUtil::backend() { return engine().get(); }

int AudioUtil::playEffect(const std::string& path, float volume) { return play(path, volume, false); }
int AudioUtil::playEffectLoops(const std::string& path, float volume) { return play(path, volume, true); }

void AudioUtil::stopEffect(int handle) {
  // -1 is what play returns when nothing was started, so callers can pass its result on unchecked.
  if (handle == -1 || !engine()) return;
  engine()->stopEffect(handle);
}

void AudioUtil::btnpressEffect() { playEffect(Sound_btnpress, 1.0f); }

int AudioUtil::playCollisionEffect(const std::string& path, float volume) {
  // Keeps weak hits audible and strong ones within full volume: 0.03 plays at 0.1, and 1.4 plays
  // at 1.0.
  return playEffect(path, std::clamp(volume, 0.1f, 1.0f));
}

// A track already playing is kept, even when another path is asked for; stop the first one to
// change tracks. The path is remembered before the backend check because isMusicPlaying relies on
// it when there is no backend.
void AudioUtil::playMusic(const std::string& path, bool loop) {
  if (isMusicPlaying() || !G().settings.IsMusic) return;
  musicPath() = path;
  if (!engine()) return;
  std::string full = resolve(path);
  if (!full.empty()) engine()->playMusic(full, loop);
}

bool AudioUtil::isMusicPlaying() {
  // Without a backend, a remembered path stands for a playing track.
  if (!engine()) return !musicPath().empty();
  return engine()->isMusicPlaying();
}

void AudioUtil::pauseMusic() {
  if (engine()) engine()->pauseMusic();
}

void AudioUtil::resumeMusic() {
  if (engine()) engine()->resumeMusic();
}

// The switch is tested when an effect starts, so a loop already running goes on until stopEffect.
void AudioUtil::changeSound() {
  G().settings.IsSound = !G().settings.IsSound;
  DefaultUtil::putBool("IsSound", G().settings.IsSound);
}

void AudioUtil::changeMusic() {
  // Flipped before playMusic, which refuses to start while the switch is off.
  G().settings.IsMusic = !G().settings.IsMusic;
  if (G().settings.IsMusic) {
    playMusic(Music_1, true);
  } else {
    if (engine()) engine()->stopMusic();
    // Without a backend a path left here would still count as playing, and the next playMusic
    // would return early.
    musicPath().clear();
  }
  DefaultUtil::putBool("IsMusic", G().settings.IsMusic);
}

// Asks for the playing state first, since the remembered path may belong to a track that ended or
// whose file was not found.
std::string AudioUtil::currentMusic() { return isMusicPlaying() ? musicPath() : std::string(); }

namespace {
eng::BoundedLog<std::string>& effectLog() {
  static eng::BoundedLog<std::string> log(AudioUtil::kEffectLogKept);
  return log;
}
}  // namespace

void AudioUtil::noteEffect(const std::string& path) { effectLog().push(path); }

// Taking starts the next log, so two readers would each see only part of the effects.
std::vector<std::string> AudioUtil::takeEffectLog() { return effectLog().take(); }

size_t AudioUtil::effectLogSize() { return effectLog().size(); }

}  // namespace game
