#include "app/dialog/Nickname.h"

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

}  // namespace

std::string Nickname::clean(std::string_view text, size_t maxChars) {
  std::string out;
  out.reserve(text.size());
  size_t chars = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t len = eng::ui::utf8SequenceLength(text, i);
    if (len == 0) {
      ++i;  // a malformed byte: dropped
      continue;
    }
    if (!isControl(text, i, len)) {
      if (maxChars != 0 && chars == maxChars) break;
      out.append(text.substr(i, len));
      ++chars;
    }
    i += len;
  }
  return out;
}

Nickname::Saved Nickname::save(std::string_view edited, std::string_view remembered, size_t maxChars) {
  std::string name = clean(edited, maxChars);
  if (!name.empty()) return {std::move(name), false};
  return {std::string(remembered), true};
}

}  // namespace game
