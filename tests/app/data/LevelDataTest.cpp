// The challenge levels' progress as it is stored and read back.
#include <gtest/gtest.h>

#include <map>

#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"

namespace game {
namespace {

TEST(LevelProgressLoading, ReadsTheStoredStatesAndCountsThem) {
  const struct {
    const char* stored;
    int totalPassLv;
    int minLockLv;
    std::vector<int> first;  // the first states
  } cases[] = {
      {"", 0, 2, {0, -1, -1}},                      // a new player
      {"1,1,0,-1", 2, 4, {1, 1, 0, -1, -1}},       // short: the rest load locked
      {"1,x,0", 1, 2, {1, -1, 0}},                  // a garbled piece loads locked
      {"1,7,0", 1, 2, {1, -1, 0}},                  // so does a number that is no state
      {"1, 1", 1, 2, {1, -1}},                      // a space is not a state either
  };
  for (const auto& c : cases) {
    const auto p = LevelProgress::fromStored(c.stored);
    ASSERT_EQ(p.LevelState.size(), static_cast<size_t>(MaxLevel)) << c.stored;
    EXPECT_EQ(p.totalPassLv, c.totalPassLv) << c.stored;
    EXPECT_EQ(p.minLockLv, c.minLockLv) << c.stored;
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(p.LevelState[i], c.first[i]) << c.stored << " level " << i + 1;
  }
}

TEST(LevelProgressLoading, AllPassedHasNoLockedLevel) {
  std::string all;
  for (int i = 0; i < MaxLevel; ++i) all += (i ? ",1" : "1");
  const auto p = LevelProgress::fromStored(all);
  EXPECT_EQ(p.totalPassLv, MaxLevel);
  EXPECT_EQ(p.minLockLv, MaxLevel + 1);
  EXPECT_EQ(p.toStored(), all);
}

TEST(LevelProgressStoring, WritesEveryStateAndNeverOverwritesUnreadProgress) {
  std::map<std::string, std::string> store{{"LevelData", "1,1,1,0"}};
  setRecordStorage({[&](const std::string& k) { return store.count(k) ? store[k] : std::string(); },
                    [&](const std::string& k, const std::string& v) { store[k] = v; }, {}});
  resetRecord();
  // Progress changed before the stored one was read (a level passed from a
  // fresh launch that skipped the lobby): the stored passes survive.
  LevelData().LevelState[0] = 1;
  LevelData().LevelState[1] = 0;
  saveLevelState();
  const auto back = LevelProgress::fromStored(store["LevelData"]);
  EXPECT_EQ(back.totalPassLv, 3);
  EXPECT_EQ(back.state(4), 0);
  EXPECT_EQ(store["LevelData"].rfind("1,1,1,0,-1", 0), 0u) << store["LevelData"];
  setRecordStorage({});
  resetRecord();
}

}  // namespace
}  // namespace game
