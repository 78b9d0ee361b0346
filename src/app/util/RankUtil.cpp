#include "app/util/RankUtil.h"

#include "app/util/AppUtil.h"

namespace game {

const std::string kNativeRankServer = "org/mirafel/game/RankGoogleServer";

// Build settings of the game service; the native side maps them to its boards.
const std::array<std::string, 5> Rank_ID = {
    "leaderboard_total_experience", "leaderboard_2", "leaderboard_3", "leaderboard_4", "leaderboard_5"};

void RankUtil::commit_leader(int score) {
  // No answer is awaited: a submission the native side cannot deliver changes nothing here.
  callNative(kNativeRankServer, "commit", {Rank_ID[0], score, false});
}

void RankUtil::getAllLeaderboards() { callNative(kNativeRankServer, "getAllLeaderboards"); }

}  // namespace game
