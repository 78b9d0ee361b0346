// UTF-8 helpers for text that people type or that layouts carry.
//
// Lengths are counted in characters (code points), the unit a text field's
// maximum length uses. Nothing here ever leaves a multi-byte sequence split.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::ui {

// The byte length of the valid sequence starting at s[i], or 0 when the bytes
// there are not a well-formed character (bad lead byte, missing continuation,
// overlong form, surrogate or value above U+10FFFF).
size_t utf8SequenceLength(std::string_view s, size_t i);

// `s` with every malformed byte dropped; well-formed characters are kept.
std::string utf8Sanitize(std::string_view s);

// Number of characters of a well-formed string; a malformed byte counts as one.
size_t utf8Length(std::string_view s);

// The first `maxChars` characters of `s` (all of it when shorter).
std::string utf8Prefix(std::string_view s, size_t maxChars);

// Removes the last whole character; false when `s` was empty.
bool utf8PopBack(std::string& s);

}  // namespace eng::ui
