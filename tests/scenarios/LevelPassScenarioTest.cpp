// Every challenge level can be passed, played through the real binary.
//
// A level with a written solution in res/Level/solutions.json is replayed
// stroke by stroke through the person's controls (the automation's `spin`,
// `aim` and `strike`) and must end passed within its shot limit; any other
// level must be passed by the self-play autopilot at least once in 20 tries.
// The tutorial levels 1 to 5 are replayed with their lesson's own stroke.
//
// A failure here means a level became impassable: a layout was edited, or the
// physics, the scripted first contact or the level rules changed under it.
// tools/levels/check_levels.py runs the same check from the command line,
// and tools/levels/make_levels.py designs levels and finds solutions anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "GameRun.h"

namespace {

using nlohmann::json;
using scenario::TempDir;

constexpr int kLevels = 85;
constexpr int kSelfPlayTries = 20;

const json& solutions() {
  static const json all = scenario::readJson(std::string(BILLIARDS_SOURCE_DIR) + "/res/Level/solutions.json");
  return all;
}

// The lesson's stroke of a tutorial level. No angle: the cue keeps the aim
// the turn's start gave it (at the nearest ball that may be hit first).
struct Lesson {
  int level;
  std::optional<float> angle;
  float spinX, spinY, elevation;
};
constexpr Lesson kLessons[] = {
    {1, 141.1f, 0, 0, 0},
    {2, std::nullopt, 0, -180, 0},
    {3, std::nullopt, 0, 170, 0},
    {4, -124.8f, 175, -5, 0},
    {5, -65.0f, 78, -150, 46},
};

const Lesson* lessonOf(int level) {
  for (const auto& l : kLessons)
    if (l.level == level) return &l;
  return nullptr;
}

// The game seconds before the person's first turn (the opening banner lasts
// one) and after a stroke until every ball rests and the cue ball is back.
constexpr double kOpeningWait = 1.5;
constexpr double kStrokeWait = 12;

std::string replayScript(const TempDir& dir, const json& strokes) {
  std::ostringstream s;
  s << "wait " << kOpeningWait << "\n"
    << "dump " << dir.file("d0.json") << "\n";
  int k = 0;
  for (const auto& st : strokes) {
    ++k;
    s << "spin " << st["spin"][0].get<double>() << " " << st["spin"][1].get<double>() << " "
      << st.value("elevation", 0.0) << "\n";
    s.precision(8);
    s << "aim " << st["angle"].get<double>() << "\n"
      << "strike " << st["strength"].get<double>() << "\n"
      << "wait " << kStrokeWait << "\n"
      << "dump " << dir.file("d" + std::to_string(k) + ".json") << "\n";
  }
  return s.str();
}

std::vector<std::string> analytics(const json& dump) {
  std::vector<std::string> out;
  for (const auto& c : dump["native"]["calls"]) {
    const std::string m = c["method"];
    if (m.rfind("umengCommitLevel", 0) == 0) out.push_back(m + " " + (c["args"].empty() ? "" : c["args"][0].get<std::string>()));
  }
  return out;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsPassedByItsSolutionOrTheAutopilot) {
  const int level = GetParam();
  const std::string mode = "level:" + std::to_string(level);
  TempDir dir;
  const std::string key = std::to_string(level);
  if (!solutions().contains(key)) {
    ASSERT_EQ(lessonOf(level), nullptr) << "a tutorial level needs a written solution with its lesson's stroke";
    auto r = scenario::runGame(dir, scenario::baseArgs(dir, {"--selfplay", "--mode", mode, "--games",
                                                             std::to_string(kSelfPlayTries), "--difficulty", "3"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const json summary = json::parse(r.out.substr(0, r.out.find('\n')));
    EXPECT_EQ(summary["matches"], kSelfPlayTries);
    EXPECT_GE(summary["passes"].get<int>(), 1) << "the autopilot never passed level " << level << ": " << summary;
    return;
  }

  const json& strokes = solutions()[key];
  ASSERT_FALSE(strokes.empty());
  auto r = scenario::runGame(dir, scenario::baseArgs(dir, {"--native", "fake", "--scene", "MainScene", "--mode", mode}),
                             replayScript(dir, strokes));
  ASSERT_EQ(r.status, 0) << "a stroke of the solution was refused: " << r.err;

  const json start = scenario::readJson(dir.file("d0.json"));
  const json& g0 = start["globals"];
  EXPECT_LE(strokes.size(), g0["cueNum"].get<size_t>()) << "the solution needs more shots than the limit";
  if (const Lesson* lesson = lessonOf(level)) {
    EXPECT_TRUE(g0["isTutorial"].get<bool>());
    const auto& st = strokes[0];
    const double startAim = start["table"]["cue"]["rotation"];
    EXPECT_NEAR(st["angle"].get<double>(), lesson->angle ? *lesson->angle : startAim, 0.001)
        << "the stroke must follow the lesson's aim";
    EXPECT_EQ(st["spin"][0].get<double>(), lesson->spinX);
    EXPECT_EQ(st["spin"][1].get<double>(), lesson->spinY);
    EXPECT_EQ(st.value("elevation", 0.0), lesson->elevation);
    EXPECT_GE(st["strength"].get<double>(), 80) << "the lesson strikes only from 80 percent on";
    EXPECT_EQ(strokes.size(), 1u) << "the lesson guides one stroke, which must pass the level";
  }

  // The attempt goes on until the last stroke and ends passed with it.
  const std::string puzzle = "puzzle" + std::to_string(level);
  for (size_t k = 1; k < strokes.size(); ++k) {
    const json mid = scenario::readJson(dir.file("d" + std::to_string(k) + ".json"));
    EXPECT_EQ(analytics(mid), std::vector<std::string>{"umengCommitLevelStart " + puzzle})
        << "the attempt ended after stroke " << k << " of " << strokes.size();
  }
  const json end = scenario::readJson(dir.file("d" + std::to_string(strokes.size()) + ".json"));
  const json& person = end["players"][0];
  const auto& potted = person["curSnokerInto"];
  EXPECT_EQ(std::count(potted.begin(), potted.end(), 3), end["globals"]["greenBallNum"].get<int>());
  EXPECT_FALSE(person["fistCollisonFoul"].get<bool>());
  EXPECT_FALSE(person["intoWhiteBall"].get<bool>());
  EXPECT_EQ(end["globals"]["curCueNum"].get<size_t>(), strokes.size());
  EXPECT_EQ(analytics(end),
            (std::vector<std::string>{"umengCommitLevelStart " + puzzle, "umengCommitLevelFinish " + puzzle}));
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(LevelSolutions, NameOnlyLevelsThatExist) {
  for (const auto& [key, strokes] : solutions().items()) {
    const int n = std::stoi(key);
    EXPECT_TRUE(n >= 1 && n <= kLevels) << "a solution for level " << key;
    for (const auto& st : strokes) {
      EXPECT_TRUE(st.contains("angle") && st.contains("strength") && st.contains("spin")) << "level " << key << ": " << st;
    }
  }
}

}  // namespace
