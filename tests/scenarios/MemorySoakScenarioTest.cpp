// Memory in long play: self-play of many matches, with sound on, must not keep
// more memory than a short run. Measured from the outside as the peak resident
// set of the real binary (wait4's ru_maxrss), so whatever grows inside counts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "GameRun.h"

extern char** environ;

using scenario::TempDir;

namespace {

#if defined(BILLIARDS_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

struct Peak {
  int status = -1;
  long maxRssKb = 0;
};

// Self-play of `games` nine-ball matches in a fresh save folder; the exit
// status and the peak resident set in KiB.
Peak selfPlay(const TempDir& dir, int games) {
  const std::string bin = std::string(BILLIARDS_BUILD_DIR) + "/billiards";
  const std::string data = dir.file("data-" + std::to_string(games));
  std::vector<std::string> args = {bin,      "--headless", "--selfplay", "--mode",    "9ball",
                                   "--games", std::to_string(games),   "--difficulty", "1",
                                   "--opponent", "3",      "--seed",     "3",         "--data-dir", data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  const std::string out = dir.file("out-" + std::to_string(games) + ".txt");
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  Peak p;
  if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ) != 0) return p;
  posix_spawn_file_actions_destroy(&fa);
  int raw = 0;
  rusage ru{};
  if (wait4(pid, &raw, 0, &ru) != pid) return p;
  p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  p.maxRssKb = ru.ru_maxrss;
  return p;
}

}  // namespace

// The effect log that nobody drained made 400 matches keep about 10 MB more
// than 50. The first 50 matches of both runs are the same (one seed), so what
// the longer run adds is growth.
TEST(MemorySoak, ResidentMemoryAfterFourHundredMatchesStaysWithinAFewMegabytesOfFifty) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' own bookkeeping grows with the run";
  TempDir dir;
  const Peak shortRun = selfPlay(dir, 50);
  ASSERT_EQ(shortRun.status, 0) << scenario::readFile(dir.file("out-50.txt"));
  const Peak longRun = selfPlay(dir, 400);
  ASSERT_EQ(longRun.status, 0) << scenario::readFile(dir.file("out-400.txt"));
  RecordProperty("rss_kb_after_50", std::to_string(shortRun.maxRssKb));
  RecordProperty("rss_kb_after_400", std::to_string(longRun.maxRssKb));
  EXPECT_LT(longRun.maxRssKb - shortRun.maxRssKb, 3 * 1024)
      << "peak resident set: " << shortRun.maxRssKb << " KiB after 50 matches, " << longRun.maxRssKb
      << " KiB after 400";
}
