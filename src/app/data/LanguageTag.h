// The device language as the game understands it.
//
// A device reports its language as a locale tag: "en", "en_US.UTF-8", "zh_CN",
// "zh-Hant", "C", ... The game only tells English from Chinese; like a phone's
// engine it knows one Chinese, so "zh-TW" and "zh-Hant" are Chinese too and
// traditional Chinese comes only from the native side's answer.
#pragma once

#include <string>

namespace game {

enum class DeviceLanguage { English, Chinese, Other };

// The language of a locale tag, read from its language part (before the first
// "_", "-", "." or "@", any case). "", "C" and "POSIX" are Other.
DeviceLanguage deviceLanguageFromTag(const std::string& tag);

// The language code to use for a device language: English -> Language_EN,
// Chinese -> Language_CH, anything else leaves `current` as it is.
int languageFromDevice(DeviceLanguage language, int current);
int languageFromDevice(const std::string& tag, int current);

}  // namespace game
