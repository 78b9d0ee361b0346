// What the shot controls tell the player in the real binary: the force
// control shows the strength as a number while it is pulled, and the spin
// panel shows where a tap closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using scenario::readJson;
using scenario::runGame;
using scenario::TempDir;

// Seed 2 gives the person the break, so the controls are out at 1.5 s.
std::vector<std::string> breakArgs(const TempDir& dir) {
  return {"--headless", "--data-dir", dir.file("data"), "--seed", "2", "--scene", "MainScene", "--mode", "8ball"};
}

int percentOf(const nlohmann::json& node) {
  const std::string text = node["text"];
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '%') << text;
  return std::stoi(text.substr(0, text.size() - 1));
}

TEST(ForceControl, ShowsTheStrengthAsANumberThatGrowsWithThePullAndGoesWithTheRelease) {
  TempDir dir;
  // The bar's x runs down the screen from the control's top: pulling lower is stronger.
  auto r = runGame(dir, breakArgs(dir),
                   "wait 1.5\npressnode forcebtn\nmove 50 300\nnode forcenum " + dir.file("light.json") +
                       "\nmove 50 120\nnode forcenum " + dir.file("strong.json") + "\nnode forceinfo " +
                       dir.file("held.json") + "\nrelease 50 120\nnode forceinfo " + dir.file("released.json") +
                       "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto light = readJson(dir.file("light.json"));
  const auto strong = readJson(dir.file("strong.json"));
  EXPECT_TRUE(strong["shown"].get<bool>());
  const int a = percentOf(light), b = percentOf(strong);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a) << "a longer pull reads stronger";
  EXPECT_LE(b, 100);
  EXPECT_TRUE(readJson(dir.file("held.json"))["shown"].get<bool>());
  EXPECT_FALSE(readJson(dir.file("released.json"))["shown"].get<bool>()) << "the number goes with the stroke";
}

TEST(SpinPanel, ShowsACloseMarkAndATapOnItClosesThePanel) {
  TempDir dir;
  auto r = runGame(dir, breakArgs(dir),
                   "wait 1.5\ntapnode gasserbtn\nwait 0.5\nnode spinclose " + dir.file("mark.json") +
                       "\nnode uilayout " + dir.file("open.json") + "\ntapnode spinclose\nwait 1\nnode uilayout " +
                       dir.file("closed.json") + "\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto mark = readJson(dir.file("mark.json"));
  EXPECT_TRUE(mark["shown"].get<bool>());
  EXPECT_GT(mark["box"][2].get<double>(), 30) << "large enough to see and tap";
  EXPECT_TRUE(readJson(dir.file("open.json"))["shown"].get<bool>());
  EXPECT_FALSE(readJson(dir.file("closed.json"))["visible"].get<bool>());
}

}  // namespace
