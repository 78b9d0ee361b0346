/*
 * Checks how stored player constants are laid over fresh globals: which values are kept, which are
 * mended, and when the caller has something to write back. A test fills a StoredConstants, hands
 * it to applyStoredConstants and reads the outcome from three places: G().player, the returned
 * flag and the captured log lines. In these cases the flag is true exactly where a new avatar had
 * to be drawn. The fixture resets the shared globals on both sides of a test, so no case sees
 * another's values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/data/tq_username.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

// Applies stored values to fresh globals and keeps the log lines the mends write.
class StoredConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    // A fixed seed makes the drawn nicknames and avatars the same on every run, so a failure can
    // be repeated.
    eng::Random::instance().seed(20240611);
    eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
  }
  void TearDown() override {
    // The sink set in SetUp captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    eng::setLogSink({});
    resetGlobals();
  }

  static bool isBotName(const std::string& name) {
    const auto& rows = dtq_username();
    return std::any_of(rows.begin(), rows.end(), [&](const UserNameRow& r) { return r.Name == name; });
  }

  std::vector<std::string> logLines;
};

TEST_F(StoredConstantsTest, AFirstLaunchDrawsANicknameAndAnAvatarToStore) {
  const StoredConstants never;  // nothing was ever stored
  EXPECT_TRUE(applyStoredConstants(never));
  const PlayerState& p = G().player;
  EXPECT_TRUE(isBotName(p.UserName)) << p.UserName;
  EXPECT_GE(p.headimage, 1);
  EXPECT_LE(p.headimage, 60);
  EXPECT_EQ(p.curCue, 1);
  EXPECT_EQ(p.singleLevel, easy);
  // The streamed front() is evaluated only when the check fails, and then there is at least one
  // line to show.
  EXPECT_TRUE(logLines.empty()) << "defaults are not faults: " << logLines.front();
}

TEST_F(StoredConstantsTest, TheNicknameIsDrawnAnewAtEachLaunchUntilSaved) {
  std::vector<std::string> drawn;
  for (int launch = 0; launch < 20; ++launch) {
    applyStoredConstants({});
    drawn.push_back(G().player.UserName);
  }
  // std::unique drops only neighbouring duplicates, so equal names must be brought together first;
  // the distance to its result is then the number of different names.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 1);

  StoredConstants saved;
  saved.UserName = "Marisol";
  saved.headimage = 17;
  saved.curCue = 3;
  saved.singleLevel = hard;
  EXPECT_FALSE(applyStoredConstants(saved)) << "a stored avatar needs no write-back";
  EXPECT_EQ(G().player.UserName, "Marisol");
  EXPECT_EQ(G().player.headimage, 17);
  EXPECT_EQ(G().player.curCue, 3);
  EXPECT_EQ(G().player.singleLevel, hard);
}

TEST_F(StoredConstantsTest, AValidStoredValueIsKeptAsItIs) {
  struct Case {
    int headimage, curCue, singleLevel;
  };
  for (const Case c : {Case{1, 1, 1}, Case{60, 2, 2}, Case{33, 3, 3}}) {
    SCOPED_TRACE(::testing::Message() << c.headimage << "/" << c.curCue << "/" << c.singleLevel);
    StoredConstants s;
    s.UserName = "";
    s.headimage = c.headimage;
    s.curCue = c.curCue;
    s.singleLevel = c.singleLevel;
    EXPECT_FALSE(applyStoredConstants(s));
    EXPECT_EQ(G().player.UserName, "");
    EXPECT_EQ(G().player.headimage, c.headimage);
    EXPECT_EQ(G().player.curCue, c.curCue);
    EXPECT_EQ(G().player.singleLevel, c.singleLevel);
  }
  EXPECT_TRUE(logLines.empty());
}

TEST_F(StoredConstantsTest, OutOfRangeStoredValuesAreMendedAndLogged) {
  struct Case {
    const char* what;
    int headimage, curCue, singleLevel;
    bool redrawn;  // the avatar must be drawn again and stored
    int curCue_after, singleLevel_after;
  };
  const Case cases[] = {
      {"cue 7", 5, 7, 2, false, 1, 2},
      {"cue 0", 5, 0, 2, false, 1, 2},
      {"cue -1", 5, -1, 2, false, 1, 2},
      {"difficulty 0", 5, 2, 0, false, 2, easy},
      {"difficulty 4", 5, 2, 4, false, 2, easy},
      {"avatar 500", 500, 2, 2, true, 2, 2},
      {"avatar 0", 0, 2, 2, true, 2, 2},
      {"avatar 61", 61, 2, 2, true, 2, 2},
      {"avatar -7", -7, 2, 2, true, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The lines pile up over the whole test, and the count below is meant for one case only.
    logLines.clear();
    StoredConstants s;
    s.UserName = "Marisol";
    s.headimage = c.headimage;
    s.curCue = c.curCue;
    s.singleLevel = c.singleLevel;
    // A mended cue or difficulty is logged but does not ask for a write-back; only a redrawn
    // avatar does.
    EXPECT_EQ(applyStoredConstants(s), c.redrawn);
    const PlayerState& p = G().player;
    if (c.redrawn) {
      EXPECT_GE(p.headimage, 1);
      EXPECT_LE(p.headimage, 60);
    } else {
      EXPECT_EQ(p.headimage, c.headimage);
    }
    EXPECT_EQ(p.curCue, c.curCue_after);
    EXPECT_EQ(p.singleLevel, c.singleLevel_after);
    // Each row has a single value out of range, which must give a single line.
    EXPECT_EQ(logLines.size(), 1u);
  }
}

}  // namespace
}  // namespace game
