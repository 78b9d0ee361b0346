// The rules of the challenge levels: the general rule, then what the green,
// yellow, red and black balls mean. Opened from a level's help button; a
// touch anywhere closes it.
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
