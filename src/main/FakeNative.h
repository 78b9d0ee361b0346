// A scripted stand-in for the phone's native side (`--native fake`): records
// every call and answers from its settings, so tests can play the phone.
#pragma once

#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace game {

class FakeNative : public eng::NativeBridge {
 public:
  struct Settings {
    bool network = true;       // isNetworkDoing
    bool interstitial = false; // InterstitialAdvisLoad
    bool rewarded = false;     // isRadioLoaded
    int language = 2;          // getCurLanguage
  };

  eng::NativeResult callStaticMethod(const std::string& className, const std::string& method,
                                     const std::vector<eng::NativeArg>& args) override;
  // Closes the interstitials and answers the back-key calls made during the last frame.
  void tick() override;

  Settings& settings() { return settings_; }
  // {"calls": [{"class", "method", "args"}, ...]} in call order.
  nlohmann::json callsJson() const;

 private:
  struct Call {
    std::string className, method;
    nlohmann::json args;
  };
  Settings settings_;
  std::vector<Call> calls_;
  std::deque<eng::NativeCallback> pending_;  // handles the fake invokes at the next frame
};

}  // namespace game
