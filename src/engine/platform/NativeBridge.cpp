/*
 * Keeps two process-wide objects, the current bridge and the table of named callbacks. Each is a
 * function-local static built on first use, so code running during static initialization can
 * already reach them.
 */
#include "engine/platform/NativeBridge.h"

namespace eng {
namespace {
std::shared_ptr<NativeBridge>& bridge() {
  static std::shared_ptr<NativeBridge> b = std::make_shared<NativeBridge>();
  return b;
}
std::map<std::string, NativeCallbacks::Fn>& callbacks() {
  static std::map<std::string, NativeCallbacks::Fn> c;
  return c;
}
}  // namespace

NativeBridge& NativeBridge::instance() { return *bridge(); }
void NativeBridge::install(std::shared_ptr<NativeBridge> b) {
  // Null puts the default bridge back, so instance() can dereference without a check.
  bridge() = b ? std::move(b) : std::make_shared<NativeBridge>();
}

void NativeCallbacks::registerCallback(const std::string& name, Fn fn) { callbacks()[name] = std::move(fn); }
bool NativeCallbacks::invoke(const std::string& name, const std::string& arg) {
  auto it = callbacks().find(name);
  if (it == callbacks().end()) return false;
  auto fn = it->second;  // a callback may re-register itself
  fn(arg);
  return true;
}
bool NativeCallbacks::has(const std::string& name) { return callbacks().count(name) > 0; }

}  // namespace eng
