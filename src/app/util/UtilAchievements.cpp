// Placeholder until the achievements land.
#include "app/util/Util.h"

namespace game {

void Util::checkNewReceive() {}
void Util::showReceiveDialog(const std::vector<int>&) {}
void Util::removeReceiveDialog() {}

}  // namespace game
