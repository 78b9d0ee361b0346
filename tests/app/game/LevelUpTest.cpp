// The level-up dialog: the coins of the levels reached, the count through
// them, and its wait for the falling coins.
#include <gtest/gtest.h>

#include <algorithm>

#include "ResultFixture.h"
#include "app/data/Globals.h"
#include "app/util/AudioUtil.h"

namespace {

using namespace game;
using resulttest::ResultFixture;

// A climb pays for each level after the starting one, up to and including the one reached. The
// rows fit 10 x (level + 1): 3 to 5 pays 50 + 60 = 110. Staying on a level pays nothing, and 28 to
// 31 pays only for 29 and 30, so level 31 adds no coins.
TEST(LevelUpCoins, AreTheGoldOfEveryLevelReached) {
  const struct {
    int from, to, coins;
  } cases[] = {{3, 5, 110}, {1, 2, 30}, {29, 30, 310}, {30, 30, 0}, {4, 4, 0}, {28, 31, 300 + 310}};
  for (const auto& c : cases) EXPECT_EQ(LevelUp::coinsFor(c.from, c.to), c.coins) << c.from << " -> " << c.to;
}

// The checks follow the clock: "3" at 0.5 s, "4" by 0.92 s and "5" by 1.32 s, so a change to the
// step time of the count must be matched here.
TEST_F(ResultFixture, TheLevelCountsUpStepByStepAndShowsTheCoins) {
  auto result = open<DialogWin>("DialogWin");
  result->setVisible(true);
  auto up = std::dynamic_pointer_cast<LevelUp>(screen->addView("LevelUp"));
  up->setLevelUp(3, 5);
  seconds(0.5f);  // the first check finds nothing to wait for
  ASSERT_TRUE(up->shown());
  EXPECT_FALSE(result->isVisible()) << "the result dialog gives way";
  eng::Node* box = get_child(up.get(), "Layer.Panel.box");
  eng::Node* lvnum = box->getChildByName("lvnum");
  EXPECT_EQ(textOf(lvnum), "3");
  EXPECT_EQ(textOf(box->getChildByName("coinnum")), "/110");
  seconds(0.42f);
  EXPECT_EQ(textOf(lvnum), "4");
  seconds(0.4f);
  EXPECT_EQ(textOf(lvnum), "5");
  // A further second shows that the count stops at the level reached and that the label is back at
  // its normal scale.
  seconds(1);
  EXPECT_EQ(textOf(lvnum), "5");
  EXPECT_FLOAT_EQ(lvnum->getScale(), 1);

  // The tap goes to the panel itself, not to its close button.
  tapWidget(get_child(up.get(), "Layer.Panel"));
  seconds(0.3f);
  EXPECT_FALSE(hasView("LevelUp"));
  EXPECT_TRUE(result->isVisible()) << "and comes back when it closes";
}

TEST_F(ResultFixture, TheCloseButtonClosesTheLevelUpAndBringsTheResultBack) {
  auto result = open<DialogWin>("DialogWin");
  result->setVisible(true);
  auto up = std::dynamic_pointer_cast<LevelUp>(screen->addView("LevelUp"));
  up->setLevelUp(1, 2);
  seconds(0.5f);
  ASSERT_TRUE(up->shown());
  eng::Node* close = get_child(up.get(), "Layer.Panel.box.levelupclose");
  ASSERT_NE(close, nullptr) << "the dialog shows how to close it";
  tapWidget(close);
  seconds(0.3f);
  EXPECT_FALSE(hasView("LevelUp"));
  EXPECT_TRUE(result->isVisible());
  const auto played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), Sound_btnpress), played.end()) << "the button sound";
}

// A bare node carrying the overlay tag is enough to hold the dialog back, even for two seconds.
// Once it is gone, the dialog must notice within 0.55 s.
TEST_F(ResultFixture, TheLevelUpWaitsWhileTheCoinsFall) {
  auto coins = eng::Node::create();
  coins->setTag(UtilEffects::kBonusOverlayTag);
  screen->addChild(coins);
  auto up = std::dynamic_pointer_cast<LevelUp>(screen->addView("LevelUp"));
  up->setLevelUp(1, 2);
  seconds(2);
  EXPECT_FALSE(up->shown());
  EXPECT_FALSE(up->isVisible());
  coins->removeFromParent();
  seconds(0.55f);
  EXPECT_TRUE(up->shown());
  EXPECT_TRUE(up->isVisible());
}

TEST_F(ResultFixture, AResultThatCrossesALevelOpensTheLevelUpWhenTheBarHasCounted) {
  G().player.singleLevel = medium;
  GameData::at(LvExpID).data = 90;
  auto dialog = open<DialogWin>("DialogWin");
  // The totals change inside this call, before any time passes: 90 + 60 = 150, of which level 1
  // takes 100, leaving 50. Only the dialog waits for the bar.
  dialog->setResult(true, 300);  // 60 experience: 150 within level 1, so level 2
  EXPECT_EQ(GameData::get(LvID), 2);
  EXPECT_EQ(GameData::get(LvExpID), 50);
  EXPECT_FALSE(hasView("LevelUp")) << "not before the bar has counted";
  seconds(6);
  auto* up = dynamic_cast<LevelUp*>(screen->getChildByName("LevelUp"));
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(textOf(get_child(up, "Layer.Panel.box.coinnum")), "/30");
  EXPECT_EQ(textOf(get_child(dialog->box(), "loadingbar.lvnum")), "Lv.2");
  EXPECT_EQ(textOf(get_child(dialog->box(), "loadingbar.Text")), "50/400");
}

}  // namespace
