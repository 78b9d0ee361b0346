// Every challenge level can be passed by a careful person, played through the
// real binary.
//
// Levels 6 to 85 each have a written solution in res/Level/solutions.json: a
// stroke names what a person names (the target ball's tag, the pocket, the
// kind of shot: direct, bank or kick off a rail, or a combination with the
// ball met first) besides its angle, strength, spin and elevation. The
// solution is replayed as a person would play it: the first stroke at its
// written angle, every later one re-aimed from where the balls actually lie
// (the automation's `aimat`, which asks the game's own aim prediction), and
// every stroke turned by an aiming error of +0.25 and of -0.25 degrees, each
// with the strength x0.95 and x1.05. Every one of these runs must pass the
// level, one green a stroke and no stroke to spare beyond the limit.
//
// The tutorial levels 1 to 5 must pass with their lesson's stroke (angle,
// spin and elevation as the lesson snaps them) at every strength the lesson
// accepts, 80 to 100 percent.
//
// A failure here means a level became unfair or impassable: a layout was
// edited, or the physics, the scripted first contact, the aim prediction or
// the level rules changed under it. tools/levels/check_levels.py runs the
// same rule from the command line (and measures how much error each level
// takes); tools/levels/make_levels.py designs and proves levels anew.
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
constexpr double kAimError = 0.25;                    // degrees, either way
constexpr double kWeaker = 0.95, kStronger = 1.05;    // strength factors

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

// One way of playing the solution: the aiming error added to every stroke
// and the factor on every strength.
struct Trial {
  double error, factor;
};
std::string nameOf(const Trial& t) {
  std::ostringstream s;
  s << "aim " << std::showpos << t.error << std::noshowpos << " deg, strength x" << t.factor;
  return s.str();
}

// How a stroke is aimed as a person names it.
std::string aimAtLine(const json& st) {
  const std::string kind = st.value("kind", "");
  std::ostringstream s;
  s << "aimat " << kind << " " << st["ball"].get<int>() << " " << st["pocket"].get<int>();
  if (kind == "bank" || kind == "kick") s << " " << st["rail"].get<int>();
  if (kind == "combo") s << " " << st["first"].get<int>();
  return s.str();
}

// The script of one trial. `reaim`: strokes after the first are re-aimed.
// Dumps: d0 before the first stroke (after the named aim of the first stroke
// when `checkFirst`), dK after stroke K.
std::string replayScript(const TempDir& dir, const json& strokes, const Trial& t, bool reaim, bool checkFirst) {
  std::ostringstream s;
  s.precision(8);
  s << "wait " << kOpeningWait << "\n";
  if (checkFirst) s << aimAtLine(strokes[0]) << "\n";
  s << "dump " << dir.file("d0.json") << "\n";
  int k = 0;
  for (const auto& st : strokes) {
    s << "spin " << st["spin"][0].get<double>() << " " << st["spin"][1].get<double>() << " "
      << st.value("elevation", 0.0) << "\n";
    if (k == 0 || !reaim) s << "aim " << st["angle"].get<double>() << "\n";
    else s << aimAtLine(st) << "\n";
    if (t.error != 0) s << "turn " << t.error << "\n";
    s << "strike " << std::min(100.0, st["strength"].get<double>() * t.factor) << "\n"
      << "wait " << kStrokeWait << "\n";
    ++k;
    s << "dump " << dir.file("d" + std::to_string(k) + ".json") << "\n";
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

size_t greensPotted(const json& dump) {
  const auto& potted = dump["players"][0]["curSnokerInto"];
  return size_t(std::count(potted.begin(), potted.end(), 3));
}

// Plays one trial and checks that it passes the level with its last stroke;
// with `strict`, also that every stroke pots exactly one green and that the
// attempt runs until the last stroke.
void expectPassed(int level, const json& strokes, const Trial& t, bool reaim, bool strict) {
  SCOPED_TRACE(nameOf(t));
  TempDir dir;
  const std::string mode = "level:" + std::to_string(level);
  auto r = scenario::runGame(dir, scenario::baseArgs(dir, {"--native", "fake", "--scene", "MainScene", "--mode", mode}),
                             replayScript(dir, strokes, t, reaim, strict && reaim));
  ASSERT_EQ(r.status, 0) << "a stroke was refused (the attempt ended early, or the named shot is blocked): " << r.err;

  const json start = scenario::readJson(dir.file("d0.json"));
  if (strict && reaim) {
    EXPECT_NEAR(start["table"]["cue"]["rotation"].get<double>(), strokes[0]["angle"].get<double>(), 0.05)
        << "the first stroke's written angle is not the shot it names";
  }
  const std::string puzzle = "puzzle" + std::to_string(level);
  for (size_t k = 1; strict && k < strokes.size(); ++k) {
    const json mid = scenario::readJson(dir.file("d" + std::to_string(k) + ".json"));
    EXPECT_EQ(analytics(mid), std::vector<std::string>{"umengCommitLevelStart " + puzzle})
        << "the attempt ended after stroke " << k << " of " << strokes.size();
    EXPECT_EQ(greensPotted(mid), k) << "stroke " << k << " must pot one green, no more and no less";
  }
  const json end = scenario::readJson(dir.file("d" + std::to_string(strokes.size()) + ".json"));
  const json& person = end["players"][0];
  EXPECT_EQ(greensPotted(end), end["globals"]["greenBallNum"].get<size_t>()) << "greens left on the table";
  EXPECT_FALSE(person["fistCollisonFoul"].get<bool>()) << "a red or the black was met first, or the black dropped";
  EXPECT_FALSE(person["intoWhiteBall"].get<bool>()) << "the cue ball dropped";
  EXPECT_EQ(end["globals"]["curCueNum"].get<size_t>(), strokes.size());
  EXPECT_EQ(analytics(end),
            (std::vector<std::string>{"umengCommitLevelStart " + puzzle, "umengCommitLevelFinish " + puzzle}));
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsPassedByAPersonAimingAQuarterDegreeOff) {
  const int level = GetParam();
  const std::string key = std::to_string(level);
  ASSERT_TRUE(solutions().contains(key)) << "level " << level << " has no written solution";
  const json& strokes = solutions()[key];
  ASSERT_FALSE(strokes.empty());

  if (const Lesson* lesson = lessonOf(level)) {
    ASSERT_EQ(strokes.size(), 1u) << "the lesson guides one stroke, which must pass the level";
    const auto& st = strokes[0];
    if (lesson->angle) EXPECT_NEAR(st["angle"].get<double>(), *lesson->angle, 0.001) << "the lesson's aim";
    EXPECT_EQ(st["spin"][0].get<double>(), lesson->spinX);
    EXPECT_EQ(st["spin"][1].get<double>(), lesson->spinY);
    EXPECT_EQ(st.value("elevation", 0.0), lesson->elevation);
    // The lesson fixes the stroke's strength itself once the person releases
    // the force control at 80 percent or more.
    for (double pct : {80.0, 90.0, 100.0}) {
      json s = strokes;
      s[0]["strength"] = pct;
      expectPassed(level, s, {0, 1}, false, true);
    }
    return;
  }

  for (const auto& st : strokes) {
    const std::string kind = st.value("kind", "");
    EXPECT_TRUE(kind == "direct" || kind == "bank" || kind == "kick" || kind == "combo") << st;
    EXPECT_TRUE(st.contains("ball") && st.contains("pocket") && st.contains("angle") && st.contains("strength") &&
                st.contains("spin"))
        << st;
    if (kind == "bank" || kind == "kick") EXPECT_TRUE(st.contains("rail")) << st;
    if (kind == "combo") EXPECT_TRUE(st.contains("first")) << st;
  }
  if (HasFailure()) return;
  const Trial trials[] = {{0, 1},
                          {+kAimError, kWeaker},
                          {+kAimError, kStronger},
                          {-kAimError, kWeaker},
                          {-kAimError, kStronger}};
  for (const Trial& t : trials) expectPassed(level, strokes, t, true, t.error == 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(LevelSolutions, CoverEveryLevelAndNoOther) {
  for (int n = 1; n <= kLevels; ++n) EXPECT_TRUE(solutions().contains(std::to_string(n))) << "level " << n;
  for (const auto& [key, strokes] : solutions().items()) {
    const int n = std::stoi(key);
    EXPECT_TRUE(n >= 1 && n <= kLevels) << "a solution for level " << key;
  }
}

}  // namespace
