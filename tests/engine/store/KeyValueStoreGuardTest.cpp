// Batches of puts written as one, the folder lock against a second running
// game, special and oversized files in the store's place, and files that
// exist but cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/store/KeyValueStore.h"

namespace {

using eng::KeyValueStore;
using storetest::LogCapture;
using storetest::readFile;
using storetest::TempDir;
using storetest::writeFile;
namespace fs = std::filesystem;

// What the file on disk holds, read without opening a store (the folder may
// be locked by the store under test).
std::map<std::string, KeyValueStore::Value> onDisk(const std::string& file) {
  std::map<std::string, KeyValueStore::Value> out;
  std::string reason;
  KeyValueStore::parse(readFile(file), out, reason);
  return out;
}

// Runs `body` in a child process and returns its exit status; -1 when it had
// not ended after `seconds` (it is killed then) or died by a signal.
int inChild(const std::function<int()>& body, int seconds = 10) {
  pid_t pid = fork();
  if (pid == 0) {
    eng::setLogSink([](const std::string&) {});
    _exit(body());
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---------------------------------------------------------------------------
// Batches

TEST(KeyValueStoreBatch, PutsInsideABatchReachTheDiskTogetherWhenItEnds) {
  TempDir dir;
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir.path()));
  ASSERT_TRUE(s.putInteger("coins", 500));
  const std::string main = dir.file("store.json");
  {
    KeyValueStore::Batch batch(s);
    EXPECT_TRUE(s.putInteger("coins", 740));
    EXPECT_TRUE(s.putString("singleData", "0,0,0,240,0"));
    {
      KeyValueStore::Batch inner(s);  // a nested batch joins the outer write
      EXPECT_TRUE(s.putInteger("level", 2));
    }
    EXPECT_EQ(s.getInteger("coins", 0), 740) << "reads see the batch at once";
    EXPECT_EQ(onDisk(main).size(), 1u) << "nothing of the batch is on disk before it ends";
    EXPECT_EQ(std::get<int32_t>(onDisk(main).at("coins")), 500);
  }
  const auto after = onDisk(main);
  EXPECT_EQ(std::get<int32_t>(after.at("coins")), 740);
  EXPECT_EQ(std::get<std::string>(after.at("singleData")), "0,0,0,240,0");
  EXPECT_EQ(std::get<int32_t>(after.at("level")), 2);

  // After commit() the store writes each put at once again.
  KeyValueStore::Batch early(s);
  EXPECT_TRUE(s.remove("level"));
  EXPECT_TRUE(early.commit());
  EXPECT_TRUE(s.putInteger("coins", 1));
  EXPECT_EQ(std::get<int32_t>(onDisk(main).at("coins")), 1);
  EXPECT_EQ(onDisk(main).count("level"), 0u);
}

TEST(KeyValueStoreBatch, AProcessThatDiesInsideABatchLeavesNoneOfItsPuts) {
  TempDir dir;
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.putInteger("coins", 500));
  }
  // _exit skips every destructor, as a kill would: the batch never ends.
  EXPECT_EQ(inChild([&] {
              KeyValueStore s;
              if (!s.open(dir.path())) return 2;
              KeyValueStore::Batch batch(s);
              s.putInteger("coins", 740);
              s.putString("singleData", "0,0,0,240,0");
              _exit(0);
            }),
            0);
  KeyValueStore again;
  ASSERT_TRUE(again.open(dir.path()));
  EXPECT_EQ(again.getInteger("coins", 0), 500);
  EXPECT_FALSE(again.has("singleData"));
}

// ---------------------------------------------------------------------------
// The folder lock

TEST(KeyValueStoreLock, ASecondStoreOnTheSameFolderIsRefusedAndTouchesNothing) {
  TempDir dir;
  std::optional<KeyValueStore> first;
  first.emplace();
  ASSERT_TRUE(first->open(dir.path()));
  ASSERT_TRUE(first->putString("CueData", "1,1,-1"));
  const std::string before = readFile(dir.file("store.json"));

  // Another process: the case of two games started on one save folder.
  EXPECT_EQ(inChild([&] {
              KeyValueStore second;
              if (second.open(dir.path())) return 1;
              if (second.openError() != KeyValueStore::OpenError::InUse) return 2;
              return second.putString("CueData", "1,-1,-1") ? 3 : 0;
            }),
            0);
  // The same process opening it again while the first store lives is refused too.
  LogCapture log;
  KeyValueStore third;
  EXPECT_FALSE(third.open(dir.path()));
  EXPECT_EQ(third.openError(), KeyValueStore::OpenError::InUse);
  EXPECT_TRUE(log.any("in use by another running copy")) << log.joined();
  EXPECT_FALSE(third.putInteger("coins", 1)) << "a refused store saves nothing";
  EXPECT_EQ(readFile(dir.file("store.json")), before);
  EXPECT_TRUE(first->putInteger("coins", 2)) << "the owner goes on saving";

  first.reset();  // the first game ends: the folder is free
  KeyValueStore next;
  ASSERT_TRUE(next.open(dir.path()));
  EXPECT_EQ(next.getString("CueData", ""), "1,1,-1");
  EXPECT_EQ(next.getInteger("coins", 0), 2);
}

// ---------------------------------------------------------------------------
// Hostile files

struct HostileCase {
  const char* what;
  const char* target;  // "main" or "backup"
  std::function<void(const std::string& path)> make;
};

void makeFifo(const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }
void linkToZero(const std::string& p) { fs::create_symlink("/dev/zero", p); }
void makeFolder(const std::string& p) { fs::create_directory(p); }
void makeHuge(const std::string& p) {
  // Sparse: 17 MB of nothing, past the cap, without using the disk.
  writeFile(p, "{");
  fs::resize_file(p, (17u << 20));
}
void linkToItself(const std::string& p) { fs::create_symlink(p, p); }

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

// Start-up neither blocks nor reads without end: the thing in the file's place
// is set aside as damaged, and the good copy is used.
TEST_P(HostileFiles, AreSetAsideWithoutBlockingAndTheGoodCopyIsUsed) {
  const HostileCase& c = GetParam();
  TempDir dir;
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.putInteger("coins", 41));
    ASSERT_TRUE(s.putInteger("coins", 42));  // main 42, backup 41
  }
  const bool onMain = std::string(c.target) == "main";
  const std::string victim = dir.file(onMain ? "store.json" : "store.json.bak");
  fs::remove(victim);
  c.make(victim);
  const int expected = onMain ? 41 : 42;

  // In a child, with a deadline: a blocking open would hang this test otherwise.
  EXPECT_EQ(inChild([&] {
              KeyValueStore s;
              if (!s.open(dir.path())) return 2;
              return s.getInteger("coins", 0) == expected ? 0 : 3;
            }),
            0)
      << c.what << ": -1 means start-up blocked or crashed";
  auto aside = dir.namesStartingWith(onMain ? "store.json.corrupt-" : "store.json.bak.corrupt-");
  EXPECT_EQ(aside.size(), 1u) << c.what;
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir.path()));
  EXPECT_EQ(s.getInteger("coins", 0), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Store, HostileFiles,
    ::testing::Values(HostileCase{"a FIFO as the store", "main", makeFifo},
                      HostileCase{"a FIFO as the backup beside a good store", "backup", makeFifo},
                      HostileCase{"the store a symlink to /dev/zero", "main", linkToZero},
                      HostileCase{"the backup a symlink to /dev/zero", "backup", linkToZero},
                      HostileCase{"a folder as the store", "main", makeFolder},
                      HostileCase{"a store larger than any store can be", "main", makeHuge},
                      HostileCase{"a symlink loop as the store", "main", linkToItself}),
    [](const auto& info) { return std::to_string(info.index); });

// ---------------------------------------------------------------------------
// Files that cannot be read

// Drops root's right to read anything (the tests may run as root), so that a
// file without read permission really cannot be read.
bool becomeNobody() {
  if (geteuid() != 0) return true;
  return setgid(65534) == 0 && setuid(65534) == 0;
}

TEST(KeyValueStoreUnreadable, AStoreWithoutReadPermissionIsNotDamagedAndBothCopiesStayUntouched) {
  for (const char* which : {"store.json", "store.json.bak"}) {
    SCOPED_TRACE(which);
    TempDir dir;
    {
      KeyValueStore s;
      ASSERT_TRUE(s.open(dir.path()));
      ASSERT_TRUE(s.putInteger("coins", 41));
      ASSERT_TRUE(s.putInteger("coins", 42));
    }
    const std::string main = readFile(dir.file("store.json"));
    const std::string backup = readFile(dir.file("store.json.bak"));
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir.file("store.json.lock"), fs::perms::all);
    fs::permissions(dir.file(which), fs::perms::none);

    EXPECT_EQ(inChild([&] {
                if (!becomeNobody()) return 9;
                std::string line;
                eng::setLogSink([&](const std::string& l) { line += l; });
                KeyValueStore s;
                if (s.open(dir.path())) return 1;
                if (s.openError() != KeyValueStore::OpenError::Unreadable) return 2;
                if (line.find("Permission denied") == std::string::npos || line.find("not damaged") == std::string::npos)
                  return 3;
                return s.putInteger("coins", 1) ? 4 : 0;
              }),
              0);
    fs::permissions(dir.file(which), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(dir.file("store.json")), main);
    EXPECT_EQ(readFile(dir.file("store.json.bak")), backup);
    EXPECT_TRUE(dir.namesStartingWith("store.json.corrupt-").empty());
    EXPECT_TRUE(dir.namesStartingWith("store.json.bak.corrupt-").empty());
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    EXPECT_EQ(s.getInteger("coins", 0), 42) << "readable again: nothing was lost";
  }
}

}  // namespace
