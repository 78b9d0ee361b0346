// The lobby through the real binary from a fresh data folder: the launch to
// the lobby, a single match and an online match started from it, the
// no-network toast, the cancel, the settings kept across a restart, the back
// key on the lobby and in each box; and its screenshots in both languages at
// 16:9 and 4:3, left in build/screenshots for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameRun.h"

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

namespace {

// From the start to the lobby: the menu hands over after twenty ticks of 0.1 s (about two seconds).
// On a fresh data folder the first entry opens the day's login bonus, which is claimed here.
const std::string kToLobbyAgain = "wait 3\n";
// The falling coins of the claim hold every touch for a few seconds.
const std::string kToLobby = kToLobbyAgain + "tapnode receivebtn\nwait 4\n";

// Counts the entries of a JSON list that equal the given text. The comparison yields 0 or 1, which
// is added up, and an entry that is not a string is simply unequal.
int countOf(const nlohmann::json& list, const std::string& what) {
  int n = 0;
  for (const auto& e : list) n += e == what;
  return n;
}

// The dump is const here, so nlohmann's operator[] does not create a missing key: "views" has to
// be in the dump. An empty list gives false.
bool hasView(const nlohmann::json& dump, const std::string& name) { return countOf(dump["views"], name) > 0; }

// Spells the claim out instead of using kToLobby, because the state with the bonus box still open
// has to be dumped before the tap on receivebtn. The same values are then read three ways: from
// the record, from the labels on the screen and from the stored text.
TEST(LobbyScenario, TheFirstLaunchReachesTheLobbyWith500CoinsThenTheLoginBonusIsClaimedIntoIt) {
  TempDir dir;
  auto nodeTo = [&](const char* node, const char* file) { return std::string("node ") + node + " " + dir.file(file) + "\n"; };
  // Everything between the first wait and the tap sees the lobby before the claim, everything
  // after it the result, so the order of the commands decides what each file holds. No tap follows
  // the claim, so 3 seconds will do where kToLobby waits 4.
  const std::string script = kToLobbyAgain + "dump " + dir.file("before.json") + "\n" + nodeTo("coinnum", "coins0.json") +
                             nodeTo("expnum", "exp.json") + nodeTo("lvnum", "lv.json") + "tapnode receivebtn\nwait 3\ndump " +
                             dir.file("after.json") + "\n" + nodeTo("coinnum", "coins1.json");
  auto r = runGame(dir, baseArgs(dir), script);
  // An ASSERT, because a run that stopped early may have left no dumps to read; the checks below
  // depend on the files.
  ASSERT_EQ(r.status, 0) << r.err;
  auto before = readJson(dir.file("before.json"));
  EXPECT_EQ(before["scene"], "ModeScene");
  // The whole list is compared, so a second view open beside the bonus box would fail too.
  EXPECT_EQ(before["views"], nlohmann::json({"Loginbouns"}));
  EXPECT_EQ(before["record"]["GameData"][1], 500);
  EXPECT_EQ(before["record"]["GameData"][10], 0) << "the login day is counted when the bonus is claimed";
  EXPECT_EQ(readJson(dir.file("coins0.json"))["text"], "500");
  EXPECT_EQ(readJson(dir.file("lv.json"))["text"], "1");
  EXPECT_EQ(readJson(dir.file("exp.json"))["text"], "0/100");

  auto after = readJson(dir.file("after.json"));
  // The empty array is spelled out because a default-built json is null, and null does not equal
  // an empty list.
  EXPECT_EQ(after["views"], nlohmann::json::array());
  const int coins = after["record"]["GameData"][1];
  EXPECT_EQ(coins, 600);
  EXPECT_EQ(readJson(dir.file("coins1.json"))["text"], std::to_string(coins)) << "what shows is what is kept";
  // The stored record is comma-separated text in the order of the record's indexes: field 1 holds
  // the 600 coins. The closing comma is part of the comparison, so 6000 coins ("1,6000") would not
  // pass for 600.
  EXPECT_EQ(after["store"]["GameData"].get<std::string>().substr(0, 6), "1,600,");
  EXPECT_EQ(after["record"]["GameData"][10], 1);
}

// One way through the single match box: the two node names to tap, and what the match screen must
// then report for them. The level and the mode are the numbers expected in singleLevel and
// cur_mode, the last two the expected Ball_R and hole_r.
struct SingleCase {
  const char* difficulty;
  const char* rule;
  int level, mode;
  double ballR, holeR;
};

class LobbySingleMatch : public ::testing::TestWithParam<SingleCase> {};

// The difficulty is tapped first because the tap on the rule set starts the match. The rule button
// is named with its box, since the online box has buttons of the same names.
TEST_P(LobbySingleMatch, TheChosenRuleSetAndDifficultyReachTheMatchScreen) {
  const auto& c = GetParam();
  TempDir dir;
  const std::string script = kToLobby + "tapnode single\nwait 0.3\ntapnode " + c.difficulty + "\ntapnode singlebox/" +
                             c.rule + "\nwait 0.5\ndump " + dir.file("d.json") + "\n";
  auto r = runGame(dir, baseArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = readJson(dir.file("d.json"));
  EXPECT_EQ(d["scene"], "MainScene");
  const auto& g = d["globals"];
  EXPECT_EQ(g["cur_mode"], c.mode);
  EXPECT_EQ(g["singleLevel"], c.level);
  EXPECT_EQ(g["isOnLine"], false);
  EXPECT_EQ(g["CurPlayer"], 0);
  // Compared with a tolerance, as a radius such as 16.56 has no exact binary form and may be held
  // at a lower precision than the double here.
  EXPECT_NEAR(g["Ball_R"].get<double>(), c.ballR, 1e-3);
  EXPECT_NEAR(g["hole_r"].get<double>(), c.holeR, 1e-3);
  // The chosen difficulty must also be written to the store, not just set for this match.
  EXPECT_EQ(d["store"]["singleLevel"], c.level);
}

// Level and mode differ in each row (2 and 1, 3 and 2, 1 and 3), so mixing the two up fails
// whichever row runs. The third rule set is the one with smaller balls and pockets. Test names
// come out like btn_mode_8_at_mediumbtn, using just the letters, digits and underscores that gtest
// accepts.
INSTANTIATE_TEST_SUITE_P(RuleSets, LobbySingleMatch,
                         ::testing::Values(SingleCase{"mediumbtn", "btn_mode_8", 2, 1, 18, 29},
                                           SingleCase{"hardbtn", "btn_mode_9", 3, 2, 18, 29},
                                           SingleCase{"easybtn", "btn_mode_s", 1, 3, 16.56, 25}),
                         [](const auto& info) { return std::string(info.param.rule) + "_at_" + info.param.difficulty; });

// Looks at the run twice: half a second into the search, when the lobby must still be there, and
// 12 seconds later. That makes 12.5 seconds after the tap, against at most 11.9 for the longest
// search and the step to the match.
TEST(LobbyScenario, AnOnlineSearchFindsANamedOpponentAndStartsTheMatch) {
  TempDir dir;
  // The longest search is 100 ticks (10 s), then 1.9 s to the match.
  const std::string script = kToLobby + "tapnode online\nwait 0.3\ntapnode onlinebox/btn_mode_s\nwait 0.5\ndump " +
                             dir.file("searching.json") + "\nwait 12\ndump " + dir.file("d.json") + "\n";
  auto r = runGame(dir, baseArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  auto searching = readJson(dir.file("searching.json"));
  EXPECT_EQ(searching["scene"], "ModeScene");
  // At least one, not exactly one, so that a search sound that is played again does not fail the
  // test; the result sound further down must come exactly once.
  EXPECT_GE(countOf(searching["audio"]["effects"], "sound/online.ogg"), 1);
  auto d = readJson(dir.file("d.json"));
  EXPECT_EQ(d["scene"], "MainScene");
  const auto& g = d["globals"];
  EXPECT_EQ(g["isOnLine"], true);
  EXPECT_EQ(g["cur_mode"], 3);
  EXPECT_FALSE(g["AIName"].get<std::string>().empty());
  // The opponent is picked by the game, so just the range 1 to 60 is checked. Zero is what a
  // single match reports.
  EXPECT_GE(g["CurPlayer"].get<int>(), 1);
  EXPECT_LE(g["CurPlayer"].get<int>(), 60);
  EXPECT_NEAR(g["Ball_R"].get<double>(), 16.56, 1e-3);
  EXPECT_EQ(countOf(d["audio"]["effects"], "sound/onlineresult.ogg"), 1);
}

// The fake native side is needed for the script to switch the network off, and this happens before
// the online box is opened. From the tap on the rule set to the dump 12 seconds pass, longer than
// the longest search with its step to the match (11.9), so a search that had started would show as
// a changed scene.
TEST(LobbyScenario, WithoutNetworkTheSearchOnlyToastsAndCancelBringsTheLobbyBack) {
  TempDir dir;
  const std::string script = kToLobby + "set native.network false\ntapnode online\nwait 0.3\ntapnode onlinebox/btn_mode_8\n" +
                             "wait 1\nnode toastInfo " + dir.file("toast.json") + "\nwait 11\ndump " + dir.file("d.json") +
                             "\nnode matching_box " + dir.file("box.json") + "\ntapnode cancel\nwait 0.5\nnode leveldialig " +
                             dir.file("dialog.json") + "\nnode single " + dir.file("single.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(readJson(dir.file("toast.json"))["shown"].get<bool>());
  auto d = readJson(dir.file("d.json"));
  EXPECT_EQ(d["scene"], "ModeScene") << "no search ran";
  EXPECT_EQ(countOf(d["audio"]["effects"], "sound/online.ogg"), 0);
  // This node is read before the tap on cancel: the box stays up while there is no network. The
  // dialog and the single button are read half a second after the tap, when the box must have gone
  // and the lobby be back.
  EXPECT_TRUE(readJson(dir.file("box.json"))["shown"].get<bool>());
  EXPECT_FALSE(readJson(dir.file("dialog.json"))["visible"].get<bool>());
  EXPECT_TRUE(readJson(dir.file("single.json"))["shown"].get<bool>());
}

// The no-network toast is drawn on the dialog layer, above the matchmaking
// box, and the box does not stay on "Unknown": once the network is back the
// search runs and the match starts.
TEST(LobbyScenario, WithoutNetworkTheToastIsAboveTheBoxAndTheSearchStartsWhenTheNetworkReturns) {
  TempDir dir;
  // The picture goes to the build folder, not to the TempDir of the test, so it remains for people
  // to look at. Creating a folder that already exists is no error.
  const std::string shot = std::string(BILLIARDS_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(shot);
  // The toast is looked up as leveldialig/toastInfo, so one placed outside the dialog layer would
  // not be found. The network is off for 4.5 seconds after the tap; once it is back, 15 seconds
  // cover the longest search and the step to the match.
  const std::string script = kToLobby + "set native.network false\ntapnode online\nwait 0.3\ntapnode onlinebox/btn_mode_8\n" +
                             "wait 1.5\nnode leveldialig/toastInfo " + dir.file("toast.json") + "\nscreenshot " + shot +
                             "/lobby_no_network.png\nwait 3\ndump " + dir.file("still.json") +
                             "\nset native.network true\nwait 15\ndump " + dir.file("after.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(readJson(dir.file("toast.json"))["shown"].get<bool>());
  EXPECT_EQ(readJson(dir.file("still.json"))["scene"], "ModeScene") << "no search without network";
  EXPECT_EQ(readJson(dir.file("after.json"))["scene"], "MainScene") << "the search ran once the network was back";
}

// Both runs share one TempDir, so the second starts from what the first stored. A fresh folder has
// music and sound on, and one tap on each switch therefore turns them off.
TEST(LobbyScenario, TheSettingsSwitchesAreKeptAcrossARestart) {
  TempDir dir;
  const std::string first = kToLobby + "tapnode setbtn\nwait 0.3\ntapnode musicbtn\ntapnode soundbtn\nwait 0.3\ndump " +
                            dir.file("first.json") + "\n";
  auto r = runGame(dir, baseArgs(dir), first);
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = readJson(dir.file("first.json"));
  EXPECT_EQ(d["store"]["IsMusic"], false);
  EXPECT_EQ(d["store"]["IsSound"], false);
  EXPECT_TRUE(d["audio"]["music"].is_null());

  // Goes in with kToLobbyAgain: the day's bonus was claimed in the first run, so there is no
  // receivebtn to tap this time.
  const std::string second = kToLobbyAgain + "tapnode setbtn\nwait 0.3\ndump " + dir.file("second.json") + "\nnode musicbtn/icon " +
                             dir.file("music.json") + "\nnode soundbtn/icon " + dir.file("knob.json") + "\n";
  r = runGame(dir, baseArgs(dir), second);
  ASSERT_EQ(r.status, 0) << r.err;
  auto again = readJson(dir.file("second.json"));
  // The first run checked the store; here the globals are checked, which shows that the stored
  // switches were read back at the start.
  EXPECT_EQ(again["globals"]["IsMusic"], false);
  EXPECT_EQ(again["globals"]["IsSound"], false);
  EXPECT_TRUE(again["audio"]["music"].is_null());
  // Both knobs on their off side, (45, 30) on the switch: the box (640 wide) is centred in the window,
  // each 200-wide switch centred at x 470 in it, so a knob is at 320 + 470 - 100 + 45.
  EXPECT_NEAR(readJson(dir.file("music.json"))["x"].get<double>(), 735, 0.5);
  EXPECT_NEAR(readJson(dir.file("knob.json"))["x"].get<double>(), 735, 0.5);
}

// The tap must lead to exactly two calls on the leaderboard class, the commit before the boards
// are opened, so that the boards are asked for after the score was sent.
TEST(LobbyScenario, TheLeaderboardButtonSubmitsTheTotalExperienceThenShowsTheBoards) {
  TempDir dir;
  const std::string script = kToLobby + "dump " + dir.file("before.json") + "\ntapnode rank\nwait 0.2\ndump " +
                             dir.file("after.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  // The number of calls made up to the tap. The loop starts at this index and so leaves out what
  // the launch and the login bonus caused, and then keeps only the calls of the leaderboard class.
  const auto before = readJson(dir.file("before.json"))["native"]["calls"].size();
  const auto calls = readJson(dir.file("after.json"))["native"]["calls"];
  std::vector<nlohmann::json> board;
  for (size_t i = before; i < calls.size(); ++i)
    if (calls[i]["class"] == "org/mirafel/game/RankGoogleServer") board.push_back(calls[i]);
  // An ASSERT, since the two entries are indexed below.
  ASSERT_EQ(board.size(), 2u) << calls.dump();
  EXPECT_EQ(board[0]["method"], "commit");
  ASSERT_EQ(board[0]["args"].size(), 3u);
  EXPECT_TRUE(board[0]["args"][0].is_string());
  // The login bonus claimed on the way in adds coins but no experience, so the total is still 0.
  EXPECT_EQ(board[0]["args"][1], 0) << "a new player's total experience";
  EXPECT_EQ(board[0]["args"][2], false);
  EXPECT_EQ(board[1]["method"], "getAllLeaderboards");
  EXPECT_EQ(countOf(readJson(dir.file("after.json"))["audio"]["effects"], "sound/btnpress.ogg"), 1);
}

// What the back key meets and what must be left after it. The two flags are independent: on the
// bare lobby the exit dialog opens while the mode dialog stays hidden.
struct BackCase {
  const char* name;
  // Each command must end with a line break, as the key press is appended directly; empty means
  // the key is pressed on the bare lobby.
  std::string before;     // commands that open what the back key meets
  bool exitDialog;        // the exit dialog is open after the key
  bool dialogShown;       // the mode dialog is still shown after the key
};

class LobbyBackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(LobbyBackKey, TheBackKeyClosesWhatIsOpenOrAsksBeforeLeaving) {
  const auto& c = GetParam();
  TempDir dir;
  const std::string script = kToLobby + c.before + "key back\nwait 0.5\ndump " + dir.file("d.json") + "\nnode leveldialig " +
                             dir.file("dialog.json") + "\n";
  auto r = runGame(dir, baseArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = readJson(dir.file("d.json"));
  // Holds for every case: one press of the back key never leaves the lobby by itself.
  EXPECT_EQ(d["scene"], "ModeScene");
  EXPECT_EQ(hasView(d, "ExitDialog"), c.exitDialog);
  EXPECT_EQ(readJson(dir.file("dialog.json"))["visible"].get<bool>(), c.dialogShown);
}

// The matching box is the one place where the key leaves the dialog shown; it is closed with its
// cancel button instead. In the last case the first press opens the exit dialog and the second,
// sent by the test, closes it again.
INSTANTIATE_TEST_SUITE_P(
    Places, LobbyBackKey,
    ::testing::Values(BackCase{"bare_lobby", "", true, false},
                      BackCase{"single_box", "tapnode single\nwait 0.3\n", false, false},
                      BackCase{"online_box", "tapnode online\nwait 0.3\n", false, false},
                      BackCase{"matching_box", "tapnode online\nwait 0.3\ntapnode onlinebox/btn_mode_8\nwait 0.3\n", false, true},
                      BackCase{"settings", "tapnode setbtn\nwait 0.3\n", false, false},
                      BackCase{"exit_dialog", "key back\nwait 0.3\n", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Opens and closes the online box first, so that an online flag left behind by it would be caught
// in the level select.
TEST(LobbyScenario, ChallengesLeadToTheLevelSelectOffline) {
  TempDir dir;
  const std::string script = kToLobby + "tapnode online\nwait 0.3\nkey back\nwait 0.3\ntapnode challenges\nwait 0.3\ndump " +
                             dir.file("d.json") + "\n";
  auto r = runGame(dir, baseArgs(dir), script);
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = readJson(dir.file("d.json"));
  EXPECT_EQ(d["scene"], "LevelScene");
  EXPECT_EQ(d["globals"]["isOnLine"], false);
}

// [SECTION] screenshots ------------------------------------------------------------------------------

struct ShotCase {
  const char* lang;
  // Width and height joined by an x, as --screen takes them; also part of the picture names.
  const char* screen;
};

class LobbyScreenshots : public ::testing::TestWithParam<ShotCase> {};

// Walks through all the boxes in a single run, so each must be closed before the next is opened.
// The single and settings boxes close with the back key, the matching box with cancel. The last
// back key meets a bare lobby and thereby opens the exit dialog for the final picture.
TEST_P(LobbyScreenshots, EveryBoxAndDialogOfTheLobbyIsPictured) {
  const auto& c = GetParam();
  TempDir dir;
  const std::string out = std::string(BILLIARDS_BUILD_DIR) + "/screenshots/";
  std::filesystem::create_directories(out);
  // Language and screen size in each name keep the four cases from overwriting one another's
  // pictures, as in lobby_main_en_1280x720.png.
  const std::string tag = std::string(c.lang) + "_" + c.screen;
  auto shot = [&](const std::string& what) { return "screenshot " + out + "lobby_" + what + "_" + tag + ".png\n"; };
  const std::string script = kToLobby + "wait 0.5\n" + shot("main") + "tapnode single\nwait 0.4\n" + shot("single") +
                             "key back\nwait 0.4\ntapnode online\nwait 0.4\n" + shot("online") +
                             "tapnode onlinebox/btn_mode_8\nwait 1.2\n" + shot("matching") +
                             "tapnode cancel\nwait 0.4\ntapnode setbtn\nwait 0.4\n" + shot("settings") +
                             "key back\nwait 0.4\nkey back\nwait 0.4\n" + shot("exit");
  auto r = runGame(dir, baseArgs(dir, {"--lang", c.lang, "--screen", c.screen}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  // Only checks that the pictures were written; nothing compares their content.
  for (const char* what : {"main", "single", "online", "matching", "settings", "exit"})
    EXPECT_TRUE(std::filesystem::exists(out + "lobby_" + what + "_" + tag + ".png")) << what;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, LobbyScreenshots,
                         ::testing::Values(ShotCase{"en", "1280x720"}, ShotCase{"zh", "1280x720"},
                                           ShotCase{"en", "1024x768"}, ShotCase{"zh", "1024x768"}),
                         [](const auto& info) {
                           // Builds the test name from both fields and turns each x into an
                           // underscore: en and 1280x720 give en_1280_720.
                           std::string s = std::string(info.param.lang) + "_" + info.param.screen;
                           for (auto& ch : s)
                             if (ch == 'x') ch = '_';
                           return s;
                         });

}  // namespace
