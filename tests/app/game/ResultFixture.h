// A running screen with the result dialogs, the slot machine and the
// level-up dialog registered, a fresh player record in memory, a slot
// counter the test controls, and stand-ins for the lobby and the level
// select that note how they were entered.
#pragma once

#include <memory>
#include <string>

#include "app/data/GameData.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_language_index.h"
#include "app/dialog/DialogWin.h"
#include "app/dialog/GameResult.h"
#include "app/dialog/LevelResult.h"
#include "app/dialog/LevelUp.h"
#include "app/dialog/OnlineResult.h"
#include "app/dialog/SlotDialog.h"
#include "app/util/CoreHelpers.h"
#include "app/util/ScreenTargets.h"
#include "app/util/UI.h"
#include "app/util/UtilEffects.h"
#include "app/util/UiFixture.h"
#include "engine/core/Random.h"
#include "engine/render/LabelAtlas.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace resulttest {

// The lobby as the dialogs see it: counts its matchmaking requests.
class LobbyStandIn : public game::ViewBase, public game::MatchBoxTarget {
 public:
  void showMatchBox(std::function<void()> start) override {
    ++matchBoxes;
    startGiven = bool(start);
  }
  static inline int matchBoxes = 0;
  static inline bool startGiven = false;
};

class ResultFixture : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    game::CurrentLanguageType = game::Language_EN;
    game::resetRecord();
    game::resetLevelData();
    game::LevelData() = game::LevelProgress::newPlayer();
    eng::Random::instance().seed(11);
    LobbyStandIn::matchBoxes = 0;
    LobbyStandIn::startGiven = false;
    using game::AppBase;
    const std::string place = uitest::kTestPlace;
    AppBase::registerView(place, "DialogWin", [] { return std::make_shared<game::DialogWin>(); });
    AppBase::registerView(place, "GameResult", [] { return std::make_shared<game::GameResult>(); });
    AppBase::registerView(place, "OnlineResult", [] { return std::make_shared<game::OnlineResult>(); });
    AppBase::registerView(place, "LevelResult", [] { return std::make_shared<game::LevelResult>(); });
    AppBase::registerView(place, "SlotDialog", [] { return std::make_shared<game::SlotDialog>(); });
    AppBase::registerView(place, "LevelUp", [] { return std::make_shared<game::LevelUp>(); });
    AppBase::registerView(place, "ModeScene", [] { return std::make_shared<LobbyStandIn>(); });
    AppBase::registerView(place, "LevelScene", [] { return std::make_shared<game::ViewBase>(); });
    slotExp = kNoSlot;
    game::SlotCounterAccess access;
    access.getSlotExp = [this] { return slotExp; };
    access.setSlotExp = [this](int v) { slotExp = v; };
    access.getLevel = [] { return game::GameData::get(game::LvID); };
    game::UI::setSlotCounterAccess(access);
    game::LevelBarAccess bar;
    bar.getLevelExp = [] { return game::GameData::get(game::LvExpID); };
    game::UtilEffects::setLevelBarAccess(bar);
  }

  void TearDown() override {
    game::UI::setSlotCounterAccess({});
    game::UtilEffects::setLevelBarAccess({});
    game::resetRecord();
    UiFixture::TearDown();
  }

  // Opens a dialog of that name on the screen, tagged as the match screen tags it.
  template <class T>
  std::shared_ptr<T> open(const std::string& name) {
    auto view = std::dynamic_pointer_cast<T>(screen->addView(name));
    if (view) view->setTag(888);
    return view;
  }

  // Presses and releases a widget as a finger would.
  static void tapWidget(eng::Node* node) {
    auto* w = dynamic_cast<eng::ui::Widget*>(node);
    ASSERT_NE(w, nullptr);
    const eng::Vec2 at = w->convertToWorldSpace(eng::Vec2(w->getContentSize().width / 2, w->getContentSize().height / 2));
    ASSERT_TRUE(w->handleTouchBegan(at)) << node->getName() << " takes no touch";
    w->handleTouchEnded(at);
  }

  bool hasView(const std::string& name) const { return screen->getChildByName(name) != nullptr; }

  static std::string textOf(eng::Node* node) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(node)) return t->getString();
    if (auto* a = dynamic_cast<eng::LabelAtlas*>(node)) return a->getString();
    return "<no text>";
  }
  static std::string imageOf(eng::Node* node) {
    if (auto* i = dynamic_cast<eng::ui::ImageView*>(node)) return i->getImagePath();
    return "<no image>";
  }

  // The slot counter: 400 opens the slot machine at levels 1 to 5, so 399
  // opens it with the next result; kNoSlot keeps it shut.
  static constexpr int kNoSlot = -1000000;
  int slotExp = kNoSlot;
};

}  // namespace resulttest
