// The leaderboard on the phone's game service, reached through the native
// class RankGoogleServer. Only the total experience is ever submitted; the
// leaderboard screen is the native side's own. Off Android every call does
// nothing.
#pragma once

#include <array>
#include <string>

namespace game {

// The native class (slash form of org.mirafel.game.RankGoogleServer).
extern const std::string kNativeRankServer;

// The leaderboard identifiers on the game service; entry 0 (the first) is
// the total-experience board, the only one in use.
extern const std::array<std::string, 5> Rank_ID;

class RankUtil {
 public:
  // Submits `score` to the first leaderboard: commit(identifier, score, false).
  static void commit_leader(int score);
  // Asks the native side to show every leaderboard.
  static void getAllLeaderboards();
};

}  // namespace game
