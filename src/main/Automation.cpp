/*
 * Plays parsed script commands into the live game frame by frame and renders the game's state as
 * JSON. ScriptRunner::beforeFrame takes one command at a time, expand turns it into queued steps,
 * and a step runs its act and then lets its count of frames pass. Acts run after expand has
 * returned, so they carry copies of their arguments and look nodes up only when they run. A
 * failing command throws ScriptFailure with its line.
 */
#include "main/Automation.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/data/Globals.h"
#include "app/data/tq_language_index.h"
#include "app/util/AudioUtil.h"
#include "app/util/AutomationHooks.h"
#include "app/util/DefaultUtil.h"
#include "app/util/RunningView.h"
#include "engine/core/Director.h"
#include "engine/core/NodePath.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/NativeBridge.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "main/FakeNative.h"

namespace game {
namespace {

// Visiting the stored variant lets a value keep its own JSON type instead of becoming text.
nlohmann::json storeJson() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : DefaultUtil::store().entries()) {
    const std::string& key = entry.first;
    std::visit([&](const auto& v) { out[key] = v; }, entry.second);
  }
  return out;
}

// Lists only direct children of the main view that are views themselves; with no main view the
// array is empty.
nlohmann::json viewsJson() {
  nlohmann::json out = nlohmann::json::array();
  if (auto* view = runningMainView()) {
    for (const auto& child : view->getChildren())
      if (dynamic_cast<ViewBase*>(child.get())) out.push_back(child->getName());
  }
  return out;
}

// World-space centre of a node's content rectangle.
eng::Vec2 nodeCentre(eng::Node* n) {
  // The point is given in the node's own space: a 200 by 80 node passes (100, 40) to the
  // conversion.
  eng::Size s = n->getContentSize();
  return n->convertToWorldSpace(eng::Vec2{s.width / 2, s.height / 2});
}

}  // namespace

// A null fake gives "native": null, which a reader can tell from a fake that has recorded no calls
// yet.
nlohmann::json buildDump(FakeNative* fake) {
  auto& director = eng::Director::getInstance();
  nlohmann::json d;
  d["frame"] = director.getTotalFrames();
  d["time"] = director.getTotalTime();
  auto scene = director.getRunningScene();
  d["scene"] = scene ? scene->getName() : "";
  eng::Size vs = director.getVisibleSize();
  d["visibleSize"] = {vs.width, vs.height};
  d["views"] = viewsJson();
  nlohmann::json g = globalsToJson();
  g["CurrentLanguageType"] = CurrentLanguageType;
  d["globals"] = g;
  d["store"] = storeJson();
  d["native"] = fake ? fake->callsJson() : nlohmann::json(nullptr);
  std::string music = AudioUtil::currentMusic();
  d["audio"] = {{"music", music.empty() ? nlohmann::json(nullptr) : nlohmann::json(music)},
                {"effects", AudioUtil::takeEffectLog()}};
  auto& hooks = AutomationHooks::instance();
  // A hook that is not installed reads as null for the table and the record, but as an empty array
  // for the players, so that list can be walked without a check.
  d["table"] = hooks.table ? hooks.table() : nlohmann::json(nullptr);
  d["players"] = hooks.players ? hooks.players() : nlohmann::json::array();
  d["record"] = hooks.record ? hooks.record() : nlohmann::json(nullptr);
  return d;
}

nlohmann::json nodeJson(eng::Node* n) {
  nlohmann::json j;
  j["name"] = n->getName();
  j["tag"] = n->getTag();
  j["visible"] = n->isVisible();
  j["shown"] = n->isShown();
  // A position is relative to the parent, so the parent does the conversion; a node without one
  // reports its position as it is. This is not the centre that the node touch commands aim at.
  eng::Vec2 w = n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
  j["x"] = w.x;
  j["y"] = w.y;
  j["opacity"] = n->getOpacity();
  j["scale"] = n->getScale();
  j["rotation"] = n->getRotation();
  // The first matching type supplies the text. A node of none of these types gets no "text" key at
  // all, and the image chain below works the same way.
  if (auto* t = dynamic_cast<eng::ui::Text*>(n)) j["text"] = t->getString();
  else if (auto* tf = dynamic_cast<eng::ui::TextField*>(n)) j["text"] = tf->getString();
  else if (auto* l = dynamic_cast<eng::Label*>(n)) j["text"] = l->getString();
  else if (auto* la = dynamic_cast<eng::LabelAtlas*>(n)) j["text"] = la->getString();
  else if (auto* b = dynamic_cast<eng::ui::Button*>(n)) j["text"] = b->getTitleText();
  if (auto* iv = dynamic_cast<eng::ui::ImageView*>(n)) j["image"] = iv->getImagePath();
  else if (auto* lb = dynamic_cast<eng::ui::LoadingBar*>(n)) j["image"] = lb->getImagePath();
  else if (auto* s = dynamic_cast<eng::Sprite*>(n)) j["image"] = s->getResourcePath();
  else if (auto* s9 = dynamic_cast<eng::Scale9Sprite*>(n)) j["image"] = s9->getResourcePath();
  nlohmann::json kids = nlohmann::json::array();
  for (const auto& c : n->getChildren()) kids.push_back(c->getName());
  j["children"] = kids;
  return j;
}

eng::Node* findNodeByPath(const std::string& path) {
  auto scene = eng::Director::getInstance().getRunningScene();
  // The pointer is borrowed from the scene, so the acts below use it at once and search again
  // rather than keep it across frames.
  return eng::findNodeByPath(scene.get(), path);
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, eng::AppHost& host, FakeNative* fake)
    : commands_(std::move(commands)), host_(host), fake_(fake) {}

void ScriptRunner::write(const std::string& file, const std::string& text, int line) {
  // An empty name means standard output, flushed by endl so that a reading process sees the line
  // immediately. A named file is replaced on each write.
  if (file.empty()) {
    std::cout << text << std::endl;
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  // A failed open also leaves the stream in a failed state, so this one test covers both opening
  // and writing.
  if (!out) throw ScriptFailure{line, "cannot write \"" + file + "\""};
}

// Loops until a frame is due or the script is over. For a tap, the first call expands it, sends
// the touch down and returns Running; the second sends the touch up and returns Running; the third
// finds the queue empty and takes the next command.
ScriptRunner::State ScriptRunner::beforeFrame() {
  for (;;) {
    // Tested first, so nothing after a quit command is run.
    if (quit_) return State::Quit;
    if (framesLeft_ > 0) {
      --framesLeft_;
      return State::Running;
    }
    if (steps_.empty()) {
      // Reached only when queued steps and owed frames are used up, so a wait at the end of a
      // script still passes in full before Done.
      if (next_ >= commands_.size()) return State::Done;
      const ScriptCommand& c = commands_[next_++];
      // Stays on this command while its later steps run, so a touch that spans frames is still
      // reported under its own line.
      currentLine_ = c.line;
      expand(c);
      continue;
    }
    // The step leaves the queue before its act runs, because the act may throw.
    Step s = std::move(steps_.front());
    steps_.pop_front();
    if (s.act) s.act();
    // A count of zero sends the loop straight on, so a dump or a setting takes effect between two
    // frames without using one.
    framesLeft_ = s.frames;
  }
}

void ScriptRunner::expand(const ScriptCommand& c) {
  auto& director = eng::Director::getInstance();
  const int line = c.line;
  // The line is captured by value because most uses come from acts that run after expand has
  // returned.
  auto fail = [line](const std::string& why) { throw ScriptFailure{line, why}; };
  auto touchAt = [&director](int phase, eng::Vec2 p) {
    // Phase numbers used below: 0 began, 1 moved, 2 ended, anything else cancelled. They all pass
    // the same touch 0, so press, move and release written as separate commands form one gesture.
    switch (phase) {
      case 0: director.handleTouchBegan(0, p); break;
      case 1: director.handleTouchMoved(0, p); break;
      case 2: director.handleTouchEnded(0, p); break;
      default: director.handleTouchCancelled(0, p); break;
    }
  };
  const std::string& n = c.name;

  if (n == "wait") {
    // Seconds become frames at 60 per second, rounded to the nearest: 0.5 gives 30, while 0.005
    // gives 0.3 and so no frame at all.
    steps_.push_back({nullptr, static_cast<int>(std::lround(c.num(0) * 60.0))});
  } else if (n == "frames") {
    steps_.push_back({nullptr, static_cast<int>(c.num(0))});
  } else if (n == "tap" || n == "press" || n == "move" || n == "release" || n == "cancel") {
    eng::Vec2 p{float(c.num(0)), float(c.num(1))};
    if (n == "tap") {
      // A frame passes between down and up, so the game gets to update while the touch is held.
      steps_.push_back({[=] { touchAt(0, p); }, 1});
      steps_.push_back({[=] { touchAt(2, p); }, 1});
    } else {
      int phase = n == "press" ? 0 : n == "move" ? 1 : n == "release" ? 2 : 3;
      steps_.push_back({[=] { touchAt(phase, p); }, 1});
    }
  } else if (n == "drag") {
    eng::Vec2 a{float(c.num(0)), float(c.num(1))}, b{float(c.num(2)), float(c.num(3))};
    // At least one move is sent, even for a duration of zero. A drag from (100, 200) to (160, 200)
    // in 0.1 s makes 6 moves, 10 units apart, and takes 8 frames with the touch down and up.
    int frames = std::max(1, static_cast<int>(std::lround(c.num(4) * 60.0)));
    steps_.push_back({[=] { touchAt(0, a); }, 1});
    for (int i = 1; i <= frames; ++i) {
      eng::Vec2 p = a + (b - a) * (float(i) / float(frames));
      steps_.push_back({[=] { touchAt(1, p); }, 1});
    }
    steps_.push_back({[=] { touchAt(2, b); }, 1});
  } else if (n == "tapnode" || n == "pressnode" || n == "releasenode") {
    std::string path = c.args[0];
    // Runs inside the act, so it sees the scene as earlier commands left it. fail throws, so a
    // missing node is never dereferenced.
    auto locate = [path, fail]() -> eng::Vec2 {
      eng::Node* node = findNodeByPath(path);
      if (!node) fail("no node \"" + path + "\" in the running scene");
      if (!node->isShown()) fail("node \"" + path + "\" is not visible");
      return nodeCentre(node);
    };
    if (n == "tapnode") {
      // Shared by both steps: the touch ends where it began even if the press moved, hid or
      // removed the node.
      auto pos = std::make_shared<eng::Vec2>();
      steps_.push_back({[=] { *pos = locate(); touchAt(0, *pos); }, 1});
      steps_.push_back({[=] { touchAt(2, *pos); }, 1});
    } else {
      // Here each command locates the node anew, so a release follows a node that has moved since
      // the press.
      int phase = n == "pressnode" ? 0 : 2;
      steps_.push_back({[=] { touchAt(phase, locate()); }, 1});
    }
  } else if (n == "key") {
    steps_.push_back({[&director] {
                        director.handleKey(eng::KeyCode::Back, true);
                        director.handleKey(eng::KeyCode::Back, false);
                      },
                      1});
  } else if (n == "native") {
    std::string name = c.args[0];
    // Everything after the callback's name, as the phone would pass it.
    std::string arg = c.rest.substr(name.size());
    // Drops only the leading blanks and keeps the spacing inside the argument. With nothing after
    // the name, the search returns npos and the erase leaves an empty string.
    arg.erase(0, arg.find_first_not_of(" \t"));
    steps_.push_back({[=] {
                        if (!eng::NativeCallbacks::invoke(name, arg)) fail("the game has no callback \"" + name + "\"");
                      },
                      0});
  } else if (n == "set") {
    // Checked during expansion, so the command fails as soon as it is reached and queues no step.
    if (!fake_) fail("set native.* needs --native fake");
    std::string key = c.args[0], value = c.args[1];
    steps_.push_back({[=, this] {
                        auto& s = fake_->settings();
                        if (key == "native.network") s.network = *parseBoolWord(value);
                        else if (key == "native.interstitial") s.interstitial = *parseBoolWord(value);
                        else if (key == "native.rewarded") s.rewarded = *parseBoolWord(value);
                        else s.language = std::stoi(value);
                      },
                      0});
  } else if (n == "dump") {
    std::string file = c.args.empty() ? "" : c.args[0];
    // By default the JSON library throws on text that is not valid UTF-8; the replace handler
    // substitutes such bytes so the snapshot is still written. The indent of -1 keeps it on one
    // line.
    steps_.push_back({[=, this] { write(file, buildDump(fake_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), line); }, 0});
  } else if (n == "node") {
    std::string path = c.args[0], file = c.args.size() > 1 ? c.args[1] : "";
    steps_.push_back({[=, this] {
                        eng::Node* node = findNodeByPath(path);
                        if (!node) fail("no node \"" + path + "\" in the running scene");
                        write(file, nodeJson(node).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), line);
                      },
                      0});
  } else if (n == "screenshot") {
    std::string file = c.args[0];
    steps_.push_back({[=, this] {
                        if (!host_.screenshot(file)) fail("cannot write the screenshot \"" + file + "\"");
                      },
                      0});
  } else if (n == "quit") {
    // beforeFrame sees the flag on its next pass, before another frame runs.
    steps_.push_back({[this] { quit_ = true; }, 0});
  } else {
    // The table commands and the autopilot belong to the match screen.
    std::string name = n;
    std::vector<std::string> args = c.args;
    steps_.push_back({[=] {
                        // Looked up when the step runs, so a match screen opened by earlier
                        // commands counts. The hook returns the reason for a failure, and an empty
                        // string means success.
                        auto& hook = AutomationHooks::instance().tableCommand;
                        if (!hook) fail("\"" + name + "\" needs a running match screen");
                        std::string why = hook(name, args);
                        if (!why.empty()) fail(why);
                      },
                      0});
  }
}

}  // namespace game
