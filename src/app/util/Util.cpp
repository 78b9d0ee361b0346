/*
 * Keeps the shared CurrentLanguageType in step with the device or with the native side's answer,
 * and asks the native side for the network state. A native result is used only when the call
 * succeeded and holds the expected type.
 */
#include "app/util/Util.h"

#include "app/data/LanguageTag.h"
#include "app/data/tq_language_index.h"
#include "app/util/AppUtil.h"
#include "app/util/RunningView.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"

namespace game {

void Util::getCurLanguage() {
  CurrentLanguageType = languageFromDevice(eng::Device::getLanguageTag(), CurrentLanguageType);
}

void Util::getCurLanguageFromJava() {
  if (!isAndroid()) return;
  callNative(kNativeAppActivity, "setNetworkFunc", {std::string("putCurNetWorkState")});
  callNative(kNativeAppActivity, "setTimeFunc", {std::string("putCurTimeState")});
  auto r = callNative(kNativeAppUtil, "getCurLanguage");
  if (r.ok) {
    if (auto v = std::get_if<int>(&r.value)) CurrentLanguageType = *v;
  }
}

bool Util::isNetworkConnected() {
  if (!isAndroid()) return true;
  auto r = callNative(kNativeAppActivity, "isNetworkDoing");
  if (!r.ok) return false;
  auto v = std::get_if<bool>(&r.value);
  // An answer of another type than bool counts as offline.
  return v && *v;
}

void Util::recheckLanguageFromNative() {
  if (!isAndroid()) return;
  auto r = callNative(kNativeAppUtil, "getCurLanguage");
  if (!r.ok) return;
  auto v = std::get_if<int>(&r.value);
  // An unchanged language stops here, so nothing on screen is refilled.
  if (!v || *v == CurrentLanguageType) return;
  CurrentLanguageType = *v;
  // Only the running screen's view is refreshed; an open dialog keeps its texts.
  if (auto* scene = runningScene()) {
    // The view is looked up when the timer fires, not captured now, so one replaced during the
    // wait is never touched.
    scene->scheduleOnce(
        [](float) {
          if (auto* view = runningMainView()) view->setLanguage();
        },
        0.1f, "Util.setLanguage");
  }
}

}  // namespace game
