/*
 * Books the outcome of an online match, shows it and plays the opponent's side of the rematch
 * question. setPlayer writes the statistics and experience, then hands showResult on as the step
 * after the slot offer. showResult starts the answer timer, which leads to opponentAnswer and from
 * there to a rematch, a departure or a second timer that ends in opponentLeave. isReady1, isReady2
 * and opponentLeft carry the state between the timers and the button, so whichever side is ready
 * second starts the rematch.
 */
#include "app/dialog/OnlineResult.h"

#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/RecordPieces.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/entity/Player.h"
#include "app/util/AppUtil.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace game {

namespace {
// Each timer has its own key, so one can be cancelled without touching the other.
const std::string kAnswerKey = "OnlineResult.answer";
const std::string kPatienceKey = "OnlineResult.patience";
}  // namespace

// A draw of 6 makes the opponent leave a loser but stay with a winner; 21 makes it leave either.
bool OnlineResult::opponentLeaves(bool peopleWon, int r) { return peopleWon ? r % 7 == 0 : r % 3 == 0; }

void OnlineResult::onCreate() {
  bindBox("Layer.bg.matching_box");
  if (!box_) return;
  for (const char* badge : {"ready_box", "ready_box_1"})
    if (eng::Node* b = box_->getChildByName(badge)) b->setVisible(false);
  for (const auto& [plate, name] : {std::pair{"name1", G().player.UserName}, std::pair{"name2", G().player.AIName}}) {
    eng::Node* p = box_->getChildByName(plate);
    eng::Node* text = p ? p->getChildByName("text") : nullptr;
    UI::setNodeString(text, name);
    UI::fullTextBg(p, text);
  }
  // The badge between the scores names the rule set: the eight ball, or a snooker red.
  if (G().match.cur_mode == mode_singS)
    if (auto* vs = dynamic_cast<eng::ui::ImageView*>(box_->getChildByName("vs"))) vs->loadTexture(kSnookerBadge);
  bindButton(box_->getChildByName("mainbtn"), [this] { leaveTo("ModeScene"); });
  bindButton(box_->getChildByName("newGameBtn"), [this] { leaveToNewMatch(); });
  bindButton(box_->getChildByName("replayBtn"), [this] { readyPressed(); });
}

void OnlineResult::setLanguage() {
  if (!box_) return;
  setCommonTexts();
  UI::setNodeString(get_child(box_, "mainbtn.Text"), dtq_language(string_Menu));
  UI::setNodeString(get_child(box_, "newGameBtn.Text"), dtq_language(string_NewGame));
  UI::setNodeString(get_child(box_, "replayBtn.Text"), dtq_language(string_Ready));
  UI::setNodeString(get_child(box_, "ready_box_1.Text"), dtq_language(string_Ready));
  // The opponent's badge depends on the state, so a language change must pick the matching word;
  // before an answer the badge is hidden and needs none.
  if (opponentLeft)
    UI::setNodeString(get_child(box_, "ready_box.Text"), dtq_language(string_Leave));
  else if (isReady2)
    UI::setNodeString(get_child(box_, "ready_box.Text"), dtq_language(string_Ready));
}

void OnlineResult::setPlayer(Player* people, Player* ai, bool won) {
  // Experience, coins, level, statistics and stars of the result reach the disk as one write.
  DefaultUtil::Batch batch;
  won_ = won;
  const int peopleScore = people ? people->score : 0;
  const int aiScore = ai ? ai->score : 0;
  // Level and experience are read before addGameExp changes the record, because showResult needs
  // the values from before the match.
  const int oldLevel = GameData::get(LvID);
  const int oldExp = GameData::get(LvExpID);
  showLvInfo(bar_);

  if (won) {
    addData(stat_won, 1, false);
    // The run is raised before it is passed to setMaxWin, so this win counts: a run of 4 is handed
    // over as 5.
    GameData::at(curWinNumID).data = addClamped(GameData::get(curWinNumID), 1);
    GameData::setMaxWin(GameData::get(curWinNumID));
    AppUtil::commitEvent("vsInternet", "win");
  } else {
    // The prompt explains a loss by the clock, so it is tested in the losing branch alone; two
    // timed-out turns in a row do not bring it up.
    if (people && people->noShot >= kTimeoutLoss) {
      // Stays above the dialog, near the top of the visible canvas.
      const eng::Size visible = eng::Director::getInstance().getVisibleSize();
      UI::toastInfo(getResourceNode() ? getResourceNode() : this, dtq_language(string_timeoutfail), 100,
                    kTimeoutColor, eng::Vec2(visible.width / 2, visible.height - 60));
    }
    GameData::at(curWinNumID).data = 0;
    GameData::at(MaxWinID).data = 0;
    if (ai && ai->onlineData) ai->onlineData->add(stat_won, 1);
    AppUtil::commitEvent("vsInternet", "lose");
  }
  const int exp = G().match.cur_mode == mode_singS ? GameData::getSnokerExp(peopleScore, won)
                                                   : GameData::getModeExp(peopleScore, won);
  GameData::addGameExp(exp);

  // A missing player is shown with the head image from the global player data and a score of 0.
  fillPlayers(people ? people->headimage_ : G().player.headimage, ai ? ai->headimage_ : G().player.CurPlayer,
              G().player.AIName, peopleScore, aiScore);
  // The layout's own position marks the player as winner, so the marker moves only after a loss.
  if (!won && box_)
    if (eng::Node* marker = box_->getChildByName("win")) marker->setPositionX(kMarkerAiX);

  // The numbers are captured by value, so the step does not depend on setPlayer's locals still
  // existing when it runs.
  offerSlotThen(exp, [this, exp, oldLevel, oldExp] { showResult(exp, oldLevel, oldExp); });
  saveRecordNow();
}

void OnlineResult::showResult(int exp, int oldLevel, int oldExp) {
  showContent(exp, oldLevel, oldExp, 0, false);
  showMatchHeading(won_);
  if (won_) {
    AudioUtil::playEffect(Sound_Win);
    Util::addWin_effects(effectNode_);
  } else {
    AudioUtil::playEffect(Sound_Lose);
  }
  // The timer holds only a weak reference: if the dialog is gone when it fires, lock() gives null
  // and nothing happens.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  scheduleOnce(
      [weak](float) {
        if (auto self = weak.lock()) static_cast<OnlineResult*>(self.get())->opponentAnswer(eng::randomInt(1, 30));
      },
      float(eng::randomInt(kAnswerMin, kAnswerMax)), kAnswerKey);
}

void OnlineResult::opponentAnswer(int r) {
  // A direct call may come before the timer fires; cancelling it keeps a second answer from
  // following.
  unschedule(kAnswerKey);
  if (opponentLeft || isReady2) return;
  eng::Node* badge = box_ ? box_->getChildByName("ready_box") : nullptr;
  if (badge) badge->setVisible(true);
  if (opponentLeaves(won_, r)) {
    opponentLeave();
    return;
  }
  UI::setNodeString(badge ? badge->getChildByName("Text") : nullptr, dtq_language(string_Ready));
  // The player asked first, so the rematch starts at once and no patience timer is needed. The
  // draw above was made regardless of that request.
  if (isReady1) {
    replayMatch();
    return;
  }
  isReady2 = true;
  blink(badge);
  std::weak_ptr<eng::Node> weak = weak_from_this();
  scheduleOnce(
      [weak](float) {
        if (auto self = weak.lock()) static_cast<OnlineResult*>(self.get())->opponentLeave();
      },
      float(eng::randomInt(kPatienceMin, kPatienceMax)), kPatienceKey);
}

// Pressed before the answer, this only notes the request, and opponentAnswer acts on it later;
// pressed while the opponent waits, it starts the rematch. Repeated early presses change nothing
// more.
void OnlineResult::readyPressed() {
  if (opponentLeft) return;
  if (isReady2) {
    replayMatch();
    return;
  }
  isReady1 = true;
  if (eng::Node* mine = box_ ? box_->getChildByName("ready_box_1") : nullptr) mine->setVisible(true);
}

void OnlineResult::opponentLeave() {
  // Reached from the patience timer and straight from opponentAnswer; in the second case no such
  // timer is pending.
  unschedule(kPatienceKey);
  if (leaving_) return;  // the rematch has started
  // Ready and left exclude each other, so the first is cleared as the second is set.
  isReady2 = false;
  opponentLeft = true;
  eng::Node* badge = box_ ? box_->getChildByName("ready_box") : nullptr;
  if (badge) {
    badge->setVisible(true);
    UI::setNodeString(badge->getChildByName("Text"), dtq_language(string_Leave));
  }
  if (auto* ready = dynamic_cast<eng::ui::Widget*>(box_ ? box_->getChildByName("replayBtn") : nullptr)) {
    ready->setTouchEnabled(false);
    ready->setOpacity(kDimmedOpacity);
  }
  blink(badge);
}

void OnlineResult::blink(eng::Node* badge) {
  if (!badge) return;
  // A ready badge already blinks when its opponent leaves; without this stop two loops would run
  // on it.
  badge->stopAllActionsByTag(kBlinkTag);
  UI::repeatEvery(badge, kBlinkTag, kBlinkInterval, [badge] {
    // The 0.1 s fade is over before the next tick at 0.8 s, so ticks alternate between fading out
    // and showing again, a cycle of 1.6 s. A badge stopped while faded out is restored by the
    // first tick. The loop runs on the badge itself, so the raw pointer does not outlive it.
    if (badge->getOpacity() == 255)
      badge->runAction(eng::FadeTo::create(kBlinkFade, 0));
    else
      badge->setOpacity(255);
    return true;
  });
}

}  // namespace game
