/*
 * Runs the lobby: it fills the player strip, wires the buttons and carries the choice made in the
 * single or online box through to the match scene. onCreate caches the layout's nodes; onEnter
 * loads saved data on the first entry, then shows it. Both boxes end in startMatch, the single one
 * through an interstitial, the online one through a timed MatchSearch whose ticks searchTick
 * draws. The choice travels in the shared G() state, written before the scene is replaced. Ad
 * callbacks and search timers hold a weak pointer to the lobby and do nothing once it is gone.
 */
#include "app/views/ModeScene.h"

#include <algorithm>
#include <stdexcept>

#include "app/data/GameData.h"
#include "app/data/GameLevel.h"
#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/RecordPieces.h"
#include "app/data/tq_billiardachievement.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/GameDataStore.h"
#include "app/util/LoginBounsSystem.h"
#include "app/util/RankUtil.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "app/views/ResultTargets.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "packages/mvc/AppBase.h"

namespace game {
namespace {

using eng::Vec2;

// The views this screen opens that the back key closes before anything else.
constexpr const char* kProfileView = "InfoView";

// The arrays are matched by index: rule button i starts kRuleModes[i] and takes the i-th text in
// setLanguage, so a change of order must be made in all of them. Difficulty button i stands for
// level i + 1.
const char* const kRuleButtons[3] = {"btn_mode_8", "btn_mode_9", "btn_mode_s"};
const int kRuleModes[3] = {mode_sing8, mode_sing9, mode_singS};
const char* const kDifficultyButtons[3] = {"easybtn", "mediumbtn", "hardbtn"};

std::string avatarPath(int n) { return "headimage/people_" + std::to_string(n) + ".png"; }

// Puts the avatar picture on a frame as its child "icon" at `at` (frame space).
void setAvatar(eng::Node* frame, int n, Vec2 at) {
  if (!frame) return;
  // The old picture goes first because searchTick calls this on every searching tick; otherwise
  // the icons would pile up on the frame.
  if (eng::Node* old = frame->getChildByName("icon")) old->removeFromParent();
  auto icon = eng::Sprite::create(avatarPath(n));
  icon->setName("icon");
  icon->setPosition(at);
  frame->addChild(icon);
}

// The mode dialog (1480 x 960, anchored at its corner) in the middle of the
// wider background; its dimming covers the whole screen by itself.
void centreOnBackground(eng::Node* dialog, eng::Node* background) {
  if (!dialog || !background) return;
  const eng::Size outer = background->getContentSize(), inner = dialog->getContentSize();
  // A background 1600 wide and a dialog 1480 wide give x = (1600 - 1480) / 2 = 60. A dialog larger
  // than the background gets a negative offset and still sits centred.
  dialog->setPosition((outer.width - inner.width) / 2, (outer.height - inner.height) / 2);
}

// Asks every search root whether the view exists without building it, so a caller can decide to
// stay before the lobby is torn down. Without an app the answer is no.
bool viewRegistered(AppBase* app, const std::string& name) {
  if (!app) return false;
  for (const auto& place : app->config().viewsRoot)
    if (AppBase::hasView(place, name)) return true;
  return false;
}

}  // namespace

// [SECTION] construction ---------------------------------------------------------------------

float ModeScene::mainBoxY(float h) { return h + (960 - h) / 2 + 2; }

void ModeScene::onCreate() {
  bg = get_child(this, "Scene.bg");
  // The background is the one node the lobby insists on. The other lookups may leave null
  // pointers, which the methods using them test.
  if (!bg) throw std::runtime_error("MenuScene/MenuScene: the layout has no \"Scene/bg\"");
  UI::moveCenter(bg);
  mainBox = bg->getChildByName("main_box");
  achieveBtn = bg->getChildByName("achievebtn");
  levelDialog = bg->getChildByName("leveldialig");
  if (levelDialog) {
    singleBox = levelDialog->getChildByName("singlebox");
    onlineBox = levelDialog->getChildByName("onlinebox");
    matchingBox = levelDialog->getChildByName("matching_box");
    levelDialog->setVisible(false);
    centreOnBackground(levelDialog, bg);
    // A touch on the dark area closes the open box, never the search.
    set_touch_end(levelDialog, [this](eng::ui::Widget*) {
      if (matchingShown()) return;
      for (eng::Node* box : {singleBox, onlineBox})
        if (box && box->isVisible()) closeBox(box);
    });
  }
  AppUtil::showBannerAdv();
}

void ModeScene::onEnter() {
  ViewBase::onEnter();
  // Has to run before the rest: on the application's first entry it loads the saved level, coins
  // and achievement states that the following calls read.
  firstBegin();
  initPlayerData();
  initBtn();
  setNewAchiNum();
}

void ModeScene::firstBegin() {
  auto& player = G().player;
  if (!player.isFirst) return;
  // Cleared before the work below, so coming back from a match neither reloads the stored data
  // over the live values nor offers the login bonus again.
  player.isFirst = false;
  // Statistics, cues, record, achievement states and level progress, in that order.
  GameDataStore::loadAll();
  // The coin shower and the win effects are built in code (EffectAnimation):
  // there are no animation files to register before they play.
  // Nothing is recorded here: the dialog records the day, counts the login
  // day and pays the coins together when the player claims them.
  const LoginGrant due = LoginBounsSystem::dueToday();
  // A runDay of 0 or less means that no bonus is due. A view that could not be opened comes back
  // as null and is skipped.
  if (due.runDay > 0)
    if (ViewPtr v = openView("Loginbouns"))
      if (auto* bonus = dynamic_cast<LoginBounsTarget*>(v.get())) bonus->offer(due);
}

void ModeScene::setLanguage() {
  auto& player = G().player;
  const int levels[3] = {string_Easy, string_Medium, string_Hard};
  // Slots 1 to 3 are filled, matching the difficulty levels that selectDifficulty stores; slot 0
  // is left as it is. This comes before the background test, so the names are set even when there
  // is no layout to label.
  for (int i = 0; i < 3; ++i) player.robotName[i + 1] = dtq_language(string_Robot) + " - " + dtq_language(levels[i]);
  if (!bg) return;
  const std::pair<const char*, int> modes[] = {
      {"single", string_single}, {"online", string_online}, {"challenges", string_challenges}};
  for (const auto& [name, id] : modes) UI::setNodeString(get_child(bg, std::string(name) + ".Text"), dtq_language(id));
  const int rules[3] = {string_8ball, string_9ball, string_Snoker};
  for (eng::Node* box : {singleBox, onlineBox}) {
    if (!box) continue;
    for (int i = 0; i < 3; ++i) UI::setNodeString(get_child(box, std::string(kRuleButtons[i]) + ".Text"), dtq_language(rules[i]));
  }
  if (singleBox) {
    for (int i = 0; i < 3; ++i)
      UI::setNodeString(get_child(singleBox, std::string(kDifficultyButtons[i]) + ".Text"), dtq_language(levels[i]));
    UI::setNodeString(singleBox->getChildByName("title"), dtq_language(string_single));
  }
  if (onlineBox) UI::setNodeString(onlineBox->getChildByName("title"), dtq_language(string_online));
  if (matchingBox) UI::setNodeString(get_child(matchingBox, "cancel.Text"), dtq_language(string_cancel));
}

// Stops the work running on the cached nodes, then forgets them. The pointers do not own their
// nodes, so they must be null once the screen is cleared: the delayed last steps of closeBox and
// cancelSearch return when levelDialog is null.
void ModeScene::clear() {
  if (bg) {
    bg->unscheduleUpdate();
    bg->stopActionByTag(kAppWallTag);
  }
  if (matchingBox)
    if (eng::Node* p2 = matchingBox->getChildByName("player2")) p2->stopActionByTag(kSearchTag);
  search_.reset();
  searchStart_ = nullptr;
  bg = mainBox = levelDialog = singleBox = onlineBox = matchingBox = achieveBtn = nullptr;
}

// [SECTION] player strip ---------------------------------------------------------------------

int ModeScene::levelPercent(int levelExp, int levelNeeds) {
  // A level that needs nothing counts as full, which also keeps the division below away from zero.
  if (levelNeeds <= 0) return 100;
  // The product is taken in double because levelExp * 100 could overflow an int. The fraction is
  // cut off, so 2 of 3 gives 66, and experience beyond the need stays at 100.
  return std::clamp(int(double(levelExp) * 100 / levelNeeds), 0, 100);
}

void ModeScene::initPlayerData() {
  if (!mainBox) return;
  const auto& player = G().player;
  // The box is placed from the visible height: 960 gives 960 + 0 + 2 = 962, and 800 gives 800 + 80
  // + 2 = 882.
  mainBox->setPositionY(mainBoxY(eng::Director::getInstance().getVisibleSize().height));

  eng::Node* avatar = mainBox->getChildByName("player");
  setAvatar(avatar, player.headimage, {55, 55});
  onButton(avatar, [this] { info(); });

  // The clamp keeps the table lookup on the next line within levels 1 to MaxPlayerLevel, whatever
  // value was stored.
  const int level = std::clamp(GameData::get(LvID), 1, MaxPlayerLevel);
  const int needs = GameLevel()[level].Exp;
  const int have = GameData::get(LvExpID);
  if (eng::Node* info = mainBox->getChildByName("infobox")) {
    UI::setNodeString(info->getChildByName("lvnum"), std::to_string(level));
    UI::setNodeString(info->getChildByName("name"), player.UserName);
    if (auto* bar = info->getChildByName<eng::ui::LoadingBar>("loadingBar")) bar->setPercent(float(levelPercent(have, needs)));
    UI::setNodeString(info->getChildByName("expnum"), std::to_string(have) + "/" + std::to_string(needs));
  }
  if (eng::Node* coins = mainBox->getChildByName("coinbox")) {
    UI::setNodeString(coins->getChildByName("coinnum"), std::to_string(GameData::get(CoinID)));
    UI::addCoinEffect(coins);
  }
  onButton(mainBox->getChildByName("setbtn"), [this] { openView("SettingDialog"); });
}

void ModeScene::addCoin(int amount) {
  // Read before the balance changes, because the label's change needs both ends: with 200 coins
  // and an amount of 50 it is given 200 and 250. The coins are added even when there is no strip
  // to show them on.
  const int coins = GameData::get(CoinID);
  if (mainBox) UI::setNumChangeAction(get_child(mainBox, "coinbox.coinnum"), coins, addClamped(coins, amount));
  GameData::addCoin(amount, true);
}

void ModeScene::info() {
  // The card covers the lobby; it shows the banner again when it closes.
  AppUtil::hideBannerAdv();
  ViewPtr v = openView(kProfileView);
  // The cast of a null view is null too, so a card that failed to open is passed over here.
  if (auto* card = dynamic_cast<InfoViewTarget*>(v.get())) {
    const auto& rec = playerRecord();
    card->setInfo(G().player.headimage, player_people, rec.singleData, rec.onlineData);
  }
}

void ModeScene::setAppWallNum(const std::string& num) {
  if (bg) UI::setNodeString(get_child(bg, "main_box.advbtn.num"), num);
}

void ModeScene::setAppWallNum() {
  if (!bg) return;
  // One tagged wait at a time: a second call within 0.1 s restarts the wait instead of adding
  // another, and clear() can stop it by the same tag. The number is asked for when the wait ends,
  // not when it begins.
  bg->stopActionByTag(kAppWallTag);
  auto put = eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([this] {
                                     setAppWallNum(AppUtil::getAppWallNum());
                                   }));
  put->setTag(kAppWallTag);
  bg->runAction(put);
}

// [SECTION] buttons ------------------------------------------------------------------------------

void ModeScene::onButton(eng::Node* button, std::function<void()> action, bool sound) {
  set_touch(
      button,
      [sound](eng::ui::Widget*) {
        if (sound) AudioUtil::btnpressEffect();
      },
      nullptr, [action](eng::ui::Widget*) { action(); });
}

ViewPtr ModeScene::openView(const std::string& name) {
  // openView is called from touch handlers, so a view that throws while being built is turned into
  // a log line and a null result here. The lobby stays usable, and callers that need the view must
  // test for null.
  try {
    return addView(name);
  } catch (const std::exception& e) {
    eng::log("ModeScene: %s", e.what());
    return nullptr;
  }
}

void ModeScene::initBtn() {
  if (!bg) return;
  onButton(bg->getChildByName("single"), [this] { preShoDialog(singleBox); });
  onButton(bg->getChildByName("online"), [this] { preShoDialog(onlineBox); });
  onButton(bg->getChildByName("challenges"), [this] {
    G().match.isOnLine = false;
    AppUtil::hideBannerAdv();
    AppBase* app = getApp();
    if (!viewRegistered(app, "LevelScene")) {
      // Leaving would clear this screen before the missing view is noticed: stay instead.
      eng::log("AppBase:createView() - not found view \"LevelScene\" in search paths \"app.views,app.dialog\"");
      AppUtil::showBannerAdv();
      return;
    }
    app->replaceScene("LevelScene");
  });
  set_touch(
      bg->getChildByName("rank"), nullptr, nullptr, [](eng::ui::Widget*) {
        // The total is handed over before the leaderboards are requested, so that the request
        // follows the player's latest score.
        RankUtil::commit_leader(totalExp());
        RankUtil::getAllLeaderboards();
        AudioUtil::btnpressEffect();
      });
  onButton(achieveBtn, [this] {
    AppUtil::hideBannerAdv();
    openView("AchievemtView");
  });

  if (eng::Node* video = mainBox ? mainBox->getChildByName("radiobtn") : nullptr) {
    const bool ready = AppUtil::isRadioAd();
    video->setVisible(ready);
    if (ready) {
      // One pulse lasts 2 s: half a second down to opacity 100, half a second back to 255, then a
      // second at rest. It runs only when a video was ready on entry.
      video->runAction(eng::RepeatForever::create(eng::Sequence::create(
          eng::FadeTo::create(0.5f, 100), eng::FadeTo::create(0.5f, 255), eng::DelayTime::create(1))));
    }
    onButton(video, [video] {
      AppUtil::showRewardedVideoAd();
      // The endless pulse must be stopped explicitly, as hiding the button does not remove its
      // actions. The button then stays hidden until something shows it again, such as the next
      // initBtn with a video ready.
      video->stopAllActions();
      video->setVisible(false);
    });
  }
  if (eng::Node* wall = mainBox ? mainBox->getChildByName("advbtn") : nullptr) {
    wall->setVisible(false);
    onButton(wall, [] { AppUtil::showAppWall(); });
  }

  // The single-match box: the robot opponent, the rule set through an interstitial.
  if (singleBox) {
    for (int i = 0; i < 3; ++i) {
      const int mode = kRuleModes[i];
      onButton(singleBox->getChildByName(kRuleButtons[i]), [this, mode] {
        // An online search leaves an avatar number of 1 to 60 in CurPlayer; 0 replaces it for a
        // match against the robot.
        G().player.CurPlayer = 0;
        G().match.isOnLine = false;
        // The interstitial may finish after the lobby has gone. The lock then fails and no match
        // is started from a destroyed screen.
        std::weak_ptr<eng::Node> weak = weak_from_this();
        AppUtil::showInterstitialAdvWithFun([weak, mode] {
          if (auto self = weak.lock()) static_cast<ModeScene*>(self.get())->startMatch(mode);
        });
      });
    }
    for (int i = 0; i < 3; ++i)
      set_touch_end(singleBox->getChildByName(kDifficultyButtons[i]), [this, i](eng::ui::Widget*) { selectDifficulty(i + 1); });
  }
  if (onlineBox) {
    for (int i = 0; i < 3; ++i) {
      const int mode = kRuleModes[i];
      onButton(onlineBox->getChildByName(kRuleButtons[i]), [this, mode] {
        G().match.isOnLine = true;
        std::weak_ptr<eng::Node> weak = weak_from_this();
        // Nothing starts yet: the closure is kept in searchStart_, and searchTick passes it on
        // once the search asks for the start. Cancelling before that means it is not run.
        showMatchBox([weak, mode] {
          if (auto self = weak.lock()) static_cast<ModeScene*>(self.get())->startMatch(mode);
        });
      });
    }
  }
  if (matchingBox) onButton(matchingBox->getChildByName("cancel"), [this] { cancelSearch(); });
}

void ModeScene::setNewAchiNum() {
  if (!achieveBtn) return;
  const int n = dtq_Achievement().updateReceiveData().first;
  eng::Node* num = achieveBtn->getChildByName("num");
  eng::Node* red = achieveBtn->getChildByName("red");
  UI::setNodeString(num, std::to_string(n));
  for (eng::Node* mark : {num, red})
    if (mark) mark->setVisible(n > 0);
}

// [SECTION] boxes ----------------------------------------------------------------------------------

bool ModeScene::modeDialogShown() const { return levelDialog && levelDialog->isVisible(); }

// Both flags are needed, because a box keeps its own visible flag while the dialog around it is
// hidden.
bool ModeScene::matchingShown() const { return modeDialogShown() && matchingBox && matchingBox->isVisible(); }

void ModeScene::preShoDialog(eng::Node* box) {
  if (!levelDialog || !box) return;
  AppUtil::hideBannerAdv();
  centreOnBackground(levelDialog, bg);
  levelDialog->setVisible(true);
  // All three boxes share one dialog, so the others are hidden first and just the requested one is
  // left showing.
  for (eng::Node* b : {singleBox, onlineBox, matchingBox})
    if (b) b->setVisible(false);
  box->setVisible(true);
  set_touch(
      box->getChildByName("closebtn"), [](eng::ui::Widget*) { AudioUtil::btnpressEffect(); }, nullptr,
      [this, box](eng::ui::Widget*) { closeBox(box); });
  UI::movePaneCenter(box, levelDialog);
  // A closing animation from closeBox may still be running. Its last step would hide the box and
  // the dialog just opened, so it is stopped, and the scale it left behind is put back to 1.
  box->stopAllActions();
  box->setScale(1);
  box->runAction(UI::createDialogShowAction(box, nullptr));
  // Marks the stored difficulty by the same path as a tap, so opening the box also plays the
  // button sound and saves the level again.
  if (box == singleBox) selectDifficulty(std::clamp(G().player.singleLevel, int(easy), int(hard)));
}

void ModeScene::closeBox(eng::Node* box) {
  if (!box || !levelDialog) return;
  // A second close during the animation replaces the first one, so the final step runs once.
  box->stopAllActions();
  std::weak_ptr<eng::Node> weak = weak_from_this();
  box->runAction(eng::Sequence::create(UI::createDialogHideAction(box, nullptr), eng::CallFunc::create([weak, box] {
                                         auto self = weak.lock();
                                         auto* lobby = static_cast<ModeScene*>(self.get());
                                         // A lobby that is gone gives a null pointer, and one that
                                         // has been cleared has no levelDialog; in either case
                                         // there is nothing left to hide.
                                         if (!lobby || !lobby->levelDialog) return;
                                         box->setVisible(false);
                                         AppUtil::showBannerAdv();
                                         // The dialog goes last, after the animation, since hiding
                                         // it earlier would make the box vanish without its
                                         // closing movement.
                                         lobby->levelDialog->setVisible(false);
                                       })));
}

// [SECTION] difficulty ---------------------------------------------------------------------------

void ModeScene::selectDifficulty(int level) {
  level = std::clamp(level, int(easy), int(hard));
  if (singleBox) {
    for (int i = 0; i < 3; ++i) {
      eng::Node* b = singleBox->getChildByName(kDifficultyButtons[i]);
      if (!b) continue;
      const bool chosen = i + 1 == level;
      // The selected look is the button's third picture, shown while it is not bright.
      if (auto* w = dynamic_cast<eng::ui::Widget*>(b)) w->setBright(!chosen);
      // Each button gets one of the two heights, not just the chosen one, so the previously
      // selected button drops back to its idle place.
      b->setPositionY(chosen ? kDifficultySelectedY : kDifficultyIdleY);
    }
  }
  // The level is written both to the running state, which preShoDialog reads when the box opens
  // again, and to stored settings under "singleLevel".
  G().player.singleLevel = level;
  AudioUtil::btnpressEffect();
  DefaultUtil::putInteger("singleLevel", level);
}

// [SECTION] starting a match -------------------------------------------------------------------------

void ModeScene::applyRuleSet(int mode) {
  // Any value other than the 9-ball and snooker modes falls back to 8-ball, so the mode and the
  // table geometry chosen from it always agree.
  if (mode != mode_sing9 && mode != mode_singS) mode = mode_sing8;
  G().match.cur_mode = mode;
  useGeometry(tableKindOfMode(mode));
}

void ModeScene::startMatch(int mode) {
  // The mode and geometry are set while the lobby is still current, so the match scene is created
  // with them in place.
  applyRuleSet(mode);
  // After a normal search searchTick has already dropped search_; this catches a start made while
  // one is still running, whose timers would otherwise go on.
  if (search_) stopSearch();
  if (AppBase* app = getApp()) app->replaceScene("MainScene");
}

// [SECTION] online search -----------------------------------------------------------------------------

void ModeScene::showModeButtons(bool show) {
  if (!bg) return;
  for (const char* name : {"single", "online", "challenges"})
    if (eng::Node* b = bg->getChildByName(name)) b->setVisible(show);
}

void ModeScene::showOpponentName(const std::string& name) {
  eng::Node* plate = matchingBox ? matchingBox->getChildByName("name2") : nullptr;
  if (!plate) return;
  eng::Node* text = plate->getChildByName("text");
  UI::setNodeString(text, name);
  UI::fullTextBg(plate, text);
}

void ModeScene::showNetError() {
  if (!bg) return;
  const eng::Size s = bg->getContentSize();
  // On the dialog layer, above the matchmaking box (which would hide it on
  // the background): the layer lies over the background at (0, 0), so the
  // background's centre is the same point in its space.
  eng::Node* holder = levelDialog && levelDialog->getParent() == bg ? levelDialog : bg;
  if (eng::NodePtr toast =
          UI::toastInfo(holder, dtq_language(string_Neterror), kNetErrorTime, std::nullopt, Vec2(s.width / 2, s.height / 2)))
    toast->setLocalZOrder(kNetErrorZ);
}

void ModeScene::showMatchBox(std::function<void()> start) {
  if (!levelDialog || !matchingBox) return;
  AppUtil::hideBannerAdv();
  showModeButtons(false);
  centreOnBackground(levelDialog, bg);
  levelDialog->setVisible(true);
  // With a start callback the online box shrinks away under the matching box. Without one the
  // dialog is dimmed, the other boxes vanish at once, and searchTick later builds the start from
  // the current mode.
  if (start) {
    if (onlineBox && onlineBox->isVisible()) {
      onlineBox->stopAllActions();
      // The box is left at scale 0.1 when hidden; preShoDialog sets it back to 1 at its next
      // opening.
      onlineBox->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.1f), eng::Hide::create()));
    }
  } else {
    // cancelSearch puts the normal opacity back.
    levelDialog->setOpacity(kDialogDimmedOpacity);
    for (eng::Node* b : {singleBox, onlineBox})
      if (b) b->setVisible(false);
  }
  // Assigned even when empty: a callback left from an earlier search would otherwise start that
  // search's mode.
  searchStart_ = start ? std::move(start) : std::function<void()>();

  // Both players: the person's name and avatar, the opponent still unknown.
  matchingBox->setVisible(true);
  UI::movePaneCenter(matchingBox, levelDialog);
  if (eng::Node* plate = matchingBox->getChildByName("name1")) {
    eng::Node* text = plate->getChildByName("text");
    UI::setNodeString(text, G().player.UserName);
    UI::fullTextBg(plate, text);
  }
  showOpponentName(dtq_language(string_unknown));
  // The shrinking of a search just cancelled may still be running, and its last step would hide
  // the dialog and this box again.
  matchingBox->stopAllActions();
  matchingBox->setScale(0.3f);
  matchingBox->runAction(eng::ScaleTo::create(0.1f, 1));
  setAvatar(matchingBox->getChildByName("player1"), G().player.headimage, {51.5f, 51.5f});
  eng::Node* p2 = matchingBox->getChildByName("player2");
  // A placeholder picture until the first tick draws another; it is not written to CurPlayer.
  setAvatar(p2, eng::randomInt(MatchSearch::kMinAvatar, MatchSearch::kMaxAvatar), {51.5f, 51.5f});
  for (int i = 0; i < 3; ++i)
    if (eng::Node* dot = matchingBox->getChildByName("searching_point_" + std::to_string(i))) dot->setVisible(false);

  if (!Util::isNetworkConnected()) {
    showNetError();
    search_.reset();
    // The box waits on "Unknown" only while the network is away: once it is
    // back, the search starts by itself.
    if (p2) {
      p2->stopActionByTag(kNetWaitTag);
      std::weak_ptr<eng::Node> weak = weak_from_this();
      // The callback's answer steers the timer: true waits for another interval, false ends it.
      // The timer sits on player2 under its own tag, so stopSearch can end the wait when the
      // player cancels.
      UI::repeatEvery(p2, kNetWaitTag, kNetRetryInterval, [weak] {
        auto self = weak.lock();
        if (!self) return false;
        if (!Util::isNetworkConnected()) return true;
        static_cast<ModeScene*>(self.get())->beginSearch();
        return false;
      });
    }
    return;
  }
  beginSearch();
}

void ModeScene::beginSearch() {
  // The network wait can call this after the box was hidden, and a search must not run on unseen.
  if (!matchingBox || !matchingBox->isVisible()) return;
  eng::Node* p2 = matchingBox->getChildByName("player2");
  // An earlier match may have left the flag off; turning it on keeps the first tick from going
  // through the lost-connection check.
  G().match.isNetWork = true;
  // A search already under way keeps its length and counters; a new length is drawn only when
  // there is none.
  if (!search_) search_ = MatchSearch::start();
  if (!p2) return;
  // Two timers on one search would advance it twice per interval, so the old one is stopped before
  // a new one is added.
  p2->stopActionByTag(kSearchTag);
  std::weak_ptr<eng::Node> weak = weak_from_this();
  UI::repeatEvery(p2, kSearchTag, MatchSearch::kTickInterval, [weak] {
    auto self = weak.lock();
    if (!self) return false;
    static_cast<ModeScene*>(self.get())->searchTick();
    // Asked after the tick, because searchTick may have dropped the search, and that ends the
    // timer. The locked pointer keeps the lobby alive through both calls, even if the tick leads
    // to the scene being replaced.
    return static_cast<ModeScene*>(self.get())->searching();
  });
}

void ModeScene::stopSearch() {
  if (matchingBox)
    if (eng::Node* p2 = matchingBox->getChildByName("player2")) {
      // Either timer may be the live one: the search itself, or the wait for the network that
      // would begin it.
      p2->stopActionByTag(kSearchTag);
      p2->stopActionByTag(kNetWaitTag);
    }
  search_.reset();
}

void ModeScene::searchTick() {
  if (!search_ || !matchingBox) return;
  auto& match = G().match;
  // The flag being off is only a hint, so the device is asked. Offline ends the search with an
  // error notice; online sets the flag again and this same tick goes on.
  if (!match.isNetWork) {
    if (!Util::isNetworkConnected()) {
      showNetError();
      // Inside the tick: the timer sees no search and ends itself.
      search_.reset();
      return;
    }
    match.isNetWork = true;
  }
  const MatchSearch::Tick step = search_->tick();
  if (step.avatar > 0) {
    // The last avatar drawn stays as the opponent's: with length 10, counters 0 to 9 change it,
    // and the tick at 10 brings the name but leaves avatar at 0.
    G().player.CurPlayer = step.avatar;
    setAvatar(matchingBox->getChildByName("player2"), step.avatar, {51.5f, 51.5f});
  }
  if (step.dotsChanged) {
    for (int i = 0; i < 3; ++i)
      if (eng::Node* dot = matchingBox->getChildByName("searching_point_" + std::to_string(i)))
        dot->setVisible(step.dots[size_t(i)]);
  }
  if (step.searchSound) AudioUtil::playEffect(Sound_Online);
  if (step.found) {
    G().player.AIName = step.name;
    showOpponentName(step.name);
    AudioUtil::playEffect(Sound_OnlineResult);
  }
  if (step.start) {
    // Dropped before the advertisement is requested, because further ticks would report start
    // again and ask for another one each time. step is a copy and outlives the search.
    search_.reset();
    // A copy is run, not the member: starting the match can lead to clear(), which empties
    // searchStart_ while the callback is still executing.
    std::function<void()> start = searchStart_;
    if (!start) {
      // The mode is captured now, so a later change of cur_mode before the advertisement ends does
      // not alter the match.
      const int mode = match.cur_mode;
      std::weak_ptr<eng::Node> weak = weak_from_this();
      start = [weak, mode] {
        if (auto self = weak.lock()) static_cast<ModeScene*>(self.get())->startMatch(mode);
      };
    }
    AppUtil::showInterstitialAdvWithFun(start);
  }
}

void ModeScene::cancelSearch() {
  // The timers stop before the box begins to shrink, so no tick can start a match during the
  // closing animation.
  stopSearch();
  if (!matchingBox) return;
  std::weak_ptr<eng::Node> weak = weak_from_this();
  matchingBox->stopAllActions();
  matchingBox->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 0.2f), eng::CallFunc::create([weak] {
                                                 auto self = weak.lock();
                                                 auto* lobby = static_cast<ModeScene*>(self.get());
                                                 if (!lobby || !lobby->levelDialog) return;
                                                 AppUtil::showBannerAdv();
                                                 // Undoes what showMatchBox did: the dimmed opacity
                                                 // here, and the hidden mode buttons in the last
                                                 // call. The box keeps its scale of 0.2, which
                                                 // showMatchBox overwrites at the next opening.
                                                 lobby->levelDialog->setOpacity(kDialogOpacity);
                                                 lobby->levelDialog->setVisible(false);
                                                 if (lobby->matchingBox) lobby->matchingBox->setVisible(false);
                                                 lobby->showModeButtons(true);
                                               })));
}

// [SECTION] back key -------------------------------------------------------------------------------------

void ModeScene::key_back() {
  if (modeDialogShown()) {
    // The key is swallowed during a search; leaving it takes the cancel button, which also stops
    // the timers.
    if (matchingShown()) return;
    for (eng::Node* box : {singleBox, onlineBox})
      if (box && box->isVisible()) closeBox(box);
    return;
  }
  if (auto* profile = dynamic_cast<ViewBase*>(getChildByName(kProfileView))) {
    profile->close();
    return;
  }
  // The lobby's own dialogs and the achievements view (whose rewards stay
  // claimable) close with the key rather than stacking the exit question over
  // them. The login bonus stays: closing it unclaimed would give up the day's
  // coins.
  for (const char* name : {"ExitDialog", "SettingDialog", "AchievemtView"}) {
    // A press closes at most one view, the first found in the order of the list. A child that is
    // absent or not a ViewBase gives null and is passed over.
    if (auto* dialog = dynamic_cast<ViewBase*>(getChildByName(name))) {
      dialog->close();
      return;
    }
  }
  // The exit question is opened from a callback that may run later, so the lobby is locked first
  // and nothing opens if it has gone.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  AppUtil::onKeyDownBack([weak] {
    if (auto self = weak.lock()) static_cast<ModeScene*>(self.get())->openView("ExitDialog");
  });
}

}  // namespace game
