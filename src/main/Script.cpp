/*
 * Turns script text into a list of commands, stopping at the first line that breaks a rule. Each
 * line is split into a name and words, and the name is looked up in a table of word counts and
 * numeric positions before the checks for single commands run. That order matters: the later
 * checks index the words and convert them freely because count and number format have already
 * passed. Nothing is executed here, so whether a node, ball or pocket exists is not decided at
 * this stage.
 */
#include "main/Script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace game {
namespace {

// The whole word must be consumed, so "12abc" fails at the 'a', and "inf", "nan" and an
// overflowing "1e999" fail the finite test. The empty string is refused first because strtod would
// stop at its terminator and let it pass as 0.
bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  return *end == '\0' && std::isfinite(v);
}

// The '\r' in the set lets scripts with Windows line ends parse, since getline removes only the
// '\n'.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Shape of each command: minimum and maximum word count, and which words must be numbers.
struct Shape {
  size_t minArgs, maxArgs;
  // Zero-based positions among the words after the name. An optional word may be listed too, so
  // users of this list must check that the word is present.
  std::vector<size_t> numeric;
  const char* usage;
};

const std::map<std::string, Shape>& shapes() {
  // Built on the first call and kept for the whole run, so references into the table stay valid.
  static const std::map<std::string, Shape> s = {
      {"wait", {1, 1, {0}, "wait SECONDS"}},
      {"frames", {1, 1, {0}, "frames N"}},
      {"tap", {2, 2, {0, 1}, "tap X Y"}},
      {"press", {2, 2, {0, 1}, "press X Y"}},
      {"move", {2, 2, {0, 1}, "move X Y"}},
      {"release", {2, 2, {0, 1}, "release X Y"}},
      {"cancel", {2, 2, {0, 1}, "cancel X Y"}},
      {"drag", {5, 5, {0, 1, 2, 3, 4}, "drag X1 Y1 X2 Y2 SECONDS"}},
      {"tapnode", {1, 1, {}, "tapnode PATH"}},
      {"pressnode", {1, 1, {}, "pressnode PATH"}},
      {"releasenode", {1, 1, {}, "releasenode PATH"}},
      {"key", {1, 1, {}, "key back"}},
      {"native", {1, 2, {}, "native NAME [ARG]"}},
      {"set", {2, 2, {}, "set native.KEY VALUE"}},
      {"dump", {0, 1, {}, "dump [FILE]"}},
      {"node", {1, 2, {}, "node PATH [FILE]"}},
      {"screenshot", {1, 1, {}, "screenshot FILE"}},
      {"place", {3, 3, {0, 1, 2}, "place NUM X Y"}},
      {"placetag", {3, 3, {0, 1, 2}, "placetag TAG X Y"}},
      {"remove", {1, 1, {0}, "remove NUM"}},
      {"removetag", {1, 1, {0}, "removetag TAG"}},
      {"aim", {1, 1, {0}, "aim DEGREES"}},
      {"aimat", {3, 4, {1, 2, 3}, "aimat direct|bank|kick|combo TAG POCKET [RAIL|FIRSTTAG]"}},
      {"turn", {1, 1, {0}, "turn DEGREES"}},
      {"spin", {2, 3, {0, 1, 2}, "spin X Y [ELEVATION]"}},
      {"strike", {1, 1, {0}, "strike PERCENT"}},
      {"autoplay", {1, 2, {}, "autoplay on [D] | autoplay off"}},
      {"quit", {0, 0, {}, "quit"}},
  };
  return s;
}

}  // namespace

// A missing word throws std::out_of_range, while a word that is not a number reads as 0.
double ScriptCommand::num(size_t i) const { return std::strtod(args.at(i).c_str(), nullptr); }

// Case matters: "True" gives nothing. Test the result for presence, not for its value: "false"
// returns a filled optional, which parseScript accepts as valid.
std::optional<bool> parseBoolWord(const std::string& s) {
  if (s == "true" || s == "1" || s == "on") return true;
  if (s == "false" || s == "0" || s == "off") return false;
  return std::nullopt;
}

// An empty script gives an empty list, which differs from the nothing returned on failure. `err`
// is left untouched on success.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& err) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Captures the line counter by reference, so the error carries the line being parsed when it is
  // called.
  auto fail = [&](const std::string& why) {
    err.line = lineNo;
    err.reason = why;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = trim(raw);
    // Only a leading '#' makes a comment. After a command it is an ordinary word, so "quit # done"
    // fails the word count.
    if (line.empty() || line[0] == '#') continue;
    ScriptCommand c;
    c.line = lineNo;
    std::istringstream words(line);
    words >> c.name;
    std::string w;
    while (words >> w) c.args.push_back(w);
    // The name starts at index 0 because the line is already trimmed. Inner blanks survive here
    // but not in the split words: "native say a  b" keeps both blanks between a and b.
    c.rest = trim(line.substr(c.name.size()));
    auto it = shapes().find(c.name);
    if (it == shapes().end()) return fail("unknown command \"" + c.name + "\"");
    const Shape& sh = it->second;
    // native passes its argument through whole (it may hold blanks).
    size_t count = c.name == "native" ? std::min<size_t>(c.args.size(), 2) : c.args.size();
    if (count < sh.minArgs || count > sh.maxArgs)
      return fail(std::string("expected \"") + sh.usage + "\"");
    for (size_t i : sh.numeric) {
      // The bounds test covers optional words: "spin 0 0" has two words although position 2 is
      // listed as numeric.
      if (i < c.args.size() && !isNumber(c.args[i]))
        return fail("\"" + c.args[i] + "\" is not a number in \"" + sh.usage + "\"");
    }
    // Every number becomes a float or an int: beyond this it could not.
    for (size_t i : sh.numeric) {
      if (i < c.args.size() && std::fabs(c.num(i)) > kMaxScriptNumber)
        return fail("\"" + c.args[i] + "\" is beyond " + std::to_string(kMaxScriptNumber) + " in \"" + sh.usage +
                    "\"");
    }
    if (c.name == "key" && c.args[0] != "back") return fail("only \"key back\" exists");
    if (c.name == "wait" && c.num(0) < 0) return fail("wait needs seconds >= 0");
    if (c.name == "wait" && c.num(0) > kMaxWaitSeconds)
      return fail("wait takes at most " + std::to_string(kMaxWaitSeconds) + " seconds (a day of game time)");
    // A value with a fraction differs from its floor: 2.5 against 2 is refused, while "3.0" passes
    // as whole.
    if (c.name == "frames" && (c.num(0) < 0 || c.num(0) != std::floor(c.num(0))))
      return fail("frames needs a whole number >= 0");
    // At 60 frames a second the limit is 86400 * 60 = 5184000, tighter than the general number
    // limit checked above.
    if (c.name == "frames" && c.num(0) > kMaxWaitSeconds * 60.0)
      return fail("frames takes at most " + std::to_string(kMaxWaitSeconds * 60) + " (a day of game time)");
    if (c.name == "drag" && c.num(4) < 0) return fail("drag needs seconds >= 0");
    if (c.name == "drag" && c.num(4) > kMaxDragSeconds)
      return fail("drag takes at most " + std::to_string(kMaxDragSeconds) + " seconds (one move a frame)");
    if ((c.name == "place" || c.name == "placetag" || c.name == "remove" || c.name == "removetag") &&
        c.num(0) != std::floor(c.num(0)))
      return fail(std::string("\"") + sh.usage + "\" needs a whole " +
                  (c.name == "place" || c.name == "remove" ? "ball number" : "tag") + ", not \"" + c.args[0] + "\"");
    if (c.name == "strike" && (c.num(0) < 0 || c.num(0) > 100)) return fail("strike takes 0 to 100 percent");
    if (c.name == "set") {
      // The first three settings take a boolean word; the language alone takes a number.
      static const char* keys[] = {"native.network", "native.interstitial", "native.rewarded",
                                   "native.language"};
      bool known = false;
      for (auto k : keys) known = known || c.args[0] == k;
      if (!known) return fail("unknown setting \"" + c.args[0] + "\"");
      if (c.args[0] == "native.language") {
        // What the phone answers is a Java int.
        const std::string& v = c.args[1];
        // 0.5 stands for "not a number": it is not whole, so such a word fails the next test and
        // shares its message.
        const double n = isNumber(v) ? std::strtod(v.c_str(), nullptr) : 0.5;
        if (n != std::floor(n) || std::fabs(n) > 2147483647.0)
          return fail("native.language takes a whole number from -2147483648 to 2147483647, not \"" + v + "\"");
      } else if (!parseBoolWord(c.args[1])) {
        return fail(c.args[0] + " takes true or false");
      }
    }
    if (c.name == "aimat") {
      const std::string& k = c.args[0];
      if (k != "direct" && k != "bank" && k != "kick" && k != "combo")
        return fail("aimat takes direct, bank, kick or combo");
      // Compares two conditions: direct must have exactly three words and the other kinds must
      // not. "aimat bank 3 2" has three words without being direct, so it fails; the table already
      // limits the count to three or four.
      if ((k == "direct") != (c.args.size() == 3))
        return fail(k == "direct" ? "expected \"aimat direct TAG POCKET\""
                                  : "expected \"aimat " + k + " TAG POCKET " + (k == "combo" ? "FIRSTTAG" : "RAIL") + "\"");
    }
    if (c.name == "autoplay") {
      if (c.args[0] == "off") {
        if (c.args.size() != 1) return fail("expected \"autoplay off\"");
      } else if (c.args[0] == "on") {
        // Compared as text, so "2.0" is refused. Without a second word the difficulty is simply
        // left out.
        if (c.args.size() == 2 && !(c.args[1] == "1" || c.args[1] == "2" || c.args[1] == "3"))
          return fail("autoplay difficulty is 1, 2 or 3");
      } else {
        return fail("expected \"autoplay on [D]\" or \"autoplay off\"");
      }
    }
    // Reached only after every check for this line. If a later line fails, the commands collected
    // so far are dropped with the list.
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace game
