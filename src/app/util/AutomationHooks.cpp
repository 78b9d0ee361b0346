/*
 * Holds the one shared set of hooks, created empty at first use.
 */
#include "app/util/AutomationHooks.h"

namespace game {
AutomationHooks& AutomationHooks::instance() {
  static AutomationHooks h;
  return h;
}
}  // namespace game
