// The rules of the challenge levels: the general rule (only the attempt's
// first ball contact is judged), then what the green balls, the other
// colours (yellow, brown, blue, pink), the reds and the black mean. Opened
// from a level's help button; a touch anywhere closes it.
#pragma once

#include "app/dialog/PopDialog.h"

namespace game {

class HelpLayer : public PopDialog {
 public:
  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MainScene/HelpLayer"; }
  void onCreate() override;
  void setLanguage() override;
};

}  // namespace game
