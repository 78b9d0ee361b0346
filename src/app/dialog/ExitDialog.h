// The confirmation before leaving the game, opened by the lobby's back key:
// "yesbtn" ends the application at once, "nobtn" closes the dialog.
#pragma once

#include <functional>

#include "app/dialog/PopDialog.h"

namespace game {

class ExitDialog : public PopDialog {
 public:
  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/ExitLayer"; }
  void onCreate() override;
  void setLanguage() override;
  void yesBtn();

  // How the application is ended. Start-up may install the host's own quit;
  // by default an SDL quit request goes to the event queue, which the
  // window's loop reads at the next frame.
  static std::function<void()> endApplication;
};

}  // namespace game
