// Runs automation scripts against the live game and writes its snapshots.
//
// A script advances through the game's own frames: each frame the runner
// executes commands until one of them needs frames to pass (a wait, a touch
// phase), so the same runner serves headless runs and a window.
#pragma once

#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "main/Script.h"

namespace eng {
class AppHost;
class Node;
}  // namespace eng

namespace game {

class FakeNative;

// A failed command: the line and the reason, reported with exit status 3.
struct ScriptFailure {
  int line;
  std::string reason;
};

// The state snapshot of the `dump` command.
nlohmann::json buildDump(FakeNative* fake);
// One node as the `node` command writes it.
nlohmann::json nodeJson(eng::Node* node);
// The node of an automation path ("a/b/c"): the first name depth-first among
// all descendants of the running scene, each further name among the direct
// children. nullptr when any name is missing.
eng::Node* findNodeByPath(const std::string& path);

class ScriptRunner {
 public:
  enum class State { Running, Done, Quit };

  ScriptRunner(std::vector<ScriptCommand> commands, eng::AppHost& host, FakeNative* fake);

  // Call once before each frame. Runs commands until one needs a frame.
  // Throws ScriptFailure when a command fails.
  State beforeFrame();
  // The line of the command being run.
  int currentLine() const { return currentLine_; }

 private:
  struct Step {
    std::function<void()> act;
    int frames = 0;  // frames to run after the act
  };
  void expand(const ScriptCommand& c);
  void write(const std::string& file, const std::string& text, int line);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::deque<Step> steps_;
  int framesLeft_ = 0;
  int currentLine_ = 0;
  bool quit_ = false;
  eng::AppHost& host_;
  FakeNative* fake_;
};

}  // namespace game
