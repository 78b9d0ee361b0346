// The bot nickname table: the default nickname of a new player and the names
// the online matchmaking settles on.
#pragma once

#include <string>
#include <vector>

namespace game {

struct UserNameRow {
  int ID = 0;        // 1 to 50, the row's position in the table
  std::string Name;  // at most 12 characters, letters, digits and "_"
};

// The 50 rows in ID order.
const std::vector<UserNameRow>& dtq_username();

// The Name of a row drawn uniformly with eng::randomInt(1, 50).
const std::string& randomUserName();

}  // namespace game
