// The rules on the player's nickname as the profile card saves it.
//
// The only rule the game puts on a name is that it is not empty; what it
// keeps is what a label can show and the store can give back: the text
// without control characters (C0, DEL and C1, which would break the label's
// line or show as boxes) and without malformed UTF-8 bytes, cut to the text
// field's maximum length in characters (never inside a multi-byte
// character). Every other character, commas and quotes included, is kept as
// it is: the name is stored as a string of its own, not as a field of a
// comma-separated record.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Nickname {
 public:
  static constexpr const char* kUserNameKey = "UserName";

  // The name as it is kept. `maxChars` 0 means no limit.
  static std::string clean(std::string_view text, size_t maxChars);

  // What saving the edited field gives: the cleaned name when it is not
  // empty, else the name remembered when the edit began (refused).
  struct Saved {
    std::string name;
    bool refused = false;
  };
  static Saved save(std::string_view edited, std::string_view remembered, size_t maxChars);
};

}  // namespace game
