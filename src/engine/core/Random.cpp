/*
 * Creates the shared generator on the first call; later calls return it.
 */
#include "engine/core/Random.h"

namespace eng {
Random& Random::instance() {
  static Random r;
  return r;
}
}  // namespace eng
