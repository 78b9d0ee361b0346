/*
 * Cuts the language part off a locale tag, lower-cases it and maps it to a game language code,
 * handing back the caller's current code when the language is neither English nor Chinese.
 */
#include "app/data/LanguageTag.h"

#include <cctype>

#include "app/data/tq_language_index.h"

namespace game {

DeviceLanguage deviceLanguageFromTag(const std::string& tag) {
  std::string lang;
  for (char c : tag) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // std::tolower is undefined for negative values, which a plain char can hold for a non-ASCII
    // byte, hence the cast first.
    lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (lang == "en") return DeviceLanguage::English;
  if (lang == "zh") return DeviceLanguage::Chinese;
  return DeviceLanguage::Other;
}

int languageFromDevice(DeviceLanguage language, int current) {
  switch (language) {
    case DeviceLanguage::English: return Language_EN;
    case DeviceLanguage::Chinese: return Language_CH;
    case DeviceLanguage::Other: break;
  }
  return current;
}

int languageFromDevice(const std::string& tag, int current) {
  return languageFromDevice(deviceLanguageFromTag(tag), current);
}

}  // namespace game
