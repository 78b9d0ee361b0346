// Placeholder until the login bonus lands: never a bonus.
#include "app/util/LoginBounsSystem.h"

namespace game {

std::function<std::time_t()> LoginBounsSystem::clock = [] { return std::time(nullptr); };
int LoginBounsSystem::coinsForDay(int) { return 0; }
int LoginBounsSystem::getCurLoginDay() { return 0; }
void LoginBounsSystem::saveCurTime(int, int, int, long long, int) {}

}  // namespace game
