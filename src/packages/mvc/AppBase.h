// The application object: finds views by name in its search places and
// swaps scenes. Views register a factory under a place ("app.views" for
// screens, "app.dialog" for dialogs) at start-up.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class ViewBase;
using ViewPtr = std::shared_ptr<ViewBase>;
using ViewFactory = std::function<ViewPtr()>;

struct AppConfig {
  // The view shown by run() when no name is given.
  std::string defaultSceneName = "MenuScene";
  // Ordered places in which a view is looked up by name.
  std::vector<std::string> viewsRoot = {"app.views", "app.dialog"};
};

class AppBase {
 public:
  // Merges the caller's record into the defaults (a field left empty keeps
  // its default), logs it, then runs the creation hook.
  explicit AppBase(const AppConfig& config = AppConfig());
  virtual ~AppBase() = default;
  void start();  // logs the configuration and calls onCreate(); separate so derived hooks run

  ViewPtr run(const std::string& name = "");
  ViewPtr enterScene(const std::string& name);
  // Throws std::runtime_error "AppBase:createView() - not found view ..." when no place holds it.
  ViewPtr createView(const std::string& name);
  ViewPtr replaceScene(const std::string& name);

  const AppConfig& config() const { return config_; }

  // The view registry shared by every application instance.
  static void registerView(const std::string& place, const std::string& name, ViewFactory f);
  static bool hasView(const std::string& place, const std::string& name);
  static void clearRegistry();

  // The running application (the one last started), for helpers that open views by name.
  static AppBase* current();

 protected:
  virtual void onCreate() {}

 private:
  AppConfig config_;
};

}  // namespace game
