/*
 * Exercises the key-value store in memory and on disk: typed values, reopening, recovery from
 * damaged files, and saves that fail. A typical disk test puts values through one store, lets it
 * go out of scope so that the folder is free, then opens another store there and compares. The
 * damage tests change store.json or store.json.bak between those steps and rely on the backup
 * being one put behind. Log lines are checked as well: an ordinary start must be silent, and a
 * recovery must tell what was done.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "StoreTestSupport.h"

namespace {

using eng::KeyValueStore;
using storetest::LogCapture;
using storetest::readFile;
using storetest::TempDir;
using storetest::writeFile;
using VT = KeyValueStore::ValueType;
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Typed values

TEST(KeyValueStoreTypes, each_type_reads_back_and_other_types_answer_the_default) {
  // This store is never opened, and its puts still return true. That differs from a store whose
  // open failed, where a put returns false.
  KeyValueStore s;
  ASSERT_TRUE(s.putInteger("i", -7));
  // The stored false differs from the default true used below, so a getter that merely returned
  // its default would be noticed.
  ASSERT_TRUE(s.putBool("b", false));
  ASSERT_TRUE(s.putString("s", "text"));

  // Each row holds the answers of all three getters, because a value of another type must give the
  // caller's default and not a conversion: "i" holds -7, yet getBool answers true and getString
  // answers "def".
  struct Row {
    const char* key;
    VT type;
    int32_t asInt;
    bool asBool;
    std::string asString;
  };
  // Defaults used below: 99, true, "def".
  const Row rows[] = {
      {"i", VT::Integer, -7, true, "def"},
      {"b", VT::Bool, 99, false, "def"},
      {"s", VT::String, 99, true, "text"},
      {"never", VT::Missing, 99, true, "def"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(s.typeOf(r.key), r.type);
    EXPECT_EQ(s.has(r.key), r.type != VT::Missing);
    EXPECT_EQ(s.getInteger(r.key, 99), r.asInt);
    EXPECT_EQ(s.getBool(r.key, true), r.asBool);
    EXPECT_EQ(s.getString(r.key, "def"), r.asString);
  }
}

TEST(KeyValueStoreTypes, a_put_of_another_type_replaces_the_value_and_its_type) {
  KeyValueStore s;
  s.putInteger("k", 5);
  s.putString("k", "5");
  EXPECT_EQ(s.typeOf("k"), VT::String);
  // The text "5" is not converted to a number, so the default -1 comes back.
  EXPECT_EQ(s.getInteger("k", -1), -1);
  EXPECT_EQ(s.getString("k", ""), "5");
  s.putBool("k", true);
  EXPECT_EQ(s.getString("k", "gone"), "gone");
  EXPECT_TRUE(s.getBool("k", false));
}

TEST(KeyValueStoreTypes, entries_list_every_key_with_its_typed_value) {
  KeyValueStore s;
  s.putString("b", "x");
  s.putInteger("a", 1);
  s.putBool("c", true);
  s.remove("b");
  const auto& e = s.entries();
  // Three puts less one removal leave two entries; a removed key leaves no placeholder behind.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(std::get<int32_t>(e.at("a")), 1);
  EXPECT_EQ(std::get<bool>(e.at("c")), true);
}

// ---------------------------------------------------------------------------
// Persistence

// Strings the game and a player can produce: composite records, nicknames
// with punctuation or any script, and bytes that are not text at all.
const std::vector<std::pair<std::string, std::string>>& awkwardStrings() {
  // The "nul" value passes its length of 4, since a string built from the bare literal would end
  // at the first zero byte. The list is static, so the returned reference stays valid and the
  // writing and reading loops see the same data.
  static const std::vector<std::pair<std::string, std::string>> v = {
      {"empty", ""},
      {"record", "1,0,3,5,120,-4"},
      {"quotes", "say \"hi\" and 'bye'"},
      {"backslash", "C:\\path\\n not a newline"},
      {"newlines", "line1\nline2\r\nline3\n"},
      {"unicode", "台球 Ünïcødé 🎱"},
      {"nul", std::string("a\0b\0", 4)},
      {"invalid utf-8", "\xff\xfe\xc3(\xed\xa0\x80 end"},
      {"json lookalike", "{\"entries\": []}\ncrc32 00000000 length 0\n"},
      {"long", std::string(100000, 'x') + "!"},
  };
  return v;
}

TEST(KeyValueStorePersistence, reopening_keeps_every_value_exactly) {
  TempDir dir;
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    for (const auto& [key, value] : awkwardStrings()) ASSERT_TRUE(s.putString(key, value)) << key;
    // Keys must survive odd bytes as well as values do. The length 8 counts the zero byte in the
    // middle.
    ASSERT_TRUE(s.putString(std::string("key\xff\0odd", 8), "odd key"));
    ASSERT_TRUE(s.putInteger("min", INT32_MIN));
    ASSERT_TRUE(s.putInteger("max", INT32_MAX));
    ASSERT_TRUE(s.putInteger("zero", 0));
    ASSERT_TRUE(s.putBool("yes", true));
    ASSERT_TRUE(s.putBool("no", false));
    ASSERT_TRUE(s.putInteger("removed", 1));
    ASSERT_TRUE(s.remove("removed"));
  }
  // Capturing starts before open, so the empty log below shows that an intact file is read without
  // a message.
  LogCapture log;
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir.path()));
  EXPECT_TRUE(log.lines().empty()) << log.joined();
  for (const auto& [key, value] : awkwardStrings()) {
    EXPECT_EQ(s.typeOf(key), VT::String) << key;
    // The default is a visible marker, so the empty string in the list cannot be confused with a
    // lost key.
    EXPECT_EQ(s.getString(key, "<default>"), value) << key;
  }
  EXPECT_EQ(s.getString(std::string("key\xff\0odd", 8), ""), "odd key");
  EXPECT_EQ(s.getInteger("min", 0), INT32_MIN);
  EXPECT_EQ(s.getInteger("max", 0), INT32_MAX);
  // Reading a lost key with a default of 0 would look just like a stored zero, so the type is
  // checked instead.
  EXPECT_EQ(s.typeOf("zero"), VT::Integer);
  EXPECT_TRUE(s.getBool("yes", false));
  EXPECT_EQ(s.typeOf("no"), VT::Bool);
  EXPECT_FALSE(s.getBool("no", true));
  EXPECT_FALSE(s.has("removed"));
}

TEST(KeyValueStorePersistence, a_missing_folder_is_created_with_its_parents) {
  TempDir dir;
  std::string nested = dir.file("a/b/c");
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(nested));
    // path() gives the file inside the folder, not the folder that was passed to open.
    EXPECT_EQ(s.path(), nested + "/store.json");
    ASSERT_TRUE(s.putInteger("coins", 3));
  }
  EXPECT_TRUE(fs::is_regular_file(nested + "/store.json"));
  KeyValueStore again;
  ASSERT_TRUE(again.open(nested));
  EXPECT_EQ(again.getInteger("coins", 0), 3);
}

TEST(KeyValueStorePersistence, keys_put_before_open_are_kept_and_written) {
  TempDir dir;
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    s.putInteger("old", 1);
    s.putInteger("both", 1);
  }
  {
    KeyValueStore s;
    // When open reads the file, "both" is 2 in memory and 1 on disk. The value in memory must win,
    // while "old" is still taken from the disk.
    s.putInteger("both", 2);
    ASSERT_TRUE(s.open(dir.path()));
    EXPECT_EQ(s.getInteger("old", 0), 1);
    EXPECT_EQ(s.getInteger("both", 0), 2);
  }
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir.path()));
  // The scope above made no put after open, so finding 2 here means the merged value reached the
  // disk without one.
  EXPECT_EQ(s.getInteger("both", 0), 2);
}

TEST(KeyValueStorePersistence, leftover_temporary_files_are_ignored_and_removed) {
  TempDir dir;
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    s.putInteger("coins", 10);
  }
  // A save cut off in the middle of a key. The main file is intact, so this leftover has to be
  // deleted without a log line and must not count as damage.
  writeFile(dir.file("store.json.tmp"), "{\"format\": 1, \"entries\": [\n{\"key\":\"coi");
  LogCapture log;
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir.path()));
  EXPECT_EQ(s.getInteger("coins", 0), 10);
  EXPECT_TRUE(dir.namesStartingWith("store.json.tmp").empty());
  EXPECT_TRUE(log.lines().empty()) << log.joined();
}

// ---------------------------------------------------------------------------
// Damaged files

// Leaves in folder a main file holding {coins 42, name Ann} and a backup
// holding the version before the last put, {coins 41, name Ann}.
void writeTwoVersions(const std::string& folder) {
  // The backup trails the main file by one put. After the second put main is {41, Ann} and the
  // backup {41}; after the third main is {42, Ann} and the backup {41, Ann}. The store is
  // destroyed on return, which frees the folder for the caller.
  KeyValueStore s;
  ASSERT_TRUE(s.open(folder));
  ASSERT_TRUE(s.putInteger("coins", 41));
  ASSERT_TRUE(s.putString("name", "Ann"));
  ASSERT_TRUE(s.putInteger("coins", 42));
}

class DamagedStore : public ::testing::Test {
 protected:
  void SetUp() override { writeTwoVersions(dir.path()); }
  TempDir dir;
  // Both paths are built from dir, so dir has to be declared before them: members are initialised
  // in declaration order.
  std::string main = dir.file("store.json");
  std::string backup = dir.file("store.json.bak");
};

struct Damage {
  const char* name;
  // Takes the text of a good file and returns the damaged text; the caller does the reading and
  // writing.
  std::string (*apply)(const std::string& good);
};

std::string flipValueDigit(const std::string& good) {
  // Turns coins 42 into 43: the text is still perfectly valid JSON.
  std::string bad = good;
  size_t at = bad.find("42");
  // The length stays the same too, which leaves the checksum in the trailer to give the change
  // away.
  bad[at + 1] = '3';
  return bad;
}
std::string truncateHalf(const std::string& good) { return good.substr(0, good.size() / 2); }
std::string dropTrailer(const std::string& good) {
  // Searching from the end finds the trailer even if a stored value were to contain the same word.
  return good.substr(0, good.rfind("crc32"));  // what remains is valid JSON
}
// The literal is split after \x7f because the E that follows is a hex digit and would be read as
// part of the escape. The explicit length keeps the zero bytes.
std::string garbage(const std::string&) { return std::string("\x7f" "ELF\x02\x01\x01\0\0\0garbage", 16); }
std::string empty(const std::string&) { return ""; }

const Damage kDamages[] = {
    {"a flipped digit that still parses", flipValueDigit},
    {"a truncated file", truncateHalf},
    {"a missing checksum trailer", dropTrailer},
    {"garbage bytes", garbage},
    {"an empty file", empty},
};

TEST(KeyValueStoreDamage, an_unreadable_file_is_set_aside_and_the_backup_restored) {
  for (const auto& d : kDamages) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    writeTwoVersions(dir.path());
    std::string main = dir.file("store.json");
    std::string damaged = d.apply(readFile(main));
    writeFile(main, damaged);

    LogCapture log;
    {
      KeyValueStore s;
      ASSERT_TRUE(s.open(dir.path()));
      // The number tells which file was used: the backup has 41, the undamaged main file had 42,
      // and the flipped digit would read as 43.
      EXPECT_EQ(s.getInteger("coins", 0), 41);
      EXPECT_EQ(s.getString("name", ""), "Ann");
    }  // the game ends: the folder is free for the next start
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.any("unreadable")) << log.joined();
    // The two keys are coins and name, both already present in the backup.
    EXPECT_TRUE(log.any("restored 2 keys from the backup")) << log.joined();

    auto aside = dir.namesStartingWith("store.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(dir.file(aside[0])), damaged) << "the damaged file must be kept as it was";
    EXPECT_TRUE(log.any(aside[0])) << "the log line names where the damaged file went";

    // The main file was rewritten from the backup: the next start is quiet.
    log.clear();
    KeyValueStore again;
    ASSERT_TRUE(again.open(dir.path()));
    EXPECT_EQ(again.getInteger("coins", 0), 41);
    EXPECT_TRUE(log.lines().empty()) << log.joined();
  }
}

TEST_F(DamagedStore, both_files_unreadable_start_empty_and_keep_both_aside) {
  writeFile(main, truncateHalf(readFile(main)));
  writeFile(backup, "not a store");
  LogCapture log;
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    // Nothing is salvaged from the half that is left of the main file; the store starts with no
    // entries at all.
    EXPECT_TRUE(s.entries().empty());
    ASSERT_EQ(log.lines().size(), 1u) << log.joined();
    EXPECT_TRUE(log.any("unreadable too")) << log.joined();
    EXPECT_TRUE(log.any("empty store")) << log.joined();
    EXPECT_EQ(dir.namesStartingWith("store.json.corrupt-").size(), 1u);
    EXPECT_EQ(dir.namesStartingWith("store.json.bak.corrupt-").size(), 1u);

    // The store goes on working and saving.
    EXPECT_TRUE(s.putInteger("coins", 1));
  }
  KeyValueStore again;
  ASSERT_TRUE(again.open(dir.path()));
  EXPECT_EQ(again.getInteger("coins", 0), 1);
}

TEST_F(DamagedStore, a_damaged_backup_beside_a_good_file_is_set_aside_not_replaced) {
  writeFile(backup, "old damage");
  LogCapture log;
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir.path()));
  EXPECT_EQ(s.getInteger("coins", 0), 42);
  EXPECT_TRUE(log.any("backup")) << log.joined();
  auto aside = dir.namesStartingWith("store.json.bak.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readFile(dir.file(aside[0])), "old damage");

  // This put moves the main file, with coins 42, into the backup's place. The damaged backup has
  // to be out of the way by then, or its contents would be lost.
  ASSERT_TRUE(s.putInteger("coins", 43));
  std::map<std::string, KeyValueStore::Value> previous;
  std::string reason;
  // The text is parsed directly because s still holds the folder, so a second store could not open
  // it.
  EXPECT_TRUE(KeyValueStore::parse(readFile(backup), previous, reason)) << reason;
  EXPECT_EQ(std::get<int32_t>(previous.at("coins")), 42);
}

TEST_F(DamagedStore, a_missing_main_file_is_restored_from_the_backup) {
  // What a kill between the two renames of a put leaves behind.
  fs::remove(main);
  LogCapture log;
  KeyValueStore s;
  ASSERT_TRUE(s.open(dir.path()));
  // The backup is one put behind, so 41 comes back and not 42.
  EXPECT_EQ(s.getInteger("coins", 0), 41);
  EXPECT_TRUE(log.any("missing")) << log.joined();
  EXPECT_TRUE(fs::exists(main));
}

TEST_F(DamagedStore, an_earlier_damaged_copy_is_never_overwritten) {
  std::string first = "first damage";
  writeFile(main, first);
  {
    LogCapture quiet;
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
  }
  // The first start rewrote the main file from the backup, so this damages a good file again and
  // makes the next start set a second one aside. It needs a name of its own, or the first copy
  // would be replaced.
  writeFile(main, "second damage");
  {
    LogCapture quiet;
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
  }
  auto aside = dir.namesStartingWith("store.json.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{readFile(dir.file(aside[0])), readFile(dir.file(aside[1]))};
  // Sorting keeps the comparison independent of the order in which the two names are listed.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// Texts with a valid checksum whose content is still not a store we can use.
TEST(KeyValueStoreParse, well_sealed_text_with_bad_content_is_refused) {
  // 2147483648 is one more than INT32_MAX, so it does not fit the integer type. A repeated key is
  // refused outright instead of letting one of the two values win.
  const struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"another format", "{\"format\": 2, \"entries\": []}\n"},
      {"no entries", "{\"format\": 1}\n"},
      {"integer out of range", "{\"format\": 1, \"entries\": [\n{\"key\":\"a\",\"int\":2147483648}\n]}\n"},
      {"fraction as integer", "{\"format\": 1, \"entries\": [\n{\"key\":\"a\",\"int\":1.5}\n]}\n"},
      {"unknown value type", "{\"format\": 1, \"entries\": [\n{\"key\":\"a\",\"float\":1.5}\n]}\n"},
      {"a key twice", "{\"format\": 1, \"entries\": [\n{\"key\":\"a\",\"int\":1},\n{\"key\":\"a\",\"int\":2}\n]}\n"},
      {"bad hex", "{\"format\": 1, \"entries\": [\n{\"key\":\"a\",\"hex\":\"zz\"}\n]}\n"},
      {"not json", "format 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, KeyValueStore::Value> out;
    std::string reason;
    // seal adds a trailer that matches the body, so the refusal has to come from the content check
    // and not from the checksum.
    std::string text = KeyValueStore::seal(c.body);
    EXPECT_FALSE(KeyValueStore::parse(text, out, reason));
    EXPECT_FALSE(reason.empty());
    // A refused text must leave no partial result: in "a key twice" the first entry is good by
    // itself, yet it may not appear in out.
    EXPECT_TRUE(out.empty());
  }
}

// ---------------------------------------------------------------------------
// Failing disks

TEST(KeyValueStoreFailures, a_vanished_folder_fails_the_put_but_keeps_the_value_for_the_next_one) {
  TempDir dir;
  // A folder below the temporary one, so it can be deleted and made again while dir itself stays
  // in place.
  std::string folder = dir.file("data");
  KeyValueStore s;
  ASSERT_TRUE(s.open(folder));
  ASSERT_TRUE(s.putInteger("coins", 1));
  fs::remove_all(folder);

  LogCapture log;
  EXPECT_FALSE(s.putInteger("coins", 5));
  // The failed put still changed the value in memory; its false result speaks of the disk alone.
  EXPECT_EQ(s.getInteger("coins", 0), 5);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.any(folder)) << log.joined();

  // Putting the same value again must not be skipped as "unchanged".
  fs::create_directories(folder);
  EXPECT_TRUE(s.putInteger("coins", 5));
  KeyValueStore again;
  // s is still alive here. This open is expected to succeed because the lock file that s took went
  // away with the deleted folder.
  ASSERT_TRUE(again.open(folder));
  EXPECT_EQ(again.getInteger("coins", 0), 5);
}

// Makes every write past `bytes` fail with EFBIG, as a full disk would,
// for the lifetime of the guard.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
    // that the store can handle.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old_;
    // Lowering the soft limit and leaving the hard one alone lets the destructor raise it again
    // without special rights.
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    // The limit goes back first. In the other order there would be a moment when a large write
    // could end the process.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_{};
};

TEST(KeyValueStoreFailures, a_write_that_runs_out_of_space_leaves_the_saved_file_intact) {
  TempDir dir;
  {
    KeyValueStore s;
    ASSERT_TRUE(s.open(dir.path()));
    ASSERT_TRUE(s.putInteger("coins", 7));
    {
      // The limit covers the whole process, so the guard gets a scope of its own. The value below
      // has 65536 characters and must run past 4096 bytes.
      FileSizeLimit full(4096);
      LogCapture log;
      EXPECT_FALSE(s.putString("big", std::string(64 * 1024, 'z')));
      EXPECT_TRUE(log.any("could not save")) << log.joined();
    }
    EXPECT_EQ(s.getString("big", "").size(), 64u * 1024);
    EXPECT_TRUE(dir.namesStartingWith("store.json.tmp").empty());
  }

  LogCapture log;
  KeyValueStore reread;
  ASSERT_TRUE(reread.open(dir.path()));
  EXPECT_EQ(reread.getInteger("coins", 0), 7);
  // s was destroyed after the limit had been lifted, so the missing key also shows that closing a
  // store does not retry a failed save.
  EXPECT_FALSE(reread.has("big"));
  EXPECT_TRUE(log.lines().empty()) << log.joined();
}

TEST(KeyValueStoreFailures, a_folder_that_cannot_be_made_leaves_a_working_memory_store) {
  TempDir dir;
  // A regular file in the middle of the path stops the folder from being created even when the
  // tests run as root, which removing permissions would not do.
  writeFile(dir.file("blocker"), "a file where the folder should be");
  LogCapture log;
  KeyValueStore s;
  EXPECT_FALSE(s.open(dir.file("blocker/data")));
  EXPECT_TRUE(log.any("cannot use the folder")) << log.joined();
  EXPECT_FALSE(s.putBool("IsMusic", false)) << "a save that reached no disk is not a success";
  // The stored false comes back instead of the default true, so the put reached memory although it
  // reported failure.
  EXPECT_FALSE(s.getBool("IsMusic", true));
}

}  // namespace
