// The login bonus dialog "Loginbouns": the seven days of the run, today's
// highlighted and the earlier ones ticked, and one button that claims
// today's coins. The lobby opens it on its first entry of a launch when a
// bonus is due and fills it with initList. The row of cards scrolls; an
// arrow at each end ("box.prevArrow", "box.nextArrow") shows while days lie
// beyond it, and a tap on one moves the row by a card.
//
// Spaces: "Layer.Panel" covers the window and is centred in it; the box sits
// at the panel's centre; a day's card has its origin at its lower left.
#pragma once

#include "app/util/ScreenTargets.h"
#include "engine/core/Types.h"
#include "packages/mvc/ViewBase.h"

namespace eng::ui {
class ListView;
}

namespace game {

class Loginbouns : public ViewBase, public LoginBounsTarget {
 public:
  // Where the "claimed" mark sits on the card of a day before today.
  static constexpr float kClaimedX = 110, kClaimedY = 132;
  // The day cards' name is this prefix and the day ("day_3").
  static constexpr const char* kDayPrefix = "day_";
  // The pop-out before the dialog goes (UI::createDialogHideAction).
  static constexpr float kHideTime = 0.15f;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "MenuScene/Loginbouns"; }
  void onCreate() override;
  void onEnter() override;
  void setLanguage() override;

  // The lobby's offer: remembers the grant and fills the cards for its day.
  void offer(const LoginGrant& grant) override;
  // Fills the seven day cards for a run at day `runDay` (1..7).
  void initList(int runDay);
  // The claim: the coins fall, today's coins go to the lobby's counter (or
  // straight into the record without a lobby beneath), and the dialog pops
  // out and goes. Pays once, however often it is pressed. With an offer, the
  // day is recorded as granted and counted as a login day in the same store
  // write as the coins: closing or killing the game before the claim keeps
  // the day's bonus for the next launch.
  void receive();
  // Pops the box out, then removes the view.
  void close() override;

  // The card the list centres (its right-hand middle point) for a run day
  // above 3: index min(day - 1, 5); -1 when the list stays at its start.
  static int jumpIndex(int runDay);

  // Shows the arrow at each end of the row that has days beyond it.
  void showScrollArrows();

  int runDay() const { return runDay_; }
  bool claimed() const { return claimed_; }
  eng::ui::ListView* list() const { return list_; }

 private:
  void initScrollArrows();

  eng::Node* panel_ = nullptr;
  eng::Node* box_ = nullptr;
  eng::ui::ListView* list_ = nullptr;
  eng::Node* template_ = nullptr;
  eng::Node* prevArrow_ = nullptr;  // "box.prevArrow", "box.nextArrow": the row scrolls
  eng::Node* nextArrow_ = nullptr;
  int runDay_ = 0;
  // What receive() records; runDay 0 after initList alone.
  LoginGrant grant_;
  bool opened_ = false;
  bool claimed_ = false;
  bool closing_ = false;
};

}  // namespace game
