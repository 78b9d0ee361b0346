// Device queries: the language the device reports and its screen.
#pragma once

#include <string>

namespace eng {

class Device {
 public:
  // The device language as a locale tag: the override when one was set
  // (the automation's --lang), else LC_ALL, LC_MESSAGES or LANG, else "".
  static std::string getLanguageTag();
  static void setLanguageTagOverride(const std::string& tag);
  static void clearLanguageTagOverride();
};

}  // namespace eng
