// The login bonus and the achievements through the real binary from a data
// folder: the first launch's bonus claimed and kept across a restart, no
// second bonus the same day, and achievements reached in an earlier launch
// claimed once in the achievements view, with the lobby's badge counting down
// and the claim surviving a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"
#include "engine/store/KeyValueStore.h"

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

namespace {

int coinsOf(const nlohmann::json& dump) { return dump["record"]["GameData"][1]; }

bool hasView(const nlohmann::json& dump, const std::string& name) {
  for (const auto& v : dump["views"])
    if (v == name) return true;
  return false;
}

// The state of an achievement as stored (1-based ID); -2 when nothing is stored.
int storedState(const nlohmann::json& dump, int id) {
  if (!dump["store"].contains("ReceiveData")) return -2;
  std::string s = dump["store"]["ReceiveData"];
  for (int i = 1; i < id; ++i) s = s.substr(s.find(',') + 1);
  return std::stoi(s.substr(0, s.find(',')));
}

}  // namespace

TEST(AwardsScenario, TheFirstLaunchOffersOneHundredCoinsThatStayClaimedAndTheSameDayOffersNoMore) {
  TempDir dir;
  const std::string first = "wait 3\ndump " + dir.file("offer.json") +
                            "\ntapnode receivebtn\nwait 1\ndump " + dir.file("claimed.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--lang", "en"}), first);
  ASSERT_EQ(r.status, 0) << r.err;
  auto offer = readJson(dir.file("offer.json"));
  EXPECT_EQ(offer["scene"], "ModeScene");
  EXPECT_TRUE(hasView(offer, "Loginbouns"));
  EXPECT_EQ(coinsOf(offer), 500);
  EXPECT_EQ(offer["record"]["GameData"][10], 0) << "nothing is granted before the claim";
  EXPECT_FALSE(offer["store"].contains("LoginSystemTime")) << offer["store"].dump();
  auto claimed = readJson(dir.file("claimed.json"));
  EXPECT_FALSE(hasView(claimed, "Loginbouns"));
  EXPECT_EQ(coinsOf(claimed), 600);
  EXPECT_EQ(claimed["record"]["GameData"][10], 1) << "one login day granted";
  EXPECT_EQ(claimed["store"]["GameData"].get<std::string>().rfind("1,600,", 0), 0u);
  const std::string stamp = claimed["store"]["LoginSystemTime"];
  EXPECT_EQ(stamp.substr(stamp.rfind(',') + 1), "1") << stamp;

  // A second launch the same day: no dialog, the coins are still there.
  auto again = runGame(dir, baseArgs(dir, {"--lang", "en"}), "wait 3\ndump " + dir.file("again.json") + "\n");
  ASSERT_EQ(again.status, 0) << again.err;
  auto d = readJson(dir.file("again.json"));
  EXPECT_EQ(d["scene"], "ModeScene");
  EXPECT_FALSE(hasView(d, "Loginbouns"));
  EXPECT_EQ(coinsOf(d), 600);
  EXPECT_EQ(d["store"]["LoginSystemTime"], stamp);
}

TEST(AwardsScenario, LeavingWithTheBonusUnclaimedKeepsTheDaysCoinsForTheNextLaunch) {
  TempDir dir;
  // The game ends with the dialog open, as a player closing the window or a
  // kill would end it.
  auto r = runGame(dir, baseArgs(dir, {"--lang", "en"}), "wait 3\ndump " + dir.file("open.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(hasView(readJson(dir.file("open.json")), "Loginbouns"));

  const std::string next = "wait 3\ndump " + dir.file("offer.json") + "\ntapnode receivebtn\nwait 1\ndump " +
                           dir.file("claimed.json") + "\n";
  auto again = runGame(dir, baseArgs(dir, {"--lang", "en"}), next);
  ASSERT_EQ(again.status, 0) << again.err;
  auto offer = readJson(dir.file("offer.json"));
  EXPECT_TRUE(hasView(offer, "Loginbouns")) << "the unclaimed day is offered again";
  EXPECT_EQ(coinsOf(offer), 500);
  auto claimed = readJson(dir.file("claimed.json"));
  EXPECT_EQ(coinsOf(claimed), 600);
  EXPECT_EQ(claimed["record"]["GameData"][10], 1) << "counted once, at the claim";
  const std::string stamp = claimed["store"]["LoginSystemTime"];
  EXPECT_EQ(stamp.substr(stamp.rfind(',') + 1), "1") << stamp;
}

TEST(AwardsScenario, AchievementsReachedEarlierAreClaimedOnceInTheViewAndTheBadgeCountsDown) {
  TempDir dir;
  {
    // A player from an earlier launch whose best combo is 9: goals 3, 6 and 9
    // are reached, not yet marked (this launch's login bonus comes first).
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(dir.file("data")));
    store.putString("GameData", "1,500,5,0,0,0,9,0,0,0,0,0");
  }
  const std::string script =
      "wait 3\n"
      "tapnode receivebtn\n"
      "wait 3\n"
      "node achievebtn/num " + dir.file("badge-before.json") + "\n"
      "tapnode achievebtn\n"
      "wait 1\n"
      "dump " + dir.file("open.json") + "\n"
      "node achi_11/Button/Text " + dir.file("caption.json") + "\n"
      "tapnode achi_11/Button\n"
      "wait 3\n"
      "tapnode achi_11/Button\n"
      "wait 1\n"
      "dump " + dir.file("paid.json") + "\n"
      "tapnode AchievemtView/Scene/Panel/box/closebtn\n"
      "wait 1\n"
      "node achievebtn/num " + dir.file("badge-after.json") + "\n"
      "dump " + dir.file("closed.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--lang", "en"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  auto before = readJson(dir.file("badge-before.json"));
  EXPECT_EQ(before["text"], "3");
  EXPECT_TRUE(before["shown"]);
  auto open = readJson(dir.file("open.json"));
  EXPECT_TRUE(hasView(open, "AchievemtView"));
  EXPECT_EQ(readJson(dir.file("caption.json"))["text"], "Claim");
  for (int id : {11, 12, 13}) EXPECT_EQ(storedState(open, id), 0) << id;
  EXPECT_EQ(coinsOf(open), 600) << "after the login bonus";

  auto paid = readJson(dir.file("paid.json"));
  EXPECT_EQ(coinsOf(paid), 700) << "100 for the first combo goal, once";
  EXPECT_EQ(storedState(paid, 11), 1);
  EXPECT_EQ(storedState(paid, 12), 0);
  EXPECT_EQ(paid["store"]["GameData"].get<std::string>().rfind("1,700,", 0), 0u);

  auto closed = readJson(dir.file("closed.json"));
  EXPECT_FALSE(hasView(closed, "AchievemtView"));
  EXPECT_EQ(readJson(dir.file("badge-after.json"))["text"], "2");

  // The next launch remembers the claim and the two still waiting.
  auto next = runGame(dir, baseArgs(dir, {"--lang", "en"}),
                      "wait 3\nnode achievebtn/num " + dir.file("badge-next.json") + "\ndump " +
                          dir.file("next.json") + "\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(readJson(dir.file("badge-next.json"))["text"], "2");
  EXPECT_EQ(coinsOf(readJson(dir.file("next.json"))), 700);
  EXPECT_EQ(storedState(readJson(dir.file("next.json")), 11), 1);
}

TEST(AwardsScenario, BannersAfterAMatchResultPayEachRewardOnceAndLeaveWithTheLast) {
  TempDir dir;
  {
    // Best combo 9 and nothing marked yet: the result announces 11, 12, 13
    // and whatever the match's experience reaches.
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(dir.file("data")));
    store.putString("GameData", "1,500,5,0,0,0,9,0,0,0,0,0");
  }
  std::string script = "autoplay on 3\nwait 240\ndump " + dir.file("result.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--seed", "3", "--scene", "MainScene", "--mode", "8ball"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(scenario::readFile(dir.file("result.json")).empty()) << r.out << r.err;
  auto result = readJson(dir.file("result.json"));
  ASSERT_TRUE(hasView(result, "AchiFinishDialog")) << "the match should have ended with its result by now: "
                                                   << result["views"];
  std::vector<int> waiting;
  int gold = 0;
  const int goldOf[31] = {0,   100, 200, 400, 600, 800, 100, 200, 400, 600, 800, 100, 200, 400, 600, 800,
                          100, 200, 400, 600, 800, 100, 200, 400, 600, 800, 100, 200, 400, 600, 800};
  for (int id = 1; id <= 30; ++id)
    if (storedState(result, id) == 0) {
      waiting.push_back(id);
      gold += goldOf[id];
    }
  for (int id : {11, 12, 13}) EXPECT_NE(std::find(waiting.begin(), waiting.end(), id), waiting.end()) << id;

  // The same match again from the same start, this time claiming every
  // banner. The banners queue in the order they arrived (by ID), one shown
  // at a time, so each is tapped as its turn comes; each claim is followed by
  // the falling coins, which hold every touch for a moment.
  TempDir again;
  script = "autoplay on 3\nwait 240\n";
  for (int id : waiting) script += "tapnode AchiFinishDialog/Layer/achi_" + std::to_string(id) + "/Button\nwait 3\n";
  script += "dump " + again.file("claimed.json") + "\n";
  {
    eng::KeyValueStore store;
    ASSERT_TRUE(store.open(again.file("data")));
    store.putString("GameData", "1,500,5,0,0,0,9,0,0,0,0,0");
  }
  r = runGame(again, baseArgs(again, {"--seed", "3", "--scene", "MainScene", "--mode", "8ball"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(scenario::readFile(again.file("claimed.json")).empty()) << r.out << r.err;
  auto claimed = readJson(again.file("claimed.json"));
  EXPECT_FALSE(hasView(claimed, "AchiFinishDialog")) << "the last banner takes the dialog";
  EXPECT_EQ(coinsOf(claimed), coinsOf(result) + gold);
  for (int id : waiting) EXPECT_EQ(storedState(claimed, id), 1) << id;
}

struct PictureCase {
  const char* lang;
  const char* screen;
};

class AwardsOverTheLobby : public ::testing::TestWithParam<PictureCase> {};

// Pictures for people to look at: the login bonus and the achievements view
// over the real lobby, kept in build/screenshots.
TEST_P(AwardsOverTheLobby, TheLoginBonusAndTheAchievementsViewOpenOverTheLobby) {
  TempDir dir;
  const std::string tag = std::string(GetParam().lang) + "-" + GetParam().screen;
  const std::string shots = std::string(BILLIARDS_BUILD_DIR) + "/screenshots/awards-lobby-";
  const std::string script = "wait 3\nscreenshot " + shots + "login-" + tag + ".png\ndump " + dir.file("login.json") +
                             "\ntapnode receivebtn\nwait 3\ntapnode achievebtn\nwait 1\nscreenshot " + shots +
                             "view-" + tag + ".png\ndump " + dir.file("view.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--lang", GetParam().lang, "--screen", GetParam().screen}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(hasView(readJson(dir.file("login.json")), "Loginbouns"));
  EXPECT_TRUE(hasView(readJson(dir.file("view.json")), "AchievemtView"));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, AwardsOverTheLobby,
                         ::testing::Values(PictureCase{"en", "1280x720"}, PictureCase{"zh", "1280x720"},
                                           PictureCase{"en", "1024x768"}, PictureCase{"zh", "1024x768"}),
                         [](const auto& info) {
                           return std::string(info.param.lang) + "_" +
                                  std::string(info.param.screen).replace(4, 1, "_");
                         });

// The login row holds seven days and shows about five: an arrow at each end
// tells that more days lie that way, and a tap on it moves the row by a card,
// until day 7 is wholly in view and only the arrow back is left.
TEST(AwardsScenario, TheLoginRowShowsAnArrowTowardsTheDaysBeyondItsEnds) {
  TempDir dir;
  auto node = [&](const std::string& path, const std::string& as) {
    return "node " + path + " " + dir.file(as + ".json") + "\n";
  };
  const std::string script = "wait 3\n" + node("prevArrow", "prev0") + node("nextArrow", "next0") +
                             node("ListView", "list") + node("day_7", "day0") +
                             "tapnode nextArrow\nwait 0.2\n" + node("prevArrow", "prev1") + node("nextArrow", "next1") +
                             "tapnode nextArrow\nwait 0.2\n" + node("prevArrow", "prev2") + node("nextArrow", "next2") +
                             node("day_7", "day2") + "tapnode prevArrow\nwait 0.2\ntapnode prevArrow\nwait 0.2\n" +
                             node("prevArrow", "prev3") + node("nextArrow", "next3");
  auto r = runGame(dir, baseArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  auto shown = [&](const std::string& as) { return readJson(dir.file(as + ".json"))["shown"].get<bool>(); };
  const struct {
    const char* when;
    bool prev, next;
  } steps[] = {{"0", false, true}, {"1", true, true}, {"2", true, false}, {"3", false, true}};
  for (const auto& s : steps) {
    EXPECT_EQ(shown(std::string("prev") + s.when), s.prev) << "after " << s.when << " taps";
    EXPECT_EQ(shown(std::string("next") + s.when), s.next) << "after " << s.when << " taps";
  }
  // The row's window in world points: the list is anchored at its corner, a
  // card (150 wide) at its centre.
  const float left = readJson(dir.file("list.json"))["x"].get<float>(), right = left + 830;
  EXPECT_GT(readJson(dir.file("day0.json"))["x"].get<float>() - 75, right) << "day 7 starts out of view";
  const float day7 = readJson(dir.file("day2.json"))["x"].get<float>();
  EXPECT_LE(day7 + 75, right + 0.5f) << "day 7 wholly in view at the row's end";
  EXPECT_GE(day7 - 75, left);
}
