// Node lookup by path, touch wiring, splitting and the diagnostic lines.
#include <gtest/gtest.h>

#include "app/data/Globals.h"
#include "app/util/AppUtil.h"
#include "app/util/CoreHelpers.h"
#include "engine/platform/NativeBridge.h"
#include "engine/ui/Widget.h"
#include "UiFixture.h"

namespace {

using game::get_child;
using game::set_touch;
using game::set_touch_end;
using game::Split;
using game::split;

eng::NodePtr named(const std::string& name) {
  auto n = eng::Node::create();
  n->setName(name);
  return n;
}

// [SECTION] get_child -------------------------------------------------------------

TEST(CoreGetChild, FollowsDirectChildrenAndGivesNothingWhenANameIsMissing) {
  // Builds the chain root, Layer, layer, deep. Two names differ only in case, so the row "layer"
  // also fails if the lookup ignores case.
  auto root = named("root");
  auto layer = named("Layer");
  auto inner = named("layer");
  auto deep = named("deep");
  root->addChild(layer);
  layer->addChild(inner);
  inner->addChild(deep);

  // Each dot goes one level down. "Layer..layer" has an empty name between its dots, which matches
  // no child, so the result is null rather than the inner node.
  struct Case {
    const char* path;
    eng::Node* expected;
  } cases[] = {
      {"Layer", layer.get()},
      {"Layer.layer", inner.get()},
      {"Layer.layer.deep", deep.get()},
      {"Layer.missing.deep", nullptr},  // a missing middle name
      {"layer", nullptr},               // not a direct child of root
      {"deep", nullptr},                // descendants are not searched
      {"Layer..layer", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(get_child(root.get(), c.path), c.expected) << c.path;
  EXPECT_EQ(get_child(nullptr, "Layer"), nullptr);
}

// [SECTION] set_touch ---------------------------------------------------------------

class CoreSetTouch : public uitest::UiFixture {
 protected:
  void SetUp() override {
    // Has to run first: the button is added to the screen the base fixture provides.
    UiFixture::SetUp();
    button = eng::ui::Widget::create();
    button->setContentSize(eng::Size(100, 50));
    // With the anchor in the corner, the position is the button's lower left, so it covers x 100
    // to 200 and y 100 to 150. The touch points in the tests rely on this.
    button->setAnchorPoint(eng::Vec2(0, 0));
    button->setPosition(100, 100);
    screen->addChild(button);
  }
  // Both calls carry touch id 1, which makes the end belong to the begin.
  void tap(eng::Vec2 at) {
    auto& d = eng::Director::getInstance();
    d.handleTouchBegan(1, at);
    d.handleTouchEnded(1, at);
  }
  eng::ui::WidgetPtr button;
};

TEST_F(CoreSetTouch, CallsEachPhaseWithTheWidgetAndSkipsAbsentCallbacks) {
  std::vector<std::string> heard;
  eng::ui::Widget* seen = nullptr;
  set_touch(
      button.get(), [&](eng::ui::Widget* w) { heard.push_back("began"); seen = w; }, nullptr,
      [&](eng::ui::Widget*) { heard.push_back("ended"); });
  // The fixture never enables touch itself, so this shows that set_touch does.
  EXPECT_TRUE(button->isTouchEnabled());
  auto& d = eng::Director::getInstance();
  // All three points lie inside the button, so the release counts as ended and not as cancelled.
  d.handleTouchBegan(1, {120, 120});
  d.handleTouchMoved(1, {130, 120});  // no moved callback: skipped
  d.handleTouchEnded(1, {130, 120});
  EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(seen, button.get());
}

TEST_F(CoreSetTouch, ALaterCallReplacesTheEarlierHandler) {
  int first = 0, second = 0;
  set_touch(button.get(), nullptr, nullptr, [&](eng::ui::Widget*) { ++first; });
  // Goes through the shorter helper on purpose: it must replace the handler set by set_touch, not
  // add to it. One tap then counts 0 and 1.
  set_touch_end(button.get(), [&](eng::ui::Widget*) { ++second; });
  tap({150, 120});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(CoreSetTouch, ReportsCancelledTouches) {
  int cancelled = 0, ended = 0;
  // The cancel callback comes last, after began, moved and ended. A cancelled touch must reach it
  // alone, so code that acts on ended does not run.
  set_touch(button.get(), nullptr, nullptr, [&](eng::ui::Widget*) { ++ended; },
            [&](eng::ui::Widget*) { ++cancelled; });
  auto& d = eng::Director::getInstance();
  d.handleTouchBegan(1, {120, 120});
  d.handleTouchCancelled(1, {120, 120});
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(ended, 0);
}

// Passes by returning: neither a null pointer nor a node that is no widget may be touched.
TEST(CoreSetTouchWithoutWidget, DoesNothingOnANullOrPlainNode) {
  set_touch(nullptr, nullptr, nullptr, [](eng::ui::Widget*) {});
  auto plain = eng::Node::create();
  set_touch_end(plain.get(), [](eng::ui::Widget*) {});  // not a widget: ignored, no crash
  SUCCEED();
}

// [SECTION] Split and split ------------------------------------------------------------

TEST(CoreSplit, KeepsEmptyPiecesInOrder) {
  using V = std::vector<std::string>;
  // There is one piece more than there are separators, so ",a," with two commas gives three
  // pieces, the outer ones empty. An empty separator never cuts and returns the text whole.
  struct Case {
    const char* text;
    const char* sep;
    V expected;
  } cases[] = {
      {"1,2,3", ",", V{"1", "2", "3"}},
      {"1,,3", ",", V{"1", "", "3"}},  // two commas in a row
      {",a,", ",", V{"", "a", ""}},
      {"abc", ",", V{"abc"}},
      {"a|b", "|", V{"a", "b"}},
      {"1.5.2", ".", V{"1", "5", "2"}},  // taken literally, not as "any character"
      {"a<>b<>c", "<>", V{"a", "b", "c"}},  // resumes behind the whole separator
      {"abc", "", V{"abc"}},
  };
  for (const auto& c : cases) {
    auto got = Split(c.text, c.sep);
    // Guards the dereference below, because Split returns an optional.
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.expected) << c.text << " by " << c.sep;
  }
}

// Here the two splitters differ: Split returns no list at all for an empty text, while split
// returns one empty piece. Callers of Split must check before they dereference.
TEST(CoreSplit, GivesNothingForAnEmptyText) { EXPECT_FALSE(Split("", ",").has_value()); }

// In "a<>b" the match is at index 1 and the search resumes at 2, so ">" stays at the front of the
// next piece. With a separator of one character both splitters cut alike.
TEST(CoreLowerSplit, ResumesOneCharacterBehindEachMatch) {
  auto texts = [](const std::vector<game::SplitPiece>& v) {
    std::vector<std::string> out;
    for (const auto& p : v) out.push_back(p.text);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(texts(split("1,,3", ",")), (V{"1", "", "3"}));
  // With a longer separator the rest of it begins the next piece.
  EXPECT_EQ(texts(split("a<>b", "<>")), (V{"a", ">b"}));
  // An empty text is one empty piece.
  EXPECT_EQ(texts(split("", ",")), (V{""}));
}

TEST(CoreLowerSplit, ReadsNumbersAndLeavesOtherPiecesAbsent) {
  // The third argument asks for numbers. Blanks around 7 are accepted and 1e3 is read as 1000,
  // while "inf" parses to no finite value and stays absent, like "x" and the empty piece.
  auto got = split("10,-2.5, 7 ,x,,1e3,inf", ",", true);
  // Stops on a wrong count, as the loop indexes expected, which has exactly seven entries.
  ASSERT_EQ(got.size(), 7u);
  std::optional<double> expected[] = {10.0, -2.5, 7.0, std::nullopt, std::nullopt, 1000.0, std::nullopt};
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].number, expected[i]) << "piece " << i;
  // A piece that is no number still keeps its text.
  EXPECT_EQ(got[3].text, "x");
  // Without the flag nothing is converted.
  EXPECT_FALSE(split("10", ",")[0].number.has_value());
}

// Blanks may surround the number but not divide it, and leftover characters reject the whole text:
// "12abc" is not 12. The "-0" row cannot tell the sign, since -0.0 and 0.0 compare equal.
TEST(CoreParseNumber, AcceptsOnlyAWholeFiniteDecimal) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  } cases[] = {{"42", 42.0},        {"+3", 3.0},          {" 0.5 ", 0.5},       {"-0", 0.0},
               {"12abc", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"nan", std::nullopt},
               {"+-1", std::nullopt},  {"1 2", std::nullopt}};
  // The quotes keep the blank and empty texts visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(game::parseNumber(c.text), c.expected) << '"' << c.text << '"';
}

// [SECTION] diagnostics ----------------------------------------------------------------

// Records the native calls made while installed.
class RecordingBridge : public eng::NativeBridge {
 public:
  eng::NativeResult callStaticMethod(const std::string& className, const std::string& method,
                                     const std::vector<eng::NativeArg>& args) override {
    calls.push_back(className + "." + method);
    // Only a string in first place is kept; with other arguments lastText still holds the previous
    // one.
    if (!args.empty())
      if (auto* s = std::get_if<std::string>(&args[0])) lastText = *s;
    return {true, {}};
  }
  std::vector<std::string> calls;
  std::string lastText;
};

class CoreLog : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    bridge = std::make_shared<RecordingBridge>();
    // The fixture keeps its own pointer to the installed bridge, so tests can read the recorded
    // calls.
    eng::NativeBridge::install(bridge);
  }
  void TearDown() override {
    // Puts a plain bridge back so that later tests do not call into this recorder. The globals are
    // reset because the tests change Platform, and the base fixture goes last, in reverse of
    // SetUp.
    eng::NativeBridge::install(std::make_shared<eng::NativeBridge>());
    game::resetGlobals();
    UiFixture::TearDown();
  }
  std::shared_ptr<RecordingBridge> bridge;
};

TEST_F(CoreLog, TarnLogGoesToTheNativeLogOnThePhoneAndToTheConsoleElsewhere) {
  game::G().settings.Platform = "linux";
  game::cctarn2Log("hello desk");
  EXPECT_TRUE(logged("hello desk"));
  EXPECT_TRUE(bridge->calls.empty());

  // The platform is looked up at each call, so changing it here is enough to switch the route.
  game::G().settings.Platform = "android";
  game::cctarn2Log("hello phone");
  // Comparing the whole list also shows that the desk line made no native call and the phone line
  // made just one.
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"org/mirafel/game/AppActivity.tarnToLog"}));
  EXPECT_EQ(bridge->lastText, "hello phone");
  EXPECT_FALSE(logged("hello phone"));
}

TEST_F(CoreLog, CclogFormatsItsLine) {
  game::cclog("ball %d at %.1f, %s", 8, 2.5, "left");
  EXPECT_TRUE(logged("ball 8 at 2.5, left"));
}

}  // namespace
