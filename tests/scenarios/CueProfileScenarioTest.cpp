// The cue chooser and the profile card through the real binary: buying cue 2
// with too few and with enough coins from the match screen's cue button, the
// cue in use and the ownership kept across a restart, the avatar choice
// stored, and the screenshots of the chooser, the new-cue dialog and the card
// in both languages at 16:9 and 4:3 (left in build/screenshots).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameRun.h"
#include "app/entity/Cue.h"
#include "engine/store/KeyValueStore.h"

namespace {

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

// The stored record of a player at level 1 with `coins` coins.
std::string recordWithCoins(int coins) { return "1," + std::to_string(coins) + ",5,0,0,0,0,0,0,0,0,0"; }

// Writes keys into the store of a data folder before the game first opens it.
void seedStore(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& strings,
               const std::vector<std::pair<std::string, int>>& integers = {}) {
  eng::KeyValueStore store;
  ASSERT_TRUE(store.open(dir.file("data")));
  for (const auto& [k, v] : strings) ASSERT_TRUE(store.putString(k, v));
  for (const auto& [k, v] : integers) ASSERT_TRUE(store.putInteger(k, v));
}

// The person's avatar on the match screen's left home panel, design points.
constexpr const char* kTapOwnAvatar = "tap 495 670\n";

std::vector<std::string> matchArgs(const TempDir& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> a = {"--scene", "MainScene", "--mode", "8ball"};
  a.insert(a.end(), more.begin(), more.end());
  return baseArgs(dir, a);
}

bool hasView(const nlohmann::json& dump, const std::string& name) {
  for (const auto& v : dump["views"])
    if (v == name) return true;
  return false;
}

std::string screenshotDir() {
  const std::string d = std::string(BILLIARDS_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(d);
  return d;
}

struct PurchaseCase {
  const char* what;
  int coins;
  bool bought;
  int coinsAfter;
};

class CuePurchase : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(CuePurchase, FromTheCueButtonPaysOnlyWhenTheCoinsReachThePrice) {
  const PurchaseCase& c = GetParam();
  TempDir dir;
  seedStore(dir, {{"GameData", recordWithCoins(c.coins)}});
  const std::string script =
      "wait 2\n"
      "dump " + dir.file("before.json") + "\n"
      "tapnode cuebtn\n"
      "wait 1\n"
      "node cue2/btn2/Text " + dir.file("price.json") + "\n"
      "tapnode cue2/btn2\n"
      "wait 1\n"
      "dump " + dir.file("after.json") + "\n"
      // A second press on the same price: the button is gone once paid.
      "tapnode cue2/btn2\n";
  auto r = runGame(dir, matchArgs(dir), script);
  // A paid cue's price button is hidden, so the second press fails the
  // script; an unpaid one is still there and the script ends normally.
  EXPECT_EQ(r.status, c.bought ? 3 : 0) << r.err;
  EXPECT_EQ(readJson(dir.file("price.json"))["text"], "2000");
  const auto before = readJson(dir.file("before.json"));
  const auto after = readJson(dir.file("after.json"));
  EXPECT_EQ(after["record"]["GameData"][1], c.coinsAfter);
  EXPECT_EQ(after["record"]["CueLock"], (nlohmann::json{1, c.bought ? 1 : -1, -1}));
  EXPECT_EQ(after["globals"]["curCue"], c.bought ? 2 : 1);
  EXPECT_EQ(hasView(after, "GetNewCue"), c.bought);
  EXPECT_TRUE(hasView(after, "ChooseCue"));
  EXPECT_EQ(after["store"].value("CueData", "1,-1,-1"), c.bought ? "1,1,-1" : "1,-1,-1");
  if (c.bought) {
    EXPECT_EQ(after["store"]["curCue"], 2);
    EXPECT_EQ(after["store"]["GameData"], recordWithCoins(c.coinsAfter));
  }
}

INSTANTIATE_TEST_SUITE_P(Coins, CuePurchase,
                         ::testing::Values(PurchaseCase{"one coin short", 1999, false, 1999},
                                           PurchaseCase{"exactly the price", 2000, true, 0},
                                           PurchaseCase{"plenty", 12345, true, 10345}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// With seed 2 the person breaks: a cue bought during the person's turn takes
// effect on the table at once, its aim lines drawn at its length.
TEST(CueChoice, BoughtDuringThePersonsTurnLengthensTheAimLinesAtOnce) {
  TempDir dir;
  seedStore(dir, {{"GameData", recordWithCoins(2000)}});
  std::vector<std::string> args = matchArgs(dir);
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--seed") args[i + 1] = "2";
  const std::string script =
      "wait 2\n"
      "dump " + dir.file("before.json") + "\n"
      "tapnode cuebtn\n"
      "wait 1\n"
      "tapnode cue2/btn2\n"
      "wait 1\n"
      "dump " + dir.file("after.json") + "\n";
  auto r = runGame(dir, args, script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto before = readJson(dir.file("before.json"));
  const auto after = readJson(dir.file("after.json"));
  ASSERT_EQ(before["globals"]["cur_player"], true) << "seed 2 lets the person break";
  const auto& b = before["table"]["lines"]["ball"];
  const auto& a = after["table"]["lines"]["ball"];
  ASSERT_TRUE(b["visible"].get<bool>());
  EXPECT_FLOAT_EQ(b["length"].get<float>(), game::Cue::shownLength(b["factor"].get<float>(), 1));
  EXPECT_FLOAT_EQ(a["length"].get<float>(), game::Cue::shownLength(a["factor"].get<float>(), 2));
  EXPECT_GT(a["length"].get<float>(), b["length"].get<float>());
}

TEST(CueChoice, IsKeptWithTheOwnershipAfterARestart) {
  TempDir dir;
  seedStore(dir, {{"GameData", recordWithCoins(2500)}});
  const std::string buy =
      "wait 2\n"
      "tapnode cuebtn\n"
      "wait 1\n"
      "tapnode cue2/btn2\n"
      "wait 1\n"
      "tapnode GetNewCue/Layer/Panel/cuebox/okbtn\n"
      "wait 1\n"
      "dump " + dir.file("bought.json") + "\n";
  auto r1 = runGame(dir, matchArgs(dir), buy);
  ASSERT_EQ(r1.status, 0) << r1.err;
  const auto bought = readJson(dir.file("bought.json"));
  EXPECT_FALSE(hasView(bought, "GetNewCue")) << "OK removes the new-cue dialog";

  // The second launch: cue 2 is in use and owned; choosing cue 1 again is free.
  const std::string again =
      "wait 2\n"
      "tapnode cuebtn\n"
      "wait 1\n"
      "dump " + dir.file("reopened.json") + "\n"
      "node cue2/usingImage " + dir.file("badge2.json") + "\n"
      "node cue1/btn " + dir.file("use1.json") + "\n"
      "tapnode cue1/btn\n"
      "wait 0.5\n"
      "dump " + dir.file("back.json") + "\n";
  auto r2 = runGame(dir, matchArgs(dir), again);
  ASSERT_EQ(r2.status, 0) << r2.err;
  const auto reopened = readJson(dir.file("reopened.json"));
  EXPECT_EQ(reopened["globals"]["curCue"], 2);
  EXPECT_EQ(reopened["record"]["CueLock"], (nlohmann::json{1, 1, -1}));
  EXPECT_EQ(reopened["record"]["GameData"][1], 500);
  EXPECT_TRUE(readJson(dir.file("badge2.json"))["shown"]);
  EXPECT_TRUE(readJson(dir.file("use1.json"))["shown"]);
  const auto back = readJson(dir.file("back.json"));
  EXPECT_EQ(back["globals"]["curCue"], 1);
  EXPECT_EQ(back["store"]["curCue"], 1);
  EXPECT_EQ(back["record"]["GameData"][1], 500) << "using an owned cue costs nothing";
}

// The back key on the match screen closes the chooser; on the card it first
// leaves the avatar chooser, then closes the card.
TEST(BackKey, ClosesTheCueChooserAndTheCardOneStepAtATime) {
  TempDir dir;
  const std::string script = std::string("wait 2\n") +
                             "tapnode cuebtn\n"
                             "wait 1\n"
                             "key back\n"
                             "wait 1\n"
                             "dump " + dir.file("chooser.json") + "\n" + kTapOwnAvatar +
                             "wait 1\n"
                             "tapnode InfoView/Layer/Panel/box/player\n"
                             "wait 1\n"
                             "key back\n"
                             "wait 1\n"
                             "dump " + dir.file("avatars.json") + "\n"
                             "node InfoView/Layer/Panel/box " + dir.file("card.json") + "\n"
                             "key back\n"
                             "wait 1\n"
                             "dump " + dir.file("closed.json") + "\n";
  auto r = runGame(dir, matchArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(hasView(readJson(dir.file("chooser.json")), "ChooseCue"));
  EXPECT_TRUE(hasView(readJson(dir.file("avatars.json")), "InfoView"));
  EXPECT_TRUE(readJson(dir.file("card.json"))["shown"]) << "the card is back";
  EXPECT_FALSE(hasView(readJson(dir.file("closed.json")), "InfoView"));
}

// Picking avatar 8 in the chooser: confirmed it is the person's avatar at
// once and after a restart; left with the close button the old one stays.
struct AvatarCase {
  const char* what;
  const char* leaveBy;  // the chooser's button pressed after the pick
  int expected;
};

class AvatarChoice : public ::testing::TestWithParam<AvatarCase> {};

TEST_P(AvatarChoice, IsStoredOnlyWhenConfirmed) {
  const AvatarCase& c = GetParam();
  TempDir dir;
  seedStore(dir, {}, {{"headimage", 5}});
  const std::string script = std::string("wait 2\n") + kTapOwnAvatar +
                             "wait 1\n"
                             "tapnode InfoView/Layer/Panel/box/player\n"
                             "wait 1\n"
                             "node image5/selectbox " + dir.file("mark5.json") + "\n"
                             "tapnode image8\n"
                             "node image8/selectbox " + dir.file("mark8.json") + "\n"
                             "tapnode InfoView/Layer/Panel/headbox/" + c.leaveBy + "\n"
                             "wait 1\n"
                             "dump " + dir.file("after.json") + "\n"
                             "node InfoView/Layer/Panel/box/player/icon " + dir.file("card.json") + "\n";
  auto r = runGame(dir, matchArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(readJson(dir.file("mark5.json"))["shown"]) << "the chooser opens on the current avatar";
  EXPECT_TRUE(readJson(dir.file("mark8.json"))["shown"]);
  const auto after = readJson(dir.file("after.json"));
  EXPECT_EQ(after["globals"]["headimage"], c.expected);
  EXPECT_EQ(after["store"]["headimage"], c.expected);
  EXPECT_TRUE(hasView(after, "InfoView")) << "the chooser returns to the card";
  EXPECT_EQ(readJson(dir.file("card.json"))["image"], "headimage/people_" + std::to_string(c.expected) + ".png");

  auto again = runGame(dir, matchArgs(dir), "dump " + dir.file("restart.json") + "\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readJson(dir.file("restart.json"))["globals"]["headimage"], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Leaving, AvatarChoice,
                         ::testing::Values(AvatarCase{"confirmed", "changebtn", 8},
                                           AvatarCase{"closed", "closebtn", 5}),
                         [](const auto& info) { return std::string(info.param.what); });

// From the lobby: the card opens on the person's avatar, a new avatar shows
// on the lobby's player strip at once, and closing the card brings the
// banner back.
TEST(LobbyCard, ChangesTheAvatarOnThePlayerStripAndShowsTheBannerAgainOnClose) {
  TempDir dir;
  seedStore(dir, {}, {{"headimage", 57}});
  const std::string script =
      "wait 4\n"
      "tapnode receivebtn\n"
      "wait 3\n"
      "tapnode main_box/player\n"
      "wait 1\n"
      "dump " + dir.file("open.json") + "\n"
      "tapnode InfoView/Layer/Panel/box/player\n"
      "wait 1\n"
      "tapnode image52\n"
      "tapnode InfoView/Layer/Panel/headbox/changebtn\n"
      "wait 1\n"
      "node main_box/player/icon " + dir.file("strip.json") + "\n"
      "tapnode InfoView/Layer/Panel/box/closebtn\n"
      "wait 1\n"
      "dump " + dir.file("closed.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto open = readJson(dir.file("open.json"));
  EXPECT_EQ(open["scene"], "ModeScene");
  EXPECT_TRUE(hasView(open, "InfoView"));
  EXPECT_EQ(readJson(dir.file("strip.json"))["image"], "headimage/people_52.png");
  const auto closed = readJson(dir.file("closed.json"));
  EXPECT_FALSE(hasView(closed, "InfoView"));
  EXPECT_EQ(closed["store"]["headimage"], 52);
  const auto& calls = closed["native"]["calls"];
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back()["method"], "showBannerAdv") << "the last call after the card closed";
}

// A name with a comma, quotes and Chinese comes back from the store as it was.
TEST(Nickname, WithACommaAndAnyCharacterIsReadBackUnchanged) {
  TempDir dir;
  const std::string name = "Ann, \"8\" \xE9\xBB\x91\xE7\x90\x83";
  seedStore(dir, {{"UserName", name}});
  const std::string script = std::string("wait 2\n") + kTapOwnAvatar + "wait 1\n" +
                             "node InfoView/Layer/Panel/box/nicknametext/nickname/name " + dir.file("field.json") +
                             "\n" + "dump " + dir.file("d.json") + "\n";
  auto r = runGame(dir, matchArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readJson(dir.file("d.json"))["globals"]["UserName"], name);
  EXPECT_EQ(readJson(dir.file("field.json"))["text"], name);
}

// A store from an old build or edited by hand may hold any name: what the
// game shows is cut as the card would have saved it, so nothing is drawn past
// the name's box on the match screen or the card; the store keeps the name.
// One of spaces only counts as never saved: a default nickname shows.
TEST(Nickname, AStoredNameTooLongForItsBoxIsCutAtLoadAndABlankOneIsNotShown) {
  const std::string longName = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";  // 40 wide letters
  const struct {
    std::string stored, shown;
  } cases[] = {{longName, longName.substr(0, 12)}, {"   \xE3\x80\x80", ""}};
  for (const auto& c : cases) {
    TempDir dir;
    seedStore(dir, {{"UserName", c.stored}});
    const std::string shot = screenshotDir() + "/nickname_stored_" + std::to_string(c.stored.size()) + ".png";
    const std::string script = std::string("wait 2\nscreenshot ") + shot + "\n" + kTapOwnAvatar + "wait 1\n" +
                               "screenshot " + screenshotDir() + "/nickname_card_" +
                               std::to_string(c.stored.size()) + ".png\n" +
                               "node InfoView/Layer/Panel/box/nicknametext/nickname/name " + dir.file("field.json") +
                               "\n" + "dump " + dir.file("d.json") + "\n";
    auto r = runGame(dir, matchArgs(dir), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = readJson(dir.file("d.json"));
    const std::string shown = d["globals"]["UserName"];
    if (c.shown.empty()) {
      EXPECT_FALSE(shown.empty());
      EXPECT_EQ(shown.find(' '), std::string::npos) << "a default nickname, not the blank one: " << shown;
    } else {
      EXPECT_EQ(shown, c.shown);
    }
    EXPECT_EQ(readJson(dir.file("field.json"))["text"], shown);
    EXPECT_EQ(d["store"]["UserName"], c.stored) << "the stored name is left as it was";
  }
}

// Screenshots of the three views in both languages and both shapes, with
// the opened view counted in the dump so a missing view fails the test.
struct ShotCase {
  const char* lang;
  const char* screen;
};

class CueProfileScreenshots : public ::testing::TestWithParam<ShotCase> {};

TEST_P(CueProfileScreenshots, ShowTheChooserTheNewCueDialogAndTheCard) {
  const ShotCase& c = GetParam();
  TempDir dir;
  seedStore(dir, {{"GameData", recordWithCoins(2400)}});
  const std::string stem = screenshotDir() + "/cues_" + c.lang + "_" + c.screen;
  const std::string script = std::string("wait 2\n") +
                             "tapnode cuebtn\n"
                             "wait 1\n"
                             "screenshot " + stem + "_chooser.png\n"
                             "tapnode cue2/btn2\n"
                             "wait 1\n"
                             "screenshot " + stem + "_newcue.png\n"
                             "dump " + dir.file("cue.json") + "\n"
                             "tapnode GetNewCue/Layer/Panel/cuebox/okbtn\n"
                             "wait 0.5\n"
                             "tapnode closebtn\n"
                             "wait 1\n" +
                             kTapOwnAvatar +
                             "wait 1\n"
                             "screenshot " + stem + "_card.png\n"
                             "dump " + dir.file("card.json") + "\n"
                             "tapnode InfoView/Layer/Panel/box/player\n"
                             "wait 1\n"
                             "screenshot " + stem + "_avatars.png\n";
  auto r = runGame(dir, matchArgs(dir, {"--lang", c.lang, "--screen", c.screen}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto cue = readJson(dir.file("cue.json"));
  EXPECT_TRUE(hasView(cue, "ChooseCue"));
  EXPECT_TRUE(hasView(cue, "GetNewCue"));
  const auto card = readJson(dir.file("card.json"));
  EXPECT_FALSE(hasView(card, "ChooseCue"));
  EXPECT_TRUE(hasView(card, "InfoView"));
  for (const char* part : {"_chooser.png", "_newcue.png", "_card.png", "_avatars.png"})
    EXPECT_TRUE(std::filesystem::exists(stem + part)) << part;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, CueProfileScreenshots,
                         ::testing::Values(ShotCase{"en", "1280x720"}, ShotCase{"zh", "1280x720"},
                                           ShotCase{"en", "1024x768"}, ShotCase{"zh", "1024x768"}),
                         [](const auto& info) {
                           std::string n = std::string(info.param.lang) + "_" + info.param.screen;
                           for (char& ch : n)
                             if (ch == 'x') ch = '_';
                           return n;
                         });

}  // namespace
