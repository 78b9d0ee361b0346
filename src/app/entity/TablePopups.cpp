/*
 * Shows the score pop-ups, the particle that carries a score to its label and the combo display,
 * all as timed actions over the table. setCombo must come first: it registers the combo node,
 * loads the effect's animation and installs the hooks through which the rules reach showCombo and
 * addParticle. The combo node belongs to the scene and is reused, while score labels are made per
 * call and remove themselves. A child of the table named kScoreTextName tells both functions that
 * a score is already up, and they then delay their own display.
 */
#include "app/entity/TablePopups.h"

#include <cstdlib>
#include <string>

#include "app/entity/Table.h"
#include "app/entity/TableRules.h"
#include "app/util/AudioUtil.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"
#include "engine/render/Animate.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace game {

using eng::Vec2;

namespace {

// The number fonts: cells of 65 x 85 points from the character '/', which
// the pictures draw as the sign in front of the digits.
constexpr int kGlyphW = 65, kGlyphH = 85;
constexpr char kGlyphStart = '/';
const char* const kGainDigits = "game/vs_number.png";
const char* const kFoulDigits = "game/foul_number.png";
const char* const kFoulMark = "game/foul.png";
const char* const kParticleFile = "Default/defaultParticle.plist";

// Table coordinates of the pop-ups.
constexpr Vec2 kComboAt{770, 450};
constexpr float kComboRise = 60;
constexpr float kGainLeftX = 710;   // a gain's left edge (before scaling)
constexpr float kFoulX = 884;       // a foul's centre
constexpr float kScoreY = 360;
constexpr float kScoreRise = 20;
constexpr float kStackOffset = 80;  // a second pop-up of the same moment stands this much lower
constexpr Vec2 kParticleFrom{800, 306};
constexpr float kPopupZ = 300;      // above the balls and the cue's lines

// Seconds.
constexpr float kComboWaitForScore = 1.4f;
constexpr float kScoreWaitForFirst = 0.7f;
constexpr float kParticleFlight = 0.5f;
constexpr float kParticleLinger = 0.2f;

// Held weakly because the scene owns the display; once that node is destroyed, combo() answers
// null and showCombo does nothing.
std::weak_ptr<eng::Node>& comboRef() {
  static std::weak_ptr<eng::Node> node;
  return node;
}

// Null before the first setCombo and again after clear; startComboEffect then leaves the number to
// show without its effect.
std::unique_ptr<eng::Animation>& animationRef() {
  static std::unique_ptr<eng::Animation> animation;
  return animation;
}

void startComboEffect(eng::Node* comboNode) {
  eng::Node* effect = comboNode->getChildByName("blue_effects");
  const eng::Animation* animation = animationRef().get();
  if (!effect || !animation) return;
  // Stopping by tag first keeps two runs of the effect from playing over each other on the same
  // node.
  effect->stopAllActionsByTag(TablePopups::kComboEffectTag);
  auto play = eng::Animate::create(*animation);
  play->setTag(TablePopups::kComboEffectTag);
  effect->runAction(play);
}

void stopComboEffect(eng::Node* comboNode) {
  if (eng::Node* effect = comboNode->getChildByName("blue_effects"))
    effect->stopAllActionsByTag(TablePopups::kComboEffectTag);
}

// The particle flying from the middle of the table to the score label; the
// callback runs once it has arrived and is gone.
void launchParticle(eng::Node* table, Vec2 target, bool negative, std::function<void()> callback) {
  auto particle = eng::ParticleSystem::create(kParticleFile);
  particle->setName(TablePopups::kParticleName);
  particle->setPosition(kParticleFrom);
  particle->setLife(0.0001f);
  particle->setGlobalZOrder(kPopupZ);
  if (negative)
    particle->setBlendMode(eng::BlendMode::Premultiplied);
  else
    AudioUtil::playEffect(Sound_addScore);
  // As a child of the table the particle reads its start and the MoveTo target in table
  // coordinates, so callers must pass the target in that space.
  table->addChild(particle);
  particle->runAction(eng::Sequence::create(
      eng::MoveTo::create(kParticleFlight, target), eng::DelayTime::create(kParticleLinger),
      eng::CallFuncN::create([callback = std::move(callback)](eng::Node* self) {
        // Removing the node releases this action's closure: keep the callback.
        std::function<void()> arrived = callback;
        self->removeFromParent();
        if (arrived) arrived();
      })));
}

}  // namespace

eng::Node* TablePopups::combo() { return comboRef().lock().get(); }

const eng::Animation* TablePopups::animation() { return animationRef().get(); }

void TablePopups::setCombo(eng::Node* comboNode) {
  // Hooks and animation are set even for a null node, so score pop-ups work on a screen that has
  // no combo display.
  install();
  comboRef() = comboNode ? comboNode->weak_from_this() : std::weak_ptr<eng::Node>();
  animationRef() = std::make_unique<eng::Animation>(
      eng::Animation::fromFiles("MainScene/blue_effects_", 11, 0.2f, /*restoreOriginalFrame=*/true));
  if (!comboNode) return;
  comboNode->setVisible(false);
  // The number and the effect fade with the display.
  comboNode->setCascadeOpacityEnabled(true);
}

void TablePopups::showCombo(eng::Node* table, int n) {
  eng::Node* c = combo();
  if (!c || !table) return;
  // A combo still running is cut off here. Its sequence then never reaches the closing step that
  // stops the effect, so the effect has to be stopped separately.
  c->stopAllActionsByTag(kComboMoveTag);
  stopComboEffect(c);

  // The match layout's count is a character-map label; older layouts have a
  // Text there. setNodeString writes either.
  UI::setNodeString(c->getChildByName("num"), "/" + std::to_string(n));
  // The previous run left the node hidden, faded to 0 and enlarged, so visibility, scale and
  // opacity are all reset before the new one.
  c->setVisible(true);
  c->setScale(0.7f);
  c->setOpacity(255);
  // The display may hang under a parent other than the table, so the table point goes through
  // world space into that parent's space.
  const Vec2 world = table->convertToWorldSpace(kComboAt);
  c->setPosition(c->getParent() ? c->getParent()->convertToNodeSpace(world) : world);

  // Lasts 2.2 seconds: 0.2 for the two scalings, then 2.0 for the rise, during which the fade is
  // over after 1.5.
  auto movement = eng::Sequence::create(
      eng::ScaleTo::create(0.1f, 1.25f), eng::ScaleTo::create(0.1f, 1.1f),
      eng::Spawn::create(eng::MoveBy::create(2.0f, {0, kComboRise}), eng::FadeTo::create(1.5f, 0)),
      eng::Hide::create(), eng::CallFuncN::create([](eng::Node* self) { stopComboEffect(self); }));

  eng::ActionPtr run;
  if (table->getChildByName(kScoreTextName)) {
    // Let the score number have the stage first.
    c->setOpacity(0);
    // A first score label lives 1.5 seconds, so when both start together the combo appears 0.1
    // seconds before that label goes.
    run = eng::Sequence::create(eng::DelayTime::create(kComboWaitForScore),
                                eng::CallFuncN::create([](eng::Node* self) {
                                  self->setOpacity(255);
                                  AudioUtil::playEffect(Sound_ScoreShow);
                                  startComboEffect(self);
                                }),
                                movement);
  } else {
    AudioUtil::playEffect(Sound_ScoreShow);
    startComboEffect(c);
    run = movement;
  }
  // The tag goes on the outermost action, so the next showCombo also cancels a combo that is still
  // waiting.
  run->setTag(kComboMoveTag);
  c->runAction(run);
}

// The callback runs only by way of the particle: with particle false it is never called. A score
// of 0 counts as a gain.
void TablePopups::addParticle(eng::Node* table, Vec2 target, int score, bool particle,
                              std::function<void()> callback) {
  if (!table) return;
  const bool negative = score < 0;
  // The sign is drawn by the leading glyph, so -5 becomes "/5" in the foul font. Widening first
  // matters because the absolute value of the lowest int does not fit an int.
  const std::string text = kGlyphStart + std::to_string(std::llabs(static_cast<long long>(score)));
  auto label = eng::LabelAtlas::create(text, negative ? kFoulDigits : kGainDigits, kGlyphW, kGlyphH,
                                       kGlyphStart);
  // A pop-up of the same moment (a run bonus after the pocketing score)
  // waits below the first one.
  const bool second = table->getChildByName(kScoreTextName) != nullptr;
  const float offset = second ? kStackOffset : 0;
  // Gains line up on the left whatever their length: "/25" is 3 x 65 = 195 wide, giving x = 710 +
  // 97.5 = 807.5.
  const float x = negative ? kFoulX : kGainLeftX + label->getContentSize().width / 2;

  label->setName(kScoreTextName);
  label->setGlobalZOrder(kPopupZ);
  label->setScale(0.7f);
  label->setOpacity(second ? 0 : 255);
  label->setPosition(x, kScoreY - offset);

  eng::Node* foul = nullptr;
  if (negative) {
    auto mark = eng::Sprite::create(kFoulMark);
    // Anchored on its right edge, the mark ends 10 points left of the number. As the label's child
    // it moves, scales and disappears with it, but its fade is run separately below.
    mark->setAnchorPoint({1, 0.5f});
    mark->setPosition(-10, label->getContentSize().height / 2);
    mark->setGlobalZOrder(kPopupZ);
    mark->setOpacity(second ? 0 : 255);
    label->addChild(mark);
    foul = mark.get();
  }
  table->addChild(label);

  auto pulse = eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.3f), eng::ScaleTo::create(0.1f, 1.0f));
  auto rise = eng::MoveTo::create(1.5f, {x, kScoreY + kScoreRise - offset});
  auto fade = eng::FadeTo::create(1.5f, 100);
  // Needs the label's parent, so it must run before RemoveSelf takes the label off the table.
  auto fly = eng::CallFuncN::create([target, negative, particle, callback](eng::Node* self) {
    if (particle && self->getParent()) launchParticle(self->getParent(), target, negative, callback);
  });

  // Here the particle leaves as the label appears, and the callback comes 0.7 + 0.5 + 0.2 = 1.4
  // seconds after the call. A first pop-up launches it only after its 1.5 second rise, so its
  // callback comes at 2.2.
  if (second) {
    label->runAction(eng::Sequence::create(
        eng::DelayTime::create(kScoreWaitForFirst), eng::CallFuncN::create([](eng::Node* self) {
          self->setOpacity(255);
          AudioUtil::playEffect(Sound_ScoreShow);
        }),
        eng::Spawn::create(pulse, rise, fly, fade), eng::RemoveSelf::create()));
    if (foul)
      foul->runAction(eng::Sequence::create(eng::DelayTime::create(kScoreWaitForFirst),
                                            eng::CallFuncN::create([](eng::Node* self) { self->setOpacity(255); }),
                                            eng::FadeTo::create(1.5f, 100)));
  } else {
    AudioUtil::playEffect(negative ? Sound_lessScore : Sound_ScoreShow);
    label->runAction(eng::Sequence::create(eng::Spawn::create(pulse, rise, fade), fly, eng::RemoveSelf::create()));
    if (foul) foul->runAction(eng::FadeTo::create(1.5f, 100));
  }
}

// The hooks stay installed; until the next setCombo, showCombo finds no node and returns.
void TablePopups::clear() {
  comboRef().reset();
  animationRef().reset();
}

void TablePopups::install() {
  // The hooks look up Table::self_ at each call instead of capturing a table, so they keep working
  // when another table takes its place.
  TableRules::showComboHook = [](int n) {
    if (Table::self_) showCombo(Table::self_, n);
  };
  TableRules::addParticleHook = [](Vec2 target, int points, bool particle, std::function<void()> counter) {
    if (Table::self_) {
      addParticle(Table::self_, target, points, particle, std::move(counter));
    } else if (particle && counter) {
      counter();  // no table to show it on: the label catches up at once
    }
  };
  Table::onClear = [] { clear(); };
}

}  // namespace game
