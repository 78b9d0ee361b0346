// Registers this group's views with the application.
#include "app/dialog/ViewRegistry.h"

namespace game {

void registerLobbyViews() {}

}  // namespace game
