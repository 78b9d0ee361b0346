// What later screens add to the automation: the match screen supplies the
// `table`, `players` and `record` parts of the dump and answers the table
// commands. A hook left empty means "not available now".
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

struct AutomationHooks {
  std::function<nlohmann::json()> table;    // null while no match screen runs
  std::function<nlohmann::json()> players;  // [] while no match screen runs
  std::function<nlohmann::json()> record;   // the player record in memory
  // A table command ("place", "aim", ...) with its words; returns "" on success
  // or the reason it failed. Empty: no match screen is running.
  std::function<std::string(const std::string& name, const std::vector<std::string>& args)> tableCommand;

  static AutomationHooks& instance();
};

}  // namespace game
