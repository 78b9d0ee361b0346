// Reads the text of a layout file into NodeDefs and checks every field.
//
// The parser is strict: an unknown type, a field of the wrong kind of value,
// a value out of range or a field that the node's type does not take is an
// error that names the file, the node (by its path of names) and the field,
// so a typo in a layout shows at once instead of as a missing node later.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/LayoutDef.h"

namespace eng::ui {

// The layout format version this parser reads.
constexpr int kLayoutVersion = 1;
// Nodes nest at most this deep (the game's own layouts use 7). Deeper is an
// error, as is JSON nested deeper than kMaxJsonDepth (a node level costs two:
// the node's object and its "children" array): the parser and the node tree
// are recursive, and a hostile file must not exhaust the stack.
constexpr int kMaxLayoutDepth = 64;
constexpr int kMaxJsonDepth = 2 * kMaxLayoutDepth + 8;

struct LayoutParseResult {
  std::optional<NodeDef> root;  // set on success
  std::string error;            // set on failure: one line, starting with the file
  explicit operator bool() const { return root.has_value(); }
};

// `file` only labels messages; nothing is read from disk.
LayoutParseResult parseLayout(std::string_view json, const std::string& file);

}  // namespace eng::ui
