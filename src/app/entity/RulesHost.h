// What the players' rules ask of the match screen: the two players, the next
// turn, the end of the match, the match prompts and the profile card.
//
// The match screen implements it and hands itself to each player
// (Player::setMainScene). The prompts have defaults that show them on
// `promptNode()` (the table node) with UI's toasts, so a screen only names
// that node; the rules' tests record them instead.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/data/StatisticsList.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}

namespace game {

class Player;

class RulesHost {
 public:
  virtual ~RulesHost() = default;

  // The shooter (by cur_player) and the other player; the other is null in a
  // challenge level.
  virtual Player* getCurPlayer() = 0;
  virtual Player* getAnotherPlayer() = 0;
  // Starts the turn of the player whose turn it is; when the cue ball
  // dropped on the last stroke it is brought back to its spot first.
  virtual void curPlayerDoing(bool whiteDropped) = 0;
  // Ends the match with the mode's result: true when the person won.
  virtual void gameEnd(bool won) = 0;
  // A result dialog (tag 888) is open on the screen.
  virtual bool hasResultDialog() { return false; }
  // Opens the profile card "InfoView" for a player.
  virtual void showInfoView(int headimage, bool type, const StatisticsList& single,
                            const StatisticsList& online) {
    (void)headimage, (void)type, (void)single, (void)online;
  }
  // Challenge level: rewrites the shot counter after a shot.
  virtual void showCueNum() {}

  // [SECTION] match prompts ------------------------------------------------
  // Where the prompts show; the defaults below do nothing without it.
  virtual eng::Node* promptNode() { return nullptr; }
  // A match prompt for toast_Time seconds; foul prompts in color_red.
  virtual void toastInfo(const std::string& text, std::optional<eng::Color3B> color);
  // The two-line timeout prompt at a point of the table.
  virtual void toastInfo2Str(const std::string& text, const std::string& text2,
                             eng::Color3B color, eng::Vec2 position);
  // The group prompt of eight-ball with its ball icon ("small_ball" or
  // "big_ball"), 3 s.
  virtual void toastBall(const std::string& text, const std::string& icon);

  // Every prompt shows in one place: centred in the band between the table's
  // top edge and the top of the visible canvas (over the players' panels), so
  // it covers neither the cloth nor a pocket, scaled down to fit the band.
  // One prompt at a time: a prompt asked for while another is on show waits
  // until that one begins to fade (0.8 of its time), and then replaces it.
  // The timeout prompt's own position is not used for the same reason.
  static void placePrompt(eng::Node* holder, eng::Node* plate);
  // Takes every prompt off, shown or waiting (the match has ended: a turn
  // prompt would only cover the result).
  void clearPrompts();

 private:
  struct PendingPrompt {
    std::function<eng::Node*(eng::Node* holder)> make;  // adds the prompt, returns its plate
    float time;                                         // its lifetime, seconds
  };
  void showPrompt(PendingPrompt prompt);
  void showNextPrompt();
  std::deque<PendingPrompt> pendingPrompts_;
};

}  // namespace game
