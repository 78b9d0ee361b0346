// Callbacks for contacts between physics bodies. Any of them may be empty.
//
// They run inside PhysicsWorld::step, on the engine's thread. Inside them,
// bodies may be added, removed, enabled or disabled and masks changed; the
// structural changes take effect when the step ends. Stepping the world from
// inside a callback is refused.
#pragma once

#include <functional>

#include "engine/physics/PhysicsContact.h"

namespace eng {

struct PhysicsContactListener {
  // The pair started touching. Returning false ignores the pair until it
  // separates: no pre-solve, no impulse, no post-solve; separate still runs.
  std::function<bool(PhysicsContact&)> onContactBegin;
  // Before each step resolves a touching pair. Returning false skips the
  // pair in this step only; it is asked again at the next step.
  std::function<bool(PhysicsContact&, PhysicsContactPreSolve&)> onContactPreSolve;
  // After a step resolved the pair (not for pairs that only report).
  std::function<void(PhysicsContact&, const PhysicsContactPostSolve&)> onContactPostSolve;
  // The pair stopped touching, or one of its bodies left the world or was
  // disabled. Runs once for every begin that ran, whatever begin answered.
  std::function<void(PhysicsContact&)> onContactSeparate;
};

}  // namespace eng
