#include "app/views/MainScene.h"

#include "app/data/Globals.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"

#include "app/data/PlayerRecord.h"
#include "app/entity/Ball.h"
#include "app/util/AutomationHooks.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/mvc/SceneBase.h"

namespace game {

MainScene::~MainScene() {
  if (Table::MainScene == this) Table::MainScene = nullptr;
  if (built_) {
    auto& hooks = AutomationHooks::instance();
    hooks.table = nullptr;
    hooks.players = nullptr;
    hooks.record = nullptr;
    hooks.tableCommand = nullptr;
  }
}

void MainScene::installHooks() {
  auto& hooks = AutomationHooks::instance();
  hooks.table = [this] { return table_ ? table_->dumpState() : nlohmann::json(); };
  hooks.players = [this] {
    auto list = nlohmann::json::array();
    if (self_) list.push_back(self_->playerJson());
    if (ai_) list.push_back(ai_->playerJson());
    return list;
  };
  hooks.record = [] { return recordToJson(); };
  hooks.tableCommand = [this](const std::string& name, const std::vector<std::string>& args) {
    return tableCommand(name, args);
  };
}

void MainScene::onEnter() {
  ViewBase::onEnter();
  buildMatch();
}

void MainScene::buildMatch() {
  if (built_) return;
  auto* scene = dynamic_cast<SceneBase*>(getParent());
  if (!scene || !scene->getPhysicsWorld()) {
    eng::log("MainScene: no physics world to build the table in");
    return;
  }
  built_ = true;
  eng::PhysicsWorld& world = *scene->getPhysicsWorld();
  // The whole screen draws at global z -10, the table's own level, so the
  // table (local z 10 on the background) comes out above the background.
  setGlobalZOrder(-10);
  layer_ = PhysicsLayer::create(world);
  addChild(layer_);
  table_ = Table::create(world);
  table_->setMainScene(this);
  // The background is centred in the window; the table sits on it, centred
  // across and 120 points above its lower edge.
  eng::Node* bg = get_child(this, "Scene.bg");
  if (bg) {
    UI::moveCenter(bg);
    table_->setLocalZOrder(10);
    table_->setPosition(740, 120 + table_->getContentSize().height / 2);
    bg->addChild(table_);
  } else {
    addChild(table_);
  }
  // The level labels belong to challenge levels only.
  for (const char* label : {"Scene.bg.levelNum", "Scene.bg.cueNum"})
    if (eng::Node* n = get_child(this, label)) n->setVisible(G().match.cur_mode == mode_level);
  self_ = PlayerSelf::create();
  ai_ = AIPlayer::create();
  addChild(self_);
  addChild(ai_);
  // The controls of the layout are not bound yet: the person plays through
  // the automation's entry points only. The person breaks.
  self_->init(table_.get(), nullptr, nullptr, nullptr);
  self_->turnSelfDoing(false);
  // Priority 1, installed after the scene's own world step: the table sees this frame's contacts.
  installHooks();
  scheduleUpdate([this](float) { driverUpdate(); }, 1, "matchDriver");
}

void MainScene::driverUpdate() {
  if (!table_) return;
  table_->update();
  PhysicsLayer::playFrameCollisionSound();
}

ShotPlayer* MainScene::getCurPlayer() {
  return selfTurn_ ? static_cast<ShotPlayer*>(self_.get()) : static_cast<ShotPlayer*>(ai_.get());
}

void MainScene::addBallToHome(Ball* ball) {
  // The home panels are not wired yet: the pocketed ball only leaves the cloth.
  if (ball) eng::log("MainScene: ball %d pocketed", ball->num);
}

}  // namespace game

namespace game {

std::string MainScene::tableCommand(const std::string& name, const std::vector<std::string>& args) {
  if (!self_) return "no match is running";
  std::vector<float> v;
  try {
    for (const auto& a : args) v.push_back(std::stof(a));
  } catch (const std::exception&) {
    return "\"" + name + "\" takes numbers";
  }
  std::optional<std::string> refused;
  if (name == "aim" && v.size() == 1) refused = self_->aim(v[0]);
  else if (name == "spin" && (v.size() == 2 || v.size() == 3))
    refused = self_->spin(v[0], v[1], v.size() == 3 ? std::optional<float>(v[2]) : std::nullopt);
  else if (name == "strike" && v.size() == 1) refused = self_->strike(v[0]);
  else return "\"" + name + "\" with " + std::to_string(args.size()) + " values is not available on this screen";
  return refused.value_or("");
}

}  // namespace game
