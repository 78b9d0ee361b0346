// The scene wrapper: a plain scene for menus, or a physics scene whose world
// is stepped by the game itself in fixed sub-steps (never by the frame time).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "packages/mvc/ViewBase.h"

namespace eng {
class PhysicsWorld;
class EventListenerCustom;
}

namespace game {

// The three shared flags that govern the stepping, read each frame.
struct StepFlags {
  bool isPause = false;     // the match is paused: no steps
  bool isWorldRun = false;  // a stroke is in progress
  int OnSimulating = 0;     // a path prediction is stepping the world itself
};

class SceneBase : public eng::Scene {
 public:
  static std::shared_ptr<SceneBase> create(SceneType kind, const std::string& name);
  explicit SceneBase(SceneType kind);
  ~SceneBase() override;

  SceneType kind() const { return kind_; }
  // The physics world of a Physics scene; nullptr for a Normal scene.
  eng::PhysicsWorld* getPhysicsWorld() const { return world_.get(); }
  // The scene's view: its child named as the scene.
  ViewBase* getView() const;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  // Runs only when the game replaces the scene (not on the engine's own
  // cleanup): clears the view and empties the texture cache.
  virtual void onCleanup();

  // One frame of the physics stepping (installed at priority 1 on physics scenes).
  void stepWorld();

  // Where the stepping flags come from (set at start-up to the match state).
  static std::function<StepFlags()> stepFlagsProvider;
  // Asked on every scene entry to start the background track (set at start-up).
  static std::function<void()> enterMusicHook;

  // Simulated seconds per frame: one step of 1/360 s at rest, three of 1/180 s during a stroke.
  static constexpr float kRestStep = 1.0f / 360.0f;
  static constexpr float kStrokeStep = 1.0f / 180.0f;
  static constexpr int kStrokeSubSteps = 3;

  const char* typeName() const override { return "Scene"; }

 private:
  void installListeners();
  SceneType kind_;
  std::unique_ptr<eng::PhysicsWorld> world_;
  std::shared_ptr<eng::EventListenerCustom> foreground_;
};

}  // namespace game
