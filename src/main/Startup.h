// The game's start-up and run: services, data, language, the first scene,
// then the script, the self-play or the interactive loop.
#pragma once

#include "main/Options.h"

namespace game {

// Runs the whole program; returns the process exit status.
int runGame(const Options& options, const char* argv0);

}  // namespace game
