/*
 * Brings a box with the bought cue into view and takes it away on OK or the back key. onCreate
 * finds the box and starts the entrance; setCue has to come after it, because without box_ it
 * returns at once. close plays the exit and has the view removed.
 */
#include "app/dialog/NewCue.h"

#include <string>

#include "app/data/Constants.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace game {

void NewCue::onCreate() {
  eng::Node* panel = get_child(this, "Layer.Panel");
  box_ = panel ? panel->getChildByName("cuebox") : nullptr;
  if (!box_) {
    eng::log("GetNewCue: the layout has no \"Layer.Panel.cuebox\"");
    return;
  }
  UI::moveCenter(panel);
  // The box starts at y 960, beyond the 720-high panel, and covers 530 units in 0.3 s.
  box_->setPosition(kBoxFrom);
  box_->runAction(eng::MoveTo::create(kInTime, kBoxAt));
  AudioUtil::playEffect(Sound_UnLockCue);
  auto burst = eng::ParticleSystem::create(std::string("game/shengji_1.plist"));
  burst->setPosition(eng::Director::getInstance().getVisibleSize().width / 2, kBurstY);
  addChild(burst);
  set_touch(
      box_->getChildByName("okbtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this](eng::ui::Widget*) { close(); });
}

void NewCue::setLanguage() {
  UI::setNodeString(get_child(box_, "Text_1"), dtq_language(string_CueNew));
  UI::setNodeString(get_child(box_, "okbtn.Text"), dtq_language(string_Ok));
}

void NewCue::setCue(int cue) {
  if (!box_) return;
  if (cue < 1 || cue > cue_count) {
    eng::log("GetNewCue: there is no cue %d", cue);
    return;
  }
  // The number has passed the check by now, so a bad one leaves the earlier picture in place. The
  // shine is a child of the picture and goes with it.
  if (eng::Node* old = box_->getChildByName("cueImage")) old->removeFromParent();
  cue_ = cue;
  auto picture = eng::Sprite::create("game/qiugan" + std::to_string(cue) + ".png");
  picture->setName("cueImage");
  picture->setPosition(kCueAt);
  picture->setScale(kCueScale);
  // Cue 1 stays plain. The shine is scaled along with its parent picture, so its 10 px shift
  // measures 12 in the box.
  if (cue >= 2) {
    auto shine = eng::Sprite::create();
    const eng::Size s = picture->getContentSize();
    // The shine frames are drawn for a frame centred 10 px left of the cue's middle.
    shine->setPosition(s.width / 2 - 10, s.height / 2);
    shine->runAction(eng::RepeatForever::create(cue == 2 ? UtilEffects::getAnimal2() : UtilEffects::getAnimal3()));
    picture->addChild(shine);
  }
  box_->addChild(picture);
}

void NewCue::close() {
  // A second press during the 0.2 s exit must not start another move.
  if (closing_) return;
  closing_ = true;
  UI::removeAfter(this, box_, eng::MoveTo::create(kOutTime, kBoxGone));
}

}  // namespace game
