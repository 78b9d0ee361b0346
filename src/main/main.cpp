// The game binary: parses the options and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "main/Options.h"
#include "main/Startup.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = game::parseOptions(args, error);
  // No options means the parse failed: the reason and the usage text go to the error stream with
  // status 2, while help and version print to standard output and return 0 without reaching
  // runGame.
  if (!options) {
    std::cerr << "billiards: " << error << "\n" << game::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << game::helpText();
    return 0;
  }
  if (options->version) {
    std::cout << game::versionText();
    return 0;
  }
  return game::runGame(*options, argc > 0 ? argv[0] : nullptr);
}
