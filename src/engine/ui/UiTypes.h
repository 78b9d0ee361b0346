// Small value types shared by the widgets and the layout format.
#pragma once

#include <cstdint>

#include "engine/core/Types.h"

namespace eng::ui {

// Phases of a touch as a widget reports them to its callback.
enum class TouchEventType { Began, Moved, Ended, Canceled };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// The axis along which a list lays out its items.
enum class ListDirection { Vertical, Horizontal };

// Where a list places an item across its axis: Start is the left edge of a
// vertical list or the top edge of a horizontal one.
enum class ListGravity { Start, Center, End };

// The side from which a loading bar fills.
enum class BarDirection { Left, Right };

// A text shadow: colour and opacity (0..255), offset in design points
// (x right, y up) and a blur radius in points.
struct Shadow {
  Color3B color = Color3B::black();
  uint8_t opacity = 200;
  Vec2 offset{2, -2};
  float blur = 0.5f;
};

}  // namespace eng::ui
