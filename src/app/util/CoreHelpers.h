// Small globals every screen uses: node lookup by a dotted path, touch
// wiring of widgets, string splitting and diagnostic log lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"

namespace eng::ui {
class Widget;
}

namespace game {

// [SECTION] lookup ------------------------------------------------------------

// Follows "Layer.layer": each name among the direct children of the node
// found so far. nullptr as soon as a name is missing, or when `node` is null.
eng::Node* get_child(eng::Node* node, std::string_view dottedPath);
template <class T>
T* get_child(eng::Node* node, std::string_view dottedPath) {
  return dynamic_cast<T*>(get_child(node, dottedPath));
}

// [SECTION] touch -------------------------------------------------------------

// A touch phase callback; it receives the widget that was touched.
using TouchHandler = std::function<void(eng::ui::Widget*)>;

// Turns touch on for the widget and installs its one touch handler, calling
// the callback of each phase (empty callbacks are skipped). A later call on
// the same widget replaces the handler. Does nothing when `node` is null or
// not a widget. Screens pass the press sound as `began` and act on `ended`.
void set_touch(eng::Node* node, TouchHandler began, TouchHandler moved, TouchHandler ended,
               TouchHandler cancelled = nullptr);
// set_touch with only the release.
void set_touch_end(eng::Node* node, TouchHandler ended);

// [SECTION] splitting ---------------------------------------------------------

// The pieces of `text` between occurrences of `separator` (taken literally),
// empty pieces included: "1,,3" -> "1", "", "3". An empty text gives no list
// at all (nullopt), which the record parsers read as "no record stored".
// An empty separator gives the whole text as its only piece.
std::optional<std::vector<std::string>> Split(std::string_view text, std::string_view separator);

// One piece of split(): its text and, when numbers were asked for, its value
// (absent when the piece is not a number).
struct SplitPiece {
  std::string text;
  std::optional<double> number;
};

// Like Split, except that after a match the search resumes one character
// behind the match's start (the same for one-character separators; with a
// longer separator the rest of it begins the next piece), and an empty text
// gives one empty piece. With `numbers` each piece is also read as a decimal
// number (surrounding spaces allowed).
std::vector<SplitPiece> split(std::string_view text, std::string_view separator,
                              bool numbers = false);

// A decimal number filling the whole text (spaces around it allowed), or
// nullopt; infinities and NaN are not numbers here.
std::optional<double> parseNumber(std::string_view text);

// [SECTION] logging -----------------------------------------------------------

// A diagnostic line: on the phone it goes to the native log (AppActivity's
// tarnToLog); elsewhere to the game's log.
void cctarn2Log(const std::string& text);
// A printf-style diagnostic line to the game's log.
void cclog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace game
