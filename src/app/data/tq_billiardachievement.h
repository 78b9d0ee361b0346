// The thirty achievements: six kinds of progress, five goals each, coins paid
// once claimed. Progress is never counted here: each kind reads a value the
// player record already keeps. The states persist under "ReceiveData".
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

struct AchievementRow {
  int ID = 0;          // 1..30, its position
  int Type = 0;        // kind of progress 1..6
  int Quantity = 0;    // goal
  int Gold = 0;        // coins paid when claimed
  std::string icon;    // "achievementicon<ID>.png", shown from "achiicon/"
  int name = 0;        // string id of the name
  int des = 0;         // string id of the description (a format filled with Quantity)
  int isReceived = -1; // -1 open, 0 reached and waiting, 1 claimed
};

class AchievementTable {
 public:
  std::vector<AchievementRow>& rows();
  // The progress value of the achievement's kind.
  int GetAchievemtProgress(int id) const;
  // Marks newly reached achievements; the number waiting to be claimed and
  // the IDs newly reached by this call.
  std::pair<int, std::vector<int>> updateReceiveData();
  void saveReceiveData();
  void getReceiveData();
};

AchievementTable& dtq_Achievement();

}  // namespace game
