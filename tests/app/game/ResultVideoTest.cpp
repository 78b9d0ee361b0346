// The rewarded video where the result dialogs offer it: the failed level's
// way to its next level, and the slot machine's "X2", on a phone whose video
// is ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "app/data/Globals.h"
#include "engine/platform/NativeBridge.h"

namespace {

using namespace game;
using resulttest::ResultFixture;

// Answers that a rewarded video is loaded and notes every call.
class VideoPhone : public eng::NativeBridge {
 public:
  // Stands in for the phone at the one call the game makes into it. The method name alone decides
  // the answer, and every name is noted before answering, so count can tell later how often it was
  // asked for.
  eng::NativeResult callStaticMethod(const std::string&, const std::string& method,
                                     const std::vector<eng::NativeArg>&) override {
    calls.push_back(method);
    if (method == "isRadioLoaded") return {true, videoReady};
    // Anything else succeeds with an empty value. No video runs and no reward is reported back, so
    // a test sees only what the game does by itself after asking.
    return {true, {}};
  }
  int count(const std::string& method) const { return int(std::count(calls.begin(), calls.end(), method)); }
  std::vector<std::string> calls;
  bool videoReady = true;
};

class ResultVideo : public ResultFixture {
 protected:
  void SetUp() override {
    ResultFixture::SetUp();
    // The dialogs offer a video only on a phone, so the platform and the bridge must both be in
    // place before a dialog opens.
    G().settings.Platform = "android";
    phone = std::make_shared<VideoPhone>();
    eng::NativeBridge::install(phone);
  }
  void TearDown() override {
    // The bridge is shared by the whole program, so a plain one replaces the phone before the
    // screen is taken down.
    eng::NativeBridge::install(std::make_shared<eng::NativeBridge>());
    ResultFixture::TearDown();
  }
  // Opens the result of a failed level. For level 12, levels 1 to 12 are unlocked at indices 0 to
  // 11; nextOpen also unlocks index 12, which is level 13. With nextOpen the level must lie below
  // the last one.
  std::shared_ptr<LevelResult> failLevel(int level, bool nextOpen) {
    G().match.curLevel = level;
    for (int lv = 1; lv <= level; ++lv) LevelData().LevelState[size_t(lv - 1)] = 0;
    if (nextOpen) LevelData().LevelState[size_t(level)] = 0;
    auto dialog = open<LevelResult>("LevelResult");
    dialog->setResult(false, false, 0, LevelFail::OutOfShots);
    seconds(0.5f);
    return dialog;
  }
  // The bridge shares this object, so a test can read the noted calls after the dialog has made
  // them.
  std::shared_ptr<VideoPhone> phone;
};

TEST_F(ResultVideo, AFailedLevelOffersItsOpenNextLevelBehindTheVideo) {
  auto dialog = failLevel(12, true);
  eng::Node* box = dialog->box();
  ASSERT_NE(box->getChildByName("radio"), nullptr);
  // The next button is already there but hidden; the video button stands for it until it is
  // pressed.
  EXPECT_FALSE(box->getChildByName("nextBtn")->isVisible());
  tapWidget(box->getChildByName("radio"));
  EXPECT_EQ(phone->count("showRewardedVideoAd"), 1);
  // Both changes must have happened when the tap returns, since no frame runs in between.
  EXPECT_EQ(box->getChildByName("radio"), nullptr);
  ASSERT_TRUE(box->getChildByName("nextBtn")->isVisible());
  tapWidget(box->getChildByName("nextBtn"));
  EXPECT_EQ(G().match.curLevel, 13);
}

// The phone still answers that a video is ready, so only the lock can keep the offer away. With
// both offers gone, the menu and replay buttons move to their places for a failed level.
TEST_F(ResultVideo, ALockedNextLevelIsNotOfferedEvenWithAVideoReady) {
  auto dialog = failLevel(12, false);
  eng::Node* box = dialog->box();
  EXPECT_EQ(box->getChildByName("radio"), nullptr);
  EXPECT_EQ(box->getChildByName("nextBtn"), nullptr);
  EXPECT_FLOAT_EQ(box->getChildByName("menubtn")->getPositionX(), LevelResult::kFailedMenuX);
  EXPECT_FLOAT_EQ(box->getChildByName("replaybtn")->getPositionX(), LevelResult::kFailedReplayX);
}

TEST_F(ResultVideo, TheSlotMachinesX2AsksForTheVideoAndPaysNothingMore) {
  auto slot = std::dynamic_pointer_cast<SlotDialog>(screen->addView("SlotDialog"));
  slot->show(nullptr, 88);
  slot->spin_touch();
  // Leaves the reels time to come to rest; the video button is checked only after the machine has
  // stopped.
  seconds(8);
  ASSERT_TRUE(slot->stopped());
  auto* video = dynamic_cast<eng::ui::Widget*>(slot->box()->getChildByName("viderobtn"));
  ASSERT_TRUE(video->isEnabled());
  // Read after the spin has ended, so the comparison below covers the tap alone.
  const int coins = GameData::get(CoinID);
  tapWidget(video);
  EXPECT_EQ(phone->count("showRewardedVideoAd"), 1);
  EXPECT_EQ(GameData::get(CoinID), coins);
  EXPECT_TRUE(hasView("SlotDialog")) << "the claim is still to come";
}

}  // namespace
