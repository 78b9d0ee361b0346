// The native wrappers off the phone and against a scripted phone side.
#include <gtest/gtest.h>

#include "app/data/Globals.h"
#include "app/data/tq_language_index.h"
#include "app/util/AppUtil.h"
#include "app/util/Util.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeBridge.h"
#include "packages/mvc/SceneBase.h"
#include "packages/mvc/ViewBase.h"

using namespace game;

namespace {

// A phone side that answers from fields and keeps the handles it was given.
class ScriptedPhone : public eng::NativeBridge {
 public:
  // The call is logged before the answer is decided, so calls that fail still show up in calls.
  // Callback arguments are copied into handles, which lets a test play the phone side later by
  // calling one itself. The arguments are not recorded otherwise.
  eng::NativeResult callStaticMethod(const std::string& cls, const std::string& method,
                                     const std::vector<eng::NativeArg>& args) override {
    calls.push_back(cls + "." + method);
    for (const auto& a : args)
      if (auto cb = std::get_if<eng::NativeCallback>(&a)) handles.push_back(*cb);
    // A default result stands for a failed call; the returns below all carry true. A method not
    // named below succeeds with an empty value.
    if (!answer) return {};
    if (method == "InterstitialAdvisLoad") return {true, interstitial};
    if (method == "isNetworkDoing") return {true, network};
    if (method == "getCurLanguage") return {true, language};
    // The number travels as text, unlike the bool and int answers above.
    if (method == "getAppWallNum") return {true, std::string("7")};
    return {true, {}};
  }
  bool answer = true, interstitial = false, network = true;
  int language = 2;
  std::vector<std::string> calls;
  std::vector<eng::NativeCallback> handles;
};

class NativeWrappers : public ::testing::Test {
 protected:
  // The phone is made after the first frame, so its log starts with the calls of the test itself.
  void SetUp() override {
    resetGlobals();
    CurrentLanguageType = Language_EN;
    eng::Director::getInstance().reset();
    eng::Director::getInstance().runWithScene(eng::Node::create<eng::Scene>());
    frame();
    phone = std::make_shared<ScriptedPhone>();
    eng::NativeBridge::install(phone);
  }
  // The bridge, the Director and the globals are shared by the whole process, so each is put back
  // before the next test.
  void TearDown() override {
    eng::NativeBridge::install(nullptr);
    eng::Director::getInstance().reset();
    resetGlobals();
  }
  void onPhone() { G().settings.Platform = "android"; }
  // One frame is 1/60 s, about 0.017 s. The tests count delays in these frames: 0.01 s passes
  // within one, 0.1 s takes about six.
  void frame() { eng::Director::getInstance().tick(1.0f / 60.0f); }
  std::shared_ptr<ScriptedPhone> phone;
};

}  // namespace

TEST_F(NativeWrappers, OffThePhoneNothingIsCalledAndQueriesAnswerTheirFixedValues) {
  // The scripted phone stays installed here, so the empty call log at the end shows that the
  // platform name alone holds the calls back.
  G().settings.Platform = "linux";
  int ran = 0;
  AppUtil::showInterstitialAdvWithFun([&] { ++ran; });
  EXPECT_EQ(ran, 1) << "the match starts at once";
  EXPECT_FALSE(AppUtil::isInterstitialAdvLoad());
  EXPECT_FALSE(AppUtil::isRadioAd());
  EXPECT_EQ(AppUtil::getAppWallNum(), "0");
  EXPECT_TRUE(Util::isNetworkConnected());
  AppUtil::showBannerAdv();
  AppUtil::commitLevelStart(levelAnalyticsName(3));
  int exits = 0;
  AppUtil::onKeyDownBack([&] { ++exits; });
  EXPECT_EQ(exits, 1) << "the exit dialog opens at once";
  EXPECT_TRUE(phone->calls.empty());
}

TEST_F(NativeWrappers, AReadyInterstitialRunsTheNextStepOnlyAfterItClosesAndAHundredthLater) {
  onPhone();
  phone->interstitial = true;
  int ran = 0;
  AppUtil::showInterstitialAdvWithFun([&] { ++ran; });
  EXPECT_EQ(ran, 0);
  // The wrapper passes a single callback to the bridge. The test keeps it and decides when the ad
  // closes.
  ASSERT_EQ(phone->handles.size(), 1u);
  frame();
  EXPECT_EQ(ran, 0) << "nothing before the ad closes";
  // Closing the ad only schedules the next step. The count must still be 0 when the callback
  // returns.
  phone->handles[0].fn("");
  EXPECT_EQ(ran, 0) << "not from inside the native callback";
  frame();
  EXPECT_EQ(ran, 1) << "0.01 s later, from the frame loop";
  // One more frame shows that the scheduled step does not repeat.
  frame();
  EXPECT_EQ(ran, 1);
}

TEST_F(NativeWrappers, FailedQueriesAnswerTheirFailureValues) {
  onPhone();
  phone->answer = false;
  EXPECT_FALSE(Util::isNetworkConnected()) << "a failed network query counts as offline";
  EXPECT_FALSE(AppUtil::isInterstitialAdvLoad());
  EXPECT_EQ(AppUtil::getAppWallNum(), "0");
  // This differs from the English set in SetUp, so falling back to English would be noticed too.
  CurrentLanguageType = Language_CH;
  Util::getCurLanguageFromJava();
  EXPECT_EQ(CurrentLanguageType, Language_CH) << "the engine's choice stays";
}

TEST_F(NativeWrappers, TheStartUpLanguageQueryHandsOverTheCallbackNamesFirst) {
  onPhone();
  phone->language = Language_TW;
  Util::getCurLanguageFromJava();
  EXPECT_EQ(CurrentLanguageType, Language_TW);
  // The whole list is compared, so both the order and the absence of further calls are checked.
  EXPECT_EQ(phone->calls, (std::vector<std::string>{"org/mirafel/game/AppActivity.setNetworkFunc",
                                                    "org/mirafel/game/AppActivity.setTimeFunc",
                                                    "org/mirafel/game/AppUtil.getCurLanguage"}));
}

TEST_F(NativeWrappers, ChallengeLevelsAreReportedAsPuzzleAndTheirNumber) {
  onPhone();
  AppUtil::commitLevelStart(levelAnalyticsName(12));
  AppUtil::commitLevelFail(levelAnalyticsName(12));
  EXPECT_EQ(levelAnalyticsName(12), "puzzle12");
  // The log holds method names without arguments, which is why the reported level name is checked
  // directly above.
  EXPECT_EQ(phone->calls, (std::vector<std::string>{"org/mirafel/game/AppUtil.umengCommitLevelStart",
                                                    "org/mirafel/game/AppUtil.umengCommitLevelFail"}));
}

TEST_F(NativeWrappers, ANetworkNoticeAwayFromTheMatchScreenAlwaysClearsTheNetworkFlag) {
  onPhone();
  // The handlers are invoked by name, so they must be registered before the test can play the
  // phone side.
  registerNativeCallbacks();
  for (const char* state : {"true", "false"}) {
    // The flag is raised again on each pass; otherwise the second state would find it already
    // cleared by the first.
    G().match.isNetWork = true;
    EXPECT_TRUE(eng::NativeCallbacks::invoke("putCurNetWorkState", state));
    EXPECT_FALSE(G().match.isNetWork) << state;
  }
}

TEST_F(NativeWrappers, BackFromTheBackgroundTheLanguageIsAskedAgain) {
  onPhone();
  registerNativeCallbacks();
  // SetUp left the language at English, so seeing this one afterwards proves that the answer was
  // applied.
  phone->language = Language_CH;
  eng::NativeCallbacks::invoke("putCurTimeState", "20000");
  EXPECT_EQ(CurrentLanguageType, Language_CH);
  EXPECT_EQ(phone->calls.back(), "org/mirafel/game/AppUtil.getCurLanguage");
}

namespace {
// Counts how often a language change reaches the screen on show.
class CountingView : public ViewBase {
 public:
  void setLanguage() override { ++refreshes; }
  int refreshes = 0;
};
}  // namespace

TEST_F(NativeWrappers, ALanguageChangeRefreshesTheRunningScreenOnceATenthLaterAndOnlyWhenItChanged) {
  onPhone();
  registerNativeCallbacks();
  auto view = std::make_shared<CountingView>();
  view->setName("Lobby");
  // The tag and the name are set before the view joins the scene, and the scene must be running
  // before the notice arrives.
  view->setTag(kMainViewTag);
  auto scene = SceneBase::create(SceneType::Normal, "Lobby");
  scene->addChild(view);
  eng::Director::getInstance().replaceScene(scene);
  frame();

  phone->language = Language_EN;  // unchanged
  eng::NativeCallbacks::invoke("putCurTimeState", "20000");
  // Twelve frames are 0.2 s, twice the refresh delay, so a refresh wrongly scheduled would have
  // run by now.
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_EQ(view->refreshes, 0);

  phone->language = Language_TW;
  eng::NativeCallbacks::invoke("putCurTimeState", "20000");
  EXPECT_EQ(CurrentLanguageType, Language_TW);
  // Five frames are about 0.083 s, still short of 0.1 s. The language itself has already changed;
  // only the refresh waits.
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(view->refreshes, 0) << "not before 0.1 s";
  // With these seven, twelve frames or 0.2 s have passed since the notice.
  for (int i = 0; i < 7; ++i) frame();
  EXPECT_EQ(view->refreshes, 1);
  // Half a second more shows that the refresh is a single one and not a repeating timer.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(view->refreshes, 1);
}
