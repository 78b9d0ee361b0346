// Wrappers of the phone's native side: advertising, level analytics, the
// privacy notice and the network query. Every call is made only on Android;
// elsewhere each wrapper does nothing and each query answers a fixed value.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace game {

// The native classes (slash form of the package org.mirafel.game).
extern const std::string kNativeAppUtil;      // "org/mirafel/game/AppUtil"
extern const std::string kNativeAppActivity;  // "org/mirafel/game/AppActivity"

// True when the game runs on Android (or the fake phone side stands in for it).
bool isAndroid();
// A bridge call guarded by the platform: off Android it is not made and answers failure.
eng::NativeResult callNative(const std::string& className, const std::string& method,
                             const std::vector<eng::NativeArg>& args = {});

class AppUtil {
 public:
  static void showBannerAdv();
  static void hideBannerAdv();
  static bool isInterstitialAdvLoad();
  static void showInterstitialAdvRun(std::function<void()> closed);
  // Runs `next` at once when no interstitial is ready; otherwise after the ad
  // closes, deferred 0.01 s onto the running scene so it runs from the frame loop.
  static void showInterstitialAdvWithFun(std::function<void()> next);
  static bool isRadioAd();
  static void showRewardedVideoAd();
  static void showAppWall();
  static std::string getAppWallNum();
  static void commitLevelStart(const std::string& level);
  static void commitLevelFinish(const std::string& level);
  static void commitLevelFail(const std::string& level);
  static void commitEvent(const std::string& event, const std::string& value);
  static void showPrivacyPolicyDialog();
  // The lobby's back key: the native side decides; off Android `openExit` runs at once.
  static void onKeyDownBack(std::function<void()> openExit);
};

// The analytics name of a challenge level: "puzzle" followed by its number.
std::string levelAnalyticsName(int level);

// A screen that reacts to the phone's network and background notices (the match screen).
class NativeNoticeTarget {
 public:
  virtual ~NativeNoticeTarget() = default;
  virtual void onNetworkState(const std::string& userName, bool connected) = 0;
  virtual void onTimeState(const std::string& millis) = 0;
};

// The lobby's app-wall button shows the native side's number.
class AppWallNumberTarget {
 public:
  virtual ~AppWallNumberTarget() = default;
  virtual void setAppWallNum(const std::string& num) = 0;
};

// Registers the global callbacks the native side invokes by name
// (GetAppNum, RadioLoaded, ShowGiftDialog, onRewardedVideoAdClosed,
// putCurNetWorkState, putCurTimeState).
void registerNativeCallbacks();

}  // namespace game
