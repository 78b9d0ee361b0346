// The game's application: the base application plus its creation hook,
// which seeds the random numbers again.
#pragma once

#include <cstdint>

#include "packages/mvc/AppBase.h"

namespace game {

class MyApp : public AppBase {
 public:
  // `seed` is the time in seconds, or the automation's --seed.
  MyApp(const AppConfig& config, uint64_t seed) : AppBase(config), seed_(seed) {}

 protected:
  void onCreate() override;

 private:
  uint64_t seed_;
};

// Registers every screen and dialog under its search place.
void registerViews();

}  // namespace game
