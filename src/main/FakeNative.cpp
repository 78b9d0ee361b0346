/*
 * Records the game's native calls and answers the ones it knows from its settings. Callbacks
 * passed to the calls that finish later wait in pending_ until tick runs them, and callsJson turns
 * the record into JSON.
 */
#include "main/FakeNative.h"

namespace game {
namespace {
// Keeps what follows the last slash, so "a/b/AppUtil" matches as "AppUtil" whatever its package; a
// name without a slash is unchanged.
std::string shortName(const std::string& cls) {
  auto p = cls.rfind('/');
  return p == std::string::npos ? cls : cls.substr(p + 1);
}
}  // namespace

eng::NativeResult FakeNative::callStaticMethod(const std::string& className, const std::string& method,
                                               const std::vector<eng::NativeArg>& args) {
  Call c{className, method, nlohmann::json::array()};
  for (const auto& a : args) {
    // A callback has no JSON form, so a placeholder keeps its place in the argument list.
    if (auto s = std::get_if<std::string>(&a)) c.args.push_back(*s);
    else if (auto i = std::get_if<int>(&a)) c.args.push_back(*i);
    else if (auto b = std::get_if<bool>(&a)) c.args.push_back(*b);
    else c.args.push_back("<function>");
  }
  calls_.push_back(std::move(c));

  const std::string cls = shortName(className);
  eng::NativeResult r;
  // A method not matched below still succeeds, with the result's value left at its default.
  r.ok = true;
  if (cls == "AppUtil" && method == "InterstitialAdvisLoad") {
    r.value = settings_.interstitial;
  } else if (cls == "AppUtil" && method == "isRadioLoaded") {
    r.value = settings_.rewarded;
  } else if (cls == "AppUtil" && method == "getAppWallNum") {
    r.value = std::string("0");
  } else if (cls == "AppUtil" && method == "getCurLanguage") {
    r.value = settings_.language;
  } else if (cls == "AppActivity" && method == "isNetworkDoing") {
    r.value = settings_.network;
  } else if (cls == "AppUtil" && (method == "showInterstitialAdvRun" || method == "onKeyDownBack")) {
    // The phone shows the ad (or handles the back key) and calls back on a later frame.
    for (const auto& a : args)
      if (auto cb = std::get_if<eng::NativeCallback>(&a)) pending_.push_back(*cb);
  }
  return r;
}

void FakeNative::tick() {
  // The queue is emptied before the callbacks run: one that makes another native call adds to
  // pending_ for the next tick and does not disturb this loop.
  auto due = std::move(pending_);
  pending_.clear();
  for (auto& cb : due)
    if (cb.fn) cb.fn("");
}

nlohmann::json FakeNative::callsJson() const {
  nlohmann::json calls = nlohmann::json::array();
  for (const auto& c : calls_) calls.push_back({{"class", c.className}, {"method", c.method}, {"args", c.args}});
  return {{"calls", calls}};
}

}  // namespace game
