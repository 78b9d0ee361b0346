// The base of every screen and dialog: a node bound to its layout resource.
//
// A view is made by AppBase::createView through its registered factory and
// then init(): setRESOURCE_FILENAME, the layout load, onCreate, setLanguage
// (so a view never needs to call its own setLanguage at creation). The view of a
// scene is the scene's child tagged kMainViewTag and named as the scene.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace game {

class AppBase;
class SceneBase;
class ViewBase;
using ViewPtr = std::shared_ptr<ViewBase>;

// The tag of the running screen's view in its scene.
constexpr int kMainViewTag = 10;

// Scene kinds (the global `SceneType`).
enum class SceneType { Normal = 0, Physics = 1 };

class ViewBase : public eng::Node {
 public:
  ViewBase() = default;
  ~ViewBase() override = default;

  // The construction steps; throws std::runtime_error when the layout fails.
  void init(AppBase* app, const std::string& name);

  AppBase* getApp() const { return app_; }
  eng::Node* getResourceNode() const { return resourceNode_.get(); }
  const std::string& getRESOURCE_FILENAME() const { return RESOURCE_FILENAME; }

  // Shows the view in a new scene of its kind, as the first scene or in place of the running one.
  ViewPtr showWithScene();
  // The child view of that name, created through the application when absent.
  ViewPtr addView(const std::string& name);
  void deleteView(const std::string& name);
  std::shared_ptr<SceneBase> createScene(const std::string& name);

  // Hooks, all empty by default.
  virtual void setRESOURCE_FILENAME() {}
  virtual void onCreate() {}
  virtual SceneType getSenceType() { return SceneType::Normal; }
  virtual void clear() {}
  virtual void setLanguage() {}
  virtual void key_back() {}
  // Closes the view over its parent screen (a dialog's close button, the
  // back key). The base removes it; dialogs override it to animate first.
  virtual void close() { removeFromParent(); }

  const char* typeName() const override { return "View"; }

 protected:
  // The layout resource of the view, e.g. "MainScene/MainScene"; empty = content built in code.
  std::string RESOURCE_FILENAME;
  void createResoueceNode(const std::string& path);

 private:
  AppBase* app_ = nullptr;
  eng::NodePtr resourceNode_;
};

}  // namespace game
