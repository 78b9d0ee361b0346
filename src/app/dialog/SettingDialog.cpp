/*
 * Connects the music and sound switches to the stored settings. onCreate draws both from
 * G().settings; a touch lets AudioUtil change the setting and then draws the switch from it again,
 * so the picture follows the setting and no second copy of the state is kept here.
 */
#include "app/dialog/SettingDialog.h"

#include "app/data/Globals.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/NodeLookup.h"

namespace game {
namespace {

const char* const kOnPicture = "MenuScene/on_button.png";
const char* const kOffPicture = "MenuScene/off_button.png";

}  // namespace

void SettingDialog::onCreate() {
  // Has to come first: box() is null until popIn has bound it, and the searches below start from
  // it.
  popIn("Layer.Panel", "bg", true);
  musicBtn_ = eng::ui::seekByName(box(), "musicbtn");
  soundBtn_ = eng::ui::seekByName(box(), "soundbtn");
  setSwitch(musicBtn_, G().settings.IsMusic, false);
  setSwitch(soundBtn_, G().settings.IsSound, false);
  set_touch_end(musicBtn_, [this](eng::ui::Widget*) { musicTouched(); });
  set_touch_end(soundBtn_, [this](eng::ui::Widget*) { soundTouched(); });
  set_touch(
      eng::ui::seekByName(box(), "closebtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { close(); });
  // The box swallows its own touches, so only the dark area around it closes the dialog.
  if (auto* w = dynamic_cast<eng::ui::Widget*>(box())) w->setTouchEnabled(true);
}

void SettingDialog::setLanguage() {
  // Before popIn has bound the box there are no labels to fill.
  if (!box()) return;
  UI::setNodeString(eng::ui::seekByName(box(), "Ttitle"), dtq_language(kTitleText));
  UI::setNodeString(eng::ui::seekByName(box(), "soundtext"), dtq_language(string_Sound));
  UI::setNodeString(eng::ui::seekByName(box(), "musictext"), dtq_language(string_Music));
}

void SettingDialog::setSwitch(eng::Node* button, bool on, bool animate) {
  if (!button) return;
  const char* picture = on ? kOnPicture : kOffPicture;
  // One picture serves the normal, pressed and disabled states, so the switch keeps its look under
  // the finger.
  if (auto* b = dynamic_cast<eng::ui::Button*>(button)) b->loadTextures(picture, picture, picture);
  else if (auto* img = dynamic_cast<eng::ui::ImageView*>(button)) img->loadTexture(picture);
  eng::Node* knob = button->getChildByName("icon");
  if (!knob) return;
  const eng::Vec2 to = on ? kKnobOn : kKnobOff;
  // A second touch can arrive during the 0.1 s move; the old move is stopped so that it cannot
  // drag the knob back.
  knob->stopAllActions();
  if (animate) knob->runAction(eng::MoveTo::create(kKnobMove, to));
  else knob->setPosition(to);
}

void SettingDialog::musicTouched() {
  AudioUtil::changeMusic();
  setSwitch(musicBtn_, G().settings.IsMusic, true);
  AudioUtil::btnpressEffect();
}

void SettingDialog::soundTouched() {
  AudioUtil::changeSound();
  setSwitch(soundBtn_, G().settings.IsSound, true);
  // After the change: switching sound off is silent, switching it on clicks.
  AudioUtil::btnpressEffect();
}

}  // namespace game
