// Every result dialog says in words what happened, in the current language:
// a win or a loss, a level passed or failed (and why it failed). A loss reads
// in the danger red, a good result in gold, so the colour repeats the words
// and never stands alone. The snooker results show a snooker badge.
#include <gtest/gtest.h>

#include "ResultFixture.h"
#include "app/data/Constants.h"
#include "app/data/Globals.h"
#include "app/entity/Player.h"

namespace {

using namespace game;
using resulttest::ResultFixture;

// Selects the dialog that the test opens and the call that gives it its result.
enum class Kind { Win8, Snooker, Online, Level };

struct WordsCase {
  const char* what;
  Kind kind;
  bool good;  // won, or passed
  int lang;
  // Passed levels and the other dialogs use None.
  LevelFail reason;     // for a failed level
  const char* heading;  // "resultText"
  // A null pointer skips the check, because the other dialogs are not tested for this text.
  const char* reason_;  // "reasonText" of the level result; null for the others
};

constexpr eng::Color3B kGold{244, 192, 74};

// Each dialog appears with a good and a bad result, and each of the four failure reasons appears
// once. The languages are spread over the rows rather than tried in every combination.
const WordsCase kCases[] = {
    {"win8_won_en", Kind::Win8, true, Language_EN, LevelFail::None, "You win!", nullptr},
    {"win8_lost_ch", Kind::Win8, false, Language_CH, LevelFail::None, "你输了", nullptr},
    {"win8_lost_tw", Kind::Win8, false, Language_TW, LevelFail::None, "你輸了", nullptr},
    {"snooker_won_ch", Kind::Snooker, true, Language_CH, LevelFail::None, "你赢了！", nullptr},
    {"snooker_lost_en", Kind::Snooker, false, Language_EN, LevelFail::None, "You lose", nullptr},
    {"online_won_tw", Kind::Online, true, Language_TW, LevelFail::None, "你贏了！", nullptr},
    {"online_lost_en", Kind::Online, false, Language_EN, LevelFail::None, "You lose", nullptr},
    {"level_passed_en", Kind::Level, true, Language_EN, LevelFail::None, "Level passed!", ""},
    {"level_passed_tw", Kind::Level, true, Language_TW, LevelFail::None, "過關成功！", ""},
    {"level_red_first_en", Kind::Level, false, Language_EN, LevelFail::RedFirst, "Level failed",
     "The first ball hit was a red"},
    {"level_cue_ball_ch", Kind::Level, false, Language_CH, LevelFail::CueBallPotted, "挑战失败", "白球落袋了"},
    {"level_black_potted_tw", Kind::Level, false, Language_TW, LevelFail::BlackPotted, "挑戰失敗", "黑球落袋了"},
    {"level_no_shots_en", Kind::Level, false, Language_EN, LevelFail::OutOfShots, "Level failed",
     "The shots ran out"},
};

class ResultWords : public ResultFixture, public ::testing::WithParamInterface<WordsCase> {};

// Brings four different dialogs to one common point: the switch opens the right one and leaves its
// box, and the checks after it are the same for all.
TEST_P(ResultWords, TheHeadingSaysTheResultInTheCurrentLanguage) {
  const WordsCase c = GetParam();
  // Set before the dialog opens, so both its building and its result use the language. The fixture
  // goes back to English before each test.
  CurrentLanguageType = c.lang;
  eng::Node* box = nullptr;
  auto people = Player::create(player_people, 7);
  auto ai = Player::create(player_AI, 0);
  // Snooker decides the winner from the scores.
  people->score = c.good ? 60 : 20;
  // The scores always agree with the expected result, so for the online dialog this test doesn't
  // tell whether the flag or the scores decide.
  ai->score = c.good ? 20 : 60;
  // The box is a plain pointer into the dialog, and each dialog variable ends with its case. This
  // shared pointer keeps the dialog alive until the last check.
  std::shared_ptr<ViewBase> keep;
  switch (c.kind) {
    case Kind::Win8: {
      auto d = open<DialogWin>("DialogWin");
      d->setResult(c.good, 650);
      box = d->box(), keep = d;
      break;
    }
    case Kind::Snooker: {
      auto d = open<GameResult>("GameResult");
      d->setPlayer(people.get(), ai.get(), c.good);
      box = d->box(), keep = d;
      break;
    }
    case Kind::Online: {
      auto d = open<OnlineResult>("OnlineResult");
      d->setPlayer(people.get(), ai.get(), c.good);
      box = d->box(), keep = d;
      break;
    }
    case Kind::Level: {
      G().match.curLevel = 4;
      auto d = open<LevelResult>("LevelResult");
      // The reason goes along with a passed level too, where it is None. No first pass is claimed
      // and no shots are left, since only the words matter here.
      d->setResult(c.good, false, 0, c.reason);
      box = d->box(), keep = d;
      break;
    }
  }
  ASSERT_NE(box, nullptr);
  seconds(1);
  // The cast also fails when the child is missing or isn't a text, so one check covers both before
  // the heading is used.
  auto* heading = dynamic_cast<eng::ui::Text*>(box->getChildByName("resultText"));
  ASSERT_NE(heading, nullptr) << "the layout has a \"resultText\"";
  EXPECT_EQ(heading->getString(), c.heading);
  EXPECT_TRUE(heading->isVisible());
  const eng::Color3B colour = heading->getTextColor();
  // Gold is fixed in this test, while the red is the game's own constant: a changed danger colour
  // is followed, a changed gold is reported.
  const eng::Color3B expected = c.good ? kGold : color_red;
  EXPECT_TRUE(colour.r == expected.r && colour.g == expected.g && colour.b == expected.b);
  if (c.reason_) {
    EXPECT_EQ(textOf(box->getChildByName("reasonText")), c.reason_);
  }
}

INSTANTIATE_TEST_SUITE_P(DialogsAndLanguages, ResultWords, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The badge is already right when the dialog opens, before any players are given to it.
TEST_F(ResultFixture, SnookerResultsShowTheSnookerBadgeAndPoolResultsTheEightBall) {
  auto people = Player::create(player_people, 7);
  auto ai = Player::create(player_AI, 0);
  auto snooker = open<GameResult>("GameResult");
  EXPECT_EQ(imageOf(snooker->box()->getChildByName("vs")), "Dialog/vs_snooker.png");

  // GameResult above needed no mode, but OnlineResult serves both games and picks its badge by the
  // current mode. The mode must therefore be set before the dialog opens.
  G().match.cur_mode = mode_singS;
  auto onlineSnooker = open<OnlineResult>("OnlineResult");
  EXPECT_EQ(imageOf(onlineSnooker->box()->getChildByName("vs")), "Dialog/vs_snooker.png");
  // The next dialog has the same name, so this one leaves the screen first.
  onlineSnooker->removeFromParent();

  G().match.cur_mode = mode_sing8;
  auto online8 = open<OnlineResult>("OnlineResult");
  EXPECT_EQ(imageOf(online8->box()->getChildByName("vs")), "MainScene/vs_box.png");
}

}  // namespace
