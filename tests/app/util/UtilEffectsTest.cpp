// The Util visuals: cue shines, result stars, the experience bar, the win
// and level-up effects, the falling-coins overlay and the effect node itself.
#include <gtest/gtest.h>

#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/EffectAnimation.h"
#include "app/util/UtilEffects.h"
#include "engine/render/Animate.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "UiFixture.h"

namespace {

using game::EffectAnimation;
using game::UtilEffects;

// Runs the UtilEffects helpers and EffectAnimation on the fixture's screen, steps time by frames
// and compares node state, recorded sounds and log lines with what is due at that moment. Stars
// and ExperienceBar first build the small node trees the helpers work on, and the bar also
// installs its own record and dialog hooks, which it clears in TearDown. Reading sounds() empties
// the list, so a check sees what was asked for since the last read, and the order of waits and
// reads matters. The Effects tests pin down movement lengths and completion reports, which the
// waits in other tests lean on.
class UtilVisuals : public uitest::UiFixture {};

// [SECTION] cue shines ---------------------------------------------------------------------

TEST_F(UtilVisuals, CueShinesCutTheirFramesDownTheStrips) {
  struct Case {
    eng::FiniteTimeActionPtr action;
    const char* strip;
    size_t frames;
    float width;
    float perFrame;
  } cases[] = {
      {UtilEffects::getAnimal2(), "game/cue_texiao1.png", 17, 692, 0.07f},
      {UtilEffects::getAnimal3(), "game/cue_texiao2.png", 12, 713, 0.1f},
  };
  for (const auto& c : cases) {
    auto* animate = dynamic_cast<eng::Animate*>(c.action.get());
    ASSERT_NE(animate, nullptr) << c.strip;
    const auto& a = animate->getAnimation();
    ASSERT_EQ(a.frames.size(), c.frames) << c.strip;
    EXPECT_FLOAT_EQ(a.delayPerUnit, c.perFrame);
    EXPECT_TRUE(a.restoreOriginalFrame);
    for (size_t i = 0; i < a.frames.size(); ++i) {
      // The frames lie one under another, each 110 high: frame 3 starts at y = 330, and the 17
      // frames of the first strip end at 1870.
      EXPECT_EQ(a.frames[i].rect, eng::Rect(0, 110.0f * float(i), c.width, 110)) << c.strip << " " << i;
      EXPECT_TRUE(a.frames[i].valid()) << c.strip << " " << i;
    }
  }
}

// [SECTION] result stars --------------------------------------------------------------------

class Stars : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    title = eng::Node::create();
    for (int i = 1; i <= 3; ++i) {
      auto s = eng::ui::ImageView::create("Dialog/stars_grey.png");
      s->setName("stars_" + std::to_string(i));
      // Plain pointers: title owns the images, so these are good as long as title keeps them.
      stars.push_back(s.get());
      title->addChild(s);
    }
    screen->addChild(title);
  }
  eng::NodePtr title;
  std::vector<eng::ui::ImageView*> stars;
};

TEST_F(Stars, WithoutAnimationOnlyTheEarnedStarsTurnGold) {
  UtilEffects::showStars(title.get(), 2, false);
  EXPECT_EQ(stars[0]->getImagePath(), "Dialog/stars.png");
  EXPECT_EQ(stars[1]->getImagePath(), "Dialog/stars.png");
  EXPECT_EQ(stars[2]->getImagePath(), "Dialog/stars_grey.png");
  // 1.5 s is as long as the animated run of three stars takes, so a stray sound or change of scale
  // would have shown by now.
  frames(90);
  EXPECT_TRUE(sounds().empty());
  EXPECT_FLOAT_EQ(stars[0]->getScale(), 1);
}

TEST_F(Stars, AnimatedStarsLandHalfASecondApartEachWithItsSound) {
  UtilEffects::showStars(title.get(), 3, true);
  // The first star starts without a delay: after one frame it is already gold, more than 4.5 times
  // its size and turned by about -30 degrees. The z-order is 10 plus the star's number, so a later
  // star lies above an earlier one.
  frames(1);
  EXPECT_EQ(stars[0]->getLocalZOrder(), 11);
  EXPECT_EQ(stars[0]->getImagePath(), "Dialog/stars.png");
  EXPECT_GT(stars[0]->getScale(), 4.5f);
  EXPECT_NEAR(stars[0]->getRotation(), -30, 2);
  EXPECT_EQ(stars[1]->getImagePath(), "Dialog/stars_grey.png");
  EXPECT_EQ(sounds(), (std::vector<std::string>{game::Sound_star1}));

  // Frame 30 is shared: star 1 has landed at scale 1 and rotation 0, and star 2 begins with its
  // z-order and sound. Star 3 begins at frame 60, turned the opposite way to star 1.
  frames(29);  // 0.5 s
  EXPECT_FLOAT_EQ(stars[0]->getScale(), 1);
  EXPECT_FLOAT_EQ(stars[0]->getRotation(), 0);
  EXPECT_EQ(stars[1]->getLocalZOrder(), 12);
  EXPECT_EQ(sounds(), (std::vector<std::string>{game::Sound_star2}));

  frames(30);  // 1 s
  EXPECT_EQ(stars[2]->getLocalZOrder(), 13);
  EXPECT_NEAR(stars[2]->getRotation(), 30, 2);
  EXPECT_EQ(sounds(), (std::vector<std::string>{game::Sound_star3}));
  frames(30);
  for (auto* s : stars) {
    EXPECT_FLOAT_EQ(s->getScale(), 1);
    EXPECT_FLOAT_EQ(s->getRotation(), 0);
  }
}

// [SECTION] experience bar -----------------------------------------------------------------

class ExperienceBar : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    bar = eng::Node::create();
    lvnum = eng::ui::Text::create("Lv.0", "", 24);
    lvnum->setName("lvnum");
    loading = eng::ui::LoadingBar::create("", 0);
    loading->setName("LoadingBar");
    text = eng::ui::Text::create("", "", 24);
    text->setName("Text");
    bar->addChild(lvnum);
    bar->addChild(loading);
    bar->addChild(text);
    screen->addChild(bar);
    // The hooks take the place of the game's record and level-up dialog. getLevelExp answers with
    // the value recordExp has when it is called, and openLevelUp writes the pair of levels down
    // instead of opening anything.
    game::LevelBarAccess access;
    access.getLevelExp = [this] { return recordExp; };
    access.openLevelUp = [this](int from, int to) { opened.emplace_back(from, to); };
    UtilEffects::setLevelBarAccess(access);  // the table keeps its default: 100 × level²
  }
  void TearDown() override {
    // The hooks outlive a single test and capture this fixture, so they must be cleared before it
    // is destroyed.
    UtilEffects::setLevelBarAccess({});
    UiFixture::TearDown();
  }
  eng::NodePtr bar;
  eng::ui::TextPtr lvnum, text;
  eng::ui::LoadingBarPtr loading;
  int recordExp = 0;
  std::vector<std::pair<int, int>> opened;
};

// With 100 × level² points to a level, 550 from level 1 uses up 100 and then 400, which leaves 50
// of 900 at level 3. Passing two levels still opens one dialog, from 1 to 3.
TEST_F(ExperienceBar, CountsToTheEndThenShowsTheRecordAndOpensTheDialogIfALevelWasPassed) {
  struct Case {
    int level, start, target, record;
    std::vector<std::pair<int, int>> opened;
    const char* text;
    float percent;
    const char* lvnum;
  } cases[] = {
      {1, 80, 130, 30, {{1, 2}}, "30/400", 7.5f, "Lv.2"},
      {1, 0, 550, 50, {{1, 3}}, "50/900", 50.0f / 9, "Lv.3"},  // two levels in one count
      // Landing exactly on Exp stays at the level, as the record does (it
      // rises only past Exp): no level-up with coins that were never paid.
      {1, 90, 100, 100, {}, "100/100", 100, "Lv.0"},
      {2, 100, 200, 200, {}, "200/400", 50, "Lv.0"},
      {30, 89990, 90000, 90000, {}, "90000/90000", 100, "Lv.0"},  // the table ends at 30
  };
  for (const auto& c : cases) {
    // The bar is reused, so the label is reset for each case. No level reached here reads Lv.0, so
    // finding it at the end means that no level was passed and the label was left alone.
    lvnum->setString("Lv.0");
    opened.clear();
    recordExp = c.record;
    UtilEffects::lvloadAction(bar.get(), c.start, c.target, c.level);
    seconds(8);
    EXPECT_EQ(opened, c.opened) << c.level << ": " << c.start << " -> " << c.target;
    EXPECT_EQ(text->getString(), c.text) << c.level << ": " << c.start << " -> " << c.target;
    EXPECT_NEAR(loading->getPercent(), c.percent, 1e-3);
    EXPECT_EQ(lvnum->getString(), c.lvnum);
    // The timer must take itself off the bar when the count is done, since the next case starts a
    // new count on the same node.
    EXPECT_EQ(bar->getActionByTag(UtilEffects::kLevelBarTag), nullptr);
  }
}

TEST_F(ExperienceBar, ShowsTheNewLevelWhenPassedButOpensTheDialogOnlyWhenTheCountEnds) {
  recordExp = 30;
  UtilEffects::lvloadAction(bar.get(), 80, 130, 1);
  EXPECT_EQ(sounds(), (std::vector<std::string>{game::Sound_loadbar}));
  frames(4);  // the first tick: 80 -> 91
  EXPECT_EQ(text->getString(), "91/100");
  EXPECT_FLOAT_EQ(loading->getPercent(), 91);
  EXPECT_EQ(lvnum->getString(), "Lv.0");
  frames(4);  // 91 -> 102: into level 2 with 2
  EXPECT_EQ(lvnum->getString(), "Lv.2");
  EXPECT_EQ(text->getString(), "2/400");
  // The label and the dialog are separate steps: level 1 is passed here, but the dialog waits
  // until the count reaches 130.
  EXPECT_TRUE(opened.empty());
  seconds(3);
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{1, 2}}));

  // The sound started with the count was stopped when it ended.
  int handle = -2;
  bool stopped = false;
  // The walk relies on the requests being in the order they were made: the handle comes from the
  // start of the loadbar sound, and a later stop must name the same one.
  for (const auto& r : audio->requests()) {
    if (r.kind == eng::NullAudio::Kind::Effect && r.path.find("loadbar") != std::string::npos)
      handle = r.handle;
    if (r.kind == eng::NullAudio::Kind::StopEffect && r.handle == handle) stopped = true;
  }
  EXPECT_TRUE(stopped);
}

TEST_F(ExperienceBar, StoppingTheTaggedTimerOrRemovingTheBarEndsTheCount) {
  // A count to 150 would pass level 1 at 100, so an empty list of opened dialogs shows that it was
  // cut short.
  UtilEffects::lvloadAction(bar.get(), 0, 150, 1);
  frames(4);
  bar->stopActionByTag(UtilEffects::kLevelBarTag);
  std::string shown = text->getString();
  seconds(3);
  EXPECT_EQ(text->getString(), shown);
  EXPECT_TRUE(opened.empty());

  UtilEffects::lvloadAction(bar.get(), 0, 150, 1);
  frames(4);
  // The fixture still holds the bar, so it is the removal that ends the count, not the destruction
  // of the node.
  bar->removeFromParent();
  seconds(3);
  EXPECT_TRUE(opened.empty());
}

// [SECTION] win and level-up effects -----------------------------------------------------------

TEST_F(UtilVisuals, WinAndLevelUpEffectsPopTheirNodeAndRemoveThemselvesWhenDone) {
  struct Case {
    game::EffectAnimationPtr (*add)(eng::Node*);
    const char* movement;
  } cases[] = {{&UtilEffects::addWin_effects, "win_effect"},
               {&UtilEffects::addLvUp_effects, "upgrade_effect"}};
  for (const auto& c : cases) {
    auto holder = eng::Node::create();
    screen->addChild(holder);
    auto effect = c.add(holder.get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParent(), holder.get());
    EXPECT_EQ(effect->getResourceName(), "win_effects");
    EXPECT_EQ(effect->getCurrentMovement(), c.movement);
    // The pop acts on the holder, not on the effect: its scale is 0.2 at once and reaches 1 after
    // 12 frames, while the effect is still playing.
    EXPECT_FLOAT_EQ(holder->getScale(), 0.2f);
    seconds(0.2f);
    EXPECT_FLOAT_EQ(holder->getScale(), 1);
    EXPECT_TRUE(effect->isPlaying());
    // 2.2 s have now passed, more than the 2 s that the movement test below allows as the longest
    // duration. The test's own handle keeps the effect readable after it has left the holder.
    seconds(2);
    EXPECT_EQ(effect->getParent(), nullptr) << c.movement;
    EXPECT_EQ(holder->getChildrenCount(), 0u);
  }
}

// [SECTION] falling coins ------------------------------------------------------------------------

TEST_F(UtilVisuals, FallingCoinsCoverTheScreenSwallowTouchesAndCloseAfterTheLastShower) {
  int taps = 0;
  // A button as large as the window lies under the overlay, and its tap count tells whether a
  // touch got through.
  auto button = eng::ui::Widget::create();
  button->setAnchorPoint(eng::Vec2(0, 0));
  button->setContentSize(eng::Size(1280, 720));
  game::set_touch_end(button.get(), [&](eng::ui::Widget*) { ++taps; });
  screen->addChild(button);
  auto tap = [] {
    eng::Director::getInstance().handleTouchBegan(1, {100, 100});
    eng::Director::getInstance().handleTouchEnded(1, {100, 100});
  };

  eng::Node* overlay = UtilEffects::BonusAnimalScene();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(screen->getChildByTag(UtilEffects::kBonusOverlayTag), overlay);
  EXPECT_EQ(overlay->getContentSize(), eng::Size(1280, 720));
  EXPECT_EQ(overlay->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(sounds(), (std::vector<std::string>{game::Sound_golddrop}));
  ASSERT_EQ(overlay->getChildrenCount(), 1u);
  auto* first = dynamic_cast<EffectAnimation*>(overlay->getChildren()[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getResourceName(), "jinbidiaoluo");
  EXPECT_EQ(first->getCurrentMovement(), "Animation1");
  EXPECT_EQ(first->getPosition(), eng::Vec2(590, 720));

  frames(1);
  tap();
  EXPECT_EQ(taps, 0);

  seconds(0.7f);
  ASSERT_EQ(overlay->getChildrenCount(), 2u);
  EXPECT_EQ(overlay->getChildren()[1]->getPosition(), eng::Vec2(640, 360));

  seconds(1.2f);  // 1.9 s: the first shower is over, the overlay stays for the second
  EXPECT_EQ(screen->getChildByTag(UtilEffects::kBonusOverlayTag), overlay);
  // The first shower has removed itself, and that alone must not close the overlay.
  EXPECT_EQ(overlay->getChildrenCount(), 1u);
  tap();
  EXPECT_EQ(taps, 0);

  seconds(0.7f);  // 2.6 s: the second one ended
  EXPECT_EQ(screen->getChildByTag(UtilEffects::kBonusOverlayTag), nullptr);
  tap();
  // The same tap now counts, which shows that the button worked and that the earlier zeros came
  // from the overlay.
  EXPECT_EQ(taps, 1);
}

// Without the fixture no scene is run, so there is nothing to put an overlay on and the call
// answers with null.
TEST(UtilVisualsWithoutScreen, FallingCoinsNeedARunningScreen) {
  eng::FreshDirector fresh;
  EXPECT_EQ(UtilEffects::BonusAnimalScene(), nullptr);
}

// [SECTION] the effect node ---------------------------------------------------------------------

class Effects : public uitest::UiFixture {};

TEST_F(Effects, EveryMovementReportsStartThenCompleteOnceAfterItsDuration) {
  struct Case {
    const char* resource;
    const char* movement;
  } cases[] = {{"win_effects", "win_effect"},
               {"win_effects", "upgrade_effect"},
               {"jinbidiaoluo", "Animation1"}};
  for (const auto& c : cases) {
    float d = EffectAnimation::movementDuration(c.resource, c.movement);
    EXPECT_GE(d, 1.0f) << c.movement;
    EXPECT_LE(d, 2.0f) << c.movement;
    auto effect = EffectAnimation::create(c.resource);
    std::vector<EffectAnimation::MovementEvent> events;
    effect->setMovementEventCallback(
        [&](EffectAnimation*, EffectAnimation::MovementEvent ev, const std::string& m) {
          events.push_back(ev);
          EXPECT_EQ(m, c.movement);
        });
    screen->addChild(effect);
    EXPECT_TRUE(effect->play(c.movement));
    EXPECT_GT(effect->getChildrenCount(), 0u) << c.movement;
    // Rounded to whole frames: 1.5 s would give int(90.5) = 90, so after 89 frames Start stands
    // alone and the 90th brings Complete.
    int frameCount = int(d * 60 + 0.5f);
    frames(frameCount - 1);
    EXPECT_EQ(events.size(), 1u) << c.movement;
    frames(1);
    ASSERT_EQ(events.size(), 2u) << c.movement;
    EXPECT_EQ(events[0], EffectAnimation::MovementEvent::Start);
    EXPECT_EQ(events[1], EffectAnimation::MovementEvent::Complete);
    EXPECT_FALSE(effect->isPlaying());
    // Two more seconds, the longest a movement may last, show that it neither loops nor reports
    // twice.
    frames(120);
    EXPECT_EQ(events.size(), 2u);
    effect->removeFromParent();
  }
}

TEST_F(Effects, PlayingAgainRestartsAndReportsOnlyTheLastPlay) {
  auto effect = EffectAnimation::create("jinbidiaoluo");
  int completes = 0;
  effect->setMovementEventCallback([&](EffectAnimation*, EffectAnimation::MovementEvent ev, const std::string&) {
    if (ev == EffectAnimation::MovementEvent::Complete) ++completes;
  });
  screen->addChild(effect);
  effect->play("Animation1");
  seconds(1);
  effect->play("Animation1");
  // This is 2.2 s after the first play and 1.2 s after the second. No movement lasts over 2 s, so
  // the first would have completed by now; zero means that playing again dropped its report.
  seconds(1.2f);
  EXPECT_EQ(completes, 0);
  seconds(0.7f);
  EXPECT_EQ(completes, 1);
}

TEST_F(Effects, AnUnknownMovementIsLoggedAndStillCompletesSoNobodyWaitsForever) {
  auto effect = EffectAnimation::create("win_effects");
  bool done = false;
  effect->setMovementEventCallback([&](EffectAnimation* e, EffectAnimation::MovementEvent ev, const std::string&) {
    if (ev != EffectAnimation::MovementEvent::Complete) return;
    done = true;
    e->removeFromParent();  // removing itself from the callback is safe
  });
  screen->addChild(effect);
  EXPECT_FALSE(effect->play("no_such_movement"));
  EXPECT_TRUE(logged("no_such_movement"));
  // The failure is returned at once, but Complete waits for the next frame, so the callback does
  // not get it from inside play.
  EXPECT_FALSE(done);
  frames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(effect->getParent(), nullptr);

  EffectAnimation::create("no_such_resource");
  EXPECT_TRUE(logged("no_such_resource"));
  EXPECT_TRUE(EffectAnimation::movementNames("no_such_resource").empty());
}

}  // namespace
