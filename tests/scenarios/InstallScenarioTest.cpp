// The game as a desktop installs it: `cmake --install` into a prefix, run from
// another folder and from a moved prefix, with a valid menu entry, metainfo,
// icons and man page; --help and --version; the log file of a windowed run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GameRun.h"

namespace fs = std::filesystem;
using scenario::readFile;
using scenario::readJson;
using scenario::shellQuote;
using scenario::TempDir;

namespace {

// Drives command-line tools and the built game through the shell and judges them by exit status,
// printed text and the files left behind. Commands pass through one helper that returns status and
// merged output, except the option checks, which need the two streams apart and use the shared
// game runner. Each test works in its own scratch folder, so installs, saves and logs stay out of
// the user's real folders. The install and log tests are sequences in which later steps reuse or
// delete what earlier ones produced.
struct Shell {
  // Stays -1 when the shell did not exit normally, so it never equals a real exit code.
  int status = -1;
  std::string out;
};

// Runs a shell command line, its output (both streams) in a file of `dir`.
Shell sh(const TempDir& dir, const std::string& cmd) {
  // Every call in the same folder overwrites this file; the text is read back before returning, so
  // earlier results stay valid.
  std::string log = dir.file("sh.txt");
  // The redirections are appended to the end of the line, so in "cd x && game" they cover only the
  // game. A command with a redirection of its own needs braces around it to have its other stream
  // captured.
  int raw = std::system((cmd + " >" + shellQuote(log) + " 2>&1 </dev/null").c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(log)};
}

// The name goes into the command unquoted, so pass plain tool names only.
bool have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// PNG width and height from its header.
std::pair<int, int> pngSize(const std::string& path) {
  std::string b = readFile(path);
  // Byte 0 of a PNG is not a letter, so the comparison starts at 1. Width and height fill bytes 16
  // to 23, hence the minimum of 24. A missing file reads as empty and gives {0, 0}, which matches
  // no icon size.
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  // Big-endian: bytes 0, 0, 1, 0 give 256. Without the unsigned casts a byte of 128 or more could
  // turn negative and spoil the upper bits.
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// The dump path is relative, so state.json lands in the folder the game was started from.
const char* kLobbyScript = "wait 3\ndump state.json\nquit\n";

// Runs an installed binary headless from `cwd` through the lobby script.
Shell runInstalled(const TempDir& dir, const std::string& bin, const std::string& cwd) {
  fs::create_directories(cwd);
  std::ofstream(cwd + "/script.txt") << kLobbyScript;
  // The cd comes first, so the binary's path must be absolute. The save folder is shared by all
  // runs of one test.
  return sh(dir, "cd " + shellQuote(cwd) + " && " + shellQuote(bin) + " --headless --seed 3 --data-dir " +
                     shellQuote(dir.file("data")) + " --script script.txt");
}

}  // namespace

TEST(InstallScenario, AnInstalledPrefixRunsFromAnyFolderAndAfterBeingMoved) {
  TempDir dir;
  const std::string prefix = dir.file("prefix");
  // This step copies what is already built; it compiles nothing.
  auto inst = sh(dir, "cmake --install " + shellQuote(BILLIARDS_BUILD_DIR) + " --prefix " + shellQuote(prefix));
  ASSERT_EQ(inst.status, 0) << inst.out;

  // Everything lives under the prefix; nothing is read from the build folder.
  for (const char* f : {"bin/billiards", "share/billiards/gen/fonts/DejaVuSans.ttf",
                        "share/billiards/gen/fonts/wqy-microhei.ttc", "share/billiards/res/Level/level1.json",
                        "share/applications/org.mirafel.Billiards.desktop",
                        "share/metainfo/org.mirafel.Billiards.metainfo.xml", "share/man/man6/billiards.6.gz"})
    EXPECT_TRUE(fs::exists(prefix + "/" + f)) << f;
  // The existence check above follows links, so it alone would accept a link to a font elsewhere.
  EXPECT_FALSE(fs::is_symlink(prefix + "/share/billiards/gen/fonts/DejaVuSans.ttf"))
      << "outside /usr the fonts are copies, so the prefix can move";
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    std::string icon = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                       "/apps/org.mirafel.Billiards.png";
    EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
  }

  auto run = runInstalled(dir, prefix + "/bin/billiards", dir.file("elsewhere"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(readJson(dir.file("elsewhere/state.json"))["scene"], "ModeScene");

  // A relocated prefix finds its data from the binary's own place.
  fs::rename(prefix, dir.file("moved"));
  // Removes the first run's dump, so the check below can only pass on a file written by the moved
  // binary.
  fs::remove(dir.file("elsewhere/state.json"));
  run = runInstalled(dir, dir.file("moved/bin/billiards"), dir.file("elsewhere"));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(readJson(dir.file("elsewhere/state.json"))["scene"], "ModeScene");

  // Without its data the binary says where it looked instead of crashing.
  fs::remove_all(dir.file("moved/share/billiards"));
  run = runInstalled(dir, dir.file("moved/bin/billiards"), dir.file("elsewhere"));
  // A crash would come back as 128 plus the signal number or as -1, so exactly 1 means the game
  // ended by itself.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("the resources are missing"), std::string::npos) << run.out;
}

TEST(InstallScenario, TheDesktopEntryAndMetainfoValidate) {
  TempDir dir;
  const std::string src = std::string(BILLIARDS_SOURCE_DIR) + "/packaging/";
  // Both tools are looked up before either is used, so the test is skipped whole, never half run.
  if (!have("desktop-file-validate") || !have("appstreamcli"))
    GTEST_SKIP() << "desktop-file-utils or appstream missing (scripts/install-deps installs them)";
  auto desktop = sh(dir, "desktop-file-validate " + shellQuote(src + "org.mirafel.Billiards.desktop"));
  EXPECT_EQ(desktop.status, 0) << desktop.out;
  EXPECT_EQ(desktop.out, "") << "warnings too";
  // Without network access the verdict depends on the file alone, not on whether its links can be
  // reached.
  auto meta = sh(dir, "appstreamcli validate --no-net " + shellQuote(src + "org.mirafel.Billiards.metainfo.xml"));
  EXPECT_EQ(meta.status, 0) << meta.out;
  // A plain return keeps the results of the checks above, where a skip would report the test as
  // not run.
  if (!have("man")) return;
  // The rendered page is dropped inside the braces, leaving only warnings for the captured output.
  // Fixed locale and width keep line-breaking warnings the same on every machine.
  auto man = sh(dir, "{ LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l " + shellQuote(src + "billiards.6") +
                         " >/dev/null; }");
  EXPECT_EQ(man.out, "") << "the man page renders without warnings";
}

TEST(InstallScenario, HelpSaysWhatEveryOptionDoesAndVersionPrintsIt) {
  TempDir dir;
  auto help = scenario::runGame(dir, {"--help"});
  ASSERT_EQ(help.status, 0);
  for (const char* opt : {"--headless", "--data-dir", "--seed", "--screen", "--lang", "--native", "--scene",
                          "--mode", "--difficulty", "--script", "--selfplay", "--games", "--opponent", "--log",
                          "--help", "--version"}) {
    // The newline and two spaces match an option only where it starts its own entry, not where an
    // example mentions it.
    auto at = help.out.find(std::string("\n  ") + opt);
    ASSERT_NE(at, std::string::npos) << opt << " has no line of its own";
    auto eol = help.out.find('\n', at + 1);
    // The span counts the newline, two spaces and the option, so at least 18 characters must
    // follow the name: for --seed the line end must lie 27 or more past the match.
    EXPECT_GT(eol - at, std::string(opt).size() + 20) << opt << " is listed without saying what it does";
  }
  EXPECT_NE(help.out.find("Examples:"), std::string::npos);
  EXPECT_NE(help.out.find("--selfplay --mode"), std::string::npos) << "a self-play example";

  auto version = scenario::runGame(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can only match at the very start, so this is a "starts
  // with" test.
  EXPECT_EQ(version.out.rfind("billiards ", 0), 0u) << version.out;
  EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos);

  auto bad = scenario::runGame(dir, {"--frobnicate"});
  // A usage error has its own status, distinct from the 1 returned for missing resources.
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown option \"--frobnicate\""), std::string::npos);
}

TEST(InstallScenario, AWindowedRunKeepsItsLogLinesInTheStateFolder) {
  TempDir dir;
  std::ofstream(dir.file("script.txt")) << "wait 3\nquit\n";
  // A real window on SDL's dummy video driver: no display is needed.
  auto run = sh(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_STATE_HOME=" + shellQuote(dir.file("state")) +
                         " " + shellQuote(std::string(BILLIARDS_BUILD_DIR) + "/billiards") + " --data-dir " +
                         shellQuote(dir.file("data")) + " --script " + shellQuote(dir.file("script.txt")));
  ASSERT_EQ(run.status, 0) << run.out;
  std::string log = readFile(dir.file("state/billiards/log.txt"));
  EXPECT_NE(log.find("SceneBase:onEnter"), std::string::npos) << log;
  EXPECT_NE(run.out.find("SceneBase:onEnter"), std::string::npos) << "the console keeps its lines too";

  // A headless run (tests, self-play) leaves the player's log alone.
  fs::remove_all(dir.file("state"));
  // With the state folder just deleted, a log found afterwards could only come from this run. The
  // status is checked first, so a game that failed to run cannot pass for one that wrote no log.
  run = sh(dir, "XDG_STATE_HOME=" + shellQuote(dir.file("state")) + " " +
                    shellQuote(std::string(BILLIARDS_BUILD_DIR) + "/billiards") + " --headless --data-dir " +
                    shellQuote(dir.file("data")) + " --script " + shellQuote(dir.file("script.txt")));
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_FALSE(fs::exists(dir.file("state/billiards/log.txt")));
}
