// Start-up through the real binary: the first scene, the privacy request, the
// resolution policy, the language choice, the save store across launches.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/file.h>

#include "GameRun.h"

using scenario::baseArgs;
using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

namespace {

// Counts the logged calls to one native method in a dump. It needs a run with `--native fake`: on
// a desktop `native` is null, and looking up `calls` in a null constant JSON value throws.
int countCalls(const nlohmann::json& dump, const std::string& method) {
  int n = 0;
  // The comparison yields 0 or 1, so the sum is the number of matches.
  for (const auto& c : dump["native"]["calls"]) n += c["method"] == method;
  return n;
}

}  // namespace

TEST(StartupScenario, TheGameOpensOnTheMenuSceneWithMusicAndADrawnAvatar) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir), "frames 1\ndump " + dir.file("d.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = readJson(dir.file("d.json"));
  EXPECT_EQ(d["scene"], "MenuScene");
  EXPECT_EQ(d["visibleSize"], nlohmann::json({1280, 720}));
  EXPECT_EQ(d["audio"]["music"], "sound/BGM.ogg");
  EXPECT_TRUE(d["native"].is_null()) << "no native side on a desktop";
  // The avatar's number is not fixed here, only its range of 1 to 60; the store and the globals
  // must then hold the same one.
  int head = d["store"]["headimage"];
  EXPECT_GE(head, 1);
  EXPECT_LE(head, 60);
  EXPECT_EQ(d["globals"]["headimage"], head);
  EXPECT_FALSE(d["store"].contains("UserName")) << "the default nickname is never written";
  EXPECT_FALSE(d["globals"]["UserName"].get<std::string>().empty());
}

TEST(StartupScenario, ThePrivacyRequestComesOnceAtTwoSecondsThenTheLobbyTakesOver) {
  TempDir dir;
  // The waits add up: the dumps fall at about 1.9, 2.1 and 3.1 seconds, just before the request,
  // just after it, and late enough to catch a repeat and the change of scene.
  std::string script = "wait 1.9\ndump " + dir.file("before.json") + "\nwait 0.2\ndump " +
                       dir.file("after.json") + "\nwait 1\ndump " + dir.file("later.json") + "\n";
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}), script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(countCalls(readJson(dir.file("before.json")), "showPrivacyPolicyDialog"), 0);
  EXPECT_EQ(countCalls(readJson(dir.file("after.json")), "showPrivacyPolicyDialog"), 1);
  EXPECT_EQ(countCalls(readJson(dir.file("later.json")), "showPrivacyPolicyDialog"), 1);
  EXPECT_EQ(readJson(dir.file("before.json"))["scene"], "MenuScene");
  EXPECT_EQ(readJson(dir.file("later.json"))["scene"], "ModeScene");
}

TEST(StartupScenario, TheFakePhoneIsAskedForItsCallbacksAndLanguageInOrder) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--native", "fake"}), "dump " + dir.file("d.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto calls = readJson(dir.file("d.json"))["native"]["calls"];
  // Stops the test here if calls are missing, because the checks below index the first three
  // entries. Later calls are left open, so new ones may be added after these without breaking the
  // test.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0]["method"], "setNetworkFunc");
  EXPECT_EQ(calls[0]["args"], nlohmann::json({"putCurNetWorkState"}));
  EXPECT_EQ(calls[0]["class"], "org/mirafel/game/AppActivity");
  EXPECT_EQ(calls[1]["method"], "setTimeFunc");
  EXPECT_EQ(calls[1]["args"], nlohmann::json({"putCurTimeState"}));
  EXPECT_EQ(calls[2]["method"], "getCurLanguage");
  EXPECT_EQ(calls[2]["class"], "org/mirafel/game/AppUtil");
}

// A window size as `--screen` takes it, and the canvas size expected for it in design points
// rather than pixels.
struct ScreenCase {
  const char* screen;
  int visibleW, visibleH;
};

class ScreenScenario : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenScenario, TheVisibleSizeFollowsTheScreenShape) {
  TempDir dir;
  const auto& c = GetParam();
  auto r = runGame(dir, baseArgs(dir, {"--screen", c.screen}), "dump " + dir.file("d.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto vs = readJson(dir.file("d.json"))["visibleSize"];
  EXPECT_NEAR(vs[0].get<double>(), c.visibleW, 0.5);
  EXPECT_NEAR(vs[1].get<double>(), c.visibleH, 0.5);
}

// At 1024x768 the scale is 1024 / 1280 = 0.8, so the canvas stays 1280 x 720 and covers 576 of the
// 768 rows. At 2160x1080 the height sets the scale, 1080 / 720 = 1.5, and the canvas widens to
// 2160 / 1.5 = 1440. 1280x800 keeps scale 1 and grows in height instead.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenScenario,
                         ::testing::Values(ScreenCase{"1280x720", 1280, 720}, ScreenCase{"1024x768", 1280, 720},
                                           ScreenCase{"1280x800", 1280, 800}, ScreenCase{"2160x1080", 1440, 720},
                                           ScreenCase{"1920x1080", 1280, 720}),
                         [](const auto& info) { return std::string("screen_") + std::string(info.param.screen).replace(std::string(info.param.screen).find("x"), 1, "_by_"); });

// The script runs before the dump, so a case can change the phone's answer while the game is
// running; an empty script checks the choice made at start-up.
struct LangCase {
  std::vector<std::string> args;
  std::string script;
  int expected;
};

class LanguageScenario : public ::testing::TestWithParam<LangCase> {};

TEST_P(LanguageScenario, TheLanguageComesFromTheDeviceThenThePhone) {
  TempDir dir;
  const auto& c = GetParam();
  auto r = runGame(dir, baseArgs(dir, c.args), c.script + "dump " + dir.file("d.json") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readJson(dir.file("d.json"))["globals"]["CurrentLanguageType"], c.expected);
}

// Every Chinese tag gives 1, while French gives 2 just as English does. The value 3 appears only
// in the last case, so it can come neither from the device's language nor from the fake phone's
// first answer.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageScenario,
    ::testing::Values(LangCase{{"--lang", "en"}, "", 2}, LangCase{{"--lang", "zh"}, "", 1},
                      LangCase{{"--lang", "zh-TW"}, "", 1}, LangCase{{"--lang", "zh-Hant"}, "", 1},
                      LangCase{{"--lang", "fr"}, "", 2},
                      // On the phone its answer wins over the device's.
                      LangCase{{"--lang", "zh", "--native", "fake"}, "", 2},
                      // Back from the background, a changed answer is taken.
                      LangCase{{"--lang", "en", "--native", "fake"},
                               "set native.language 3\nnative putCurTimeState 5000\nwait 0.2\n", 3}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(StartupScenario, TheLoadingScreenShotIsAFullPictureOfTheWindowSize) {
  TempDir dir;
  auto r = runGame(dir, baseArgs(dir, {"--screen", "1024x768"}), "wait 0.5\nscreenshot " + dir.file("s.png") + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  SDL_Surface* s = IMG_Load(dir.file("s.png").c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 1024);
  EXPECT_EQ(s->h, 768);
  // The PNG may load in another pixel format; after the conversion each pixel is four bytes in the
  // order R, G, B, A, which the pointer arithmetic below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  // Sums the three colour channels, 0 for pure black and 765 for white. The picture is 576 rows
  // high here, which leaves bars of (768 - 576) / 2 = 96 rows: rows 5 and 762 lie inside the bars
  // and row 384 in the middle of the picture.
  auto px = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return int(p[0]) + int(p[1]) + int(p[2]);
  };
  // Show-all on 4:3: black bars above and below the 16:9 picture, the picture itself lit.
  EXPECT_EQ(px(512, 5), 0);
  EXPECT_EQ(px(512, 762), 0);
  EXPECT_GT(px(512, 384), 60);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

// Both launches share one data folder, which is what carries the avatar over.
TEST(StartupScenario, TheAvatarStaysAcrossLaunchesAndTheDifficultyOptionHolds) {
  TempDir dir;
  auto first = runGame(dir, baseArgs(dir), "dump " + dir.file("a.json") + "\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // The arguments are written out in full so that this launch has its own seed; a matching avatar
  // should then come from the store and not from an equal draw.
  auto second = runGame(dir, {"--headless", "--data-dir", dir.file("data"), "--seed", "99", "--difficulty", "3"},
                        "dump " + dir.file("b.json") + "\n");
  ASSERT_EQ(second.status, 0) << second.err;
  auto a = readJson(dir.file("a.json")), b = readJson(dir.file("b.json"));
  EXPECT_EQ(a["globals"]["headimage"], b["globals"]["headimage"]);
  EXPECT_EQ(b["globals"]["singleLevel"], 3);
}

// A second game started on a save folder that a running game holds says so
// and stops before it could write anything over the first one's saves.
TEST(StartupScenario, ASecondGameOnASaveFolderInUseSaysSoAndLeavesTheSavesAlone) {
  TempDir dir;
  // This run must come first: it leaves the saves to compare with and the lock file, which is
  // opened below without O_CREAT and so has to exist already.
  auto first = runGame(dir, baseArgs(dir), "dump " + dir.file("first.json") + "\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string saved = scenario::readFile(dir.file("data/store.json"));
  // An empty text would make the comparison at the end prove nothing.
  ASSERT_FALSE(saved.empty());

  // This test holds the folder's lock as the running game would.
  const int lock = ::open(dir.file("data/store.json.lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  // LOCK_NB makes the test fail at once instead of hanging if something else still holds the lock.
  // The lock lasts until the descriptor is closed, so that must wait until the second game has
  // exited.
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  auto second = runGame(dir, baseArgs(dir, {"--difficulty", "3"}), "dump " + dir.file("second.json") + "\n");
  ::close(lock);
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("is in use by another running copy of the game"), std::string::npos) << second.err;
  // Compares the whole file's text, so even a rewrite with other formatting would count as a
  // change.
  EXPECT_EQ(scenario::readFile(dir.file("data/store.json")), saved) << "nothing written by the second game";

  // Once the folder is free again the game starts as usual.
  auto third = runGame(dir, baseArgs(dir), "dump " + dir.file("third.json") + "\n");
  EXPECT_EQ(third.status, 0) << third.err;
}
