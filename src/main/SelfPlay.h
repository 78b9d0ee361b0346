// Self-play: whole matches through the real match screen, the person's side
// played by the autopilot through the person's own controls, the computer's
// side by the computer player. Prints one JSON summary on standard output.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class AppHost;
}

namespace game {

struct Options;

struct SelfPlayLimits {
  // Game seconds a match may last before it counts as hung and is cut short
  // (a hang is a failure of the run, exit status 1).
  float matchSeconds = 1800;
};

// Runs the matches on a started match screen; returns the process status:
// 0 when every match ended with every ball accounted for, 1 otherwise.
int runSelfPlay(const Options& o, eng::AppHost& host, const SelfPlayLimits& limits = {});

}  // namespace game
