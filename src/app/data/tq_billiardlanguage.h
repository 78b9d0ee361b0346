// The localized text table and its lookup.
//
// Every text the game shows from its own code (not baked into a layout) is a
// row of this table, addressed by a string id (tq_language_index.h). Three
// columns sit side by side: simplified Chinese, English, traditional Chinese.
//
// Some rows are formats with exactly one placeholder: "%d" for an integer
// (76, 90-94, 99, 178) or "%s" for a string (231). Fill them with dtq_format,
// never with printf: the placeholder is substituted here, so a value that
// itself contains "%" is shown as it is. Multi-line rows (the tutorial chat
// bubbles 190, 192, 196, 198) separate their lines with "|".
#pragma once

#include <map>
#include <string>

#include "app/data/tq_language_index.h"

namespace game {

struct LanguageRow {
  int id = 0;        // equal to the row's key in the table
  std::string des;   // the screen or group the row belongs to; for translators, never shown
  std::string CH;    // simplified Chinese
  std::string EN;    // English
  std::string TW;    // traditional Chinese

  // The column of a language code; any code other than CH and TW reads EN.
  const std::string& text(int languageType) const;
};

// id -> row, built once on first use.
const std::map<int, LanguageRow>& dtq_billiardlanguage();

// The text of a row in the column of CurrentLanguageType. An id without a row
// answers "" and logs one line the first time that id is asked for.
const std::string& dtq_language(int id);
// The same in a given language code.
const std::string& dtq_language(int id, int languageType);

// A format row filled with its one value, in the current language.
std::string dtq_format(int id, int value);
std::string dtq_format(int id, const std::string& value);

// Substitutes the first "%d" (integer) or "%s" (string) of a pattern with the
// value; the value is inserted as it is and never read as a pattern. A pattern
// without that placeholder is returned unchanged. Anything else, "%" included,
// is literal text.
std::string formatText(const std::string& pattern, int value);
std::string formatText(const std::string& pattern, const std::string& value);

}  // namespace game
