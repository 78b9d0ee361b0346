/*
 * Small helpers shared by the screens: child lookup by path, touch wiring, text splitting, number
 * reading and logging. The two splitters share pieces and differ in where the search resumes and
 * in how they treat empty text. split can also read each piece through parseNumber, which reports
 * unreadable text as no value.
 */
#include "app/util/CoreHelpers.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "app/util/AppUtil.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/NodePath.h"
#include "engine/ui/Widget.h"

namespace game {

eng::Node* get_child(eng::Node* node, std::string_view dottedPath) {
  return eng::getChildByDottedPath(node, dottedPath);
}

void set_touch(eng::Node* node, TouchHandler began, TouchHandler moved, TouchHandler ended,
               TouchHandler cancelled) {
  // A null node or one that is not a widget is left alone, without an error.
  auto* widget = dynamic_cast<eng::ui::Widget*>(node);
  if (!widget) return;
  widget->setTouchEnabled(true);
  widget->addTouchEventListener(
      [began = std::move(began), moved = std::move(moved), ended = std::move(ended),
       cancelled = std::move(cancelled)](eng::ui::Widget* w, eng::ui::TouchEventType type) {
        using T = eng::ui::TouchEventType;
        const TouchHandler* fn = nullptr;
        switch (type) {
          case T::Began: fn = &began; break;
          case T::Moved: fn = &moved; break;
          case T::Ended: fn = &ended; break;
          case T::Canceled: fn = &cancelled; break;
        }
        // Handlers may be empty, as set_touch_end passes them for three of the four events, and
        // calling an empty std::function would throw.
        if (fn && *fn) (*fn)(w);
      });
}

void set_touch_end(eng::Node* node, TouchHandler ended) {
  set_touch(node, nullptr, nullptr, std::move(ended), nullptr);
}

namespace {

// Pieces of `text` split at `separator`; after a match at `at` the search
// goes on from at + resume(separator length).
std::vector<std::string> pieces(std::string_view text, std::string_view separator,
                                bool resumeBehindMatch) {
  std::vector<std::string> out;
  // An empty separator would match at each position, so the text comes back as one piece.
  if (separator.empty()) {
    out.emplace_back(text);
    return out;
  }
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, at - start));
    // With separator "::", "a::b" gives "a" and "b" when resuming behind the match, but "a" and
    // ":b" when resuming one character on. For a one-character separator both are the same.
    start = at + (resumeBehindMatch ? separator.size() : 1);
  }
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Empty text gives no list at all, whereas split gives one empty piece.
std::optional<std::vector<std::string>> Split(std::string_view text, std::string_view separator) {
  if (text.empty()) return std::nullopt;
  return pieces(text, separator, true);
}

std::vector<SplitPiece> split(std::string_view text, std::string_view separator, bool numbers) {
  std::vector<SplitPiece> out;
  for (auto& p : pieces(text, separator, false)) {
    SplitPiece piece;
    // Must come before the move below, which leaves p without its text.
    if (numbers) piece.number = parseNumber(p);
    piece.text = std::move(p);
    out.push_back(std::move(piece));
  }
  return out;
}

std::optional<double> parseNumber(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // The reader takes no leading '+', which stored records never carry but a
  // hand-edited one might.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // After a dropped '+' a second sign is refused; otherwise "+-5" would be read as -5.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  return eng::parseDecimal(text);
}

void cctarn2Log(const std::string& text) {
  if (isAndroid()) {
    callNative(kNativeAppActivity, "tarnToLog", {text});
    return;
  }
  eng::log("%s", text.c_str());
}

void cclog(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // The measuring pass uses up its argument list, so it works on a copy and args stays fresh for
  // the writing pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string line;
  if (n > 0) {
    // One extra place for the terminating zero, cut off again afterwards: "42" measures 2, is
    // written into 3 and ends at 2. When measuring gives zero or an error, an empty line is
    // logged.
    line.resize(size_t(n) + 1);
    std::vsnprintf(line.data(), line.size(), fmt, args);
    line.resize(size_t(n));
  }
  va_end(args);
  eng::logLine(line);
}

}  // namespace game
