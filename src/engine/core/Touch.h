// One finger (or the mouse) on the screen. Locations are design points of
// the scene: origin bottom left, y up.
#pragma once

#include "engine/core/Types.h"

namespace eng {

struct Touch {
  int id = 0;
  Vec2 location;          // now
  Vec2 previousLocation;  // at the previous event of this touch
  Vec2 startLocation;     // where it began

  int getId() const { return id; }
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getStartLocation() const { return startLocation; }
  Vec2 getDelta() const { return location - previousLocation; }
};

}  // namespace eng
