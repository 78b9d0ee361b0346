// The result of an online match: both players, the winner's marker, the
// level bar and the counters, the online win run, and the simulated
// opponent's answer to a rematch ("Ready" or "Leave") with its timing.
//
// The opponent moves through: not answered (1 to 6 s after the content
// shows), then left or ready; ready turns into left after 60 to 240 s
// unless the player has started the rematch.
#pragma once

#include "app/dialog/ResultDialog.h"
#include "app/views/ResultTargets.h"

namespace game {

class OnlineResult : public ResultDialog, public PlayersResultTarget {
 public:
  // The badge between the scores of an online snooker match.
  static constexpr const char* kSnookerBadge = "Dialog/vs_snooker.png";
  // The winner marker's x in the box when the opponent won.
  static constexpr float kMarkerAiX = 731;
  // The timeout prompt's colour; it stays until the dialog goes.
  static constexpr eng::Color3B kTimeoutColor{255, 255, 0};
  // Turns the timer ended in a row that lost the match.
  static constexpr int kTimeoutLoss = 3;
  // Seconds: the opponent's answer after the content shows, and how long a
  // ready opponent waits before leaving after all (whole seconds, both ends).
  static constexpr int kAnswerMin = 1, kAnswerMax = 6;
  static constexpr int kPatienceMin = 60, kPatienceMax = 240;
  // The badges blink: every 0.8 s a fully shown badge fades out in 0.1 s,
  // otherwise it is shown fully again.
  static constexpr float kBlinkInterval = 0.8f;
  static constexpr float kBlinkFade = 0.1f;
  static constexpr int kBlinkTag = 42;
  // The dimmed "Ready" button once the opponent has left.
  static constexpr uint8_t kDimmedOpacity = 100;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/OnlineResult"; }
  void onCreate() override;
  void setLanguage() override;

  void setPlayer(Player* people, Player* ai, bool won) override;

  // With r drawn from 1..30: the opponent leaves a player who lost when r is
  // a multiple of 3 (10 in 30), one who won when r is a multiple of 7 (4 in 30).
  static bool opponentLeaves(bool peopleWon, int r);

  // The opponent's answer now, with r its draw from 1..30 (the timer's end
  // draws it); public for the tests.
  void opponentAnswer(int r);
  // The "Ready" button's release.
  void readyPressed();

  bool isReady1 = false;  // the player asked for the rematch
  bool isReady2 = false;  // the opponent answered ready and is still there
  bool opponentLeft = false;

 private:
  void showResult(int exp, int oldLevel, int oldExp);
  void opponentLeave();
  void blink(eng::Node* badge);
  bool won_ = false;
};

}  // namespace game
