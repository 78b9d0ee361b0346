/*
 * Carries calls to the phone's native side over the bridge and brings its answers back. Outgoing
 * calls pass through callNative, the platform gate, so off Android they end as failed results or
 * fixed answers. Later answers arrive either through a NativeCallback sent along with the call or
 * through the names registered in registerNativeCallbacks. The registered handlers look up the
 * running view when they fire, so they reach whichever screen is open at that moment.
 */
#include "app/util/AppUtil.h"

#include "app/data/Globals.h"
#include "app/util/RunningView.h"
#include "app/util/Util.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

const std::string kNativeAppUtil = "org/mirafel/game/AppUtil";
const std::string kNativeAppActivity = "org/mirafel/game/AppActivity";

bool isAndroid() { return G().settings.Platform == "android"; }

eng::NativeResult callNative(const std::string& className, const std::string& method,
                             const std::vector<eng::NativeArg>& args) {
  // The empty result counts as a failure, which the callers test through its ok flag.
  if (!isAndroid()) return {};
  return eng::NativeBridge::instance().callStaticMethod(className, method, args);
}

namespace {
// A failed call and an answer of another type both count as false, so an ad is reported ready only
// on an explicit true.
bool boolAnswer(const eng::NativeResult& r) {
  if (!r.ok) return false;
  auto v = std::get_if<bool>(&r.value);
  return v && *v;
}
void callVoid(const std::string& method, const std::vector<eng::NativeArg>& args = {}) {
  callNative(kNativeAppUtil, method, args);
}
}  // namespace

void AppUtil::showBannerAdv() { callVoid("showBannerAdv"); }
void AppUtil::hideBannerAdv() { callVoid("hideBannerAdv"); }

bool AppUtil::isInterstitialAdvLoad() {
  if (!isAndroid()) return false;
  return boolAnswer(callNative(kNativeAppUtil, "InterstitialAdvisLoad"));
}

void AppUtil::showInterstitialAdvRun(std::function<void()> closed) {
  eng::NativeCallback cb;
  // The bridge hands its callback a string; it is ignored here, since only the closing matters.
  cb.fn = [closed = std::move(closed)](const std::string&) {
    if (closed) closed();
  };
  callVoid("showInterstitialAdvRun", {cb});
}

void AppUtil::showInterstitialAdvWithFun(std::function<void()> next) {
  // Also the path taken off Android, where the query answers false, so the caller's flow goes on
  // without an ad.
  if (!isInterstitialAdvLoad()) {
    if (next) next();
    return;
  }
  showInterstitialAdvRun([next]() {
    // The ad is over: run the next step from the game's own frame loop.
    if (auto* scene = runningScene()) {
      // The scene owns the timer and next is captured by value, so the step does not depend on the
      // caller's locals still existing.
      scene->scheduleOnce(
          [next](float) {
            if (next) next();
          },
          0.01f, "AppUtil.afterInterstitial");
    }
  });
}

bool AppUtil::isRadioAd() {
  if (!isAndroid()) return false;
  // These three strings are the callback names registered in registerNativeCallbacks; rename them
  // in both places or the native side calls a name nobody answers.
  return boolAnswer(callNative(kNativeAppUtil, "isRadioLoaded",
                               {std::string("RadioLoaded"), std::string("ShowGiftDialog"),
                                std::string("onRewardedVideoAdClosed")}));
}

void AppUtil::showRewardedVideoAd() { callVoid("showRewardedVideoAd"); }
void AppUtil::showAppWall() { callVoid("appWallBtn"); }

// Answers "0" off Android, on a failed call and on an answer that is not a string, so the caller
// has a text to show in each case.
std::string AppUtil::getAppWallNum() {
  if (!isAndroid()) return "0";
  auto r = callNative(kNativeAppUtil, "getAppWallNum", {std::string("GetAppNum")});
  if (!r.ok) return "0";
  if (auto s = std::get_if<std::string>(&r.value)) return *s;
  return "0";
}

void AppUtil::commitLevelStart(const std::string& level) { callVoid("umengCommitLevelStart", {level}); }
void AppUtil::commitLevelFinish(const std::string& level) { callVoid("umengCommitLevelFinish", {level}); }
void AppUtil::commitLevelFail(const std::string& level) { callVoid("umengCommitLevelFail", {level}); }

void AppUtil::commitEvent(const std::string& event, const std::string& value) {
  // Reports go nowhere on any platform.
  (void)event;
  (void)value;
}

void AppUtil::showPrivacyPolicyDialog() { callVoid("showPrivacyPolicyDialog"); }

void AppUtil::onKeyDownBack(std::function<void()> openExit) {
  if (!isAndroid()) {
    if (openExit) openExit();
    return;
  }
  eng::NativeCallback cb;
  cb.fn = [openExit = std::move(openExit)](const std::string&) {
    if (openExit) openExit();
  };
  callVoid("onKeyDownBack", {cb});
}

// Level 12 gives "puzzle12".
std::string levelAnalyticsName(int level) { return "puzzle" + std::to_string(level); }

namespace {
// A view tagged 112 (a reward dialog) that offers `revive`; no screen opens one today.
class Revivable {
 public:
  virtual ~Revivable() = default;
  virtual void revive() = 0;
};
// Does nothing without a running view, without a child tagged 112, or when that child is not
// Revivable; dynamic_cast turns the last two cases into null.
void reviveIfOpen() {
  auto* view = runningMainView();
  if (!view) return;
  if (auto* r = dynamic_cast<Revivable*>(view->getChildByTag(112))) r->revive();
}
}  // namespace

// Registers handlers that capture nothing, so they hold no pointer to a screen that may have
// closed by the time they fire.
void registerNativeCallbacks() {
  using eng::NativeCallbacks;
  NativeCallbacks::registerCallback("GetAppNum", [](const std::string&) {
    if (runningMainViewName() != "ModeScene") return;
    runningScene()->scheduleOnce(
        [](float) {
          auto* view = runningMainView();
          // Checked again because the view can change during the 0.1 s delay.
          if (!view || view->getName() != "ModeScene") return;
          if (auto* target = dynamic_cast<AppWallNumberTarget*>(view)) target->setAppWallNum(AppUtil::getAppWallNum());
        },
        0.1f, "AppUtil.GetAppNum");
  });
  NativeCallbacks::registerCallback("RadioLoaded", [](const std::string&) {});
  NativeCallbacks::registerCallback("ShowGiftDialog", [](const std::string&) {
    AppUtil::commitEvent("videofinish", "videofinish");
    reviveIfOpen();
  });
  NativeCallbacks::registerCallback("onRewardedVideoAdClosed", [](const std::string&) { reviveIfOpen(); });
  NativeCallbacks::registerCallback("putCurNetWorkState", [](const std::string& arg) {
    auto* view = runningMainView();
    if (auto* match = dynamic_cast<NativeNoticeTarget*>(view); match && view->getName() == "MainScene") {
      // Only the exact text "true" counts as connected; other text is taken as a lost network.
      match->onNetworkState(G().player.UserName, arg == "true");
    } else {
      // Anywhere else the lobby checks the network again before the next online match.
      G().match.isNetWork = false;
    }
  });
  NativeCallbacks::registerCallback("putCurTimeState", [](const std::string& arg) {
    auto* view = runningMainView();
    if (auto* match = dynamic_cast<NativeNoticeTarget*>(view); match && view->getName() == "MainScene")
      match->onTimeState(arg);
    // Runs whichever screen is open, not only during a match.
    Util::recheckLanguageFromNative();
  });
}

}  // namespace game
