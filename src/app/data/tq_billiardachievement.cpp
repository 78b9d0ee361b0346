// Placeholder until the achievements land: no rows, nothing reached.
#include "app/data/tq_billiardachievement.h"

namespace game {

std::vector<AchievementRow>& AchievementTable::rows() {
  static std::vector<AchievementRow> none;
  return none;
}
int AchievementTable::GetAchievemtProgress(int) const { return 0; }
std::pair<int, std::vector<int>> AchievementTable::updateReceiveData() { return {0, {}}; }
void AchievementTable::saveReceiveData() {}
void AchievementTable::getReceiveData() {}

AchievementTable& dtq_Achievement() {
  static AchievementTable table;
  return table;
}

}  // namespace game
