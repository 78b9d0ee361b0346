// Toasts: their plates, texts, places, stacking, replacement and lifetimes.
#include <gtest/gtest.h>

#include "app/data/Constants.h"
#include "app/util/UI.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace {

using game::UI;

// Builds toasts through the UI helpers on the fixture's running screen, steps time in frames and
// reads the nodes back from the tree. Expected widths are measured rather than fixed: textWidth
// lays out the same string at the same size, so the checks follow the font in use. Frame counts
// add up within a test, so a wait that is added or moved shifts the checks after it.
float textWidth(const std::string& s, float size) {
  return eng::ui::Text::create(s, "", size)->getContentSize().width;
}

// Looks at direct children and returns each match, so a test can count them. The pointers hold
// only while the tree keeps the nodes.
std::vector<eng::Node*> childrenNamed(eng::Node* parent, const std::string& name) {
  std::vector<eng::Node*> out;
  for (const auto& c : parent->getChildren())
    if (c->getName() == name) out.push_back(c.get());
  return out;
}

// Null when no direct child is a text; some callers dereference the result at once and rely on
// there being one.
eng::ui::Text* firstText(eng::Node* n) {
  for (const auto& c : n->getChildren())
    if (auto* t = dynamic_cast<eng::ui::Text*>(c.get())) return t;
  return nullptr;
}

class Toasts : public uitest::UiFixture {};

TEST_F(Toasts, ToastInfoBuildsItsPlateAroundTheText) {
  auto bg = UI::toastInfo(screen.get(), "Foul", game::toast_Time, game::color_red);
  auto* plate = dynamic_cast<eng::Scale9Sprite*>(bg.get());
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->getName(), "toastInfo");
  EXPECT_EQ(plate->getResourcePath(), "game/side_information_box.png");
  EXPECT_EQ(plate->getCapInsets(), eng::Rect(15, 15, 300, 37));
  // The padding is 15 on either side: a text 80 wide gives a plate 110 wide with its text centred
  // at x = 55.
  float w = textWidth("Foul", 40) + 30;
  EXPECT_FLOAT_EQ(plate->getContentSize().width, w);
  EXPECT_FLOAT_EQ(plate->getContentSize().height, 67);
  EXPECT_EQ(plate->getPosition(), eng::Vec2(300, 50));

  auto* text = firstText(plate);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Foul");
  EXPECT_FLOAT_EQ(text->getFontSize(), 40);
  EXPECT_EQ(text->getPosition(), eng::Vec2(w / 2, 33));
  EXPECT_EQ(text->getTextColor(), game::color_red);
  ASSERT_TRUE(text->isShadowEnabled());
  EXPECT_EQ(text->getShadow().opacity, 200);
  EXPECT_EQ(text->getShadow().offset, eng::Vec2(2, -2));
}

TEST_F(Toasts, AWidePlateMovesRightSoThatItsLeftEdgeStaysOnScreen) {
  std::string longText(40, 'W');
  auto bg = UI::toastInfo(screen.get(), longText, 2.5f);
  float w = bg->getContentSize().width;
  ASSERT_GT(w, 600);
  // With its centre at x = 300, a plate up to 600 wide fits. At w = 700 the centre moves to 300 +
  // 50 = 350, which puts the left edge at 350 - 350 = 0.
  EXPECT_FLOAT_EQ(bg->getPositionX(), 300 + (w - 600) / 2);
  // A position given replaces the default one.
  auto placed = UI::toastInfo(screen.get(), "x", 2.5f, std::nullopt, eng::Vec2(640, 400));
  // The wide toast is still up and would raise a toast at the default place, so this also shows
  // that stacking leaves a given position alone.
  EXPECT_EQ(placed->getPosition(), eng::Vec2(640, 400));
}

TEST_F(Toasts, ToastInfoStacksAboveShownOnesAndNotAboveFadingOnes) {
  auto a = UI::toastInfo(screen.get(), "one", 2.5f);
  seconds(1.0f);
  auto b = UI::toastInfo(screen.get(), "two", 2.5f);
  auto c = UI::toastInfo(screen.get(), "three", 2.5f);
  EXPECT_FLOAT_EQ(a->getPositionY(), 50);
  EXPECT_FLOAT_EQ(b->getPositionY(), 130);
  EXPECT_FLOAT_EQ(c->getPositionY(), 210);

  // At 2.2 s the first has been fading for 0.2 s: it no longer counts.
  frames(72);
  ASSERT_LE(a->getOpacity(), 200);
  ASSERT_NE(a->getParent(), nullptr);
  auto d = UI::toastInfo(screen.get(), "four", 2.5f);
  // Each shown toast adds 80 to the base of 50. Now b and c count, giving 50 + 2 * 80 = 210. The
  // height follows the number shown, so it equals c's.
  EXPECT_FLOAT_EQ(d->getPositionY(), 210);
}

TEST_F(Toasts, ATimedToastShowsFourFifthsOfItsTimeThenFadesAndRemovesItself) {
  auto bg = UI::toastInfo(screen.get(), "Time out", 2.5f);
  auto* text = firstText(bg.get());
  // Four fifths of 2.5 s is 2 s, or 120 frames, so this stops one frame before the fade, which
  // takes the last 30.
  frames(119);
  EXPECT_EQ(bg->getOpacity(), 255);
  EXPECT_EQ(text->getOpacity(), 255);
  frames(16);  // 2.25 s: half way through the fade
  EXPECT_NEAR(bg->getOpacity(), 128, 6);
  EXPECT_NEAR(text->getOpacity(), 128, 6);
  frames(14);  // 2.4833 s
  EXPECT_EQ(bg->getParent(), screen.get());
  frames(1);  // 2.5 s
  EXPECT_EQ(bg->getParent(), nullptr);
  EXPECT_TRUE(childrenNamed(screen.get(), "toastInfo").empty());
}

TEST_F(Toasts, AToastAbove99SecondsStaysUntilItsNodeIsRemoved) {
  auto bg = UI::toastInfo(screen.get(), "waiting", 100);
  // Past the 100 s asked for, and past 80 s, where the four-fifths rule would have begun a fade.
  seconds(120);
  EXPECT_EQ(bg->getParent(), screen.get());
  EXPECT_EQ(bg->getOpacity(), 255);
  EXPECT_EQ(firstText(bg.get())->getOpacity(), 255);
  bg->removeFromParent();
  EXPECT_TRUE(childrenNamed(screen.get(), "toastInfo").empty());
}

TEST_F(Toasts, TwoLineToastHoldsBothTextsOnOneTallPlate) {
  auto bg = UI::toastInfo2Str(screen.get(), "short", 2.5f, eng::Color3B(1, 2, 3), std::nullopt,
                              "a rather longer line");
  float w = std::max(textWidth("short", 40), textWidth("a rather longer line", 40)) + 30;
  EXPECT_EQ(bg->getName(), "toastInfo");
  EXPECT_FLOAT_EQ(bg->getContentSize().width, w);
  // Two lines of 67. The first text sits one line higher, at 67 + 33 = 100, and the second keeps
  // the one-line height of 33.
  EXPECT_FLOAT_EQ(bg->getContentSize().height, 134);
  ASSERT_EQ(bg->getChildrenCount(), 2u);
  auto* first = dynamic_cast<eng::ui::Text*>(bg->getChildren()[0].get());
  auto* second = dynamic_cast<eng::ui::Text*>(bg->getChildren()[1].get());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->getString(), "short");
  EXPECT_EQ(first->getPosition(), eng::Vec2(w / 2, 100));
  EXPECT_EQ(second->getPosition(), eng::Vec2(w / 2, 33));
  EXPECT_EQ(first->getTextColor(), eng::Color3B(1, 2, 3));
  EXPECT_EQ(second->getTextColor(), eng::Color3B(1, 2, 3));
  // It stacks like a one-line toast.
  auto next = UI::toastInfo(screen.get(), "next", 2.5f);
  EXPECT_FLOAT_EQ(next->getPositionY(), 130);
}

TEST_F(Toasts, ASecondSingleToastReplacesTheFirstAtOnce) {
  // The two kinds use different node names, so what the first case leaves on the screen is not
  // counted in the second.
  struct Case {
    const char* name;
    std::function<void(eng::Node*, const std::string&)> show;
  } cases[] = {
      {"toastInfoOnly", [](eng::Node* s, const std::string& t) { UI::toastOnlyInfo(s, t, 2.5f); }},
      {"ToastLayer", [](eng::Node* s, const std::string& t) { UI::toast(s, t, 2.5f); }},
  };
  for (const auto& c : cases) {
    c.show(screen.get(), "first");
    // This is a sixth of a second out of 2.5 s, so the first toast would still be there if the
    // second call had not removed it.
    frames(10);
    c.show(screen.get(), "second");
    auto shown = childrenNamed(screen.get(), c.name);
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(firstText(shown[0])->getString(), "second") << c.name;
  }
}

// In a 1 s toast the text goes from 255 to 0 over the whole second. The plate has two stages: 255
// to 250 in the first 0.7 s, then 250 to 0 in the last 0.3 s.
TEST_F(Toasts, FadingToastsFadeTheTextOverTheWholeTimeAndThePlateAtTheEnd) {
  UI::toastOnlyInfo(screen.get(), "note", 1.0f);
  auto* bg = screen->getChildByName("toastInfoOnly");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getPosition(), eng::Vec2(300, 50));
  auto* text = firstText(bg);
  frames(30);
  EXPECT_NEAR(text->getOpacity(), 128, 6);
  EXPECT_GT(bg->getOpacity(), 250);
  frames(12);  // 0.7 s
  EXPECT_EQ(bg->getOpacity(), 250);
  frames(9);  // 0.85 s: half way down from 250
  EXPECT_NEAR(bg->getOpacity(), 125, 8);
  frames(9);
  // After 60 frames the toast is looked up by name, because bg is a plain pointer and must not be
  // used once the node is gone.
  EXPECT_EQ(screen->getChildByName("toastInfoOnly"), nullptr);
}

TEST_F(Toasts, BallToastSitsInTheMiddleOfItsSenderWithItsIcon) {
  auto box = eng::Node::create();
  box->setContentSize(eng::Size(400, 300));
  screen->addChild(box);
  UI::toastBall(box.get(), "Stripes", 2.5f, "small_ball");
  auto* bg = dynamic_cast<eng::Sprite*>(box->getChildByName("toastBall"));
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getResourcePath(), "game/middle_information_box.png");
  EXPECT_EQ(bg->getPosition(), eng::Vec2(200, 150));
  ASSERT_EQ(bg->getChildrenCount(), 2u);
  EXPECT_EQ(bg->getChildren()[0]->getPosition(), eng::Vec2(180, 80));
  auto* icon = dynamic_cast<eng::Sprite*>(bg->getChildren()[1].get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getResourcePath(), "small_ball.png");
  EXPECT_EQ(icon->getPosition(), eng::Vec2(360, 80));
  seconds(2.5f);
  EXPECT_EQ(box->getChildByName("toastBall"), nullptr);
}

TEST_F(Toasts, ToastOnAViewWithoutSizeUsesTheMiddleOfTheWindow) {
  UI::toast(screen.get(), "Saved", 2.5f);
  auto* panel = dynamic_cast<eng::ui::Layout*>(screen->getChildByName("ToastLayer"));
  ASSERT_NE(panel, nullptr);
  // The screen has no size to centre in, so the place is half of the 1280 by 720 window.
  EXPECT_EQ(panel->getPosition(), eng::Vec2(640, 360));
  EXPECT_EQ(panel->getLocalZOrder(), 999);
  EXPECT_EQ(panel->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  // Measured at size 30, not the 40 of the plate toasts. The panel leaves 15 on the left and right
  // and 5 above and below.
  auto ts = eng::ui::Text::create("Saved", "", 30)->getContentSize();
  EXPECT_EQ(panel->getContentSize(), eng::Size(ts.width + 30, ts.height + 10));
  EXPECT_EQ(panel->getBackgroundColor(), eng::Color3B::black());
  EXPECT_EQ(panel->getBackgroundColorOpacity(), 128);
  auto* text = firstText(panel);
  EXPECT_FLOAT_EQ(text->getFontSize(), 30);
  EXPECT_EQ(text->getPosition(), eng::Vec2((ts.width + 30) / 2, (ts.height + 10) / 2));
}

}  // namespace
