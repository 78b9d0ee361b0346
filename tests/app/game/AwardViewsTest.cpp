// The achievement finish banners, the achievements view and the login bonus
// dialog over a stand-in lobby: what each shows, that a reward is paid once
// whichever of them claims it, where the lead-to buttons go, the login list's
// jump, and pictures of all three in both languages at 16:9 and 4:3 with no
// text running out of its place (kept in build/screenshots).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/data/Globals.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardachievement.h"
#include "app/data/tq_language_index.h"
#include "app/dialog/AchiFinishDialog.h"
#include "app/dialog/Loginbouns.h"
#include "app/dialog/ViewRegistry.h"
#include "app/util/AudioUtil.h"
#include "app/util/AwardTargets.h"
#include "app/util/ScreenTargets.h"
#include "app/util/Util.h"
#include "app/views/AchievemtView.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "packages/mvc/AppBase.h"

namespace game {
namespace {

// Drives the award views through the real director, one fixed frame at a time, and reads the
// results back from the nodes, the coin list and an in-memory map that takes the place of saved
// data. A test sets the record first, then opens a screen with run(), adds a view or triggers the
// banners, taps widgets and lets frames pass before it looks. The fixture rebuilds the shared
// record, achievement table, audio and language around each test, because the views reach them as
// globals. The picture tests add an offscreen renderer and measure text boxes in world space.
constexpr float kFrame = 1.0f / 60.0f;

// A lobby as the views see it: the coin counter, the mode boxes and the
// achievement badge.
class FakeLobby : public ViewBase, public CoinTarget, public ModeBoxTarget {
 public:
  // Both badge children start hidden and the count starts at "0", so a test that later finds them
  // visible with a new number knows the achievements view did it. The node names are how the tests
  // find the badge and its parts.
  void onCreate() override {
    auto badge = eng::Node::create();
    badge->setName("achievebtn");
    auto num = eng::ui::Text::create("0");
    num->setName("num");
    num->setVisible(false);
    badge->addChild(num);
    auto red = eng::Node::create();
    red->setName("red");
    red->setVisible(false);
    badge->addChild(red);
    addChild(badge);
  }
  // Records the payment and also passes it on to the record. The list shows how many payments were
  // made and in what order; the record shows the total, so a double payment is seen in both.
  void addCoin(int amount) override {
    coins.push_back(amount);
    GameData::addCoin(amount, true);
  }
  // Opens nothing and only notes which box was asked for, so one entry in the list means one
  // request.
  void showModeBox(bool online) override { boxes.push_back(online); }
  std::vector<int> coins;
  std::vector<bool> boxes;
};

// A lobby reached only through its own buttons.
class ButtonLobby : public ViewBase {
 public:
  // The three buttons share one size and one position, and only the name tells them apart. This
  // class has no mode box interface, so a request can show up here only as a press of one of them.
  void onCreate() override {
    for (const char* name : {"single", "online", "challenges"}) {
      auto b = eng::ui::Button::create();
      b->setName(name);
      b->setContentSize(eng::Size(100, 60));
      b->setPosition(200, 200);
      b->setTouchEnabled(true);
      std::string n = name;
      b->addTouchEventListener([this, n](eng::ui::Widget*, eng::ui::TouchEventType t) {
        // Began and the other touch phases are ignored, so one full press adds one name.
        if (t == eng::ui::TouchEventType::Ended) pressed.push_back(n);
      });
      addChild(b);
    }
  }
  std::vector<std::string> pressed;
};

// Shared ground for the tests below. The raw node pointers its helpers return belong to the scene
// and last only as long as the node stays in it.
class AwardViews : public ::testing::Test {
 protected:
  // Order matters: the storage is replaced before the record is reset and loaded, so reads and
  // writes go to the map, and the views are registered before any test asks the app for one by
  // name.
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
    resetGlobals();
    RecordStorage s;
    // An unknown key reads as an empty string. The count check comes first because store[k] alone
    // would insert the key and make the map look written to.
    s.read = [this](const std::string& k) { return store.count(k) ? store[k] : std::string(); };
    s.write = [this](const std::string& k, const std::string& v) { store[k] = v; };
    setRecordStorage(std::move(s));
    resetRecord();
    dtq_Achievement().reset();
    GameData::getData();
    dtq_Achievement().getReceiveData();
    audio = std::make_shared<eng::NullAudio>();
    AudioUtil::create(audio);
    registerAwardViews();
    AppBase::registerView("app.views", "FakeLobby", [] { return std::make_shared<FakeLobby>(); });
    AppBase::registerView("app.views", "ButtonLobby", [] { return std::make_shared<ButtonLobby>(); });
    app = std::make_unique<AppBase>();
  }
  void TearDown() override {
    // The scene goes first, while the app, the audio and the record its views use are still there.
    eng::Director::getInstance().reset();
    eng::TextureCache::getInstance().removeAllTextures();
    // The storage functions capture this fixture, so they must be dropped before it is destroyed;
    // the log sink below is cleared for the same reason.
    setRecordStorage({});
    resetRecord();
    dtq_Achievement().reset();
    // The picture tests change this global, and the tests that expect English text rely on finding
    // it set back.
    CurrentLanguageType = Language_EN;
    eng::setLogSink(nullptr);
  }
  // Runs a scene whose screen (tag 10) is the view of that name.
  template <class T>
  T* run(const std::string& name) {
    scene = eng::Scene::create();
    ViewPtr v = app->createView(name);
    scene->addChild(v, 0, kMainViewTag);
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    return dynamic_cast<T*>(v.get());
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(kFrame);
  }
  // Rounds to the nearest whole frame: 0.3 s gives 18.5, cut to 18 frames. Without the added half,
  // a product that lands just under a whole number would lose a frame.
  static void seconds(float s) { frames(int(s * 60 + 0.5f)); }
  // A finger's tap at the centre of a widget.
  static bool tap(eng::Node* node) {
    // A null node also fails this cast, so tapping a child that does not exist returns false
    // instead of crashing.
    auto* w = dynamic_cast<eng::ui::Widget*>(node);
    if (!w) return false;
    const eng::Size s = w->getContentSize();
    const eng::Vec2 c = w->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    // The touch goes straight to the widget, not through the director. A refusal here is what the
    // tests read as "takes no press"; the release is sent only to a widget that accepted the
    // touch.
    if (!w->handleTouchBegan(c)) return false;
    w->handleTouchEnded(c);
    return true;
  }
  // Scrolls the view's list so that the item is in sight, as a finger would.
  static eng::Node* bring(AchievemtView& view, int id) {
    eng::Node* item = view.item(id);
    if (!item) return nullptr;
    // Both anchors are the middle, so the item's centre goes to the list's centre, unless the list
    // ends first.
    view.list()->jumpToItem(size_t(view.list()->getIndex(item)), eng::Vec2(0.5f, 0.5f), eng::Vec2(0.5f, 0.5f));
    frames(1);
    return item->getChildByName("Button");
  }
  // Looks the dialog up afresh on each call, so null means it has left the screen. A pointer kept
  // from an earlier call does not show that.
  static AchiFinishDialog* finishDialog(ViewBase* screen) {
    return dynamic_cast<AchiFinishDialog*>(screen->getChildByName("AchiFinishDialog"));
  }
  // The marker keeps a missing text node apart from an empty caption, which is a valid result for
  // a claimed achievement's button.
  static std::string text(eng::Node* n) {
    auto* t = dynamic_cast<eng::ui::Text*>(n);
    return t ? t->getString() : std::string("<no text>");
  }
  // A reset record holds 500 coins, so the totals expected below are 500 plus the rewards.
  int coins() const { return GameData::get(CoinID); }

  // Declared first, so it is built before the other members and destroyed after them.
  eng::FreshDirector fresh;
  std::shared_ptr<eng::NullAudio> audio;
  std::unique_ptr<AppBase> app;
  eng::ScenePtr scene;
  std::map<std::string, std::string> store;
  std::vector<std::string> logs;
};

// A best combo of nine reaches achievements 11, 12 and 13, worth 100, 200 and 400. From 500 coins
// the total must end at 1200.
TEST_F(AwardViews, ABestComboOfNineQueuesThreeBannersThatPayOnceEachAndTheLastTakesTheDialog) {
  auto* lobby = run<FakeLobby>("FakeLobby");
  GameData::at(MaxComboID).data = 9;
  Util::checkNewReceive();
  AchiFinishDialog* dialog = finishDialog(lobby);
  ASSERT_NE(dialog, nullptr);
  // A copy of the list, so banners[1] and banners[2] keep their indices while the dialog's own
  // list shrinks.
  auto banners = dialog->banners();
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0]->getName(), "achi_11");
  EXPECT_EQ(banners[2]->getName(), "achi_13") << "in the order they arrived";
  EXPECT_EQ(text(banners[0]->getChildByName("title")), "Achievement unlocked: On a Roll");
  EXPECT_EQ(text(banners[2]->getChildByName("coinnum")), "400");
  EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(banners[1]->getChildByName("icon"))->getImagePath(),
            "achiicon/achievementicon12.png");
  // The extra 0.05 s is three frames of slack, so the slide has surely ended when the position is
  // read.
  seconds(AchiFinishDialog::kSlideTime + 0.05f);
  EXPECT_EQ(dialog->shownBanner(), banners[0]) << "one banner at a time, the first to arrive first";
  EXPECT_FLOAT_EQ(banners[0]->getPositionX(), 640);
  EXPECT_FLOAT_EQ(banners[0]->getPositionY(), 720) << "hangs from the top edge";
  for (eng::Node* b : {banners[1], banners[2]}) {
    EXPECT_FALSE(b->isVisible()) << b->getName() << " waits its turn";
    EXPECT_FALSE(tap(b->getChildByName("Button"))) << "a waiting banner takes no press";
  }

  ASSERT_TRUE(tap(banners[0]->getChildByName("Button")));
  EXPECT_FALSE(tap(banners[0]->getChildByName("Button"))) << "a banner on its way out takes no second press";
  // Calls the claim directly, past the button that already refuses, to show that the payment has
  // its own guard: the list below still holds a single 100.
  dialog->receive(banners[0]);
  EXPECT_EQ(lobby->coins, (std::vector<int>{100}));
  EXPECT_EQ(dialog->shownBanner(), banners[0]) << "the next waits until this one has slid away";
  seconds(AchiFinishDialog::kSlideTime + 0.05f);
  ASSERT_EQ(dialog->banners().size(), 2u);
  // The next one slides in from above and only then hangs where the first did.
  EXPECT_EQ(dialog->shownBanner(), banners[1]);
  seconds(AchiFinishDialog::kSlideTime + 0.05f);
  EXPECT_FLOAT_EQ(banners[1]->getPositionY(), 720);
  EXPECT_FALSE(banners[2]->isVisible());
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(dialog->shownBanner(), nullptr);
    ASSERT_TRUE(tap(dialog->shownBanner()->getChildByName("Button")));
    // One slide for the claimed banner to leave and one for the next to come in and accept a
    // press. After the last banner the second slide is only slack.
    seconds(2 * AchiFinishDialog::kSlideTime + 0.05f);
  }
  EXPECT_EQ(finishDialog(lobby), nullptr) << "the last banner takes the dialog with it";
  EXPECT_EQ(lobby->coins, (std::vector<int>{100, 200, 400}));
  EXPECT_EQ(coins(), 1200);
  for (int id : {11, 12, 13}) EXPECT_EQ(dtq_Achievement().row(id)->isReceived, achi_claimed) << id;
  // The claims must also have reached the storage, not just the table in memory.
  EXPECT_EQ(store[kReceiveDataKey], dtq_Achievement().toStored());
}

// Removing the banners pays nothing and loses nothing: the three achievements stay waiting, so the
// view lists them first and closing it counts them on the badge.
TEST_F(AwardViews, AReplayRemovesTheBannersAndTheirAchievementsWaitInTheViewWithABadgeOfThree) {
  auto* lobby = run<FakeLobby>("FakeLobby");
  GameData::at(MaxComboID).data = 9;
  Util::checkNewReceive();
  ASSERT_NE(finishDialog(lobby), nullptr);
  Util::removeReceiveDialog();
  EXPECT_EQ(finishDialog(lobby), nullptr);
  EXPECT_TRUE(lobby->coins.empty());

  auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
  ASSERT_NE(view, nullptr);
  frames(1);
  auto order = AchievemtView::listOrder(dtq_Achievement());
  // The waiting ones come first by id, then the open ones, which start again at 1.
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{11, 12, 13, 1}));
  for (int id : {11, 12, 13})
    EXPECT_EQ(text(view->item(id)->getChildByName("Button")->getChildByName("Text")), "Claim") << id;
  view->close();
  eng::Node* badge = lobby->getChildByName("achievebtn");
  // The badge is already right when close() returns, although the view itself leaves only after
  // its hide time.
  EXPECT_EQ(text(badge->getChildByName("num")), "3");
  EXPECT_TRUE(badge->getChildByName("num")->isVisible());
  EXPECT_TRUE(badge->getChildByName("red")->isVisible());
  seconds(AchievemtView::kHideTime + 0.05f);
  EXPECT_EQ(lobby->getChildByName("AchievemtView"), nullptr);
}

class BothOpen : public AwardViews, public ::testing::WithParamInterface<bool> {};

TEST_P(BothOpen, AClaimedAchievementNeverPaysTwiceWithItsBannerAndTheViewBothOpen) {
  const bool bannerFirst = GetParam();
  auto* lobby = run<FakeLobby>("FakeLobby");
  // Three in a row reaches achievement 11 alone, so there is one banner and one reward of 100.
  GameData::at(MaxComboID).data = 3;
  Util::checkNewReceive();
  auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
  seconds(0.4f);
  AchiFinishDialog* dialog = finishDialog(lobby);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->banners().size(), 1u);
  eng::Node* bannerButton = dialog->banners()[0]->getChildByName("Button");
  eng::Node* itemButton = view->item(11)->getChildByName("Button");
  ASSERT_NE(itemButton, nullptr);

  ASSERT_TRUE(tap(bannerFirst ? bannerButton : itemButton));
  // No frame runs between the two taps, so the second button is still live and accepts its press.
  // What must fail is the second payment, not the touch.
  ASSERT_TRUE(tap(bannerFirst ? itemButton : bannerButton));
  seconds(0.3f);
  EXPECT_EQ(lobby->coins, (std::vector<int>{100})) << "paid once";
  EXPECT_EQ(coins(), 600);
  auto* button = dynamic_cast<eng::ui::Button*>(view->item(11)->getChildByName("Button"));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->getNormalImage(), "MenuScene/receive_gouxuan.png");
  // The claimed button is disabled, so the tick has to be its disabled picture as well or it would
  // not be seen.
  EXPECT_EQ(button->getDisabledImage(), "MenuScene/receive_gouxuan.png");
  EXPECT_FLOAT_EQ(button->getContentSize().width, AchievemtView::kTickWidth);
  EXPECT_FLOAT_EQ(button->getContentSize().height, AchievemtView::kTickHeight);
  EXPECT_EQ(text(button->getChildByName("Text")), "");
  EXPECT_EQ(finishDialog(lobby), nullptr);
  // A newly built list would put a claimed achievement at the end, but the open view does not
  // reorder under the player's finger.
  EXPECT_EQ(view->list()->getIndex(view->item(11)), 0) << "the item keeps its place";
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, BothOpen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BannerFirst" : "ViewFirst"; });

TEST_F(AwardViews, TheListShowsWaitingThenOpenThenClaimedAndBuildsTheRestAfterThePopIn) {
  auto& t = dtq_Achievement();
  t.row(5)->isReceived = achi_claimed;
  t.row(20)->isReceived = achi_waiting;
  t.row(3)->isReceived = achi_waiting;
  t.row(1)->isReceived = achi_claimed;
  // With 3 and 20 waiting and 1 and 5 claimed, the order is 3, 20, then the open ones from 2 and 4
  // up to 30, then 1 and 5. Within each group the ids rise.
  auto order = AchievemtView::listOrder(t);
  ASSERT_EQ(order.size(), 30u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{3, 20, 2, 4}));
  EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{30, 1, 5}));

  auto* lobby = run<FakeLobby>("FakeLobby");
  auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
  EXPECT_EQ(view->builtItems(), AchievemtView::kFirstItems);
  EXPECT_FALSE(view->list()->isScrollBarEnabled());
  // Stops three frames short of the moment the rest is built; the 0.1 s after the check carries
  // the view past it.
  seconds(AchievemtView::kShowTime + AchievemtView::kRestDelay - 0.05f);
  EXPECT_EQ(view->builtItems(), AchievemtView::kFirstItems);
  seconds(0.1f);
  EXPECT_EQ(view->builtItems(), 30u);
  EXPECT_FLOAT_EQ(view->box()->getScale(), AchievemtView::kBaseScale);
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(view->list()->getIndex(view->item(order[i])), long(i));
}

struct LookCase {
  int id, state, progress;
  float percent;
  const char* bar;
  AchievemtView::ButtonRole role;
};

// Needs no fixture, since the look depends only on the row and the progress number handed in.
TEST(AchievementItemLook, EachStateShowsItsBarAndButton) {
  using R = AchievemtView::ButtonRole;
  AchievementTable table;
  // Claimed and waiting rows show a full bar whatever the progress: achievement 3 with progress 0
  // gives "30/30". Open rows show the real share, 60 of 120 being 50 percent, capped at the goal:
  // 25 of 20 reads "20/20" and 100, yet the button still leads, because the state and not the bar
  // decides the role.
  for (const LookCase& c : {LookCase{13, achi_claimed, 0, 100, "1/1", R::Claimed},       // combo: one of one
                            LookCase{3, achi_claimed, 0, 100, "30/30", R::Claimed},
                            LookCase{17, achi_waiting, 0, 100, "5/5", R::Claim},          // reached in a past run
                            LookCase{18, achi_open, 0, 0, "0/12", R::Lead},               // after an online loss
                            LookCase{22, achi_open, 60, 50, "60/120", R::Lead},
                            LookCase{27, achi_open, 4, 80, "4/5", R::Inactive},           // login days
                            LookCase{6, achi_open, 25, 100, "20/20", R::Lead}}) {         // not yet marked
    // A copy, so setting the state does not change the table.
    AchievementRow row = *table.row(c.id);
    row.isReceived = c.state;
    const auto look = AchievemtView::itemLook(row, c.progress);
    EXPECT_FLOAT_EQ(look.percent, c.percent) << "achievement " << c.id;
    EXPECT_EQ(look.barText, c.bar) << "achievement " << c.id;
    EXPECT_EQ(look.button, c.role) << "achievement " << c.id;
  }
}

TEST_F(AwardViews, ALoginDaysAchievementInProgressOffersNoWayThere) {
  auto* lobby = run<FakeLobby>("FakeLobby");
  // Achievement 26 asks for two login days, so one day fills half the bar.
  GameData::at(LoginDaysID).data = 1;
  auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
  seconds(0.4f);
  auto* button = dynamic_cast<eng::ui::Button*>(view->item(26)->getChildByName("Button"));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->getNormalImage(), "");
  EXPECT_EQ(text(button->getChildByName("Text")), "Log in daily");
  auto* bar = dynamic_cast<eng::ui::LoadingBar*>(view->item(26)->getChildByName("LoadingBar"));
  EXPECT_FLOAT_EQ(bar->getPercent(), 50);
  EXPECT_EQ(text(bar->getChildByName("title")), "1/2");
}

struct LeadCase {
  int id;             // an open achievement of the kind
  bool online;        // the box it opens
  const char* button; // the lobby button pressed when the lobby has no box interface
};

class LeadTo : public AwardViews, public ::testing::WithParamInterface<LeadCase> {};

// Tries both ways to the same place: a lobby with the mode box interface is asked for the box, and
// one without it has its button pressed.
TEST_P(LeadTo, AnOpenAchievementLeadsToWhereItIsEarnedAndTheViewCloses) {
  const LeadCase& c = GetParam();
  {
    // These pointers live in their own block, so the view's shared pointer is released before the
    // director is reset for the second lobby.
    auto* lobby = run<FakeLobby>("FakeLobby");
    auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
    seconds(0.4f);
    ASSERT_TRUE(tap(bring(*view, c.id)));
    EXPECT_EQ(lobby->boxes, (std::vector<bool>{c.online})) << "achievement " << c.id;
    seconds(AchievemtView::kHideTime + 0.05f);
    EXPECT_EQ(lobby->getChildByName("AchievemtView"), nullptr);
  }
  eng::Director::getInstance().reset();
  auto* lobby = run<ButtonLobby>("ButtonLobby");
  auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
  seconds(0.4f);
  // Called with the row's type directly, so this half needs no scrolling or tap.
  view->leadTo(dtq_Achievement().row(c.id)->Type);
  EXPECT_EQ(lobby->pressed, (std::vector<std::string>{c.button})) << "achievement " << c.id;
}

INSTANTIATE_TEST_SUITE_P(ByKind, LeadTo,
                         ::testing::Values(LeadCase{6, false, "single"}, LeadCase{11, false, "single"},
                                           LeadCase{16, true, "online"}, LeadCase{21, false, "single"}),
                         [](const auto& info) { return std::to_string(info.param.id); });

// The mode box interface knows only online or not, so challenges have no box to ask for and stand
// apart from the LeadTo cases.
TEST_F(AwardViews, AChallengeAchievementLeadsThroughTheLobbysChallengeButton) {
  auto* lobby = run<ButtonLobby>("ButtonLobby");
  auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
  seconds(0.4f);
  // With nothing waiting, achievement 1 heads the list and can be tapped without scrolling to it.
  ASSERT_TRUE(tap(view->item(1)->getChildByName("Button")));
  EXPECT_EQ(lobby->pressed, (std::vector<std::string>{"challenges"}));
}

class LoginList : public AwardViews, public ::testing::WithParamInterface<int> {};

TEST_P(LoginList, TheCardsMarkTheDaysBeforeHighlightTodayAndTheListJumpsPastDayThree) {
  const int day = GetParam();
  auto* lobby = run<FakeLobby>("FakeLobby");
  auto dialog = std::dynamic_pointer_cast<Loginbouns>(lobby->addView("Loginbouns"));
  ASSERT_NE(dialog, nullptr);
  dialog->initList(day);
  frames(1);
  eng::ui::ListView* list = dialog->list();
  ASSERT_EQ(list->getItems().size(), 7u);
  EXPECT_FALSE(list->isScrollBarEnabled());
  // Slot 0 is a filler, so that the index is the day number.
  const int coinsOf[8] = {0, 100, 200, 250, 300, 350, 400, 500};
  for (int i = 1; i <= 7; ++i) {
    eng::Node* card = list->getItem(size_t(i - 1));
    EXPECT_EQ(text(card->getChildByName("Title")), "Day " + std::to_string(i));
    EXPECT_EQ(text(card->getChildByName("num")), std::to_string(coinsOf[i]));
    // On day 4, cards 1 to 3 carry the claimed mark, card 4 is lit and cards 5 to 7 have neither.
    EXPECT_EQ(card->getChildByName("light")->isVisible(), i == day) << "day " << i;
    eng::Node* mark = card->getChildByName("claimed");
    EXPECT_EQ(mark != nullptr, i < day) << "day " << i;
    if (mark) {
      EXPECT_EQ(mark->getPosition(), eng::Vec2(Loginbouns::kClaimedX, Loginbouns::kClaimedY));
    }
    EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(card->getChildByName("icon"))->getImagePath(),
              "MenuScene/gold_prop" + std::to_string(i) + ".png");
  }
  // The index counts from zero and stops at 5: day 4 gives 3, day 6 gives 5, and day 7 also gives
  // 5. Up to day 3 it is -1, meaning no jump.
  const int index = Loginbouns::jumpIndex(day);
  if (day <= 3) {
    EXPECT_EQ(index, -1);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
    return;
  }
  EXPECT_EQ(index, std::min(day - 1, 5));
  // The card's right-hand middle point at the list's centre, unless the list
  // ends first.
  eng::Node* card = list->getItem(size_t(index));
  const eng::Size cs = card->getContentSize();
  const eng::Vec2 right = card->convertToWorldSpace(eng::Vec2(cs.width, cs.height / 2));
  const eng::Size ls = list->getContentSize();
  const eng::Vec2 centre = list->convertToWorldSpace(eng::Vec2(ls.width / 2, ls.height / 2));
  // Short of the end of the list the card must sit exactly at the centre, within one unit. At the
  // end the list can scroll no further, so the card may only be at or right of it.
  if (list->getScrollOffset() < list->getMaxScrollOffset() - 0.5f)
    EXPECT_NEAR(right.x, centre.x, 1.0f) << "day " << day;
  else
    EXPECT_GE(right.x, centre.x - 1.0f) << "day " << day;
  EXPECT_GT(list->getScrollOffset(), 0) << "day " << day;
}

// Days 1 and 3 lie at the ends of the range without a jump, 4 is the first that jumps, and 6 and 7
// share the last index.
INSTANTIATE_TEST_SUITE_P(RunDays, LoginList, ::testing::Values(1, 3, 4, 6, 7),
                         [](const auto& info) { return "Day" + std::to_string(info.param); });

TEST_F(AwardViews, TheLoginClaimPaysTodayOnceThroughTheLobbyOrStraightIntoTheRecord) {
  auto* lobby = run<FakeLobby>("FakeLobby");
  auto dialog = std::dynamic_pointer_cast<Loginbouns>(lobby->addView("Loginbouns"));
  dialog->initList(3);
  seconds(0.3f);
  eng::Node* claim = dialog->getResourceNode()->findDescendant("receivebtn");
  EXPECT_EQ(text(claim->getChildByName("Text")), "Claim");
  ASSERT_TRUE(tap(claim));
  // A second claim after the tap, while the dialog is still closing, must add nothing to the
  // lobby's list.
  dialog->receive();
  EXPECT_EQ(lobby->coins, (std::vector<int>{250}));
  seconds(Loginbouns::kHideTime + 0.05f);
  EXPECT_EQ(lobby->getChildByName("Loginbouns"), nullptr);

  // Over a screen that is not the lobby, the record takes the coins itself.
  eng::Director::getInstance().reset();
  scene = eng::Scene::create();
  auto plain = std::make_shared<ViewBase>();
  // This screen is built by hand because no view is registered under that name. As a bare ViewBase
  // it has no coin interface, which forces the dialog onto its other path.
  plain->init(app.get(), "Plain");
  scene->addChild(plain, 0, kMainViewTag);
  eng::Director::getInstance().runWithScene(scene);
  auto other = std::dynamic_pointer_cast<Loginbouns>(plain->addView("Loginbouns"));
  other->initList(7);
  frames(1);
  other->receive();
  other->receive();
  // The starting 500, day 3 through the lobby, and day 7 once in spite of two calls: 1250.
  EXPECT_EQ(coins(), 500 + 250 + 500);
  // With start position 0, rfind matches only at the very beginning, so this checks the stored
  // text's first two fields and leaves the rest open.
  EXPECT_EQ(store[kGameDataKey].rfind("1,1250,", 0), 0u) << store[kGameDataKey];
}

// [SECTION] pictures ----------------------------------------------------------------

struct ShotCase {
  int language;
  int width, height;
  const char* tag;
};

// Runs each layout test once per language and screen shape. The checks are on measured boxes; the
// pictures are saved for looking at and compared with nothing.
class AwardPictures : public AwardViews, public ::testing::WithParamInterface<ShotCase> {
 protected:
  void SetUp() override {
    AwardViews::SetUp();
    CurrentLanguageType = GetParam().language;
    renderer = eng::Renderer::createOffscreen(GetParam().width, GetParam().height);
    // A fatal failure here skips the test body but still runs TearDown, where resetting an empty
    // renderer does no harm.
    ASSERT_NE(renderer, nullptr);
    const eng::Resolution res = eng::computeResolution(GetParam().width, GetParam().height);
    renderer->setResolution(res);
    // The director gets the same visible size as the renderer, so the views are laid out for the
    // area the picture shows.
    eng::Director::getInstance().setVisibleSize(res.visible);
  }
  void TearDown() override {
    renderer.reset();
    AwardViews::TearDown();
  }
  // Draws the scene set by run(), so that must come first. The name joins both parts, as in
  // awards-banner-en-1280x720.png.
  void shoot(const std::string& what) {
    renderer->render(*scene);
    EXPECT_TRUE(renderer->saveScreenshot(std::string(BILLIARDS_BUILD_DIR) + "/screenshots/awards-" + what + "-" +
                                         GetParam().tag + ".png"));
  }
  // The node's box in world space.
  static eng::Rect world(eng::Node* n) {
    const eng::Size s = n->getContentSize();
    const eng::Vec2 a = n->convertToWorldSpace(eng::Vec2(0, 0)), b = n->convertToWorldSpace(eng::Vec2(s.width, s.height));
    // Sorting the corners keeps width and height from going negative when a node is mirrored by a
    // negative scale.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  }
  // A text ends left of x (world space).
  static void endsBefore(eng::Node* textNode, float x, const std::string& what) {
    // A failed assertion leaves only this helper, so the calling test goes on and reports the
    // other texts too.
    ASSERT_NE(textNode, nullptr) << what;
    EXPECT_LE(world(textNode).maxX(), x + 0.5f) << what << " runs over: \"" << text(textNode) << "\"";
  }
  // Compares the left and right edges only, with half a unit of slack for rounding.
  static void inside(eng::Node* textNode, eng::Node* box, const std::string& what) {
    ASSERT_NE(textNode, nullptr) << what;
    const eng::Rect t = world(textNode), b = world(box);
    EXPECT_TRUE(t.minX() >= b.minX() - 0.5f && t.maxX() <= b.maxX() + 0.5f)
        << what << " runs out of its box: \"" << text(textNode) << "\"";
  }
  std::unique_ptr<eng::Renderer> renderer;
};

TEST_P(AwardPictures, TheFinishBannersShowEveryNameWithinTheBanner) {
  auto* lobby = run<FakeLobby>("FakeLobby");
  // The longest names of each kind.
  for (int id : {5, 10, 15, 20, 25, 30}) dtq_Achievement().row(id)->isReceived = achi_open;
  // The ids are passed in directly, so the record need not reach them. Number 25 arrives first and
  // is the one seen in the picture.
  Util::showReceiveDialog({25, 15, 5, 10, 20, 30});
  seconds(0.3f);
  AchiFinishDialog* dialog = finishDialog(lobby);
  ASSERT_NE(dialog, nullptr);
  // Waiting banners are hidden but already laid out, so all six are measured although one is
  // drawn.
  for (eng::Node* b : dialog->banners()) {
    endsBefore(b->getChildByName("title"), world(b->getChildByName("Button")).minX() - 8, b->getName() + " title");
    eng::Node* caption = b->getChildByName("Button")->getChildByName("Text");
    EXPECT_EQ(text(caption), GetParam().language == Language_EN ? "Claim" : "领取");
    inside(caption, b->getChildByName("Button"), b->getName() + " button");
  }
  shoot("banner");
}

TEST_P(AwardPictures, TheAchievementsViewKeepsEveryTextInItsPlace) {
  GameData::at(MaxComboID).data = 9;
  GameData::at(LoginDaysID).data = 3;
  GameData::at(MaxExpID).data = 600;
  // Marks what the record now reaches. Claiming 11 afterwards leaves 12 and 13 waiting, so a
  // single list shows waiting, open and claimed items.
  dtq_Achievement().updateReceiveData();
  dtq_Achievement().claim(11);
  auto* lobby = run<FakeLobby>("FakeLobby");
  auto view = std::dynamic_pointer_cast<AchievemtView>(lobby->addView("AchievemtView"));
  seconds(0.5f);
  // Fatal on purpose: the loop below uses each item without a null check, so all thirty must
  // exist.
  ASSERT_EQ(view->builtItems(), 30u);
  endsBefore(view->box()->getChildByName("title"), world(view->box()->getChildByName("closebtn")).minX(), "title");
  for (int id = 1; id <= 30; ++id) {
    eng::Node* item = view->item(id);
    const std::string what = "achievement " + std::to_string(id);
    endsBefore(item->getChildByName("title"), world(item->getChildByName("coin")).minX() - 4, what + " name");
    endsBefore(item->getChildByName("coinnum"), world(item->getChildByName("Button")).minX() - 4, what + " coins");
    inside(item->getChildByName("LoadingBar")->getChildByName("title"), item->getChildByName("barbg"), what + " bar");
    // A button's caption (the login-days one has no picture) stays right of the bar and in the item.
    eng::Node* caption = item->getChildByName("Button")->getChildByName("Text");
    // A claimed item has an empty caption and is skipped. A missing caption reads as the marker
    // text, enters the branch and fails in inside().
    if (!text(caption).empty()) {
      inside(caption, item, what + " button");
      EXPECT_GE(world(caption).minX(), world(item->getChildByName("barbg")).maxX()) << what << " button";
    }
  }
  shoot("view");
  // The end of the list: the open ones, the login days without a way there, the claimed tick.
  view->list()->jumpToBottom();
  frames(1);
  shoot("view-end");
}

TEST_P(AwardPictures, TheLoginDialogKeepsEveryTextOnItsCard) {
  auto* lobby = run<FakeLobby>("FakeLobby");
  auto dialog = std::dynamic_pointer_cast<Loginbouns>(lobby->addView("Loginbouns"));
  // Day 4 puts claimed, current and coming cards in one dialog, and is the first day on which the
  // list jumps.
  dialog->initList(4);
  seconds(0.4f);
  eng::Node* box = dialog->getResourceNode()->findDescendant("box");
  inside(box->getChildByName("Text"), box, "the invitation");
  // Includes the cards scrolled out of sight, since their boxes can be measured all the same.
  for (const eng::NodePtr& item : dialog->list()->getItems()) {
    eng::Node* card = item.get();
    inside(card->getChildByName("Title"), card, card->getName() + " title");
    inside(card->getChildByName("num"), card, card->getName() + " coins");
  }
  eng::Node* claim = box->getChildByName("receivebtn");
  inside(claim->getChildByName("Text"), claim, "the claim button");
  shoot("login");
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, AwardPictures,
                         ::testing::Values(ShotCase{Language_EN, 1280, 720, "en-1280x720"},
                                           ShotCase{Language_CH, 1280, 720, "zh-1280x720"},
                                           ShotCase{Language_EN, 1024, 768, "en-1024x768"},
                                           ShotCase{Language_CH, 1024, 768, "zh-1024x768"}),
                         [](const auto& info) {
                           std::string t = info.param.tag;
                           // Test names may not contain a hyphen, so en-1280x720 becomes
                           // en_1280x720 here while the picture keeps the tag as written.
                           std::replace(t.begin(), t.end(), '-', '_');
                           return t;
                         });

}  // namespace
}  // namespace game
