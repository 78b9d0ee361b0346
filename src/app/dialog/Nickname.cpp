#include "app/dialog/Nickname.h"

#include <vector>

#include "engine/ui/Utf8.h"

namespace game {
namespace {

// C0 controls, DEL and the C1 block U+0080..U+009F.
bool isControl(std::string_view s, size_t i, size_t len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (len == 1) return b0 < 0x20 || b0 == 0x7F;
  if (len == 2) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    return b0 == 0xC2 && b1 >= 0x80 && b1 <= 0x9F;
  }
  return false;
}

// The code point of the well-formed sequence of `len` bytes at s[i].
char32_t decode(std::string_view s, size_t i, size_t len) {
  const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
  switch (len) {
    case 1: return b(0);
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    default: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  }
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

// Marks that belong to the character before them: combining marks, variation
// selectors, emoji skin tones, the keycap, emoji tags and the non-joiner.
bool isExtender(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
         c == 0x200C || c == kZeroWidthJoiner;
}

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Characters that show as nothing but space.
bool isBlankChar(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF ||
         c == 0x180E || c == 0x3164 || c == 0x115F || c == 0x1160;
}

struct Char {
  char32_t code;
  std::string_view bytes;
};

}  // namespace

std::string Nickname::clean(std::string_view text, size_t maxChars) {
  std::vector<Char> chars;
  for (size_t i = 0; i < text.size();) {
    const size_t len = eng::ui::utf8SequenceLength(text, i);
    if (len == 0) {
      ++i;  // a malformed byte: dropped
      continue;
    }
    if (!isControl(text, i, len)) chars.push_back({decode(text, i, len), text.substr(i, len)});
    i += len;
  }

  // The cut falls between two of what a person sees as one character each
  // (a base with its marks, an emoji sequence joined by U+200D, a flag's two
  // letters), so a long name never ends in half an emoji or a dangling joiner.
  size_t keep = chars.size();
  if (maxChars != 0 && chars.size() > maxChars) {
    keep = 0;
    size_t regional = 0;  // regional indicators in a row before i
    for (size_t i = 0; i <= maxChars; ++i) {
      const bool startsCluster =
          i == 0 || i == chars.size() ||
          !(isExtender(chars[i].code) || chars[i - 1].code == kZeroWidthJoiner ||
            (isRegionalIndicator(chars[i].code) && regional % 2 == 1));
      if (startsCluster) keep = i;
      if (i < chars.size()) regional = isRegionalIndicator(chars[i].code) ? regional + 1 : 0;
    }
  }
  while (keep > 0 && chars[keep - 1].code == kZeroWidthJoiner) --keep;

  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < keep; ++i) out.append(chars[i].bytes);
  return out;
}

bool Nickname::isBlank(std::string_view name) {
  for (size_t i = 0; i < name.size();) {
    const size_t len = eng::ui::utf8SequenceLength(name, i);
    if (len == 0) return false;
    const char32_t c = decode(name, i, len);
    if (!isBlankChar(c) && !isExtender(c)) return false;
    i += len;
  }
  return true;
}

Nickname::Saved Nickname::save(std::string_view edited, std::string_view remembered, size_t maxChars) {
  std::string name = clean(edited, maxChars);
  if (!isBlank(name)) return {std::move(name), false};
  return {std::string(remembered), true};
}

std::string Nickname::fromStored(std::string_view stored) {
  std::string name = clean(stored, kMaxChars);
  return isBlank(name) ? std::string() : name;
}

}  // namespace game
