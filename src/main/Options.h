// Command-line options of the game binary (the automation contract).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct Options {
  bool headless = false;                 // no window, no audio device, 1/60 s a frame
  std::string dataDir;                   // "" = the user's data folder
  std::optional<uint64_t> seed;          // none = seeded from the time
  int screenW = 1280, screenH = 720;     // device screen in pixels
  bool screenGiven = false;              // --screen was given: the window opens at that size
  std::optional<std::string> lang;       // locale tag; none = from LANG
  bool nativeFake = false;               // play the phone through the fake native side
  std::string scene;                     // first view instead of the default
  std::string mode;                      // with --scene MainScene
  std::optional<int> difficulty;         // 1..3, stored for this run
  std::string script;                    // file of commands, "-" = standard input
  bool selfplay = false;
  int games = 1;                         // self-play matches
  std::optional<int> opponent;           // self-play computer difficulty
  std::string logFile;                   // self-play stroke log
  bool help = false;
  bool version = false;
};

// Parses argv. On a bad option returns nothing and sets `error` to the reason.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
// The short usage lines printed after a bad option.
std::string usageText();
// --help: what each option does, with examples.
std::string helpText();
// --version: "billiards VERSION".
std::string versionText();

// The default data folder: $XDG_DATA_HOME/billiards or ~/.local/share/billiards.
std::string defaultDataDir();

}  // namespace game
