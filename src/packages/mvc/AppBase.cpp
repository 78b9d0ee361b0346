/*
 * Turns a view name into a running screen: factories sit in a process-wide registry under place
 * and name, and createView walks the configured places in order, builds the view and initialises
 * it. Registration must come before the lookup, since a name found in no place ends in an
 * exception. enterScene lets the view build its own scene, while replaceScene cleans up the
 * running scene first and builds the next one here. start() records the instance that current()
 * hands out.
 */
#include "packages/mvc/AppBase.h"

#include <stdexcept>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "packages/mvc/SceneBase.h"
#include "packages/mvc/ViewBase.h"

namespace game {
namespace {
// Held inside the function so the map is constructed at its first use, even if registerView is
// called during static initialisation.
std::map<std::string, std::map<std::string, ViewFactory>>& registry() {
  static std::map<std::string, std::map<std::string, ViewFactory>> r;
  return r;
}
AppBase*& currentApp() {
  static AppBase* a = nullptr;
  return a;
}
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + v[i];
  return s;
}
}  // namespace

AppBase::AppBase(const AppConfig& config) {
  if (!config.defaultSceneName.empty()) config_.defaultSceneName = config.defaultSceneName;
  if (!config.viewsRoot.empty()) config_.viewsRoot = config.viewsRoot;
}

void AppBase::start() {
  currentApp() = this;
  // Debug level 2 (verbose): the configuration record is logged at creation.
  eng::log("AppBase configs");
  eng::log("  defaultSceneName = \"%s\"", config_.defaultSceneName.c_str());
  eng::log("  viewsRoot = \"%s\"", joined(config_.viewsRoot).c_str());
  onCreate();
}

AppBase* AppBase::current() { return currentApp(); }

void AppBase::registerView(const std::string& place, const std::string& name, ViewFactory f) {
  // Registering the same place and name again replaces the earlier factory.
  registry()[place][name] = std::move(f);
}

bool AppBase::hasView(const std::string& place, const std::string& name) {
  auto p = registry().find(place);
  return p != registry().end() && p->second.count(name) > 0;
}

void AppBase::clearRegistry() { registry().clear(); }

ViewPtr AppBase::run(const std::string& name) {
  return enterScene(name.empty() ? config_.defaultSceneName : name);
}

ViewPtr AppBase::enterScene(const std::string& name) {
  ViewPtr view = createView(name);
  view->setTag(kMainViewTag);
  view->showWithScene();
  return view;
}

ViewPtr AppBase::createView(const std::string& name) {
  for (const auto& place : config_.viewsRoot) {
    auto p = registry().find(place);
    if (p == registry().end()) continue;
    auto f = p->second.find(name);
    if (f == p->second.end()) continue;  // simply absent here: no log line
    // A factory or init() that throws is logged and the search goes on, so a later place may still
    // supply the view.
    try {
      ViewPtr v = f->second();
      v->init(this, name);
      return v;
    } catch (const std::exception& e) {
      eng::log("load view error: %s", e.what());
    }
  }
  throw std::runtime_error("AppBase:createView() - not found view \"" + name + "\" in search paths \"" +
                           joined(config_.viewsRoot) + "\"");
}

ViewPtr AppBase::replaceScene(const std::string& name) {
  auto& director = eng::Director::getInstance();
  // The leaving view is cleared and the textures dropped before the next view loads.
  if (auto running = std::dynamic_pointer_cast<SceneBase>(director.getRunningScene())) running->onCleanup();
  ViewPtr view = createView(name);
  // The scene takes the view's name because SceneBase::getView looks for the child named as the
  // scene.
  auto scene = SceneBase::create(view->getSenceType(), name);
  view->setTag(kMainViewTag);
  view->setVisible(true);
  scene->addChild(view);
  director.replaceScene(scene);
  return view;
}

}  // namespace game
