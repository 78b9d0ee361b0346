#include "app/data/tq_username.h"

#include "engine/core/Random.h"

namespace game {
namespace {

// Kept short: the matchmaking may append up to three more characters, and the
// name plates of the lobby and the result dialogs grow with the text.
constexpr const char* kNames[] = {
    "Cueball_Kid", "Bankshot",    "Lucky7",       "CornerPocket", "Chalky",
    "SideSpin",    "RailRider",   "GreenFelt",    "TopSpinTom",   "DrawShot",
    "Kiss_Shot",   "BreakMaster", "MiddlePot",    "Ace_Potter",   "ShortRack",
    "BlueChalk",   "CushionKing", "Spin_Doctor",  "RedRunner",    "SnookerSam",
    "PotLuck",     "EightBaller", "NineLives",    "SafetyFirst",  "LongPot",
    "FollowThru",  "Backspin_Bo", "Mr_Angles",    "QuietCue",     "PinkBall",
    "TableHawk",   "SmoothStroke", "TrickShot",   "Clearance",    "BallInHand",
    "Rackem_Rex",  "DoubleKiss",  "CueTip",       "BigBreak",     "FeltFox",
    "ChalkDust",   "NightOwl88",  "PocketPal",    "StripeSeeker", "SolidSue",
    "Ghost_Ball",  "LuckyRoll",   "SwiftCue",     "RailBird",     "GoldenBreak",
};

}  // namespace

const std::vector<UserNameRow>& dtq_username() {
  static const std::vector<UserNameRow> table = [] {
    std::vector<UserNameRow> t;
    int id = 1;
    for (const char* name : kNames) t.push_back(UserNameRow{id++, name});
    return t;
  }();
  return table;
}

const std::string& randomUserName() {
  const auto& table = dtq_username();
  return table[static_cast<size_t>(eng::randomInt(1, static_cast<int>(table.size())) - 1)].Name;
}

}  // namespace game
