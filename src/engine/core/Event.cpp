/*
 * Translates between key codes and lower-case names in both directions, using the same tables. The
 * function, digit and letter keys are found by their offset from the first key of their run, and
 * the rest by a search of a pair table, so a name written by one function is read back by the
 * other as the same key.
 */
#include "engine/core/Event.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace eng {

namespace {

struct KeyName {
  KeyCode key;
  const char* name;
};

// Holds the keys outside the three runs; a key in neither place would print as "unknown" and could
// not be read back.
constexpr KeyName kNamed[] = {
    {KeyCode::Unknown, "unknown"}, {KeyCode::Back, "back"},         {KeyCode::Menu, "menu"},
    {KeyCode::Escape, "escape"},   {KeyCode::Enter, "enter"},       {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},         {KeyCode::Space, "space"},       {KeyCode::Delete, "delete"},
    {KeyCode::Home, "home"},       {KeyCode::End, "end"},           {KeyCode::PageUp, "pageup"},
    {KeyCode::PageDown, "pagedown"}, {KeyCode::Left, "left"},       {KeyCode::Right, "right"},
    {KeyCode::Up, "up"},           {KeyCode::Down, "down"},         {KeyCode::Shift, "shift"},
    {KeyCode::Ctrl, "ctrl"},       {KeyCode::Alt, "alt"},
};

constexpr const char* kFunctionNames[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                          "f7", "f8", "f9", "f10", "f11", "f12"};
constexpr const char* kDigitNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kLetterNames[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                        "s", "t", "u", "v", "w", "x", "y", "z"};

}  // namespace

const char* keyCodeName(KeyCode k) {
  int v = int(k);
  // Relies on F1 to F12 being consecutive in the enum: F3 minus F1 is 2, which picks "f3".
  if (v >= int(KeyCode::F1) && v <= int(KeyCode::F12)) return kFunctionNames[v - int(KeyCode::F1)];
  if (v >= int(KeyCode::Num0) && v <= int(KeyCode::Num9)) return kDigitNames[v - int(KeyCode::Num0)];
  if (v >= int(KeyCode::A) && v <= int(KeyCode::Z)) return kLetterNames[v - int(KeyCode::A)];
  for (auto& n : kNamed)
    if (n.key == k) return n.name;
  return "unknown";
}

KeyCode keyCodeFromName(const std::string& raw) {
  std::string name = raw;
  // tolower is undefined for negative values other than EOF, so the lambda takes an unsigned char;
  // "PageUp" becomes "pageup" and matches.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (auto& n : kNamed)
    if (name == n.name) return n.key;
  for (int i = 0; i < 12; ++i)
    if (name == kFunctionNames[i]) return KeyCode(int(KeyCode::F1) + i);
  for (int i = 0; i < 10; ++i)
    if (name == kDigitNames[i]) return KeyCode(int(KeyCode::Num0) + i);
  for (int i = 0; i < 26; ++i)
    if (name == kLetterNames[i]) return KeyCode(int(KeyCode::A) + i);
  return KeyCode::Unknown;
}

}  // namespace eng
