// The device's locale tag read as the game's language choice.
#include <gtest/gtest.h>

#include "app/data/LanguageTag.h"
#include "app/data/tq_language_index.h"

namespace game {
namespace {

TEST(LanguageTag, LocaleTagsMapToEnglishChineseOrOther) {
  struct Case { const char* tag; DeviceLanguage expected; };
  const Case cases[] = {
      {"en", DeviceLanguage::English},
      {"en_US.UTF-8", DeviceLanguage::English},
      {"EN-gb", DeviceLanguage::English},
      {"en@euro", DeviceLanguage::English},
      {"zh", DeviceLanguage::Chinese},
      {"zh_CN", DeviceLanguage::Chinese},
      {"zh_CN.UTF-8", DeviceLanguage::Chinese},
      {"zh-TW", DeviceLanguage::Chinese},
      {"zh-Hant", DeviceLanguage::Chinese},
      {"ZH_tw", DeviceLanguage::Chinese},
      {"fr", DeviceLanguage::Other},
      {"fr_FR.UTF-8", DeviceLanguage::Other},
      {"", DeviceLanguage::Other},
      {"C", DeviceLanguage::Other},
      {"C.UTF-8", DeviceLanguage::Other},
      {"POSIX", DeviceLanguage::Other},
      {"eng", DeviceLanguage::Other},   // not the two-letter code
      {"zhx", DeviceLanguage::Other},
      {"e", DeviceLanguage::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(deviceLanguageFromTag(c.tag), c.expected) << '"' << c.tag << '"';
}

// A device reports one Chinese only: traditional Chinese never comes from the
// tag, and a language the game lacks keeps whatever was chosen before.
TEST(LanguageTag, TheDeviceLanguageSetsEnglishOrSimplifiedChineseAndLeavesOthersUnchanged) {
  struct Case { const char* tag; int current; int expected; };
  const Case cases[] = {
      {"en_US.UTF-8", Language_CH, Language_EN},
      {"en", Language_TW, Language_EN},
      {"zh_CN", Language_EN, Language_CH},
      {"zh-TW", Language_EN, Language_CH},
      {"zh-Hant", Language_TW, Language_CH},
      {"fr", Language_EN, Language_EN},
      {"fr", Language_TW, Language_TW},
      {"", Language_CH, Language_CH},
      {"C", Language_EN, Language_EN},
  };
  for (const Case& c : cases)
    EXPECT_EQ(languageFromDevice(c.tag, c.current), c.expected) << '"' << c.tag << '"';
}

}  // namespace
}  // namespace game
