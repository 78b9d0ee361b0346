// Miscellaneous services: the language choice and the network query.
// (The visual helpers of the same family live in UtilEffects.h.)
#pragma once

namespace game {

class Util {
 public:
  // The device language through the engine: English -> Language_EN,
  // Chinese -> Language_CH, anything else leaves CurrentLanguageType as it is.
  static void getCurLanguage();
  // On Android only: hands the native side the two callback names, then
  // takes its language answer as it is when the call succeeds.
  static void getCurLanguageFromJava();
  // Whether the device is online: true off Android; false when the call fails.
  static bool isNetworkConnected();
  // The foreground notice's language re-check: asks the native side again and,
  // when the answer differs, stores it and refreshes the running screen's view 0.1 s later.
  static void recheckLanguageFromNative();
};

}  // namespace game
