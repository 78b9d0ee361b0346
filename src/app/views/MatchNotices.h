// The connection notices of an online match: the device losing its network,
// the app coming back after a stay in the background, and the opponent now
// and then seeming to lose its connection. The opponent is the computer
// player presented as a matched person, so its "connection" is simulated
// through the shared flag G().match.isNetWork, which freezes both turn
// timers and the computer's steps while it is off.
//
// At most one notice is shown at a time: a dark panel named "network" on the
// match screen holding one line of text ("nodetext"). A disconnect notice
// counts down once a second from its seconds; when the count falls below 0
// without the device getting its network back, the match is abandoned and
// the lobby opens (no result, no statistics).
//
// Outside online matches (G().match.isOnLine false) every operation does
// nothing. Everything runs on the engine's thread; the counters are timers on
// the notice itself, so removing the notice stops its counter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Node.h"

namespace game {

// What the notices need of the match screen that owns them.
struct NoticeHost {
  virtual ~NoticeHost() = default;
  // The match screen's view node: the notice panel is added to it (local z
  // -1) and the screen's timers (tags 222, 223 and 131) run on it. Must be in
  // the running scene for the timers to tick.
  virtual eng::Node* noticeScreen() = 0;
  // Removes the per-frame match update.
  virtual void unScheduleGame() = 0;
  // Stops the computer player.
  virtual void AIStop() = 0;
  // The lobby ("ModeScene") replaces the match screen. Called after
  // isOnLine has been cleared; the notices touch nothing of theirs after it.
  virtual void openLobby() = 0;
};

class MatchNotices {
 public:
  // Names of the notice's nodes, looked up by the screen and the tests.
  static constexpr const char* kPanelName = "network";
  static constexpr const char* kTextName = "nodetext";
  static constexpr const char* kSecondsName = "timetext";
  // Kinds accepted by cteateTextLayer.
  static constexpr const char* kDisconnect = "disconnect";
  static constexpr const char* kLeave = "leave";

  // Action tags. On the screen: the 0.2 s wait after a return from the
  // background, the 1.5 s wait before leaving after a long stay away, and
  // the end of the opponent's simulated loss. On the notice: its countdown.
  static constexpr int kReturnTag = 222;
  static constexpr int kLeaveTag = 223;
  static constexpr int kOpponentBackTag = 131;
  static constexpr int kCountdownTag = 123;

  // The panel: 1280 x 960 design points, black at opacity 128, local z -1.
  static constexpr float kPanelWidth = 1280;
  static constexpr float kPanelHeight = 960;
  static constexpr uint8_t kPanelOpacity = 128;
  static constexpr int kPanelZ = -1;
  // Drawn above the table's balls, cue and pop-ups (global z up to 300) and
  // beside the match screen's other overlays.
  static constexpr float kPanelGlobalZ = 1000;
  static constexpr float kFontSize = 40;

  // Seconds a disconnect notice counts from after a connection change.
  static constexpr int kCountFrom = 60;
  // Background stays, in milliseconds: shorter than kShortStay is ignored,
  // longer than kLongStay means the opponent has left.
  static constexpr long long kShortStay = 3000;
  static constexpr long long kLongStay = 60000;
  // Seconds: the wait before the notice after a return, and the leave
  // notice's stay before the lobby opens.
  static constexpr float kReturnDelay = 0.2f;
  static constexpr float kLeaveDelay = 1.5f;
  // The opponent's loss: a draw of 1..kLossDraws equal to kLossHit, lasting
  // kLossMin..kLossMax whole seconds when the device itself is offline.
  static constexpr int kLossDraws = 50;
  static constexpr int kLossHit = 5;
  static constexpr int kLossMin = 2;
  static constexpr int kLossMax = 10;

  explicit MatchNotices(NoticeHost& host);
  MatchNotices(const MatchNotices&) = delete;
  MatchNotices& operator=(const MatchNotices&) = delete;

  // A change of the connection for the player called `name` (the person's
  // nickname from the native side, or the opponent's from aiOffLine).
  // Connected: isNetWork on and any notice removed. Lost with a notice up:
  // nothing (no second notice). Lost otherwise: isNetWork off and a
  // disconnect notice counting from 60.
  void setNetWorkState(const std::string& name, bool connected);

  // The app is back in the foreground after `millis` milliseconds away, as
  // decimal text from the native side. Text that is not a whole number of
  // zero or more is ignored with one log line per call.
  void setTimeFunc(const std::string& millis);

  // The computer player's first step of each turn: with a chance of 1 in 50,
  // while the connection is up, the opponent seems to lose its connection
  // for 2..10 s (or until the notice's first tick finds the device online).
  void aiOffLine();

  // Builds the notice of that kind ("disconnect" with a count of `seconds`,
  // or "leave"), replaces any notice on the screen with it and answers the
  // panel and its text node. Both null outside an online match, for an
  // unknown kind, or when the host has no screen. No countdown is started.
  std::pair<eng::Node*, eng::Node*> cteateTextLayer(const std::string& kind,
                                                    const std::string& name, int seconds);

  // The line "Player <name> lost connection, waiting <seconds>", the name in
  // yellow, the seconds in red as the piece "timetext". Answers the text
  // node and its width in design points. Pieces sit side by side from x = 0
  // of the node, vertically centred on its y = 0.
  static std::pair<eng::NodePtr, float> getDisconnectText(const std::string& name, int seconds);
  // The line "Player <name> has left the game", the name in yellow.
  static std::pair<eng::NodePtr, float> getleaveText(const std::string& name);

  // The notice on the screen ("network"), or null.
  eng::Node* notice() const;

  // The background time as whole milliseconds, or nothing for text that is
  // not a plain non-negative decimal number (blanks around it are allowed).
  static std::optional<long long> parseMillis(const std::string& text);

 private:
  // The screen, or null (logged) when the host has none.
  eng::Node* screen() const;
  // True when the notices may act: an online match that is not being left.
  bool active() const;
  void removeNotice();
  // Shows a disconnect notice counting from `seconds` with its 1 s timer.
  eng::Node* showCountdown(const std::string& name, int seconds);
  // After the 0.2 s wait of a return from the background.
  void afterReturn(long long awayMillis, long long leftMillis);
  // Clears isOnLine and hands over to the lobby; nothing of this object is
  // touched after it.
  void leaveToLobby();

  NoticeHost& host_;
  // Set once the match is being abandoned (the leave notice's 1.5 s, or the
  // count run out): later calls do nothing.
  bool leaving_ = false;
  // The panel the opponent's simulated loss showed; its end removes only it.
  std::weak_ptr<eng::Node> opponentNotice_;
  // Timers hold a weak copy and do nothing once this object is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
