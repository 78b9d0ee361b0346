// The real game binary is killed with SIGKILL at random instants while it
// changes stored values: a sound switch (twice), a cue bought and taken into
// use, and a challenge level played to its result. After each kill the save
// folder must load as the next start would load it, hold a whole committed
// state no older than the last one the game confirmed (a dump written after
// the change), and keep no stray files.
//
// BILLIARDS_CRASH_KILLS sets the number of kills (50 by default; `make
// crashtest` runs 1,000) and BILLIARDS_CRASH_SEED the seed of the instants.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using eng::KeyValueStore;
using storetest::LogCapture;
using storetest::TempDir;
namespace fs = std::filesystem;

constexpr int kStartCoins = 5000;  // enough for cue 2 (2000 coins)
constexpr int kCuePrice = 2000;
constexpr int kSteps = 5;  // dumps c0..c4, one after each change

// Level 1's only target ball is put in front of the lower left pocket and
// potted; the sound is switched off and on in the match menu; cue 2 is bought
// in the cue chooser. Each change is followed by a dump: once a dump file is
// complete, everything before it is confirmed.
std::string script(const TempDir& dir) {
  auto dump = [&](int k) { return "dump " + dir.file("c" + std::to_string(k) + ".json") + "\n"; };
  return "wait 1.5\n" + dump(0) +
         "tapnode settingbtn\nwait 0.5\ntapnode sound\nwait 0.2\n" + dump(1) +
         "tapnode sound\nwait 0.2\n" + dump(2) +
         "tap 1200 100\nwait 0.5\ntapnode cuebtn\nwait 0.6\ntapnode cue2/btn2\nwait 0.5\n" + dump(3) +
         "key back\nwait 1\nplace 3 120 118\nplace 0 160 158\naim 135\nstrike 80\nwait 6\n" + dump(4) + "quit\n";
}

void prepareFolder(const std::string& data) {
  KeyValueStore s;
  ASSERT_TRUE(s.open(data));
  ASSERT_TRUE(s.putString("GameData", "1," + std::to_string(kStartCoins) + ",5,0,0,0,0,0,0,0,0,0"));
}

pid_t startGame(const TempDir& dir) {
  const std::string bin = std::string(BILLIARDS_BUILD_DIR) + "/billiards";
  std::vector<std::string> args = {bin, "--headless", "--data-dir", dir.file("data"), "--seed", "2", "--scene",
                                   "MainScene", "--mode", "level:1", "--script", dir.file("script.txt")};
  pid_t pid = fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

std::vector<int> numbers(const std::string& text) {
  std::vector<int> out;
  std::stringstream ss(text);
  std::string piece;
  while (std::getline(ss, piece, ',')) out.push_back(std::atoi(piece.c_str()));
  return out;
}

// The store as the dumps show it: key -> JSON value.
nlohmann::json asJson(const KeyValueStore& s) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : s.entries())
    std::visit([&](const auto& v) { j[key] = v; }, value);
  return j;
}

std::string str(const nlohmann::json& store, const char* key) {
  return store.contains(key) && store[key].is_string() ? store[key].get<std::string>() : "";
}

// How far along the script a stored state is: 0 nothing yet, 1 sound off,
// 2 sound on again, 3 cue 2 bought, 4 level 1 passed.
int stepOf(const nlohmann::json& store) {
  const auto levels = numbers(str(store, "LevelData"));
  if (!levels.empty() && levels[0] == 1) return 4;
  const auto cues = numbers(str(store, "CueData"));
  if (cues.size() >= 2 && cues[1] == 1) return 3;
  if (store.contains("IsSound")) return store["IsSound"].get<bool>() ? 2 : 1;
  return 0;
}

// A whole state: the coins account for every gain and every purchase, and
// the parts of one action are all there or all absent.
void expectWhole(const nlohmann::json& store, const std::string& where) {
  const auto record = numbers(str(store, "GameData"));
  ASSERT_GE(record.size(), 5u) << where << store.dump();
  const auto single = numbers(str(store, "singleData"));
  const int exp = single.size() >= 4 ? single[3] : 0;
  const auto cues = numbers(str(store, "CueData"));
  const bool cueOwned = cues.size() >= 2 && cues[1] == 1;
  const int level = record[0];
  const int gold = level > 1 ? 10 * level + 10 : 0;
  EXPECT_EQ(record[1], kStartCoins + exp + gold - (cueOwned ? kCuePrice : 0))
      << where << "coins must account for the experience, level-ups and the cue: " << store.dump();
  const auto levels = numbers(str(store, "LevelData"));
  const bool passed = !levels.empty() && levels[0] == 1;
  EXPECT_EQ(passed, exp > 0) << where << "the level's pass and its experience are one write: " << store.dump();
  if (passed) {
    EXPECT_EQ(record[4] + (level > 1 ? 100 : 0), exp) << where << store.dump();
  }
  const bool inUse = store.contains("curCue") && store["curCue"] == 2;
  EXPECT_EQ(cueOwned, inUse) << where << "bought and taken into use together: " << store.dump();
}

int envInt(const char* name, int def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : def;
}

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

TEST(StoreCrash, EveryKillLeavesAWholeStateNoOlderThanTheLastConfirmedOneAndNoStrayFiles) {
  // One full run first: the script works and says how long a run lasts.
  std::chrono::steady_clock::duration full;
  {
    TempDir dir;
    prepareFolder(dir.file("data"));
    std::ofstream(dir.file("script.txt")) << script(dir);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = startGame(dir);
    int status = 0;
    waitpid(pid, &status, 0);
    full = std::chrono::steady_clock::now() - t0;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the script must run to its end";
    std::ifstream in(dir.file("c" + std::to_string(kSteps - 1) + ".json"));
    auto last = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(last.is_discarded());
    ASSERT_EQ(stepOf(last["store"]), kSteps - 1) << last["store"].dump();
    expectWhole(last["store"], "full run: ");
  }

  const int kills = envInt("BILLIARDS_CRASH_KILLS", 50);
  std::mt19937 rng(static_cast<uint32_t>(envInt("BILLIARDS_CRASH_SEED", 12)));
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(full).count();
  std::uniform_int_distribution<long long> when(0, span);
  std::vector<int> confirmedAt(kSteps + 1, 0);
  for (int trial = 0; trial < kills; ++trial) {
    const std::string where = "kill " + std::to_string(trial) + ": ";
    TempDir dir;
    const std::string data = dir.file("data");
    prepareFolder(data);
    std::ofstream(dir.file("script.txt")) << script(dir);
    const long long delay = when(rng);
    pid_t pid = startGame(dir);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    // The last dump that is whole: what the game had confirmed when it died.
    int confirmed = -1;
    nlohmann::json confirmedStore;
    for (int k = 0; k < kSteps; ++k) {
      std::ifstream in(dir.file("c" + std::to_string(k) + ".json"));
      if (!in) break;
      auto j = nlohmann::json::parse(in, nullptr, false);
      if (j.is_discarded()) break;
      confirmed = k;
      confirmedStore = j["store"];
    }
    ++confirmedAt[size_t(confirmed + 1)];

    // What a kill may leave: the store, its backup, the lock, and at most the
    // temporary file of the write it interrupted.
    std::set<std::string> left = namesIn(data);
    for (const std::string& n : left)
      EXPECT_TRUE(n == "store.json" || n == "store.json.bak" || n == "store.json.lock" || n == "store.json.tmp")
          << where << "stray file " << n;

    LogCapture log;
    KeyValueStore s;
    ASSERT_TRUE(s.open(data)) << where << log.joined();
    EXPECT_FALSE(log.any("unreadable")) << where << log.joined();
    const std::set<std::string> clean = namesIn(data);
    EXPECT_EQ(clean.count("store.json.tmp"), 0u) << where;
    EXPECT_TRUE(clean.count("store.json")) << where;

    const nlohmann::json loaded = asJson(s);
    expectWhole(loaded, where);
    const int step = stepOf(loaded);
    if (confirmed >= 0) {
      const int confirmedStep = stepOf(confirmedStore);
      EXPECT_GE(step, confirmedStep) << where << "older than confirmed: " << loaded.dump() << " vs "
                                     << confirmedStore.dump();
      // At most the change in flight when the kill came is beyond the dump.
      EXPECT_LE(step, confirmedStep + 1) << where << loaded.dump();
      if (step == confirmedStep) {
        EXPECT_EQ(loaded, confirmedStore) << where;
      }
    }
    if (HasFailure()) break;  // one broken case says enough
  }
  std::string spread;
  for (size_t i = 0; i < confirmedAt.size(); ++i)
    spread += (i ? ", " : "") + std::to_string(confirmedAt[i]) + (i == 0 ? " before c0" : " at c" + std::to_string(i - 1));
  std::printf("%d kills over %.2f s runs; last confirmed dump: %s\n", kills, double(span) / 1e6, spread.c_str());
}

}  // namespace
