#include "app/util/UtilEffects.h"

#include <exception>
#include <memory>
#include <string>

#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/RunningView.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "packages/mvc/ViewBase.h"

namespace game {

namespace {

constexpr const char* kStarPicture = "Dialog/stars.png";
constexpr int kTopLevel = 30;  // the player-level table ends here

// Shows a picture on an ImageView or a Sprite.
void setPicture(eng::Node* node, const std::string& path) {
  if (auto* image = dynamic_cast<eng::ui::ImageView*>(node))
    image->loadTexture(path);
  else if (auto* sprite = dynamic_cast<eng::Sprite*>(node))
    sprite->setTexture(path);
}

const std::string& starSound(int i) {
  if (i <= 1) return Sound_star1;
  if (i == 2) return Sound_star2;
  return Sound_star3;
}

LevelBarAccess& barAccess() {
  static LevelBarAccess access;
  return access;
}

void openLevelUpView(int fromLevel, int toLevel) {
  ViewBase* screen = runningMainView();
  if (!screen) {
    eng::log("Util.lvloadAction: no running screen for the level-up dialog");
    return;
  }
  try {
    ViewPtr view = screen->addView("LevelUp");
    if (auto* dialog = dynamic_cast<LevelUpShowable*>(view.get()))
      dialog->setLevelUp(fromLevel, toLevel);
    else
      eng::log("Util.lvloadAction: the view \"LevelUp\" cannot show a level-up");
  } catch (const std::exception& e) {
    eng::log("Util.lvloadAction: cannot open the level-up dialog: %s", e.what());
  }
}

void fillBarDefaults(LevelBarAccess& a) {
  if (!a.requiredExp)
    a.requiredExp = [](int level) { return level >= 1 && level <= kTopLevel ? 100 * level * level : 0; };
  if (!a.openLevelUp) a.openLevelUp = openLevelUpView;
}

// The state of one count of the experience bar.
struct BarCount {
  int value = 0;       // experience within `level`, as counted so far
  int target = 0;      // where the count ends, within `level`
  int level = 1;       // the level the bar shows now
  int startLevel = 1;  // the level before the gain
  bool crossed = false;
  int sound = -1;
};

EffectAnimationPtr addEffect(eng::Node* node, const std::string& movement) {
  if (!node) return nullptr;
  auto effect = EffectAnimation::create("win_effects");
  effect->setMovementEventCallback(
      [](EffectAnimation* e, EffectAnimation::MovementEvent ev, const std::string&) {
        if (ev == EffectAnimation::MovementEvent::Complete) e->removeFromParent();
      });
  node->addChild(effect);
  node->setScale(0.2f);
  node->runAction(eng::ScaleTo::create(0.2f, 1));
  effect->play(movement);
  return effect;
}

}  // namespace

eng::FiniteTimeActionPtr UtilEffects::getAnimal2() {
  return eng::Animate::create(eng::Animation::fromStrip("game/cue_texiao1.png", eng::Rect(0, 0, 692, 110),
                                                        eng::Vec2(0, 110), 17, 0.07f, true));
}

eng::FiniteTimeActionPtr UtilEffects::getAnimal3() {
  return eng::Animate::create(eng::Animation::fromStrip("game/cue_texiao2.png", eng::Rect(0, 0, 713, 110),
                                                        eng::Vec2(0, 110), 12, 0.1f, true));
}

void UtilEffects::showStars(eng::Node* title, int count, bool animate) {
  if (!title) return;
  for (int i = 1; i <= count; ++i) {
    eng::Node* star = title->getChildByName("stars_" + std::to_string(i));
    if (!star) continue;
    if (!animate) {
      setPicture(star, kStarPicture);
      continue;
    }
    star->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f * float(i - 1)), eng::CallFuncN::create([i](eng::Node* s) {
          if (auto* parent = s->getParent()) parent->reorderChild(s, 10 + i);
          setPicture(s, kStarPicture);
          s->setRotation(-60.0f + 30.0f * float(i));
          s->setScale(5);
          AudioUtil::playEffect(starSound(i));
        }),
        eng::Spawn::create(eng::ScaleTo::create(0.5f, 1), eng::RotateTo::create(0.5f, 0))));
  }
}

void UtilEffects::lvloadAction(eng::Node* bar, int start, int target, int level) {
  if (!bar) return;
  bar->stopAllActionsByTag(kLevelBarTag);
  auto count = std::make_shared<BarCount>();
  count->value = start;
  count->target = target;
  count->level = level;
  count->startLevel = level;
  count->sound = AudioUtil::playEffect(Sound_loadbar);

  UI::repeatEvery(bar, kLevelBarTag, 0.06f, [bar, count] {
    const auto& access = levelBarAccess();
    BarCount& c = *count;
    bool again = true;
    if (c.value < c.target - 20) c.value += 10;
    if (c.value < c.target) {
      c.value += 1;
    } else {
      if (access.getLevelExp) c.value = access.getLevelExp();
      again = false;
      AudioUtil::stopEffect(c.sound);
    }
    // Only levels passed before the count ended open the dialog.
    const bool openDialog = !again && c.crossed;
    const int reached = c.level;

    // A level is crossed as the record crosses it: only past its requirement.
    // Exactly on it the record stays at the level (and pays no level coins),
    // so the bar stops full instead of announcing a level-up.
    int need = access.requiredExp(c.level);
    if (need > 0 && c.value > need) {
      if (access.requiredExp(c.level + 1) > 0) {
        c.value -= need;
        c.target -= need;
        c.level += 1;
        c.crossed = true;
        UI::setNodeString(bar->getChildByName("lvnum"), "Lv." + std::to_string(c.level));
        need = access.requiredExp(c.level);
      } else {
        // The last level: there is no next one to count into, so the bar
        // stops full.
        c.value = need;
        c.target = need;
      }
    }

    if (need > 0) {
      if (auto* loading = bar->getChildByName<eng::ui::LoadingBar>("LoadingBar"))
        loading->setPercent(float(c.value) * 100.0f / float(need));
      UI::setNodeString(bar->getChildByName("Text"), std::to_string(c.value) + "/" + std::to_string(need));
    }

    // Last, as the dialog may do anything to the screen.
    if (openDialog) access.openLevelUp(c.startLevel, reached);
    return again;
  });
}

EffectAnimationPtr UtilEffects::addWin_effects(eng::Node* node) { return addEffect(node, "win_effect"); }

EffectAnimationPtr UtilEffects::addLvUp_effects(eng::Node* node) {
  return addEffect(node, "upgrade_effect");
}

eng::Node* UtilEffects::BonusAnimalScene() {
  ViewBase* screen = runningMainView();
  if (!screen) {
    eng::log("Util.BonusAnimalScene: no running screen for the falling coins");
    return nullptr;
  }
  AudioUtil::playEffect(Sound_golddrop);

  eng::Size win = eng::Director::getInstance().getWinSize();
  auto panel = eng::ui::Layout::create();
  panel->setAnchorPoint(eng::Vec2(0, 0));
  panel->setPosition(0, 0);
  panel->setContentSize(win);
  panel->setBackgroundColor(eng::Color3B::black(), 128);
  // Touch on with a handler that does nothing: the panel swallows every
  // touch while the coins fall.
  set_touch_end(panel.get(), [](eng::ui::Widget*) {});
  panel->setTag(kBonusOverlayTag);
  screen->addChild(panel);

  // When a shower ends: the overlay goes with the last one.
  auto onMovement = [](EffectAnimation* e, EffectAnimation::MovementEvent ev, const std::string&) {
    if (ev != EffectAnimation::MovementEvent::Complete) return;
    eng::Node* overlay = e->getParent();
    if (!overlay) return;
    if (overlay->getChildrenCount() > 1) {
      e->removeFromParent();
      return;
    }
    auto keep = overlay->shared();
    overlay->removeAllChildren();
    overlay->removeFromParent();
  };
  auto shower = [onMovement](eng::Node* overlay, eng::Vec2 at) {
    auto coins = EffectAnimation::create("jinbidiaoluo");
    coins->setPosition(at);
    coins->setMovementEventCallback(onMovement);
    overlay->addChild(coins);
    coins->play("Animation1");
  };

  shower(panel.get(), eng::Vec2(win.width / 2 - 50, win.height));
  panel->runAction(eng::Sequence::create(
      eng::DelayTime::create(0.7f),
      // The middle of the visible canvas: (640, 360) at 16:9, off to the left
      // on a wider phone if it were fixed.
      eng::CallFuncN::create([shower, win](eng::Node* overlay) { shower(overlay, eng::Vec2(win.width / 2, win.height / 2)); })));
  return panel.get();
}

void UtilEffects::setLevelBarAccess(LevelBarAccess access) {
  fillBarDefaults(access);
  barAccess() = std::move(access);
}

const LevelBarAccess& UtilEffects::levelBarAccess() {
  fillBarDefaults(barAccess());
  return barAccess();
}

}  // namespace game
