// The bridge to static methods of the phone's native side.
//
// A call names a class, a method and its arguments and answers a success
// flag and a result. The native side calls the game back by the names of
// global callbacks, always on the main loop's thread. Off the phone there is
// no native side: the default bridge answers every call with failure.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// A script function handed to the native side; it invokes it once.
struct NativeCallback {
  std::function<void(const std::string&)> fn;
};

using NativeArg = std::variant<std::string, int, bool, NativeCallback>;
using NativeValue = std::variant<std::monostate, bool, int, std::string>;

struct NativeResult {
  bool ok = false;
  NativeValue value;
};

class NativeBridge {
 public:
  virtual ~NativeBridge() = default;
  virtual NativeResult callStaticMethod(const std::string& className, const std::string& method,
                                        const std::vector<NativeArg>& args) {
    (void)className;
    (void)method;
    (void)args;
    return {};
  }
  // Per-frame work of the native side (a fake closes its interstitials here).
  virtual void tick() {}

  static NativeBridge& instance();
  static void install(std::shared_ptr<NativeBridge> bridge);
};

// The global callbacks the native side invokes by name.
class NativeCallbacks {
 public:
  using Fn = std::function<void(const std::string& arg)>;
  static void registerCallback(const std::string& name, Fn fn);
  // False when no callback of that name exists.
  static bool invoke(const std::string& name, const std::string& arg);
  static bool has(const std::string& name);
};

}  // namespace eng
