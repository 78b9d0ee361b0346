// Automation scripts: one command a line; blank lines and lines starting
// with '#' are skipped. Parsing checks every line's shape before anything
// runs, so a typo fails at once with its line number.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct ScriptCommand {
  int line = 0;                    // 1-based line in the script
  std::string name;                // "wait", "tap", ...
  std::vector<std::string> args;   // the words after the name
  std::string rest;                // everything after the name, trimmed (for "native NAME ARG")

  double num(size_t i) const;      // args[i] as a number (already validated)
};

// Limits that keep a script's numbers meaningful: a wait (or its frames) of
// at most a day of game time, a drag of at most a minute (one queued move a
// frame), and no number beyond kMaxScriptNumber, so each fits the float or
// int it becomes.
constexpr int kMaxWaitSeconds = 86400;
constexpr int kMaxDragSeconds = 60;
constexpr int kMaxScriptNumber = 10000000;

struct ScriptError {
  int line = 0;
  std::string reason;
};

// Parses a whole script. On the first bad line returns nothing and fills `err`.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& err);

// "true"/"false" (also 1/0, on/off). Nothing for anything else.
std::optional<bool> parseBoolWord(const std::string& s);

}  // namespace game
