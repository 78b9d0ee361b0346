// A child process saves in a tight loop and is killed with SIGKILL at random
// moments; every save it reported finished must be there after a reopen.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>

#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"

namespace {

using eng::KeyValueStore;
using storetest::LogCapture;
using storetest::TempDir;

constexpr int kKeys = 100;  // keys are overwritten again and again

std::string keyFor(int i) { return "k" + std::to_string(i % kKeys); }

// Values of many lengths with the bytes most likely to upset a file format.
std::string valueFor(int i) {
  std::string v = std::to_string(i) + ",\"\n\xff";
  v += std::string("\0", 1);
  v += std::string(static_cast<size_t>(i * 37 % 2000), static_cast<char>('a' + i % 26));
  return v;
}

// Runs in the child: puts forever, reporting each finished step on fd. A
// step is a string put followed by the counter put; it is reported only
// after both returned true.
[[noreturn]] void saveForever(const std::string& folder, int fd) {
  eng::setLogSink([](const std::string&) {});
  KeyValueStore s;
  if (!s.open(folder)) _exit(2);
  for (int32_t i = s.getInteger("counter", -1) + 1;; ++i) {
    if (!s.putString(keyFor(i), valueFor(i)) || !s.putInteger("counter", i)) _exit(3);
    if (write(fd, &i, sizeof i) != sizeof i) _exit(4);
  }
}

// Reads reports until the deadline (or end of file); returns the last one.
int32_t readReports(int fd, std::chrono::steady_clock::time_point deadline, int32_t last, bool& eof) {
  eof = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    int timeout = left.count() < 0 ? 0 : static_cast<int>(left.count());
    if (poll(&p, 1, timeout) <= 0) return last;
    int32_t v;
    ssize_t n = read(fd, &v, sizeof v);
    if (n <= 0) {
      eof = true;
      return last;
    }
    if (n == sizeof v) last = v;
  }
}

TEST(KeyValueStoreKill, every_put_reported_finished_survives_a_SIGKILL) {
  TempDir dir;
  std::mt19937 rng(1337);
  std::map<std::string, std::string> known;  // what the store must hold
  int32_t counter = -1;

  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      saveForever(dir.path(), fds[1]);
    }
    close(fds[1]);

    // Wait for the first report so the kill lands inside the loop, then let
    // it run a random while.
    pollfd first{fds[0], POLLIN, 0};
    ASSERT_EQ(poll(&first, 1, 10000), 1) << "the child never reported a put";
    bool eof = false;
    auto runFor = std::chrono::microseconds(std::uniform_int_distribution<int>(100, 8000)(rng));
    int32_t reported = readReports(fds[0], std::chrono::steady_clock::now() + runFor, counter, eof);
    kill(pid, SIGKILL);
    // Reports already in the pipe were sent after their puts returned.
    reported = readReports(fds[0], std::chrono::steady_clock::now() + std::chrono::seconds(10), reported, eof);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself with status " << status;
    ASSERT_GT(reported, counter) << "the child reported nothing";

    for (int32_t i = counter + 1; i <= reported; ++i) known[keyFor(i)] = valueFor(i);

    LogCapture log;
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    EXPECT_FALSE(log.any("unreadable")) << log.joined();
    EXPECT_TRUE(dir.namesStartingWith("store.json.tmp").empty());

    // The step after the last report may have landed in part or in whole.
    int32_t stored = s.getInteger("counter", -1);
    ASSERT_TRUE(stored == reported || stored == reported + 1) << stored << " after " << reported;
    std::string nextKey = keyFor(reported + 1);
    for (const auto& [key, value] : known) {
      std::string got = s.getString(key, "<missing>");
      if (key == nextKey && got == valueFor(reported + 1)) continue;
      ASSERT_EQ(got, value) << key;
    }
    if (stored == reported + 1) {
      EXPECT_EQ(s.getString(nextKey, ""), valueFor(reported + 1));
    }
    // What was checked becomes what the next round must keep.
    for (int k = 0; k < kKeys; ++k) {
      if (s.has(keyFor(k))) known[keyFor(k)] = s.getString(keyFor(k), "");
    }
    counter = stored;
  }
}

}  // namespace
