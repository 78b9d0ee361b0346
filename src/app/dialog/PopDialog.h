// A small dialog that pops in over its screen and pops out before it
// removes itself: a dimmed backdrop centred in the window and a box that
// runs the game's dialog actions. The settings, help and exit dialogs are
// built on it.
#pragma once

#include <string>

#include "packages/mvc/ViewBase.h"

namespace game {

class PopDialog : public ViewBase {
 public:
  // Pops the box out, then removes the view. A second call while it is
  // leaving does nothing.
  void close() override;
  bool closing() const { return closing_; }

  eng::Node* backdrop() const { return backdrop_; }
  eng::Node* box() const { return box_; }

 protected:
  // Binds the backdrop and the box (dotted paths from the layout's root
  // node), centres the backdrop in the window and pops the box in. With
  // `closeOnBackdrop` a touch on the backdrop closes the dialog.
  void popIn(const std::string& backdropPath, const std::string& boxName, bool closeOnBackdrop);

 private:
  eng::Node* backdrop_ = nullptr;
  eng::Node* box_ = nullptr;
  bool closing_ = false;
};

}  // namespace game
