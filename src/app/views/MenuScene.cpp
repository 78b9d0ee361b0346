/*
 * Counts load ticks on an endless 0.1 s action and, at the set count, shows the privacy notice and
 * replaces itself with the lobby.
 */
#include "app/views/MenuScene.h"

#include "app/util/AppUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "packages/mvc/AppBase.h"

namespace game {

int MenuScene::loadCount = 0;

void MenuScene::onCreate() { UI::moveCenter(get_child(this, "Scene.Image_1")); }

void MenuScene::onEnter() {
  ViewBase::onEnter();
  firstBegin();
}

void MenuScene::firstBegin() {
  auto tick = eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([this]() { load(); }));
  runAction(eng::RepeatForever::create(tick));
}

void MenuScene::load() {
  loadCount += 2;
  // Testing for equality keeps a tick that still runs after the hand-over from replacing the scene
  // again.
  if (loadCount != kHandOverCount) return;
  AppUtil::showPrivacyPolicyDialog();
  getApp()->replaceScene("ModeScene");
}

}  // namespace game
