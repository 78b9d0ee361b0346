// The rolling number, frame animations, the coin shine and the slot machine
// trigger with its wait.
#include <gtest/gtest.h>

#include "app/util/UI.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace {

using game::UI;

// Checks the helpers of UI that work over time or on a counter: rolling numbers, picture
// sequences, the coin shine and the slot machine trigger. The timed helpers hang actions on a node
// under the fixture's screen, and the tests step frames and look at the text, picture or opacity
// in between. The slot tests use a second fixture that lends UI its own counter and level: an
// amount is added to the counter, passing the threshold opens the dialog, and checkIsShow holds a
// callback back until that dialog has gone.
class Numbers : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The word is a marker: as long as it can be read, the helper has not written to the text.
    text = eng::ui::Text::create("start", "", 30);
    screen->addChild(text);
  }
  // Ticks of the rolling number: one every 0.03 s, i.e. every two frames.
  void ticks(int n) { frames(2 * n); }
  eng::ui::TextPtr text;
};

// [SECTION] rolling number -------------------------------------------------------------

TEST_F(Numbers, EachStepIsTestedOnTheValueLeftByTheOneBefore) {
  // One step adds 80 if more than 100 are missing, then 15 if more than 20 are missing, then 1 if
  // anything is. From 979 to 1000 that is 994, then 995. Counting down mirrors it: 25 goes to 10
  // and then to 9. As the limits lie above the amounts added, a step cannot overshoot the target.
  struct Case {
    int value, target, expected;
  } cases[] = {
      {0, 1000, 96},     // 80, 15 and 1
      {850, 1000, 946},  // 150 short: all three
      {900, 1000, 916},  // exactly 100 short: no 80
      {979, 1000, 995},  // 21 short: 15 then 1
      {980, 1000, 981},  // exactly 20 short: only 1
      {999, 1000, 1000},
      {1000, 0, 904},  // the mirror image counting down
      {25, 0, 9},
      {5, 5, 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UI::numChangeStep(c.value, c.target), c.expected) << c.value << " -> " << c.target;
}

TEST_F(Numbers, CountsUpShowingTheFirstStepAfterOneTickAndLandsOnTheTarget) {
  UI::setNumChangeAction(text.get(), 0, 1000);
  // A tick of 0.03 s falls between the first and the second frame, so after one frame the old text
  // is still there.
  frames(1);
  EXPECT_EQ(text->getString(), "start");
  frames(1);
  EXPECT_EQ(text->getString(), "96");
  // Twenty ticks are enough: ten reach 960, two more give 976 and 992, and the last 8 go by ones.
  // The other twenty would show a count that runs on past its target.
  ticks(40);
  EXPECT_EQ(text->getString(), "1000");
  EXPECT_EQ(text->getActionByTag(UI::kNumChangeTag), nullptr);
  EXPECT_FLOAT_EQ(text->getScale(), 1);  // no pop asked for
}

TEST_F(Numbers, CountsDownByTheSameStepsWithThePrefix) {
  // The prefix is put before each number shown, the last one included.
  UI::setNumChangeAction(text.get(), 1000, 0, "/");
  ticks(1);
  EXPECT_EQ(text->getString(), "/904");
  ticks(40);
  EXPECT_EQ(text->getString(), "/0");
}

TEST_F(Numbers, EqualStartAndTargetDoNothing) {
  UI::setNumChangeAction(text.get(), 5, 5);
  ticks(5);
  EXPECT_EQ(text->getString(), "start");
  // No action is started at all, so the text is not even set to the number it should show.
  EXPECT_EQ(text->getNumberOfRunningActions(), 0u);
}

TEST_F(Numbers, PopsWhenItLandsAndStopsWhenItsTaggedActionIsStopped) {
  // So close to the target a step adds just 1, so the third tick lands on 3. The scale jumps to
  // 1.3 in that same frame and is back at 1 six frames later.
  UI::setNumChangeAction(text.get(), 0, 3, "", true);
  ticks(1);
  EXPECT_EQ(text->getString(), "1");
  ticks(2);
  EXPECT_EQ(text->getString(), "3");
  EXPECT_FLOAT_EQ(text->getScale(), 1.3f);
  frames(6);
  EXPECT_FLOAT_EQ(text->getScale(), 1);

  UI::setNumChangeAction(text.get(), 0, 1000);
  ticks(1);
  // The tag is the handle for ending a count early. The text then keeps the last number shown and
  // does not jump to the target, so a caller who needs the final value has to set it.
  text->stopActionByTag(UI::kNumChangeTag);
  ticks(10);
  EXPECT_EQ(text->getString(), "96");
}

TEST_F(Numbers, ANewCountOnTheSameTextReplacesTheRunningOne) {
  UI::setNumChangeAction(text.get(), 0, 1000);
  ticks(1);
  // If the first count went on, both would write to the same text and it would move on towards
  // 1000. Ten ticks are enough for the new one, and the remaining twenty would bring such a
  // leftover to light.
  UI::setNumChangeAction(text.get(), 0, 10);
  ticks(30);
  EXPECT_EQ(text->getString(), "10");
}

// [SECTION] frame animations --------------------------------------------------------------

TEST_F(Numbers, FrameActionsPlayEachPictureOnceAndReturnToTheFirst) {
  auto touch = std::dynamic_pointer_cast<eng::ActionInterval>(UI::createTouchAction());
  ASSERT_NE(touch, nullptr);
  // 26 pictures of 0.04 s make 1.04 s. The cast is needed because the duration is read from the
  // interval type.
  EXPECT_NEAR(touch->getDuration(), 26 * 0.04f, 1e-4);

  auto sprite = eng::Sprite::create("game/touchAction/finger_1.png");
  screen->addChild(sprite);
  sprite->runAction(UI::createFrameAction("game/touchAction/finger_", 26, 0.04f));
  frames(3);  // 0.05 s: the second picture
  EXPECT_NE(sprite->getSpriteFrame(), eng::SpriteFrame::fromFile("game/touchAction/finger_1.png"));
  // Together with the three frames before, this is 1.15 s, past the end at 1.04 s. The sprite is
  // back on its first picture instead of resting on the last.
  seconds(1.1f);
  EXPECT_EQ(sprite->getSpriteFrame(), eng::SpriteFrame::fromFile("game/touchAction/finger_1.png"));
}

TEST_F(Numbers, FrameAnimateMakesASpriteThatRemovesItselfUnlessItRepeats) {
  // The pictures are numbered from 1 after the given prefix, and three of 0.1 s last 0.3 s. The
  // sprite that plays once then leaves its parent, while the repeating one stays until someone
  // removes it.
  auto once = UI::createFrameAnimate("game/coineffects/a_flash", 3, 0.1f, false);
  auto forever = UI::createFrameAnimate("game/coineffects/a_flash", 3, 0.1f, true);
  auto* sprite = dynamic_cast<eng::Sprite*>(once.get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getResourcePath(), "game/coineffects/a_flash1.png");
  screen->addChild(once);
  screen->addChild(forever);
  seconds(0.3f);
  EXPECT_EQ(once->getParent(), nullptr);
  seconds(3);
  EXPECT_EQ(forever->getParent(), screen.get());

  // Given a node, it animates that node and answers it.
  auto mine = eng::Sprite::create();
  screen->addChild(mine);
  EXPECT_EQ(UI::createFrameAnimate("game/coineffects/a_flash", 3, 0.1f, false, mine.get()), mine);
}

// [SECTION] coin shine ---------------------------------------------------------------------

TEST_F(Numbers, CoinShineFlashesForSixTenthsEveryEightAndAHalfSecondsAndTurnsTheRay) {
  auto box = eng::Node::create();
  auto gold = eng::Node::create();
  // addCoinEffect is handed just the box, so the names tell it which child gets the flash and
  // which is the ray.
  gold->setName("gold");
  auto ray = eng::Sprite::create();
  ray->setName("shanguang");
  box->addChild(gold);
  box->addChild(ray);
  screen->addChild(box);

  UI::addCoinEffect(box.get());
  ASSERT_EQ(gold->getChildrenCount(), 1u);
  auto* flash = dynamic_cast<eng::Sprite*>(gold->getChildren()[0].get());
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->getResourcePath(), "game/coineffects/a_flash1.png");
  EXPECT_EQ(flash->getPosition(), eng::Vec2(32, 33));
  // The effect is in place right after the call but cannot be seen yet: the flash is hidden and
  // the ray fully transparent until their actions run.
  EXPECT_FALSE(flash->isVisible());
  EXPECT_EQ(ray->getOpacity(), 0);

  frames(1);
  EXPECT_TRUE(flash->isVisible());
  seconds(0.5f);
  EXPECT_TRUE(flash->isVisible());
  seconds(0.2f);  // 0.72 s
  EXPECT_FALSE(flash->isVisible());
  seconds(8);  // 8.72 s: the next flash has begun
  EXPECT_TRUE(flash->isVisible());

  // The ray: still at 10 s, fully in at 10.4 s, half a turn at 12.4 s, out at 14.8 s.
  seconds(1.3f);  // 10.02 s
  EXPECT_LT(ray->getOpacity(), 255);
  seconds(0.4f);
  EXPECT_EQ(ray->getOpacity(), 255);
  seconds(2);
  // Whole turns are taken off first, so the check holds however many the ray has made. The
  // tolerance allows for the moment of reading not falling exactly on the half turn.
  EXPECT_NEAR(std::fmod(ray->getRotation(), 360.0f), 180, 6);
  seconds(2.5f);
  EXPECT_EQ(ray->getOpacity(), 0);
}

// [SECTION] slot machine trigger --------------------------------------------------------------

// A stand-in for the slot machine dialog: remembers what it was shown.
class FakeSlot : public game::ViewBase, public game::SlotShowable {
 public:
  // Being a view lets the fake be created through the registry, and SlotShowable lets it receive
  // this call. It just notes the arguments for the test to compare.
  void show(eng::Node* sender, int amount) override {
    shownSender = sender;
    shownAmount = amount;
  }
  eng::Node* shownSender = nullptr;
  int shownAmount = 0;
};

// Holds the counter and the level as plain fields, so a test can set them before a call and read
// them afterwards without a player profile.
class SlotTrigger : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The functions refer to this fixture, so TearDown must take them out again before it is
    // destroyed. An empty set brings back the counter kept in memory.
    game::UI::setSlotCounterAccess({[this] { return counter; }, [this](int v) { counter = v; },
                                    [this] { return level; }});
  }
  void TearDown() override {
    game::UI::setSlotCounterAccess({});
    UiFixture::TearDown();
  }
  int counter = 0;
  int level = 1;
};

TEST_F(SlotTrigger, ThresholdGrowsWithThePlayerLevel) {
  // The cases sit on both sides of each border: up to level 5 the threshold is 400, from 6 to 10
  // it is 700, and from 11 on 1200.
  struct Case {
    int level, threshold;
  } cases[] = {{1, 400}, {5, 400}, {6, 700}, {10, 700}, {11, 1200}, {30, 1200}};
  for (const auto& c : cases) EXPECT_EQ(UI::slotThreshold(c.level), c.threshold) << c.level;
}

TEST_F(SlotTrigger, TheCounterMustExceedTheThresholdAndKeepsWhatIsLeftOver) {
  struct Case {
    int counter, level, amount;
    bool opens;
    int left;
  } cases[] = {
      {390, 5, 10, false, 400},  // 400 does not exceed 400
      {390, 5, 11, true, 1},
      {390, 6, 311, true, 1},
      {1000, 11, 200, false, 1200},
      {1000, 11, 1500, true, 1300},  // one slot per match, the rest carries over
  };
  for (const auto& c : cases) {
    // Set anew for each case because addSlotExp writes the counter back, both when the slot opens
    // and when it does not.
    counter = c.counter;
    level = c.level;
    EXPECT_EQ(UI::addSlotExp(c.amount), c.opens) << c.counter << "+" << c.amount << " at " << c.level;
    // On opening, the threshold is taken off once: 390 + 311 = 701 leaves 1 at level 6. 1000 +
    // 1500 = 2500 leaves 1300 at level 11, which is above 1200 again, so the next call can open
    // another slot.
    EXPECT_EQ(counter, c.left);
  }
}

TEST_F(SlotTrigger, BelowTheThresholdTheDialogStaysAndNothingOpens) {
  auto dialog = eng::Node::create();
  screen->addChild(dialog);
  counter = 390;
  level = 5;
  // 390 + 10 is exactly 400, which is not enough. The false answer tells the caller that the
  // dialog is still visible and no slot machine will follow.
  EXPECT_FALSE(UI::showSlotDialog(dialog.get(), 10));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(screen->getChildByName("SlotDialog"), nullptr);
}

TEST_F(SlotTrigger, OverTheThresholdItHidesTheSenderAndShowsTheSlotWithTheBonus) {
  game::AppBase::registerView(uitest::kTestPlace, "SlotDialog",
                              [] { return std::make_shared<FakeSlot>(); });
  auto dialog = eng::Node::create();
  screen->addChild(dialog);
  counter = 390;
  level = 5;
  EXPECT_TRUE(UI::showSlotDialog(dialog.get(), 11));
  EXPECT_EQ(counter, 1);
  EXPECT_FALSE(dialog->isVisible());
  // The slot machine becomes a child of the screen under its view name, and by that name the other
  // tests look for it too.
  auto* slot = dynamic_cast<FakeSlot*>(screen->getChildByName("SlotDialog"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->shownSender, dialog.get());
  // The amount shown is the 11 passed in plus a bonus of 10 to 150, so the test checks a range
  // from 21 to 161 and not a single number.
  EXPECT_GE(slot->shownAmount, 11 + 10);
  EXPECT_LE(slot->shownAmount, 11 + 150);
}

TEST_F(SlotTrigger, WithoutASlotMachineViewTheNotFoundErrorReachesTheCaller) {
  game::AppConfig config;
  config.viewsRoot = {"tests.uihelpers.empty"};
  game::AppBase bare(config);
  auto other = std::make_shared<game::ViewBase>();
  other->init(&bare, "Bare");
  // The bare view takes the place of the fixture's screen under the main view tag, so that the
  // slot machine is looked up in an app that has no such view.
  screen->removeFromParent();
  scene->addChild(other, 0, game::kMainViewTag);
  // 500 + 1 is above the 400 of level 1, so the call gets as far as creating the view. Below the
  // threshold it would return false and nothing would be thrown.
  counter = 500;
  EXPECT_THROW(UI::showSlotDialog(eng::Node::create().get(), 1), std::runtime_error);
}

TEST_F(SlotTrigger, CheckIsShowWaitsUntilTheSlotMachineHasClosedAndCallsOnce) {
  auto dialog = eng::Node::create();
  auto slot = eng::Node::create();
  // A plain node is enough here, as the wait recognises the slot machine by its name.
  slot->setName("SlotDialog");
  screen->addChild(dialog);
  screen->addChild(slot);
  int calls = 0;
  UI::checkIsShow(dialog.get(), [&] { ++calls; });
  seconds(1.2f);
  EXPECT_EQ(calls, 0);
  slot->removeFromParent();
  // The checks come every 0.3 s, which is 18 frames. 72 frames have passed, so the next check
  // falls on frame 90; closing the slot does not bring the callback forward.
  frames(17);  // before the next check at 1.5 s
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dialog->getActionByTag(UI::kSlotWaitTag), nullptr);
  // Long enough for six more checks, so a wait that had not ended would call again.
  seconds(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(SlotTrigger, CheckIsShowWithNoSlotOpenCallsAtTheFirstCheck) {
  auto dialog = eng::Node::create();
  screen->addChild(dialog);
  int calls = 0;
  UI::checkIsShow(dialog.get(), [&] { ++calls; });
  // Even with nothing to wait for, the callback does not run inside checkIsShow itself but at the
  // first check after 0.3 s. A caller must not count on its effects straight after the call.
  frames(17);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(SlotTrigger, AContinuationThatFailsIsLoggedAndNotCalledAgain) {
  auto dialog = eng::Node::create();
  screen->addChild(dialog);
  int calls = 0;
  UI::checkIsShow(dialog.get(), [&] {
    ++calls;
    throw std::runtime_error("result content broke");
  });
  // The exception stays inside the wait and does not come out of the frame loop. The waiting
  // action is gone afterwards, so the failing callback gets no second try at the checks that
  // follow.
  seconds(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(logged("result content broke"));
  EXPECT_EQ(dialog->getActionByTag(UI::kSlotWaitTag), nullptr);
}

TEST_F(SlotTrigger, TheDefaultCounterKeepsItsValueInMemoryAtLevelOne) {
  // SetUp has lent UI this fixture's counter, so the default has to be brought back before it can
  // be tested.
  game::UI::setSlotCounterAccess({});
  const auto& a = UI::slotCounterAccess();
  // At level 1 the threshold is 400: the first added point gives exactly 400 and opens nothing,
  // the second gives 401 and leaves 1. The values carry over between the calls, so the default
  // really stores them.
  a.setSlotExp(399);
  EXPECT_EQ(a.getLevel(), 1);
  EXPECT_FALSE(UI::addSlotExp(1));
  EXPECT_TRUE(UI::addSlotExp(1));
  EXPECT_EQ(a.getSlotExp(), 1);
}

}  // namespace
