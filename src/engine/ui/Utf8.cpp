/*
 * Steps through UTF-8 text one character at a time, with utf8SequenceLength() as the single judge
 * of what is well formed. The other functions ask it for the byte length at a position and treat 0
 * as one stray byte, so they get past bad input and still terminate.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace eng::ui {
namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t utf8SequenceLength(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  auto c0 = static_cast<unsigned char>(s[i]);
  if (c0 < 0x80) return 1;
  size_t n;
  uint32_t cp;
  if (c0 >= 0xC2 && c0 <= 0xDF) {
    n = 2;
    cp = c0 & 0x1F;
  } else if (c0 >= 0xE0 && c0 <= 0xEF) {
    n = 3;
    cp = c0 & 0x0F;
  } else if (c0 >= 0xF0 && c0 <= 0xF4) {
    n = 4;
    cp = c0 & 0x07;
  } else {
    return 0;  // continuation byte as lead, or C0/C1/F5..FF
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if (!isContinuation(c)) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  if (n == 3 && cp < 0x800) return 0;                     // overlong
  // The lead byte alone does not settle the range: F4 90 80 80 passes the checks above but decodes
  // to 0x110000.
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;  // overlong / too big
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;               // surrogate halves
  return n;
}

std::string utf8Sanitize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t n = utf8SequenceLength(s, i);
    if (n == 0) {
      // Skips only the bad byte, so in C3 41 the valid 0x41 after it is kept.
      ++i;
      continue;
    }
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

size_t utf8Length(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++count) {
    size_t n = utf8SequenceLength(s, i);
    i += n == 0 ? 1 : n;
  }
  return count;
}

std::string utf8Prefix(std::string_view s, size_t maxChars) {
  size_t i = 0;
  for (size_t count = 0; i < s.size() && count < maxChars; ++count) {
    size_t n = utf8SequenceLength(s, i);
    i += n == 0 ? 1 : n;
  }
  // The index advanced by whole sequences, so the cut falls on a character boundary; a limit of 0
  // gives an empty string.
  return std::string(s.substr(0, i));
}

bool utf8PopBack(std::string& s) {
  if (s.empty()) return false;
  // Walk back over continuation bytes to the lead byte, but only as far as a
  // well-formed sequence could reach; a stray byte goes alone.
  size_t end = s.size();
  size_t start = end - 1;
  while (start > 0 && end - start < 4 && isContinuation(static_cast<unsigned char>(s[start]))) --start;
  // For 61 C3 A9 the walk stops at C3, whose length 2 matches the 2 bytes left, and both go. For
  // 61 A9 it stops at 61, whose length 1 does not match, so only A9 goes.
  if (utf8SequenceLength(s, start) == end - start) {
    s.erase(start);
  } else {
    s.pop_back();
  }
  return true;
}

}  // namespace eng::ui
