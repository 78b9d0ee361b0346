/*
 * Turns the command line into an Options value or one error message, and supplies the help, usage
 * and version texts. parseOptions walks the arguments once, checking values through parseInt and
 * validMode as it meets them, and then checks which options may go together. Nothing is printed or
 * started here; the caller acts on the result.
 */
#include "main/Options.h"

#include <cerrno>
#include <cstdlib>
#include <set>

#ifndef BILLIARDS_VERSION
// Used only when the build does not define a version itself.
#define BILLIARDS_VERSION "0.0.0"
#endif

namespace game {
namespace {

// Accepts a decimal number only if it fills the whole string and lies from lo to hi, both
// included. On failure out keeps its old value.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise be taken for a new one.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // end must have reached the terminator: "12x" stops at the x and is refused.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool validMode(const std::string& m) {
  static const std::set<std::string> modes = {"8ball",        "9ball",        "snooker",
                                              "online-8ball", "online-9ball", "online-snooker"};
  if (modes.count(m)) return true;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. For
  // "level:12" the number is read from index 6 and gives 12; "level:86" is out of range. The
  // number itself is dropped, since the caller stores the whole text.
  if (m.rfind("level:", 0) == 0) {
    long long n = 0;
    return parseInt(m.substr(6), 1, 85, n);
  }
  return false;
}

}  // namespace

std::string usageText() {
  return "usage: billiards [--headless] [--data-dir DIR] [--seed N] [--screen WxH] [--lang TAG]\n"
         "                 [--native fake] [--scene NAME] [--mode M] [--difficulty 1|2|3]\n"
         "                 [--script FILE|-] [--selfplay --games N [--opponent D] [--log FILE]]\n"
         "       billiards --help | --version\n";
}

// Built on each call because it includes the usage text and the data folder worked out from the
// current environment.
std::string helpText() {
  return "billiards - eight-ball, nine-ball and snooker against the computer, a simulated online match\n"
         "and 85 challenge levels. Without options it opens the game in a window: the mouse is the\n"
         "finger, Escape the phone's back key, F11 full screen.\n"
         "\n" +
         usageText() +
         "\n"
         "Options:\n"
         "  --headless          run without a window or sound; every frame advances exactly 1/60 s\n"
         "  --data-dir DIR      keep the save (store.json) in DIR instead of the user's data folder\n"
         "                      (" + defaultDataDir() + ")\n"
         "  --seed N            seed the random numbers with N instead of the time, to repeat a game\n"
         "  --screen WxH        pretend the device screen is W x H pixels (the window's first size)\n"
         "  --lang TAG          the device language: en, zh, zh-TW, ... (default: from LANG)\n"
         "  --native fake       behave as on the phone, talking to a scripted fake of its native side\n"
         "  --scene NAME        start on this screen (MainScene, LevelScene, ModeScene, ...)\n"
         "  --mode M            with --scene MainScene or --selfplay: 8ball, 9ball, snooker,\n"
         "                      online-8ball, online-9ball, online-snooker or level:N (1-85)\n"
         "  --difficulty D      the computer's level for this run: 1 Easy, 2 Medium, 3 Hard\n"
         "  --script FILE       run the automation commands in FILE (- for standard input);\n"
         "                      see the automation document for the commands\n"
         "  --selfplay          play whole matches by themselves and print a JSON summary;\n"
         "                      needs --headless and --mode\n"
         "  --games N           with --selfplay: how many matches (or tries of a level)\n"
         "  --opponent D        with --selfplay: the computer's level (default: --difficulty)\n"
         "  --log FILE          with --selfplay: write a line per stroke to FILE\n"
         "  --help, -h          print this help and exit\n"
         "  --version           print the version and exit\n"
         "\n"
         "Examples:\n"
         "  billiards                       play in a window\n"
         "  billiards --headless --selfplay --mode 9ball --games 20 --difficulty 1 --opponent 3\n"
         "                                  twenty nine-ball matches, Easy against Hard, by themselves\n"
         "\n"
         "Exit status: 0 done, 1 the game could not start, 2 a bad option, 3 a script command failed.\n";
}

std::string versionText() { return std::string("billiards ") + BILLIARDS_VERSION + "\n"; }

// Stops at the first problem, returning nullopt with error filled in; on success error is left
// untouched. When an option is repeated, the later value wins. Help and version only set flags
// here, so a bad option beside them is still an error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Moves the caller's index onto the value, so the loop does not read it as an option. For
  // "--seed 7" at index 0, i becomes 1 and the loop goes on at 2. The next argument is taken
  // whatever it looks like, even if it starts with dashes.
  auto need = [&](size_t& i, const std::string& opt) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = opt + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    // Refers to the option's own element, so it still names the option in messages after need has
    // moved i.
    const std::string& a = args[i];
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--selfplay") {
      o.selfplay = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      if (v->empty()) { error = "--data-dir needs a folder"; return std::nullopt; }
      o.dataDir = *v;
    } else if (a == "--seed") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      // The upper bound is the largest signed 64-bit value, so with negatives refused the cast to
      // unsigned keeps the number exactly.
      if (!parseInt(*v, 0, 0x7fffffffffffffffLL, n)) { error = "--seed needs a whole number >= 0, not \"" + *v + "\""; return std::nullopt; }
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--screen") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      // Splits at the first x: "1280x720" gives 1280 and 720. In "1280x720x2" the second part is
      // "720x2", which parseInt refuses.
      auto x = v->find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !parseInt(v->substr(0, x), 16, 16384, w) ||
          !parseInt(v->substr(x + 1), 16, 16384, h)) {
        error = "--screen needs WxH in pixels (16 to 16384 each), not \"" + *v + "\"";
        return std::nullopt;
      }
      o.screenW = static_cast<int>(w);
      o.screenH = static_cast<int>(h);
      // Lets later code tell a size the user asked for from the default one.
      o.screenGiven = true;
    } else if (a == "--lang") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      // Taken as it is, with no check of the tag here.
      o.lang = *v;
    } else if (a == "--native") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      // Any other word is an error, so a misspelt value cannot quietly run without the fake.
      if (*v != "fake") { error = "--native takes only \"fake\", not \"" + *v + "\""; return std::nullopt; }
      o.nativeFake = true;
    } else if (a == "--scene") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      if (v->empty()) { error = "--scene needs a view name"; return std::nullopt; }
      o.scene = *v;
    } else if (a == "--mode") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      if (!validMode(*v)) {
        error = "--mode takes 8ball, 9ball, snooker, online-8ball, online-9ball, online-snooker or level:N (1-85), not \"" + *v + "\"";
        return std::nullopt;
      }
      o.mode = *v;
    } else if (a == "--difficulty" || a == "--opponent") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      // Both options share this branch: a names the right one in the message and selects the field
      // that is set.
      if (!parseInt(*v, 1, 3, n)) { error = a + " takes 1, 2 or 3, not \"" + *v + "\""; return std::nullopt; }
      (a == "--difficulty" ? o.difficulty : o.opponent) = static_cast<int>(n);
    } else if (a == "--script") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      if (v->empty()) { error = "--script needs a file or -"; return std::nullopt; }
      o.script = *v;
    } else if (a == "--games") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      // The cap of 1000000 also keeps the value well within an int for the cast below.
      if (!parseInt(*v, 1, 1000000, n)) { error = "--games needs a whole number >= 1, not \"" + *v + "\""; return std::nullopt; }
      o.games = static_cast<int>(n);
    } else if (a == "--log") {
      auto v = need(i, a);
      if (!v) return std::nullopt;
      o.logFile = *v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  // These checks wait until all arguments are read, so the order of options does not matter:
  // --mode may come before the --scene it depends on. A mode that nothing would use is refused
  // rather than ignored.
  if (!o.mode.empty() && o.scene != "MainScene" && !o.selfplay) {
    error = "--mode goes with --scene MainScene or --selfplay";
    return std::nullopt;
  }
  if (o.selfplay && o.mode.empty()) {
    error = "--selfplay needs --mode";
    return std::nullopt;
  }
  // Self-play chooses its own screen, so a script or a starting scene is turned down instead of
  // being dropped silently.
  if (o.selfplay && (!o.script.empty() || !o.scene.empty())) {
    error = "--selfplay plays the match screen by itself: it takes no --script or --scene";
    return std::nullopt;
  }
  return o;
}

// The first variable that is set and not empty decides: XDG_DATA_HOME of "/srv/d" gives
// "/srv/d/billiards". With neither set, the folder is relative to the working directory. The path
// is only composed here, not created.
std::string defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/billiards";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/billiards";
  return "./billiards-data";
}

}  // namespace game
