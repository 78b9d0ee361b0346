/*
 * Checks the JSON export of the game's globals: the keys, the shapes of the values and how the
 * export follows later changes. One test compares freshly reset globals with a table of expected
 * JSON texts; the other edits the live state and looks at the result, in places down to the exact
 * text. Both work on state shared by the whole process, so the fixture resets it before and after
 * each test. A renamed key or a changed default fails under its own name.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/data/Globals.h"

namespace game {
namespace {

using nlohmann::json;

class GlobalsJsonTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

// The expected value is kept as JSON text so that numbers, arrays and objects fit in one table.
struct KeyCase {
  const char* key;
  const char* expected;  // JSON text
};

TEST_F(GlobalsJsonTest, StartUpGlobalsAreKeyedByTheirOwnNamesWithTheirShapes) {
  // Some figures depend on each other and have to change together: Ball_2R is twice Ball_R (36 and
  // 18), and hole_r2 is the square of hole_r (29 * 29 = 841).
  const KeyCase cases[] = {
      {"mode_sing8", "1"},
      {"mode_sing9", "2"},
      {"mode_singS", "3"},
      {"mode_level", "7"},
      {"player_people", "true"},
      {"player_AI", "false"},
      {"easy", "1"},
      {"hard", "3"},
      {"ball_big", "1"},
      {"ball_small", "2"},
      {"ball_choose", "3"},
      {"Into_Self", "1"},
      {"Into_Your", "2"},
      {"MaxForce", "3000000"},
      {"reduceVec", "0.986"},
      {"MATERIAL_DEFAULT", R"({"density":1.0,"friction":1.0,"restitution":0.0})"},
      {"CuePrice", "[0,2000,10000]"},
      {"CueForce", "[100,110,120]"},
      {"CueReticle", "[100,130,160]"},
      {"curOpenLevel", "80"},
      {"MaxLevel", "85"},
      {"Tutorial5", "5"},
      {"toast_Time", "2.5"},
      {"color_red", "[251,56,35]"},
      {"tableRect", R"({"height":618.0,"width":1120.0,"x":0.0,"y":0.0})"},
      {"ColorPos",
       "[[275.0,225.0],[275.0,306.0],[275.0,389.0],[560.0,306.0],[710.0,306.0],[960.0,306.0]]"},
      {"hole_modeS",
       "[[40.0,40.0],[40.0,580.0],[560.0,22.0],[560.0,596.0],[1080.0,40.0],[1080.0,580.0]]"},
      {"WhitePoint_modeS", "[275.0,270.0]"},
      {"simulateNearPos_modeS",
       R"({"101":[[44.0,44.0],[44.0,572.0]],"102":[[1075.0,44.0],[1075.0,572.0]],)"
       R"("103":[[44.0,44.0],[1075.0,44.0]],"104":[[44.0,574.0],[1075.0,574.0]]})"},
      {"Ball_R", "18.0"},
      {"Ball_2R", "36.0"},
      {"hole",
       "[[52.0,50.0],[52.0,570.0],[561.0,38.0],[561.0,580.0],[1071.0,50.0],[1071.0,570.0]]"},
      {"aim_hole",
       "[[80.0,80.0],[80.0,540.0],[561.0,58.0],[561.0,562.0],[1040.0,80.0],[1040.0,540.0]]"},
      {"hole_r", "29.0"},
      {"hole_r2", "841.0"},
      {"WhitePoint", "[306.0,317.0]"},
      {"simulateNearPos",
       R"({"101":[[60.0,65.0],[60.0,558.0]],"102":[[1060.0,65.0],[1060.0,558.0]],)"
       R"("103":[[60.0,60.0],[1060.0,60.0]],"104":[[60.0,558.0],[1060.0,558.0]]})"},
      {"Table8Rect", R"({"left":83.0,"lower":83.0,"right":1042.0,"upper":540.0})"},
      {"cur_mode", "1"},
      {"cur_player", "true"},
      {"isOnLine", "false"},
      {"isNetWork", "true"},
      {"isPause", "false"},
      {"isWorldRun", "true"},
      {"OnSimulating", "0"},
      {"isServerBall", "true"},
      {"curGoalNum", "1"},
      {"curRedNum", "0"},
      {"isMode9Into", "[false,false,false,false,false,false,false,false,false]"},
      {"isMode9collision", "[false,false,false,false,false,false,false,false,false]"},
      {"people_ball", "3"},
      {"gasserPoint", "[0.0,0.0]"},
      {"gasserAngle", "0.0"},
      {"greenBallNum", "0"},
      {"cueNum", "0"},
      {"curCueNum", "0"},
      {"curLevel", "1"},
      {"isTutorial", "false"},
      {"headimage", "-1"},
      {"AIName", R"("")"},
      {"CurPlayer", "1"},
      {"singleLevel", "1"},
      {"curCue", "1"},
      {"AICue", "1"},
      {"CueLock", "[1,-1,-1]"},
      {"robotName", R"(["Robot - Easy","Robot - Medium","Robot - Hard"])"},
      {"isFirst", "true"},
      {"tishiInfo",
       "[\"It\xE2\x80\x98s your turn\",\"Your opponent's turn\",\"Continue to stroke\","
       "\"Stroke illegally,place free ball\",\"You are breaking,good luck\","
       "\"Your opponent's breaking\",\"Time out\","
       "\"Stroke illegally. Your opponent's add scores.\",\"\",\"\"]"},
      {"IsMusic", "true"},
      {"IsSound", "true"},
  };
  const json j = globalsToJson();
  ASSERT_TRUE(j.is_object());
  for (const auto& c : cases) {
    // Adds the key to any failure message, since all cases share the same lines.
    SCOPED_TRACE(c.key);
    // Stops the test on a missing key, because at() would throw on it.
    ASSERT_TRUE(j.contains(c.key));
    // Parsed values are compared, so spacing does not matter, and the library treats 18 and 18.0
    // as equal. The written form of a number is checked only where dump() is used.
    EXPECT_EQ(j.at(c.key), json::parse(c.expected));
  }
  // The values of these two are left open: UserName need only be a string, and Platform a string
  // that is not empty.
  ASSERT_TRUE(j.contains("UserName"));
  EXPECT_TRUE(j["UserName"].is_string());
  ASSERT_TRUE(j.contains("Platform"));
  EXPECT_FALSE(j["Platform"].get<std::string>().empty());
}

TEST_F(GlobalsJsonTest, FollowsTheLiveStateInTheOrderOfTheGameNumbers) {
  setSnookerGeometry();
  // Slot 0 of these arrays is not exported, so a live index n appears at n - 1 in the JSON: 3 is
  // read back at 2, 9 at 8, and slot 10 of tishiInfo at 9.
  G().match.isMode9Into[3] = true;
  G().match.isMode9collision[9] = true;
  G().match.gasserPoint = {-12.5f, 200};
  G().ui.tishiInfo[10] = "Your opponent fouled";
  // The export is a snapshot, so every change above has to come before it.
  const json j = globalsToJson();

  // Float figures are written in their short decimal form.
  EXPECT_EQ(j["Ball_R"].dump(), "16.56");
  EXPECT_EQ(j["Ball_2R"].dump(), "33.12");
  // The snooker geometry replaces the table's own pockets: the first moves from [52, 50] to [40,
  // 40], as listed under hole_modeS.
  EXPECT_EQ(j["hole"][0], json::parse("[40.0,40.0]"));
  EXPECT_EQ(j["hole"][5], json::parse("[1080.0,580.0]"));
  EXPECT_TRUE(j["isMode9Into"][2].get<bool>());
  EXPECT_FALSE(j["isMode9Into"][3].get<bool>());
  EXPECT_TRUE(j["isMode9collision"][8].get<bool>());
  EXPECT_EQ(j["gasserPoint"], json::parse("[-12.5,200.0]"));
  EXPECT_EQ(j["tishiInfo"][9], "Your opponent fouled");

  // The rectangle is changed after j was taken, so a new export is needed to see it. The library
  // sorts object keys, which makes the exact text below predictable.
  G().geo.Table8Rect = table8RectFor(TableKind::Snooker);
  EXPECT_EQ(globalsToJson()["Table8Rect"].dump(),
            R"({"left":61.56,"lower":61.56,"right":1059.44,"upper":563.44})");
}

}  // namespace
}  // namespace game
