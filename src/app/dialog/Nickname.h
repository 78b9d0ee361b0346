// The rules on the player's nickname as the profile card saves it.
//
// The only rule the game puts on a name is that it is not empty (a name of
// spaces only counts as empty: nothing would show); what it keeps is what a
// label can show and the store can give back: the text without control
// characters (C0, DEL and C1, which would break the label's line or show as
// boxes) and without malformed UTF-8 bytes, cut to the text field's maximum
// length in characters (code points), never inside a multi-byte character
// nor inside an emoji sequence, a flag or a letter with its marks, and
// never ending in a joiner. Every other character, commas and quotes included, is kept as
// it is: the name is stored as a string of its own, not as a field of a
// comma-separated record.
#pragma once

#include <string>
#include <string_view>

namespace game {

class Nickname {
 public:
  static constexpr const char* kUserNameKey = "UserName";
  // The profile card's name field takes this many characters (its layout,
  // MenuScene/InfoView, gives the field this maxLength).
  static constexpr size_t kMaxChars = 12;

  // The name as it is kept. `maxChars` 0 means no limit.
  static std::string clean(std::string_view text, size_t maxChars);
  // True when nothing in the name would show: empty, or only spaces
  // (of any width), zero-width characters, joiners and marks.
  static bool isBlank(std::string_view name);

  // What saving the edited field gives: the cleaned name when it is not
  // blank, else the name remembered when the edit began (refused).
  struct Saved {
    std::string name;
    bool refused = false;
  };
  static Saved save(std::string_view edited, std::string_view remembered, size_t maxChars);

  // A stored name as the game shows it: cleaned and cut to kMaxChars, so a
  // hand-edited or old store cannot draw a name past its box; "" when
  // nothing of it would show (the caller then treats it as absent). The
  // store itself is left as it is.
  static std::string fromStored(std::string_view stored);
};

}  // namespace game
