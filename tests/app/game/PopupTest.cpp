// The table's score pop-ups and combo display: texts, places, timings, the
// sounds they play, the particle and its callback, and their removal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/entity/Table.h"
#include "app/entity/TablePopups.h"
#include "app/entity/TableRules.h"
#include "app/util/AudioUtil.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeLookup.h"
#include "engine/ui/Text.h"

namespace {

using eng::Vec2;
using game::TablePopups;

// The tests measure time by counting steps of this size, so a duration in seconds becomes a frame
// count: 0.2 s is 12 frames, 0.5 s is 30, 0.7 s is 42 and 1.5 s is 90. Changing the step would
// break the exact counts expected below.
constexpr float kFrame = 1.0f / 60.0f;

// A running scene holding a stand-in table (offset from the window's
// origin, so that table and world coordinates differ) and the match
// layout's combo node under a parent of its own.
class Popups : public ::testing::Test {
 protected:
  void SetUp() override {
    // The search paths have to be in place before the label and sprite further down are created
    // from relative picture names.
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::setLogSink([](const std::string&) {});
    game::resetGlobals();
    game::AudioUtil::create(std::make_shared<eng::NullAudio>());
    // This comes after resetGlobals, which would otherwise be free to overwrite it. The sound
    // checks need the setting on.
    game::G().settings.IsSound = true;

    scene = eng::Scene::create();
    table = eng::Node::create();
    table->setPosition(100, 50);
    scene->addChild(table);
    comboParent = eng::Node::create();
    comboParent->setPosition(10, 20);
    scene->addChild(comboParent);
    combo = eng::Node::create();
    // The start character '/' comes just before '0' in ASCII, so the picture's first 65 by 85 cell
    // is drawn for a slash and the next ones for the digits. That is why the expected texts begin
    // with "/".
    num = eng::LabelAtlas::create("", "game/vs_number.png", 65, 85, '/');
    num->setName("num");
    combo->addChild(num);
    effect = eng::Sprite::create("MainScene/blue_effects_1.png");
    effect->setName("blue_effects");
    combo->addChild(effect);
    comboParent->addChild(combo);
    eng::Director::getInstance().runWithScene(scene);
    // Taking the log also empties it, so a test starts with no sounds left over from the setup.
    game::AudioUtil::takeEffectLog();
  }

  void TearDown() override {
    // setCombo installs the pop-ups for every later match: leave no hooks behind.
    TablePopups::clear();
    // These hooks are static and outlive the fixture, so they are reset here as well as through
    // clear().
    game::TableRules::showComboHook = nullptr;
    game::TableRules::addParticleHook = nullptr;
    game::Table::onClear = nullptr;
    eng::Director::getInstance().reset();
    eng::setLogSink(nullptr);
    game::AudioUtil::create(nullptr);
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(kFrame);
  }
  // Ticks until `happened` holds and answers the frames that took, or -1
  // when it does not happen within `limit` frames.
  static int framesUntil(const std::function<bool()>& happened, int limit = 600) {
    // The tick comes before the check, so the count starts at 1 even if the condition already held
    // on entry. It is counted from this call and not from the start of the pop-up, which is why
    // callers subtract frames they have already run.
    for (int i = 1; i <= limit; ++i) {
      eng::Director::getInstance().tick(kFrame);
      if (happened()) return i;
    }
    // No expected count is negative, so running out of frames fails the caller's comparison.
    return -1;
  }
  static std::vector<std::string> sounds() { return game::AudioUtil::takeEffectLog(); }

  // Returns matches in child order as plain pointers, which stay usable only while something still
  // owns the nodes. A test that needs a node after its removal keeps a NodePtr.
  std::vector<eng::Node*> named(const std::string& name) const {
    std::vector<eng::Node*> out;
    for (const auto& c : table->getChildren())
      if (c->getName() == name) out.push_back(c.get());
    return out;
  }
  // The index counts the score labels now on the table, so it shifts when an earlier one goes: the
  // second pop-up is 1 at first and becomes 0 once the first is removed. The answer is null when
  // there are too few labels.
  eng::LabelAtlas* scoreText(size_t i = 0) const {
    auto all = named("scoreText");
    return i < all.size() ? dynamic_cast<eng::LabelAtlas*>(all[i]) : nullptr;
  }
  eng::ParticleSystem* particle() const { return table->getChildByName<eng::ParticleSystem>("particle"); }

  eng::FreshDirector fresh;
  eng::ScenePtr scene;
  eng::NodePtr table, comboParent, combo;
  eng::LabelAtlasPtr num;
  eng::SpritePtr effect;
};

// [SECTION] score pop-up ---------------------------------------------------------

struct ScoreCase {
  const char* what;
  int score;
  const char* text;
  const char* digits;
  // A gain's x grows with its text by half a 65-wide cell per character, slash included: "/30"
  // gives 710 + 3 * 65 / 2 = 807.5 and "/7" gives 775. A foul stays at 884 whatever its length.
  float x;
  const char* sound;
};

TEST_F(Popups, AScorePopUpShowsItsNumberWhereAndHowItsSignSays) {
  const ScoreCase cases[] = {
      {"a gain", 30, "/30", "game/vs_number.png", 710 + 3 * 65 / 2.0f, "sound/scoreshow.ogg"},
      {"a one-digit gain", 7, "/7", "game/vs_number.png", 710 + 2 * 65 / 2.0f, "sound/scoreshow.ogg"},
      {"a foul", -4, "/4", "game/foul_number.png", 884, "sound/Less.ogg"},
      {"a large foul", -120, "/120", "game/foul_number.png", 884, "sound/Less.ogg"},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    TablePopups::addParticle(table.get(), {50, 600}, c.score, true, nullptr);
    auto* label = scoreText();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->getResourcePath(), c.digits);
    EXPECT_EQ(label->getItemWidth(), 65);
    EXPECT_EQ(label->getItemHeight(), 85);
    EXPECT_EQ(label->getStartChar(), '/');
    EXPECT_EQ(label->getPosition(), Vec2(c.x, 360));
    EXPECT_FLOAT_EQ(label->getGlobalZOrder(), 300);
    EXPECT_FLOAT_EQ(label->getScale(), 0.7f);
    EXPECT_EQ(label->getOpacity(), 255);
    // Reading the sounds empties the log, so this also shows that nothing else was played since
    // the previous case.
    EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});

    if (c.score < 0) {
      ASSERT_EQ(label->getChildrenCount(), 1u) << "a foul carries its mark";
      // Kept alive past the label's removal at the end of its fade.
      eng::NodePtr keep = label->getChildren().front();
      auto* mark = dynamic_cast<eng::Sprite*>(keep.get());
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->getResourcePath(), "game/foul.png");
      EXPECT_EQ(mark->getAnchorPoint(), Vec2(1, 0.5f));
      EXPECT_EQ(mark->getPosition(), Vec2(-10, 85 / 2.0f));
      // Its own fade runs with the label's: near 100 in the last frame before both go.
      frames(89);
      // An even fade from 255 to 100 over 90 frames stands at about 101.7 after 89 of them, inside
      // the tolerance of 3.
      EXPECT_NEAR(mark->getOpacity(), 100, 3);
    } else {
      EXPECT_EQ(label->getChildrenCount(), 0u);
    }
    // scoreText() takes the first label it finds, so one left here would be checked in place of
    // the next case's own.
    table->removeAllChildren();
    sounds();
  }
}

TEST_F(Popups, AScorePopUpPulsesRisesAndFadesThenSendsItsParticleAndGoes) {
  int arrived = 0;
  TablePopups::addParticle(table.get(), {50, 600}, 12, true, [&] { ++arrived; });
  // Drops the sound of the pop-up's appearance, so the later check sees just the one that goes
  // with the particle.
  sounds();
  // This plain pointer is used only during the first 12 frames. The label is removed at frame 90.
  eng::Node* label = scoreText();

  // The scale goes from 0.7 up to 1.3 in 0.1 s, then settles at 1.0 in another 0.1 s. Those 12
  // frames are part of the 90-frame rise, which leaves 78 to wait for.
  frames(6);
  EXPECT_NEAR(label->getScale(), 1.3f, 1e-4);
  frames(6);
  EXPECT_NEAR(label->getScale(), 1.0f, 1e-4);

  // The particle leaves only when the 1.5 s rise has ended, and the label goes with it.
  EXPECT_EQ(framesUntil([&] { return particle() != nullptr; }), 90 - 12);
  EXPECT_EQ(scoreText(), nullptr);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound/Add.ogg"});
  EXPECT_EQ(particle()->getPosition(), Vec2(800, 306));
  EXPECT_NEAR(particle()->def().life, 0.0001f, 1e-7);
  EXPECT_NE(particle()->getBlendMode(), eng::BlendMode::Premultiplied);

  // 0.5 s to the label, 0.2 s there; then it is removed and the counter starts.
  frames(30);
  EXPECT_EQ(particle()->getPosition(), Vec2(50, 600));
  EXPECT_EQ(arrived, 0);
  EXPECT_EQ(framesUntil([&] { return arrived > 0; }), 12);
  EXPECT_EQ(particle(), nullptr);
  // Two more seconds pass to show that the callback does not run a second time.
  frames(120);
  EXPECT_EQ(arrived, 1);
}

TEST_F(Popups, TheLabelEndsItsRiseTwentyHigherAtOpacityOneHundred) {
  TablePopups::addParticle(table.get(), {0, 0}, 5, false, nullptr);
  eng::Node* label = scoreText();
  const float x = label->getPositionX();
  // Stops one frame before the label is removed, while it can still be read. After 89 of 90 frames
  // the height is 360 + 20 * 89 / 90, about 379.8, and the opacity about 101.7, hence the
  // tolerances.
  frames(89);
  EXPECT_NEAR(label->getPositionY(), 380, 0.3f);
  EXPECT_NEAR(label->getOpacity(), 100, 2);
  EXPECT_FLOAT_EQ(label->getPositionX(), x);
}

TEST_F(Popups, AFoulsParticleBlendsPremultipliedAndIsSilent) {
  TablePopups::addParticle(table.get(), {50, 600}, -4, true, nullptr);
  // Discards the foul's own sound, so the empty log at the end means that the particle's departure
  // added none.
  sounds();
  ASSERT_EQ(framesUntil([&] { return particle() != nullptr; }), 90);
  EXPECT_EQ(particle()->getBlendMode(), eng::BlendMode::Premultiplied);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Popups, WithoutTheParticleFlagNothingFliesAndTheCallbackNeverRuns) {
  int arrived = 0;
  TablePopups::addParticle(table.get(), {50, 600}, 25, false, [&] { ++arrived; });
  // Steps one frame at a time so that even a short-lived particle would be noticed. The 300 frames
  // go well past the 90 of the rise and the 42 a particle needs to fly and arrive.
  for (int i = 0; i < 300; ++i) {
    frames(1);
    ASSERT_EQ(particle(), nullptr);
  }
  EXPECT_EQ(scoreText(), nullptr) << "the label still goes";
  EXPECT_EQ(arrived, 0);
}

TEST_F(Popups, ASecondPopUpOfTheSameMomentWaitsBelowAndSendsItsParticleAtTheStartOfItsRise) {
  int firstArrived = 0, secondArrived = 0;
  TablePopups::addParticle(table.get(), {50, 600}, 100, false, [&] { ++firstArrived; });
  TablePopups::addParticle(table.get(), {50, 600}, 20, true, [&] { ++secondArrived; });
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound/scoreshow.ogg"}) << "only the first sounds at once";

  // The first label is still on the table, so the waiting one has index 1.
  eng::LabelAtlas* second = scoreText(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getString(), "/20");
  // The place follows the same width rule as a first pop-up, "/20" giving x = 807.5, but lies 80
  // lower than the usual 360.
  EXPECT_EQ(second->getPosition(), Vec2(710 + 3 * 65 / 2.0f, 280));
  EXPECT_EQ(second->getOpacity(), 0);

  // Visible after 0.7 s, with its sound, and its particle leaves at once.
  EXPECT_EQ(framesUntil([&] { return second->getOpacity() > 0; }), 42);
  EXPECT_EQ(second->getOpacity(), 255);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"sound/scoreshow.ogg", "sound/Add.ogg"}));
  ASSERT_NE(particle(), nullptr);
  EXPECT_EQ(named("particle").size(), 1u) << "the first pop-up has no particle flag";

  // The particle arrives 0.7 s later, while the label is still rising.
  EXPECT_EQ(framesUntil([&] { return secondArrived > 0; }), 42);
  ASSERT_EQ(second->getParent(), table.get());
  // Of the second label's 90-frame rise 42 frames have passed, so this leads to its 89th, where
  // the height is 280 + 20 * 89 / 90, about 299.8.
  frames(89 - 42);
  EXPECT_NEAR(second->getPositionY(), 300, 0.3f);
  // A null answer means that both labels are gone. The first left during the second's rise, so the
  // second's last frame decides it.
  EXPECT_EQ(framesUntil([&] { return scoreText() == nullptr; }), 1);
  EXPECT_EQ(firstArrived, 0);
}

TEST_F(Popups, ASecondFoulWaitsWithItsMarkHiddenToo) {
  TablePopups::addParticle(table.get(), {50, 600}, 10, false, nullptr);
  TablePopups::addParticle(table.get(), {50, 600}, -4, false, nullptr);
  // Holding the mark by NodePtr keeps it readable independently of its label.
  eng::NodePtr mark = scoreText(1)->getChildren().front();
  EXPECT_EQ(mark->getOpacity(), 0);
  frames(42);
  EXPECT_EQ(mark->getOpacity(), 255);
  // The mark's fade starts after the 42-frame wait, so its 89th frame is the 131st since the
  // pop-up was added.
  frames(89);
  EXPECT_NEAR(mark->getOpacity(), 100, 3);
}

// [SECTION] combo display -----------------------------------------------------------

TEST_F(Popups, SetComboHidesTheNodeAndBuildsTheElevenFrameEffect) {
  TablePopups::setCombo(combo.get());
  EXPECT_FALSE(combo->isVisible());
  // The effect is built by setCombo and stays available here until the pop-ups are cleared.
  const eng::Animation* a = TablePopups::animation();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->frames.size(), 11u);
  EXPECT_EQ(a->frames.front().path, "MainScene/blue_effects_1.png");
  EXPECT_EQ(a->frames.back().path, "MainScene/blue_effects_11.png");
  // Eleven frames of 0.2 s make 2.2 s, or 132 ticks, exactly as long as the combo stays on show.
  EXPECT_FLOAT_EQ(a->delayPerUnit, 0.2f);
  EXPECT_EQ(a->loops, 1u);
  EXPECT_TRUE(a->restoreOriginalFrame);
}

TEST_F(Popups, ShowComboPopsUpAtItsTablePlaceRisesFadesAndHides) {
  TablePopups::setCombo(combo.get());
  TablePopups::showCombo(table.get(), 3);
  EXPECT_EQ(num->getString(), "/3");
  EXPECT_TRUE(combo->isVisible());
  EXPECT_FLOAT_EQ(combo->getScale(), 0.7f);
  EXPECT_EQ(combo->getOpacity(), 255);
  // Table (770, 450) is world (870, 500): (860, 480) under the combo's parent.
  EXPECT_EQ(combo->getPosition(), Vec2(860, 480));
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound/scoreshow.ogg"});
  // The effect's action is looked for after one tick and not straight after the call. The
  // frames(5) below then completes the first 6 frames, the growth to 1.25.
  frames(1);
  EXPECT_NE(effect->getActionByTag(TablePopups::kComboEffectTag), nullptr);

  frames(5);
  EXPECT_NEAR(combo->getScale(), 1.25f, 1e-4);
  frames(6);
  EXPECT_NEAR(combo->getScale(), 1.1f, 1e-4);
  // This makes 102 frames in all. The node is then fully faded but still visible, and is hidden as
  // a separate step 30 frames later, at 132. The end of a display is therefore recognised by
  // isVisible() and not by opacity.
  frames(90);
  EXPECT_EQ(combo->getOpacity(), 0);
  EXPECT_TRUE(combo->isVisible());
  EXPECT_EQ(framesUntil([&] { return !combo->isVisible(); }), 30);
  EXPECT_NEAR(combo->getPositionY(), 540, 1e-3);
  EXPECT_EQ(effect->getActionByTag(TablePopups::kComboEffectTag), nullptr);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Popups, ShowComboWaitsUnseenWhileAScorePopUpIsOnTheTable) {
  TablePopups::setCombo(combo.get());
  TablePopups::addParticle(table.get(), {50, 600}, 30, false, nullptr);
  sounds();
  TablePopups::showCombo(table.get(), 2);
  // While it waits the node counts as visible and is concealed by zero opacity alone, so the end
  // of the wait has to be read from the opacity.
  EXPECT_TRUE(combo->isVisible());
  EXPECT_EQ(combo->getOpacity(), 0);
  EXPECT_TRUE(sounds().empty());

  // The wait is 84 frames, or 1.4 s, so the combo appears 6 frames before the score label's 90 are
  // over.
  EXPECT_EQ(framesUntil([&] { return combo->getOpacity() > 0; }), 84);
  EXPECT_EQ(combo->getOpacity(), 255);
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound/scoreshow.ogg"});
  frames(1);
  EXPECT_NE(effect->getActionByTag(TablePopups::kComboEffectTag), nullptr);
  EXPECT_FLOAT_EQ(combo->getPositionY(), 480) << "the movement follows the wait";
  // The usual 132 frames count from the moment the combo appears, and one of them has already been
  // run.
  EXPECT_EQ(framesUntil([&] { return !combo->isVisible(); }), 132 - 1);
}

// The combo node as a layout gives it: the match layout's, whose count is
// drawn from the combo digits picture, and an older one with a Text there.
struct ComboLayout {
  const char* what;
  const char* file;  // a layout resource, or nullptr for `json`
  const char* json;
  bool atlas;        // whether "num" is the character-map label
};

TEST_F(Popups, ShowComboWritesTheRunIntoTheCountOfEitherKindOfLayout) {
  const ComboLayout cases[] = {
      {"the match layout", "MainScene/MainScene", nullptr, true},
      {"an older layout with a Text", nullptr, R"({"version": 1, "root": {"type": "Node", "name": "Scene",
          "children": [{"type": "Node", "name": "combo", "children": [
            {"type": "Sprite", "name": "blue_effects", "image": "MainScene/blue_effects_1.png"},
            {"type": "Text", "name": "num", "fontSize": 64, "text": "/2"}]}]}})",
       false},
  };
  for (const ComboLayout& c : cases) {
    SCOPED_TRACE(c.what);
    eng::ui::LayoutResult layout =
        c.file ? eng::ui::loadLayout(c.file) : eng::ui::loadLayoutFromString(c.json, "Old/Combo.json");
    ASSERT_TRUE(layout) << layout.error;
    eng::Node* found = eng::ui::getChildByPath(layout.node.get(), "combo");
    ASSERT_NE(found, nullptr);
    // Shared ownership is taken before the node leaves its parent, because the layout's tree may
    // hold the only other reference. The node then moves under comboParent to be part of the
    // running scene.
    eng::NodePtr node = found->shared();
    node->removeFromParent();
    comboParent->addChild(node);

    TablePopups::setCombo(node.get());
    // The calls follow each other without a tick, so each count has to replace the one before it
    // at once. The 12 covers a text of three characters.
    for (int n : {2, 5, 12}) {
      TablePopups::showCombo(table.get(), n);
      const std::string want = "/" + std::to_string(n);
      eng::Node* shown = node->getChildByName("num");
      ASSERT_NE(shown, nullptr);
      if (c.atlas) {
        // This local hides the fixture's own num, which belongs to a different combo node.
        auto* num = dynamic_cast<eng::LabelAtlas*>(shown);
        ASSERT_NE(num, nullptr) << "the count is drawn from the combo digits";
        EXPECT_EQ(num->getString(), want);
        EXPECT_EQ(num->getResourcePath(), "MainScene/combo_number.png");
        EXPECT_EQ(num->getItemWidth(), 48);
        EXPECT_EQ(num->getItemHeight(), 64);
        EXPECT_EQ(num->getStartChar(), '/');
        // The width follows the text: "/2" takes two cells and is 96 wide, "/12" takes three and
        // is 144.
        EXPECT_EQ(num->getContentSize(), eng::Size(48.0f * float(want.size()), 64));
        // However long the run, the count stays centred on the burst.
        EXPECT_FLOAT_EQ(num->getBoundingBox().midX(), 0);
        EXPECT_FLOAT_EQ(num->getBoundingBox().midY(), 0);
      } else {
        auto* num = dynamic_cast<eng::ui::Text*>(shown);
        ASSERT_NE(num, nullptr);
        EXPECT_EQ(num->getString(), want);
      }
      EXPECT_TRUE(node->isVisible());
    }
    // Each case lets go of its node and empties the log, so the next one installs its own layout
    // from a clean start.
    TablePopups::clear();
    node->removeFromParent();
    sounds();
  }
}

TEST_F(Popups, ANewComboRestartsTheDisplayInsteadOfBeingHiddenByTheOldOne) {
  TablePopups::setCombo(combo.get());
  TablePopups::showCombo(table.get(), 2);
  // The first display has 32 of its 132 frames left at this point. If its hiding step survived the
  // second call, the node would vanish after 32 frames instead of the full 132 expected below.
  frames(100);
  TablePopups::showCombo(table.get(), 3);
  EXPECT_EQ(num->getString(), "/3");
  EXPECT_EQ(combo->getPosition(), Vec2(860, 480));
  EXPECT_EQ(combo->getOpacity(), 255);
  EXPECT_EQ(framesUntil([&] { return !combo->isVisible(); }), 132);
}

TEST_F(Popups, ShowComboBeforeSetComboOrAfterTheTablesClearDoesNothing) {
  TablePopups::showCombo(table.get(), 4);
  // The label was created with an empty text, so an empty text here means that the call never
  // reached it.
  EXPECT_EQ(num->getString(), "");

  TablePopups::setCombo(combo.get());
  // setCombo is what installs this hook. Running it makes the pop-ups forget both the node and the
  // effect, so the next showCombo leaves the node hidden, as setCombo had left it.
  ASSERT_TRUE(game::Table::onClear);
  game::Table::onClear();
  EXPECT_EQ(TablePopups::combo(), nullptr);
  EXPECT_EQ(TablePopups::animation(), nullptr);
  TablePopups::showCombo(table.get(), 4);
  EXPECT_FALSE(combo->isVisible());
  EXPECT_TRUE(sounds().empty());
}

TEST_F(Popups, TheRulesReachThePopUpsOnceTheComboIsSet) {
  // Both hooks are emptied first, so finding them filled afterwards can only be the work of
  // setCombo.
  game::TableRules::showComboHook = nullptr;
  game::TableRules::addParticleHook = nullptr;
  TablePopups::setCombo(combo.get());
  EXPECT_TRUE(game::TableRules::showComboHook);
  EXPECT_TRUE(game::TableRules::addParticleHook);
  // Without a match table the counter starts at once and nothing is drawn.
  int started = 0;
  game::TableRules::addParticleHook({0, 0}, 10, true, [&] { ++started; });
  EXPECT_EQ(started, 1);
  // With the particle flag off the callback is not run even without a table, so the count stays at
  // 1.
  game::TableRules::addParticleHook({0, 0}, 10, false, [&] { ++started; });
  EXPECT_EQ(started, 1);
}

}  // namespace
