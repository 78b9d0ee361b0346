// The settings dialog: the music and sound switches, stored the moment they
// are touched. Opened from the lobby's settings button.
#pragma once

#include "app/dialog/PopDialog.h"
#include "engine/core/Types.h"

namespace game {

class SettingDialog : public PopDialog {
 public:
  // The knob's place on its switch (switch space): on and off.
  static constexpr eng::Vec2 kKnobOn{150, 30};
  static constexpr eng::Vec2 kKnobOff{45, 30};
  // Seconds the knob takes to move after a touch.
  static constexpr float kKnobMove = 0.1f;
  // The title's string id (the texts table's "Settings").
  static constexpr int kTitleText = 63;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MenuScene/SettingDialog"; }
  void onCreate() override;
  void setLanguage() override;

  // Shows a switch in a state: its picture at once, its knob at once or
  // moving there over 0.1 s.
  static void setSwitch(eng::Node* button, bool on, bool animate);

  void musicTouched();
  void soundTouched();

 private:
  eng::Node* musicBtn_ = nullptr;
  eng::Node* soundBtn_ = nullptr;
};

}  // namespace game
