// The localized text table: every id a screen asks for has a row in all three
// languages, format rows take exactly one value, and the lookup picks the
// column of the current language.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/data/tq_billiardlanguage.h"
#include "app/data/tq_language_index.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Each kind sets what the text may contain: IntFormat exactly one %d, StringFormat exactly one %s,
// and the other two no percent sign at all. MultiLine text is split at '|' and needs at least two
// lines, the same number in each language.
enum class Kind { Plain, IntFormat, StringFormat, MultiLine };

// One row of the usage list that drives most table tests. The where text only appears in failure
// messages, while kind decides which checks the id gets, so a wrong kind makes a correct text
// fail.
struct UsedId {
  int id;
  Kind kind;
  const char* where;
};

// Every string id the game's screens use, with what each screen does with it.
constexpr UsedId kUsedIds[] = {
    {1, Kind::Plain, "lobby: challenges button"},
    {2, Kind::Plain, "lobby: single button, box title; profile tab"},
    {3, Kind::Plain, "lobby: online button, box title; profile tab"},
    {4, Kind::Plain, "matching box: cancel"},
    {5, Kind::Plain, "profile: nickname saved toast"},
    {6, Kind::Plain, "result: score line"},
    {7, Kind::Plain, "online result: menu"},
    {8, Kind::Plain, "online result: new opponent"},
    {9, Kind::Plain, "online result: rematch, ready badges"},
    {10, Kind::Plain, "online result: opponent left badge"},
    {11, Kind::Plain, "profile title"},
    {12, Kind::Plain, "profile: change avatar"},
    {13, Kind::Plain, "avatar chooser title"},
    {14, Kind::Plain, "profile: nickname label"},
    {15, Kind::Plain, "profile: totals tab"},
    {16, Kind::Plain, "profile: played"},
    {17, Kind::Plain, "profile: won"},
    {18, Kind::Plain, "profile: cleared in one visit"},
    {19, Kind::Plain, "profile: experience"},
    {20, Kind::Plain, "profile: win rate"},
    {21, Kind::Plain, "difficulty: easy; robot name"},
    {22, Kind::Plain, "difficulty: medium; robot name"},
    {23, Kind::Plain, "difficulty: hard; robot name"},
    {24, Kind::Plain, "rule set: eight-ball"},
    {25, Kind::Plain, "rule set: nine-ball"},
    {26, Kind::Plain, "rule set: snooker"},
    {30, Kind::Plain, "challenge level label; level lock"},
    {31, Kind::Plain, "challenge shot counter"},
    {32, Kind::Plain, "music switch"},
    {33, Kind::Plain, "sound switch"},
    {34, Kind::Plain, "match menu: replay"},
    {35, Kind::Plain, "match menu: back"},
    {36, Kind::Plain, "challenge help: rule"},
    {37, Kind::Plain, "challenge help: green"},
    {38, Kind::Plain, "challenge help: yellow"},
    {39, Kind::Plain, "challenge help: red"},
    {40, Kind::Plain, "challenge help: black"},
    {41, Kind::Plain, "prompt: your turn"},
    {42, Kind::Plain, "prompt: opponent's turn"},
    {43, Kind::Plain, "prompt: shooter continues"},
    {44, Kind::Plain, "prompt: you fouled"},
    {45, Kind::Plain, "prompt: you break"},
    {46, Kind::Plain, "prompt: opponent breaks"},
    {47, Kind::Plain, "toast: you play solids"},
    {48, Kind::Plain, "toast: you play stripes"},
    {49, Kind::Plain, "prompt: time out"},
    {50, Kind::Plain, "cue chooser title"},
    {51, Kind::Plain, "cue hint"},
    {52, Kind::Plain, "cue hint"},
    {53, Kind::Plain, "new cue dialog"},
    {54, Kind::Plain, "cue chooser: force label"},
    {55, Kind::Plain, "cue chooser: aim-line label"},
    {56, Kind::Plain, "cue chooser: in-use badge"},
    {57, Kind::Plain, "toast: not enough coins"},
    {58, Kind::Plain, "cue chooser: use button"},
    {60, Kind::Plain, "online notice: disconnect"},
    {61, Kind::Plain, "online notice: player"},
    {62, Kind::Plain, "lobby toast: no network"},
    {63, Kind::Plain, "settings title"},
    {70, Kind::Plain, "OK buttons"},
    {71, Kind::Plain, "profile: empty nickname toast"},
    {72, Kind::Plain, "robot name"},
    {73, Kind::Plain, "online notice: left"},
    {74, Kind::Plain, "matching box: unknown opponent"},
    {75, Kind::Plain, "prompt: you fouled in snooker"},
    {76, Kind::IntFormat, "timeout toast: timeouts in a row"},
    {77, Kind::Plain, "timeout toast: second line"},
    {78, Kind::Plain, "online result: lost by timeouts"},
    {79, Kind::Plain, "prompt: opponent fouled"},
    {80, Kind::Plain, "prompt: opponent fouled in snooker"},
    {90, Kind::IntFormat, "achievement: levels passed"},
    {91, Kind::IntFormat, "achievement: stars"},
    {92, Kind::IntFormat, "achievement: best combo"},
    {93, Kind::IntFormat, "achievement: online win run"},
    {94, Kind::IntFormat, "achievement: experience in one result"},
    {95, Kind::Plain, "achievements view title"},
    {96, Kind::Plain, "claim button"},
    {97, Kind::Plain, "achievement: go button"},
    {99, Kind::IntFormat, "achievement: login days"},
    {100, Kind::Plain, "achievement name"}, {101, Kind::Plain, "achievement name"},
    {102, Kind::Plain, "achievement name"}, {103, Kind::Plain, "achievement name"},
    {104, Kind::Plain, "achievement name"}, {110, Kind::Plain, "achievement name"},
    {111, Kind::Plain, "achievement name"}, {112, Kind::Plain, "achievement name"},
    {113, Kind::Plain, "achievement name"}, {114, Kind::Plain, "achievement name"},
    {120, Kind::Plain, "achievement name"}, {121, Kind::Plain, "achievement name"},
    {122, Kind::Plain, "achievement name"}, {123, Kind::Plain, "achievement name"},
    {124, Kind::Plain, "achievement name"}, {130, Kind::Plain, "achievement name"},
    {131, Kind::Plain, "achievement name"}, {132, Kind::Plain, "achievement name"},
    {133, Kind::Plain, "achievement name"}, {134, Kind::Plain, "achievement name"},
    {140, Kind::Plain, "achievement name"}, {141, Kind::Plain, "achievement name"},
    {142, Kind::Plain, "achievement name"}, {143, Kind::Plain, "achievement name"},
    {144, Kind::Plain, "achievement name"}, {150, Kind::Plain, "achievement name"},
    {170, Kind::Plain, "login bonus text"},
    {178, Kind::IntFormat, "login bonus day title"},
    {190, Kind::MultiLine, "tutorial bubble, level 2"},
    {192, Kind::MultiLine, "tutorial bubble, level 3"},
    {196, Kind::MultiLine, "tutorial bubble, level 4"},
    {198, Kind::MultiLine, "tutorial bubble, level 5"},
    {211, Kind::Plain, "slot machine: spin"},
    {212, Kind::Plain, "slot machine: claim"},
    {230, Kind::Plain, "achievement: login days in progress"},
    {231, Kind::StringFormat, "achievement finished banner"},
    {240, Kind::Plain, "level lock title"},
    {241, Kind::Plain, "level lock: unlock"},
    {83, Kind::Plain, "result heading: won"},
    {84, Kind::Plain, "result heading: lost"},
    {85, Kind::Plain, "level result heading: passed"},
    {86, Kind::Plain, "level result heading: failed"},
    {250, Kind::Plain, "level failed: red first"},
    {251, Kind::Plain, "level failed: black first"},
    {252, Kind::Plain, "level failed: cue ball potted"},
    {253, Kind::Plain, "level failed: black potted"},
    {254, Kind::Plain, "level failed: out of shots"},
};

const char* languageName(int lang) {
  // Used for messages only. Any code other than Language_CH and Language_EN prints as TW.
  return lang == Language_CH ? "CH" : lang == Language_EN ? "EN" : "TW";
}

constexpr int kLanguages[] = {Language_CH, Language_EN, Language_TW};

// Counts non-overlapping matches by resuming the search after the previous one, so "%d and %d"
// holds "%d" twice. The part must not be empty: the search position would then never advance and
// the loop would not end.
size_t countOf(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
  return n;
}

// Splits at '|' and keeps empty pieces, so "a||b" gives three lines and an empty text gives one
// empty line. The tutorial test needs those empty pieces in order to report them.
std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t bar = s.find('|', start);
    lines.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return lines;
    // After a trailing bar, start equals the text's size. substr accepts that position and returns
    // an empty string, so "a|" yields "a" and "".
    start = bar + 1;
  }
}

// Code points of a UTF-8 text.
size_t glyphs(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the top bits 10, so counting the bytes without that pattern
  // counts one per code point. "第3天" takes 7 bytes and counts as 3.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Restores the current language however a test leaves it.
class LanguageLookup : public ::testing::Test {
 protected:
  // The value is saved here and not assumed to be English. TearDown also runs after a fatal
  // assertion has left the test body early, so the language does not leak into later tests.
  void SetUp() override { saved_ = CurrentLanguageType; }
  void TearDown() override { CurrentLanguageType = saved_; }

 private:
  int saved_ = Language_EN;
};

TEST(LanguageTable, EveryIdTheGameUsesHasARowWithAllThreeColumnsFilled) {
  const auto& table = dtq_billiardlanguage();
  for (const UsedId& used : kUsedIds) {
    SCOPED_TRACE(testing::Message() << "id " << used.id << " (" << used.where << ")");
    auto it = table.find(used.id);
    // This has to be fatal because the next lines dereference the iterator. It ends the whole
    // test, so ids listed after the first missing one go unchecked in that run.
    ASSERT_NE(it, table.end());
    // The row repeats its map key in its own id field; the two must agree, which exposes a row
    // copied under a new key without its id being updated.
    EXPECT_EQ(it->second.id, used.id);
    EXPECT_FALSE(it->second.des.empty());
    for (int lang : kLanguages) EXPECT_FALSE(it->second.text(lang).empty()) << languageName(lang);
  }
}

TEST(LanguageTable, NamedIdsAddressTheRowsTheirScreensExpect) {
  struct Named { int constant; int id; };
  const Named named[] = {
      {string_challenges, 1}, {string_avator, 13}, {string_WinRate, 20}, {string_8ball, 24},
      {string_9ball, 25}, {string_Snoker, 26}, {string_Mission, 30}, {string_ChallengesTishiBlack, 40},
      {string_GameYouTurn, 41}, {string_TimeOut, 49}, {string_CueTitle, 50}, {string_CueNew, 53},
      {string_disconnect, 60}, {string_Neterror, 62}, {string_Ok, 70}, {string_unknown, 74},
      {string_timeout, 76}, {string_timeoutfail, 78}, {string_youaddscore, 80},
  };
  // Comparing against literal numbers pins the constants. If a constant moved to another existing
  // id, the lookup would still succeed and the screen would quietly show the wrong text.
  for (const Named& n : named) EXPECT_EQ(n.constant, n.id);
  // The language codes are pinned too, because the fallback test treats 0 and 4 as the first
  // values outside the valid range.
  EXPECT_EQ(Language_CH, 1);
  EXPECT_EQ(Language_EN, 2);
  EXPECT_EQ(Language_TW, 3);
}

TEST(LanguageTable, TheFirstTwentyFourRowsCarryTheGameTextsUnchanged) {
  struct Given { int id; const char* CH; const char* EN; const char* TW; };
  const Given given[] = {
      {1, "关卡", "Levels", "關卡"},
      {2, "单机", "Single", "單機"},
      {3, "联网", "Online", "聯網"},
      {4, "取消", "Cancel", "取消"},
      {5, "保存成功", "Save successfully", "保存成功"},
      {6, "分数", "Score", "分數"},
      {7, "主页", "Menu", "主頁"},
      {8, "重新匹配", "New Game", "重新匹配"},
      {9, "再来一局", "Ready", "再來壹局"},
      {10, "离开", "Leave", "離開"},
      {11, "信息", "Details", "信息"},
      {12, "更换", "Modify", "更換"},
      {13, "头像", "Avatar", "頭像"},
      {14, "昵称", "Nickname", "昵稱"},
      {15, "总计", "Total", "總計"},
      {16, "总局数", "Play Times", "總局數"},
      {17, "胜利场", "Win", "勝利場"},
      {18, "一杆清桌", "Link", "壹桿清桌"},
      {19, "经验", "Exp", "經驗"},
      {20, "胜率", "Win Rate", "勝率"},
      {21, "简单", "Easy", "簡單"},
      {22, "普通", "Medium", "普通"},
      {23, "困难", "Hard", "困難"},
      {24, "8球", "8-ball", "8球"},
  };
  for (const Given& g : given) {
    SCOPED_TRACE(testing::Message() << "id " << g.id);
    // The language is passed explicitly, so these checks do not depend on CurrentLanguageType and
    // need no fixture to restore it.
    EXPECT_EQ(dtq_language(g.id, Language_CH), g.CH);
    EXPECT_EQ(dtq_language(g.id, Language_EN), g.EN);
    EXPECT_EQ(dtq_language(g.id, Language_TW), g.TW);
  }
}

// A stray "%" in a plain row, or a second placeholder in a format row, would
// show raw pattern text or make a caller fill the wrong spot.
TEST(LanguageTable, OnlyFormatRowsHoldAPlaceholderAndEachHoldsExactlyOneOfItsKind) {
  // The ids are gathered into sets first because the main loop walks the whole table and not the
  // usage list. Rows that no listed screen uses are therefore checked as well.
  std::set<int> intFormats, stringFormats;
  for (const UsedId& used : kUsedIds) {
    if (used.kind == Kind::IntFormat) intFormats.insert(used.id);
    if (used.kind == Kind::StringFormat) stringFormats.insert(used.id);
  }
  for (const auto& [id, row] : dtq_billiardlanguage()) {
    for (int lang : kLanguages) {
      const std::string& text = row.text(lang);
      SCOPED_TRACE(testing::Message() << "id " << id << " " << languageName(lang) << ": " << text);
      if (intFormats.count(id)) {
        // Both counts are needed. "100% of %d" has one %d but two percent signs, and "%5d" has one
        // percent sign but no plain %d, so each fails one of the two checks.
        EXPECT_EQ(countOf(text, "%"), 1u);
        EXPECT_EQ(countOf(text, "%d"), 1u);
      } else if (stringFormats.count(id)) {
        EXPECT_EQ(countOf(text, "%"), 1u);
        EXPECT_EQ(countOf(text, "%s"), 1u);
      } else {
        // This branch also takes rows absent from kUsedIds. A new format row must be listed there
        // with its format kind, or its placeholder fails here.
        EXPECT_EQ(countOf(text, "%"), 0u);
      }
    }
  }
}

TEST(LanguageTable, TutorialBubblesBreakIntoTheSameNumberOfLinesInEveryLanguage) {
  for (const UsedId& used : kUsedIds) {
    if (used.kind != Kind::MultiLine) continue;
    SCOPED_TRACE(testing::Message() << "id " << used.id);
    // English supplies the reference line count. Requiring at least two lines catches a text that
    // lost its separators in all languages at once, which comparing the counts alone would accept.
    const size_t english = splitLines(dtq_language(used.id, Language_EN)).size();
    EXPECT_GE(english, 2u);
    for (int lang : kLanguages) {
      std::vector<std::string> lines = splitLines(dtq_language(used.id, lang));
      EXPECT_EQ(lines.size(), english) << languageName(lang);
      // Equal counts do not prove that each line has text: a doubled or trailing bar adds an empty
      // line that could make up for a missing one.
      for (const std::string& line : lines) EXPECT_FALSE(line.empty()) << languageName(lang);
    }
  }
}

// Labels that sit on buttons and badges of fixed size.
TEST(LanguageTable, ButtonLabelsAreShortEnoughForTheirButtons) {
  const int buttons[] = {4, 7, 8, 9, 12, 21, 22, 23, 24, 25, 26, 34, 35,
                         56, 58, 70, 96, 97, 211, 212, 230, 241};
  for (int id : buttons) {
    SCOPED_TRACE(testing::Message() << "id " << id);
    // Limits are in code points and not bytes, since a Chinese character here takes 3 bytes:
    // "再来一局" is 12 bytes but 4 glyphs. The Chinese limit is lower than the English one because
    // those glyphs are drawn wider.
    EXPECT_LE(glyphs(dtq_language(id, Language_EN)), 12u);
    EXPECT_LE(glyphs(dtq_language(id, Language_CH)), 5u);
    EXPECT_LE(glyphs(dtq_language(id, Language_TW)), 5u);
  }
}

TEST_F(LanguageLookup, FormatRowsFillTheirOneValueInEveryLanguage) {
  struct Case { int id; int lang; int value; const char* expected; };
  const Case cases[] = {
      {178, Language_EN, 3, "Day 3"},
      {178, Language_CH, 3, "第3天"},
      {178, Language_TW, 3, "第3天"},
      {90, Language_EN, 15, "Pass 15 challenge levels"},
      {76, Language_CH, 2, "连续超时2次"},
  };
  for (const Case& c : cases) {
    // dtq_format takes no language argument, so the global has to be set before each call. The row
    // for id 178 shows the value landing after the word in English and between two characters in
    // Chinese.
    CurrentLanguageType = c.lang;
    EXPECT_EQ(dtq_format(c.id, c.value), c.expected) << "id " << c.id;
  }
}

TEST(LanguageFormat, EveryIntegerFormatLeavesNoPlaceholderBehind) {
  for (const UsedId& used : kUsedIds) {
    if (used.kind != Kind::IntFormat) continue;
    // Only the column of the language current at this moment is formatted. The value 1300 has
    // several digits, so finding it in the result shows that the value was inserted whole.
    const std::string text = dtq_format(used.id, 1300);
    EXPECT_NE(text.find("1300"), std::string::npos) << used.id;
    EXPECT_EQ(text.find('%'), std::string::npos) << used.id;
  }
}

TEST(LanguageFormat, AnAchievementNameWithPercentSignsIsShownAsItIs) {
  // The name holds a %s, a %d and a final percent sign. Reading the inserted value as a pattern,
  // or scanning the result again for placeholders, would change it.
  const std::string name = "100%_%s_%d%";
  for (int lang : kLanguages) {
    const std::string pattern = dtq_language(231, lang);
    const size_t at = pattern.find("%s");
    // Without a placeholder, at would be npos and the two substr calls below would build a
    // meaningless expected text.
    ASSERT_NE(at, std::string::npos);
    // The expected text is assembled by hand around the placeholder, and the + 2 skips the two
    // characters of "%s". The result is thus checked without relying on the formatter itself.
    const std::string expected = pattern.substr(0, at) + name + pattern.substr(at + 2);
    EXPECT_EQ(formatText(pattern, name), expected) << languageName(lang);
  }
  EXPECT_EQ(formatText(dtq_language(231, Language_EN), name), "Achievement unlocked: 100%_%s_%d%");
}

TEST(LanguageFormat, MalformedPatternsNeverBreakTheText) {
  struct IntCase { const char* pattern; int value; const char* expected; };
  // The integer form replaces the first %d and copies everything else as it stands. In "100% then
  // %d" the earlier percent sign is passed over, giving "100% then 7", and a percent sign at the
  // very end must not make the scan read past the text.
  const IntCase ints[] = {
      {"no placeholder", 5, "no placeholder"},
      {"%d and %d", 5, "5 and %d"},      // only the one value is filled
      {"wrong kind %s", 5, "wrong kind %s"},
      {"trailing %", 5, "trailing %"},
      {"%", 5, "%"},
      {"", 5, ""},
      {"%d", -12, "-12"},
      {"100% then %d", 7, "100% then 7"},
  };
  for (const IntCase& c : ints) EXPECT_EQ(formatText(c.pattern, c.value), c.expected) << c.pattern;

  struct StringCase { const char* pattern; const char* value; const char* expected; };
  // The string form fills only %s, so a %d stays visible. An empty value removes the placeholder,
  // and in "%s/%s" the second placeholder survives next to the inserted "%s".
  const StringCase strings[] = {
      {"%s", "", ""},
      {"wrong kind %d", "x", "wrong kind %d"},
      {"%s/%s", "%s", "%s/%s"},           // the value is not read as a pattern
      {"[%s]", "%n%n%n", "[%n%n%n]"},
  };
  for (const StringCase& c : strings)
    EXPECT_EQ(formatText(c.pattern, std::string(c.value)), c.expected) << c.pattern;
}

TEST_F(LanguageLookup, TheCurrentLanguageChoosesTheColumn) {
  struct Case { int lang; const char* expected; };
  const Case cases[] = {
      {Language_CH, "再来一局"}, {Language_EN, "Ready"}, {Language_TW, "再來壹局"},
  };
  for (const Case& c : cases) {
    // The lookup reads the global at each call, so a change of language takes effect on the next
    // text without reloading the table.
    CurrentLanguageType = c.lang;
    EXPECT_EQ(dtq_language(string_Ready), c.expected) << languageName(c.lang);
  }
}

TEST_F(LanguageLookup, ALanguageCodeOutsideOneToThreeReadsEnglish) {
  // 0 and 4 sit directly beside the valid codes, while -1 and 99 lie further out. Both the plain
  // lookup and dtq_format must fall back to the English column.
  for (int lang : {0, 4, -1, 99}) {
    CurrentLanguageType = lang;
    EXPECT_EQ(dtq_language(string_Snoker), "Snooker") << lang;
    EXPECT_EQ(dtq_format(178, 7), "Day 7") << lang;
  }
}

TEST_F(LanguageLookup, AnIdWithoutARowIsEmptyAndLoggedOncePerId) {
  // The once-per-id memory lasts for the process, so each run of this test
  // (with --gtest_repeat) asks for ids never asked for before.
  static int base = 9000;
  // The first run uses ids 9010 to 9012 and the next 9020 to 9022. The step of 10 exceeds the
  // three ids used, so runs do not overlap, and the range stays far above the ids listed for the
  // screens.
  base += 10;
  const int a = base, b = base + 1, c = base + 2;
  std::vector<std::string> lines;
  // The sink holds a reference to lines, so it must be replaced before that local vector goes out
  // of scope.
  eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
  // Id a is asked for in three ways, with the current language, with an explicit one and through
  // dtq_format, yet only the first may log. The memory is therefore kept per id, not per language
  // or function.
  EXPECT_EQ(dtq_language(a), "");
  EXPECT_EQ(dtq_language(a, Language_CH), "");
  EXPECT_EQ(dtq_format(a, 3), "");
  EXPECT_EQ(dtq_language(b), "");
  EXPECT_EQ(dtq_format(c, std::string("name")), "");
  // Rows that exist log nothing.
  EXPECT_EQ(dtq_language(string_Ok), "OK");
  // The sink is replaced before the fatal check below. An ASSERT placed earlier could leave the
  // function with the sink still pointing at the destroyed vector.
  eng::setLogSink({});

  // The count is fatal because the checks after it index three elements. Three lines, one each for
  // a, b and c, also show that the existing string_Ok row logged nothing.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(std::to_string(a)), std::string::npos);
  EXPECT_NE(lines[1].find(std::to_string(b)), std::string::npos);
  EXPECT_NE(lines[2].find(std::to_string(c)), std::string::npos);
}

TEST(LanguageDefault, TheGameStartsInEnglish) {
  // Nothing has run start-up in this binary, so the value is the one at load.
  // Tests that change it restore it.
  EXPECT_EQ(CurrentLanguageType, Language_EN);
}

}  // namespace
}  // namespace game
