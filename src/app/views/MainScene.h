// The match screen: the table in the scene's physics world, the person and
// the computer opponent, and the per-frame match driver that runs the table
// after each physics step.
#pragma once

#include <string>
#include <vector>

#include "app/entity/AIPlayer.h"
#include "app/entity/PhysicsLayer.h"
#include "app/entity/PlayerSelf.h"
#include "app/entity/Table.h"
#include "app/entity/TableHost.h"
#include "packages/mvc/ViewBase.h"

namespace game {

class MainScene : public ViewBase, public TableHost {
 public:
  ~MainScene() override;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MainScene/MainScene"; }
  SceneType getSenceType() override { return SceneType::Physics; }
  void onEnter() override;

  // TableHost
  ShotPlayer* getCurPlayer() override;
  ShotPlayer* getPlayerSelf() override { return self_.get(); }
  void addBallToHome(Ball* ball) override;
  void setBtnShow(bool show) override { btnShown_ = show; }

  // An automation table command: "" when done, else why it was refused.
  std::string tableCommand(const std::string& name, const std::vector<std::string>& args);

  Table* table() const { return table_.get(); }
  bool btnShown() const { return btnShown_; }

 private:
  // Builds the table and the players once the view sits in its physics scene.
  void buildMatch();
  // Lets the automation dump the table, the players and the record.
  void installHooks();
  // One frame of the match, after the physics step (scene priority 1).
  void driverUpdate();

  TablePtr table_;
  PhysicsLayerPtr layer_;
  PlayerSelfPtr self_;
  AIPlayerPtr ai_;
  bool built_ = false;
  bool selfTurn_ = true;
  bool btnShown_ = true;
};

}  // namespace game
