/*
 * Takes a result dialog from its hidden layout to its departure. bindBox finds the nodes and hides
 * the view, offerSlotThen decides whether the content runs now or after the slot machine, and
 * showContent reveals the box and starts the counters. The three ways out share one flag, so the
 * first press wins, and each continues in the interstitial's callback. Scaling in and scaling out
 * use one action tag, which lets either replace the other.
 */
#include "app/dialog/ResultDialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/data/Constants.h"
#include "app/data/GameData.h"
#include "app/data/GameLevel.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/ScreenTargets.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "packages/mvc/AppBase.h"

namespace game {

void ResultDialog::showLvInfo(eng::Node* bar) {
  if (!bar) return;
  const auto& record = playerRecord().GameData;
  // The level is clamped before it is used as an index into the level table, so a record holding 0
  // is shown as level 1.
  const int level = std::clamp(record[LvID].data, 1, MaxPlayerLevel);
  const int need = GameLevel()[level].Exp;
  const int have = record[LvExpID].data;
  // 150 points of a needed 200 fill the bar to 75. A surplus stops at 100 percent, while the text
  // below still shows the unclamped count.
  if (auto* loading = bar->getChildByName<eng::ui::LoadingBar>("LoadingBar"))
    loading->setPercent(std::clamp(float(have) * 100.0f / float(need), 0.0f, 100.0f));
  UI::setNodeString(bar->getChildByName("Text"), std::to_string(have) + "/" + std::to_string(need));
  UI::setNodeString(bar->getChildByName("lvnum"), "Lv." + std::to_string(level));
}

void ResultDialog::bindBox(const std::string& boxPath) {
  box_ = get_child(this, boxPath);
  // Without a box the backdrop and the box's children stay null; showContent, fillPlayers and
  // close test box_ before they use it.
  backdrop_ = box_ ? box_->getParent() : nullptr;
  if (!box_) eng::log("%s: the layout has no box \"%s\"", getName().c_str(), boxPath.c_str());
  UI::moveCenter(backdrop_);
  if (backdrop_) effectNode_ = backdrop_->getChildByName("Node");
  if (box_) {
    bar_ = box_->getChildByName("loadingbar");
    expnum_ = box_->getChildByName("expnum");
    coinnum_ = box_->getChildByName("coinnum");
  }
  UI::setNodeString(expnum_, "0");
  UI::setNodeString(coinnum_, "/0");
  setVisible(false);
}

void ResultDialog::bindButton(eng::Node* button, std::function<void()> action) {
  set_touch(
      button, [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [action = std::move(action)](eng::ui::Widget*) {
        // An empty function is accepted: the button then only makes its press sound.
        if (action) action();
      });
}

void ResultDialog::withSelf(const std::function<void()>& fn) {
  // The local reference outlasts the call, so a function that removes the dialog cannot destroy it
  // while it is still running.
  auto keep = shared();
  fn();
}

void ResultDialog::leaveTo(const std::string& scene) {
  if (leaving_) return;
  // leaveToNewMatch and replayMatch test the same flag, so two buttons pressed in quick succession
  // start only one departure.
  leaving_ = true;
  // The callback may come after the dialog has gone. A weak pointer lets it return without
  // touching the view and does not prolong the view's life.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  AppUtil::showInterstitialAdvWithFun([weak, scene] {
    auto self = weak.lock();
    if (!self) return;
    auto* dialog = static_cast<ResultDialog*>(self.get());
    // A dialog with no application of its own falls back to the current one.
    AppBase* app = dialog->getApp() ? dialog->getApp() : AppBase::current();
    if (app) app->replaceScene(scene);
  });
}

void ResultDialog::leaveToNewMatch() {
  if (leaving_) return;
  leaving_ = true;
  std::weak_ptr<eng::Node> weak = weak_from_this();
  AppUtil::showInterstitialAdvWithFun([weak] {
    auto self = weak.lock();
    if (!self) return;
    auto* dialog = static_cast<ResultDialog*>(self.get());
    AppBase* app = dialog->getApp() ? dialog->getApp() : AppBase::current();
    if (!app) return;
    // The new scene's view is returned here, and the cast finds out whether it can open a
    // matchmaking box.
    ViewPtr lobby = app->replaceScene("ModeScene");
    // Without a start function the lobby searches again in the current rule set.
    if (auto* box = dynamic_cast<MatchBoxTarget*>(lobby.get()))
      box->showMatchBox(nullptr);
    else
      eng::log("%s: the lobby cannot open its matchmaking box", dialog->getName().c_str());
  });
}

void ResultDialog::replayMatch() {
  if (leaving_) return;
  leaving_ = true;
  std::weak_ptr<eng::Node> weak = weak_from_this();
  AppUtil::showInterstitialAdvWithFun([weak] {
    auto self = weak.lock();
    if (!self) return;
    // With a box, close() only starts the shrinking, so replay() runs while the dialog is still in
    // place. Without one the dialog is removed at once, and `self` keeps it alive to the end of
    // the callback.
    static_cast<ResultDialog*>(self.get())->close();
    // The match screen removes the dialog (tag 888) as it replays.
    if (MainScene::self_) MainScene::self_->replay();
  });
}

void ResultDialog::offerSlotThen(int exp, std::function<void()> content) {
  // The content goes down exactly one path: handed to checkIsShow if the slot machine opened, or
  // called directly below.
  if (UI::showSlotDialog(this, exp)) {
    UI::checkIsShow(this, std::move(content));
    return;
  }
  if (content) content();
}

void ResultDialog::countNumbers(int exp) {
  UI::setNodeString(expnum_, "0");
  UI::setNodeString(coinnum_, "/0");
  UI::setNumChangeAction(expnum_, 0, exp);
  UI::setNumChangeAction(coinnum_, 0, exp, "/");
}

void ResultDialog::showContent(int exp, int oldLevel, int oldExp, float fromScale, bool fillBarFirst) {
  contentShown_ = true;
  setVisible(true);
  if (box_) {
    // A scale still running under this tag would pull against the new one, so it is stopped before
    // the start size is set.
    box_->stopAllActionsByTag(kBoxActionTag);
    box_->setScale(fromScale);
    auto grow = eng::ScaleTo::create(kShowTime, 1);
    grow->setTag(kBoxActionTag);
    box_->runAction(grow);
  }
  // With exp at 0 no counting follows, so this call alone puts the record's state on the bar.
  if (fillBarFirst) showLvInfo(bar_);
  // The bar counts on from the old state within the old level and passes
  // into the next levels by itself; when it ends it shows the record's value.
  if (exp > 0) Util::lvloadAction(bar_, oldExp, oldExp + exp, oldLevel);
  countNumbers(exp);
  Util::checkNewReceive();
}

void ResultDialog::setCommonTexts() {
  if (box_) UI::setNodeString(box_->getChildByName("exp_label"), dtq_language(string_Exp));
}

void ResultDialog::showHeading(bool good, int textId) {
  auto* label = dynamic_cast<eng::ui::Text*>(box_ ? box_->getChildByName("resultText") : nullptr);
  if (!label) return;
  label->setString(dtq_language(textId));
  label->setTextColor(good ? kHeadingGood : color_red);
}

void ResultDialog::showMatchHeading(bool won) { showHeading(won, won ? string_YouWin : string_YouLose); }

void ResultDialog::saveRecordNow() {
  GameData::saveData();
  if (G().match.isOnLine)
    saveOnlineData();
  else
    saveSingleData();
}

void ResultDialog::fillPlayers(int peopleAvatar, int aiAvatar, const std::string& aiName, int peopleScore,
                               int aiScore) {
  if (!box_) return;
  const struct {
    const char* holder;
    const char* plate;
    const char* score;
    int avatar;
    std::string name;
    int points;
  } sides[] = {{"player1", "name1", "score1", peopleAvatar, G().player.UserName, peopleScore},
               {"player2", "name2", "score2", aiAvatar, aiName, aiScore}};
  for (const auto& side : sides) {
    if (eng::Node* holder = box_->getChildByName(side.holder)) {
      // Removing the previous face first means a second call replaces the avatar instead of
      // stacking another on it.
      holder->removeChildByName("avatar");
      auto face = eng::Sprite::create("headimage/people_" + std::to_string(side.avatar) + ".png");
      face->setPosition(51.5f, 51.5f);
      holder->addChild(face, 0, "avatar");
    }
    if (eng::Node* plate = box_->getChildByName(side.plate)) {
      eng::Node* text = plate->getChildByName("text");
      UI::setNodeString(text, side.name);
      // Must follow the text change, since the plate is widened to fit the name.
      UI::fullTextBg(plate, text);
    }
    UI::setNodeString(box_->getChildByName(side.score), std::to_string(side.points));
  }
}

void ResultDialog::close() {
  if (closing_) return;
  closing_ = true;
  if (!box_) {
    removeFromParent();
    return;
  }
  // Closing during the scale-in drops that action, and the shrink begins from whatever size the
  // box has reached.
  box_->stopAllActionsByTag(kBoxActionTag);
  auto out = eng::Sequence::create(eng::ScaleTo::create(kCloseTime, 0.2f),
                                   eng::CallFunc::create([this] {
                                     // Removal may release the last owner while this callback is
                                     // running; `keep` puts off the destruction until it returns.
                                     auto keep = shared();
                                     removeFromParent();
                                   }));
  out->setTag(kBoxActionTag);
  box_->runAction(out);
}

}  // namespace game
