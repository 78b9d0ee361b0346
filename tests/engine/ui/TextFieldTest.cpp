// Typing into text fields: lengths in characters, never a split UTF-8
// sequence, and one field at a time holding the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/Utf8.h"

using namespace eng;
using namespace eng::ui;
using E = TextFieldEvent;

namespace {

// The characters used below, spelt out: é is 2 bytes, 中 and 文 are 3, 🎱 is 4.
const std::string e_ = "\xC3\xA9";
// Written as byte escapes, so the strings do not depend on the encoding the compiler assumes for
// the source.
const std::string zhong = "\xE4\xB8\xAD";
const std::string wen = "\xE6\x96\x87";
const std::string ball = "\xF0\x9F\x8E\xB1";

// Runs each test on a fresh Director with one empty scene; fields are added to that scene, so
// touches and ticks sent to the Director reach them.
class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance().runWithScene(scene); }
  // The attached field is reached through static functions and so does not belong to one fixture.
  // Letting go here, before the members are destroyed, keeps the keyboard from carrying over into
  // the next test.
  void TearDown() override {
    if (TextField::getAttached()) TextField::getAttached()->detachWithIME();
  }

  // A maxLength of 0 means no limit. The touch area is centred on pos, so a field at (300, 300)
  // takes taps from x 200 to 400 and y 280 to 320. The scene holds the field too, so a test that
  // loops has to remove it.
  TextFieldPtr field(Vec2 pos, int maxLength = 0) {
    auto f = TextField::create("name", "", 30);
    f->setMaxLength(maxLength);
    f->setTouchAreaSize(Size(200, 40));
    f->setPosition(pos);
    scene->addChild(f);
    return f;
  }
  void tap(Vec2 p) {
    Director::getInstance().handleTouchBegan(0, p);
    Director::getInstance().handleTouchEnded(0, p);
  }

  // Must stay the first member: the font folder is then on the search paths before the scene
  // exists, and is taken off again only after the scene and the Director guard are gone.
  uitest::TempResources res;  // fonts
  FreshDirector fresh;
  ScenePtr scene = Scene::create();
};

}  // namespace

TEST(Utf8, CountsCutsAndPopsWholeCharacters) {
  const std::string mixed = "a" + e_ + zhong + ball;  // 4 characters, 10 bytes
  EXPECT_EQ(utf8Length(mixed), 4u);
  EXPECT_EQ(utf8Prefix(mixed, 0), "");
  EXPECT_EQ(utf8Prefix(mixed, 2), "a" + e_);
  EXPECT_EQ(utf8Prefix(mixed, 3), "a" + e_ + zhong);
  // Asking for more characters than there are, 9 out of 4, gives back the whole string.
  EXPECT_EQ(utf8Prefix(mixed, 9), mixed);
  std::string s = mixed;
  ASSERT_TRUE(utf8PopBack(s));
  EXPECT_EQ(s, "a" + e_ + zhong);
  ASSERT_TRUE(utf8PopBack(s));
  ASSERT_TRUE(utf8PopBack(s));
  EXPECT_EQ(s, "a");
  ASSERT_TRUE(utf8PopBack(s));
  EXPECT_FALSE(utf8PopBack(s));
}

TEST(Utf8, DropsMalformedBytesButKeepsTheCharactersAroundThem) {
  struct Case {
    std::string in, out;
  };
  // Some literals are split in two because b is a hex digit: written together, \x80b would be read
  // as a single escape. The bytes E4 B8 are the first two of the three that make up 中.
  const Case cases[] = {
      {"ab", "ab"},
      {"a\x80" "b", "ab"},                       // a stray continuation byte
      {"a\xE4\xB8", "a"},                        // a sequence cut short at the end
      {"\xE4\xB8" "b", "b"},                     // ... or followed by a plain byte
      {"\xC0\xAF", ""},                          // an overlong '/'
      {"\xED\xA0\x80", ""},                      // a surrogate half
      {"\xF4\x90\x80\x80", ""},                  // above U+10FFFF
      {"\xFF" + zhong, zhong},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8Sanitize(c.in), c.out) << c.in;
  // A stray byte at the end goes alone, the character before it stays.
  std::string s = zhong + "\x80";
  ASSERT_TRUE(utf8PopBack(s));
  EXPECT_EQ(s, zhong);
}

TEST_F(TextFieldTest, TheMaximumLengthCountsCharactersNotBytes) {
  struct Case {
    int max;
    std::string typed, kept;
  };
  const Case cases[] = {
      {4, "h" + e_ + "llo", "h" + e_ + "ll"},
      {3, zhong + wen + zhong + wen, zhong + wen + zhong},
      {2, ball + ball + ball, ball + ball},
      {0, zhong + wen + ball + "abc", zhong + wen + ball + "abc"},  // no limit
  };
  for (const auto& c : cases) {
    auto f = field({300, 300}, c.max);
    f->insertText(c.typed);
    EXPECT_EQ(f->getString(), c.kept) << "max " << c.max;
    // The length is in characters too: the first case keeps 4 characters in 5 bytes.
    EXPECT_EQ(f->getStringLength(), utf8Length(c.kept));
    f->removeFromParent();
  }
}

TEST_F(TextFieldTest, InputBeyondTheLimitIsCutAtACharacterBoundaryAndReportedOnce) {
  auto f = field({300, 300}, 3);
  std::vector<E> events;
  f->addEventListener([&](TextField*, E e) { events.push_back(e); });
  EXPECT_EQ(f->insertText("ab"), 2u);
  // The return value counts the characters taken, not bytes: with 2 of 3 places used, 6 bytes are
  // offered, 3 go in and the result is 1.
  EXPECT_EQ(f->insertText(zhong + wen), 1u);  // room for one: the whole of 中, none of 文
  EXPECT_EQ(f->getString(), "ab" + zhong);
  EXPECT_EQ(f->insertText("x"), 0u);  // full: nothing changes, nothing reported
  EXPECT_EQ(events, (std::vector<E>{E::Insert, E::Insert}));
}

TEST_F(TextFieldTest, BackspaceRemovesOneWholeCharacter) {
  auto f = field({300, 300});
  std::vector<E> events;
  f->addEventListener([&](TextField*, E e) { events.push_back(e); });
  // Setting the string reports nothing, so the log below holds only the three deletions.
  f->setString("a" + zhong + ball);
  EXPECT_TRUE(f->deleteBackward());
  EXPECT_EQ(f->getString(), "a" + zhong);
  EXPECT_TRUE(f->deleteBackward());
  EXPECT_EQ(f->getString(), "a");
  EXPECT_TRUE(f->deleteBackward());
  EXPECT_EQ(f->getString(), "");
  EXPECT_FALSE(f->deleteBackward());  // empty: nothing to report
  EXPECT_EQ(events, (std::vector<E>{E::Delete, E::Delete, E::Delete}));
}

TEST_F(TextFieldTest, SetStringCleansAndCutsWithoutAnEvent) {
  auto f = field({300, 300}, 2);
  int events = 0;
  f->addEventListener([&](TextField*, E) { ++events; });
  // The stray byte and the newline have to go before the limit is applied. If the newline counted
  // as one of the 2 characters, 文 would be lost.
  f->setString("\x80" + zhong + "\n" + wen + "x");
  EXPECT_EQ(f->getString(), zhong + wen);
  // Lowering the limit trims the text already in the field, from its end.
  f->setMaxLength(1);
  EXPECT_EQ(f->getString(), zhong);
  EXPECT_EQ(events, 0);
}

TEST_F(TextFieldTest, ATapGivesTheKeyboardAndTypingGoesToThatField) {
  auto f = field({300, 300});
  std::vector<E> events;
  f->addEventListener([&](TextField*, E e) { events.push_back(e); });
  EXPECT_FALSE(TextField::feedText("x"));  // nobody listens yet
  tap({300, 300});
  ASSERT_TRUE(f->isAttached());
  EXPECT_TRUE(TextField::feedText("J" + e_));
  EXPECT_TRUE(TextField::feedText("r"));
  EXPECT_TRUE(TextField::feedBackspace());
  EXPECT_EQ(f->getString(), "J" + e_);
  // Return gives up the keyboard and adds no text, so the log shows a Detach and no further
  // Insert.
  EXPECT_TRUE(TextField::feedReturn());
  EXPECT_FALSE(f->isAttached());
  EXPECT_FALSE(TextField::feedText("x"));
  EXPECT_EQ(events, (std::vector<E>{E::Attach, E::Insert, E::Insert, E::Delete, E::Detach}));
}

TEST_F(TextFieldTest, TheEmptyFieldIsStillEasyToTapThroughItsTouchArea) {
  auto f = field({300, 300});
  f->setPlaceholder("");
  // 90 points right of the centre and 10 above it, within the half sizes of 100 and 20. With no
  // text and no placeholder the content has no width to hit.
  tap({390, 310});  // inside the 200 x 40 area centred on the field
  EXPECT_TRUE(f->isAttached());
}

TEST_F(TextFieldTest, TheKeyboardMovesToAnotherFieldAndLeavesOnATapElsewhere) {
  auto a = field({300, 300});
  auto b = field({300, 100});
  std::vector<std::string> log;
  // Any event other than gaining or losing the keyboard is logged with a question mark, which
  // would fail the comparison at the end.
  a->addEventListener([&](TextField*, E e) { log.push_back(e == E::Attach ? "a+" : e == E::Detach ? "a-" : "a?"); });
  b->addEventListener([&](TextField*, E e) { log.push_back(e == E::Attach ? "b+" : e == E::Detach ? "b-" : "b?"); });
  tap({300, 300});
  tap({300, 100});
  EXPECT_FALSE(a->isAttached());
  EXPECT_TRUE(b->isAttached());
  tap({1000, 600});
  EXPECT_EQ(TextField::getAttached(), nullptr);
  // The old field lets go before the new one attaches, so two are never attached at once.
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-"}));
}

TEST_F(TextFieldTest, SwitchingTouchOffHidingOrRemovingTheFieldTakesTheKeyboardAway) {
  struct Case {
    const char* what;
    void (*act)(TextField&);
  };
  const Case cases[] = {
      {"touch off", [](TextField& f) { f.setTouchEnabled(false); }},
      {"hidden", [](TextField& f) { f.setVisible(false); }},
      {"removed", [](TextField& f) { f.removeFromParent(); }},
  };
  for (const auto& c : cases) {
    auto f = field({300, 300});
    f->attachWithIME();
    ASSERT_TRUE(f->isAttached());
    // The local pointer keeps the field alive even when this takes it out of the scene.
    c.act(*f);
    EXPECT_EQ(TextField::getAttached(), nullptr) << c.what;
    EXPECT_FALSE(TextField::feedText("x")) << c.what;
    f->removeFromParent();
  }
}

TEST_F(TextFieldTest, AFieldThatTakesNoTouchIgnoresTaps) {
  auto f = field({300, 300});
  f->setTouchEnabled(false);
  tap({300, 300});
  EXPECT_FALSE(f->isAttached());
}

TEST_F(TextFieldTest, TheCaretBlinksWhileTheFieldHasTheKeyboard) {
  auto f = field({300, 300});
  EXPECT_FALSE(f->isCaretShown());
  f->attachWithIME();
  EXPECT_TRUE(f->isCaretShown());
  auto& d = Director::getInstance();
  const int frames = static_cast<int>(TextField::kCaretBlink * 60);
  // The frame count is rounded down, so one extra tick carries the time past the first blink
  // period; the same number of frames again then reaches the end of the second.
  for (int i = 0; i < frames + 1; ++i) d.tick(1.0f / 60);
  EXPECT_FALSE(f->isCaretShown());
  for (int i = 0; i < frames; ++i) d.tick(1.0f / 60);
  EXPECT_TRUE(f->isCaretShown());
  // The field still has the keyboard and the caret is in its visible phase, so only the switch can
  // hide it.
  f->setCaretEnabled(false);
  EXPECT_FALSE(f->isCaretShown());
}

TEST_F(TextFieldTest, ItsSizeFollowsTheTextAndIsNeverFlat) {
  auto f = field({300, 300});
  f->setPlaceholder("");
  EXPECT_GT(f->getContentSize().height, 20);
  EXPECT_EQ(f->getContentSize().width, 0);
  f->setString("Player");
  // No tick runs between a change of text and the reading of the width, so the size has to be up
  // to date as soon as the setter returns.
  const float w = f->getContentSize().width;
  EXPECT_GT(w, 40);
  f->insertText("One");
  EXPECT_GT(f->getContentSize().width, w);
}
