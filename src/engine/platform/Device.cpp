/*
 * Answers the language query from a process-wide override or, failing that, from the locale
 * environment variables, which are read again on each call.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <optional>

namespace eng {
namespace {
std::optional<std::string>& override_() {
  static std::optional<std::string> o;
  return o;
}
}  // namespace

std::string Device::getLanguageTag() {
  // An override of "" still counts as set and hides the environment.
  if (override_()) return *override_();
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return "";
}

void Device::setLanguageTagOverride(const std::string& tag) { override_() = tag; }
void Device::clearLanguageTagOverride() { override_().reset(); }

}  // namespace eng
