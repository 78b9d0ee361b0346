// The audio service over the recording backend: switches, the collision
// clamp, and the music that runs on unbroken across scenes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data/Globals.h"
#include "app/util/AudioUtil.h"
#include "app/util/DefaultUtil.h"
#include "engine/audio/NullAudio.h"
#include "engine/store/KeyValueStore.h"
#include "engine/core/FileUtils.h"

using namespace game;

namespace {

class AudioService : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("audio-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sound");
    for (const auto& p : allSoundPaths()) std::ofstream(root / p) << "x";
    eng::FileUtils::getInstance().setSearchPaths({root.string()});
    DefaultUtil::open((root / "data").string());
    resetGlobals();
    null = std::make_shared<eng::NullAudio>();
    AudioUtil::create(null);
    AudioUtil::takeEffectLog();
  }
  void TearDown() override {
    AudioUtil::create(nullptr);
    std::filesystem::remove_all(root);
  }
  // The gains the backend was asked to play effects at, in order.
  std::vector<float> effectGains() const {
    std::vector<float> g;
    for (const auto& r : null->requests())
      if (r.kind == eng::NullAudio::Kind::Effect) g.push_back(r.gain);
    return g;
  }
  int musicStarts() const {
    int n = 0;
    for (const auto& r : null->requests()) n += r.kind == eng::NullAudio::Kind::Music;
    return n;
  }
  std::filesystem::path root;
  std::shared_ptr<eng::NullAudio> null;
};

}  // namespace

TEST_F(AudioService, FirstLaunchReadsBothSwitchesOn) {
  EXPECT_TRUE(G().settings.IsMusic);
  EXPECT_TRUE(G().settings.IsSound);
  EXPECT_FALSE(DefaultUtil::store().has("IsMusic")) << "defaults are never written back";
}

TEST_F(AudioService, SoundOffPlaysNothingAndItsHandleStopsNothing) {
  AudioUtil::changeSound();
  EXPECT_FALSE(G().settings.IsSound);
  EXPECT_FALSE(DefaultUtil::getBool("IsSound", true));
  EXPECT_EQ(AudioUtil::playEffect(Sound_Hole), -1);
  EXPECT_EQ(AudioUtil::playEffectLoops(Sound_slotAction), -1);
  AudioUtil::stopEffect(-1);
  EXPECT_TRUE(null->requests().empty());
  EXPECT_TRUE(AudioUtil::takeEffectLog().empty());
  AudioUtil::changeSound();
  EXPECT_GE(AudioUtil::playEffect(Sound_Hole), 0);
  EXPECT_EQ(AudioUtil::takeEffectLog(), std::vector<std::string>{Sound_Hole});
}

TEST_F(AudioService, TheCollisionLoudnessIsClampedToATenthUpToFull) {
  const std::pair<float, float> cases[] = {{0.05f, 0.1f}, {0.5f, 0.5f}, {3.0f, 1.0f}, {0.1f, 0.1f}};
  for (auto [asked, played] : cases) AudioUtil::playCollisionEffect(Sound_collosion, asked);
  AudioUtil::playCollisionEffect(Sound_collosion);
  EXPECT_EQ(effectGains(), (std::vector<float>{0.1f, 0.5f, 1.0f, 0.1f, 1.0f}));
}

TEST_F(AudioService, MusicStartsOnceAndNotAgainOnTheNextScene) {
  AudioUtil::playMusic(Music_1, true);
  AudioUtil::playMusic(Music_1, true);  // the next scene's entry
  EXPECT_EQ(musicStarts(), 1);
  EXPECT_EQ(AudioUtil::currentMusic(), Music_1);
}

TEST_F(AudioService, MusicSwitchedOffStaysOffAcrossScenesAndStartsAtOnceWhenBackOn) {
  AudioUtil::playMusic(Music_1, true);
  AudioUtil::changeMusic();
  EXPECT_FALSE(AudioUtil::isMusicPlaying());
  EXPECT_FALSE(DefaultUtil::getBool("IsMusic", true));
  AudioUtil::playMusic(Music_1, true);  // a scene entered with music off
  EXPECT_FALSE(AudioUtil::isMusicPlaying());
  EXPECT_EQ(musicStarts(), 1);
  AudioUtil::changeMusic();  // back on in the settings dialog
  EXPECT_TRUE(AudioUtil::isMusicPlaying());
  EXPECT_EQ(musicStarts(), 2);
  AudioUtil::playMusic(Music_1, true);  // and the next scene does not start it again
  EXPECT_EQ(musicStarts(), 2);
  EXPECT_TRUE(DefaultUtil::getBool("IsMusic", false));
}

TEST_F(AudioService, TheStoredSwitchesAreReadWhenTheServiceStarts) {
  DefaultUtil::putBool("IsMusic", false);
  DefaultUtil::putBool("IsSound", false);
  AudioUtil::create(null);
  EXPECT_FALSE(G().settings.IsMusic);
  EXPECT_FALSE(G().settings.IsSound);
}

// Nobody takes the log in normal play: twice its capacity of effects leaves it
// at its capacity, holding the newest, and the next take empties it.
TEST_F(AudioService, TheEffectLogKeepsOnlyTheNewestEffectsWhenNobodyTakesThem) {
  for (size_t i = 0; i < 2 * AudioUtil::kEffectLogKept; ++i)
    AudioUtil::playEffect(i % 2 ? Sound_Hole : Sound_collosion);
  AudioUtil::playEffect(Sound_Pole);
  EXPECT_EQ(AudioUtil::effectLogSize(), AudioUtil::kEffectLogKept);
  const auto log = AudioUtil::takeEffectLog();
  ASSERT_EQ(log.size(), AudioUtil::kEffectLogKept);
  EXPECT_EQ(log.back(), Sound_Pole);
  EXPECT_EQ(AudioUtil::effectLogSize(), 0u);
}
