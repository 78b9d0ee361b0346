// The slot machine: the reels stop right to left on the amount's digits and
// the claim pays the amount once.
#include <gtest/gtest.h>

#include <array>

#include "ResultFixture.h"
#include "app/util/AudioUtil.h"
#include "engine/ui/Button.h"

namespace {

using namespace game;
using resulttest::ResultFixture;
using Digits = std::array<int, 3>;

// The digits are left-aligned, not padded on the left as a counter would be: 45 gives 4 5 0, not 0
// 4 5. An amount longer than three digits loses its tail, so 1234 shows 1 2 3.
TEST(SlotReels, ShowTheAmountsDigitsFromTheLeftAndZeroBeyondTheLast) {
  const struct {
    int amount;
    Digits digits;
  } cases[] = {{7, {7, 0, 0}},     {45, {4, 5, 0}},    {120, {1, 2, 0}},  {999, {9, 9, 9}},
               {345, {3, 4, 5}},   {95, {9, 5, 0}},    {1234, {1, 2, 3}}, {100, {1, 0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(SlotDialog::reelDigits(c.amount), c.digits) << c.amount;
}

TEST(SlotReels, EachDigitHasExactlyOneCopyOnAStrip) {
  // Copies count from the bottom of the strip, and copy t carries (17 - t) % 10: copy 0 is 7, copy
  // 7 is 0, copy 8 is 9. Checking both directions proves the two functions are inverses over 0 to
  // 9.
  const int fromBottom[10] = {7, 6, 5, 4, 3, 2, 1, 0, 9, 8};
  for (int t = 0; t < 10; ++t) {
    EXPECT_EQ(SlotDialog::digitOfCopy(t), fromBottom[t]);
    EXPECT_EQ(SlotDialog::copyOfDigit(fromBottom[t]), t);
  }
}

class SlotFixture : public ResultFixture {
 protected:
  std::shared_ptr<SlotDialog> openSlot(int amount) {
    // The sender stands in for the result dialog and starts hidden, so its being visible at the
    // end proves that closing the slot showed it again.
    sender = eng::Node::create();
    sender->setVisible(false);
    screen->addChild(sender);
    auto slot = std::dynamic_pointer_cast<SlotDialog>(screen->addView("SlotDialog"));
    slot->show(sender.get(), amount);
    return slot;
  }
  eng::NodePtr sender;
};

class SlotRun : public SlotFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SlotRun, TheReelsStopRightToLeftOnTheAmountAndTheClaimPaysItOnce) {
  const int amount = GetParam();
  auto slot = openSlot(amount);
  EXPECT_EQ(slot->getTag(), SlotDialog::kTag);
  slot->spin_touch();
  sounds();
  slot->spin_touch();  // a second press while the reels turn does nothing
  // The guard gives up after 1200 frames, so reels that never stop fail the assertion below
  // instead of hanging the run.
  int guard = 0;
  while (!slot->stopped() && guard++ < 60 * 20) frames(1);
  ASSERT_TRUE(slot->stopped());
  EXPECT_EQ(slot->shownDigits(), SlotDialog::reelDigits(amount));
  std::vector<std::string> stops;
  for (const auto& s : sounds())
    if (s == Sound_slot1 || s == Sound_slot2 || s == Sound_slot3) stops.push_back(s);
  EXPECT_EQ(stops, (std::vector<std::string>{Sound_slot1, Sound_slot2, Sound_slot3})) << "reel 3 first, reel 1 last";

  auto* claim = dynamic_cast<eng::ui::Button*>(slot->box()->getChildByName("btn_spin"));
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->getNormalImage(), "nomal/receive_button.png");
  auto* video = dynamic_cast<eng::ui::Widget*>(slot->box()->getChildByName("viderobtn"));
  EXPECT_TRUE(video->isVisible());
  EXPECT_FALSE(video->isEnabled()) << "no rewarded video: X2 is greyed";

  // Read before the first tap, so the balance exposes a second payment from the repeated tap. It
  // is compared again after the close, which catches a late one. With 1234 the full amount is
  // paid, although the reels show three digits.
  const int coins = GameData::get(CoinID);
  tapWidget(claim);
  tapWidget(claim);
  EXPECT_EQ(GameData::get(CoinID), coins + amount);
  seconds(SlotDialog::kCloseDelay + 0.5f);
  EXPECT_FALSE(hasView("SlotDialog"));
  EXPECT_TRUE(sender->isVisible()) << "the result dialog shows again";
  EXPECT_EQ(GameData::get(CoinID), coins + amount);
}

INSTANTIATE_TEST_SUITE_P(Amounts, SlotRun, ::testing::Values(7, 45, 120, 345, 95, 999, 1234));

TEST_F(SlotFixture, TheClaimIsRefusedWhileTheReelsTurn) {
  auto slot = openSlot(50);
  slot->spin_touch();
  seconds(1);
  const int coins = GameData::get(CoinID);
  slot->spin_touchend();
  EXPECT_EQ(GameData::get(CoinID), coins);
  EXPECT_TRUE(hasView("SlotDialog"));
}

}  // namespace
