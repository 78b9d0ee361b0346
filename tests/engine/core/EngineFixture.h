// A fresh engine with a running scene for every test, ticked at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace coretest {

constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director.reset();
    scene = eng::Scene::create();
    director.runWithScene(scene);
  }
  // Before any member of a derived fixture is gone, since exit and cleanup
  // handlers may still use them.
  void TearDown() override {
    scene.reset();
    director.reset();
  }
  // Ticks n frames of dt seconds.
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) director.tick(dt);
  }
  // A plain node added to the running scene.
  eng::NodePtr addNode(const std::string& name = "") {
    auto n = eng::Node::create();
    n->setName(name);
    scene->addChild(n);
    return n;
  }
  int frameNow() const { return int(director.getTotalFrames()); }

  eng::Director& director = eng::Director::getInstance();
  eng::ScenePtr scene;
};

}  // namespace coretest
