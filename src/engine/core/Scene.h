// The root of a screen's tree: a node the size of the visible design canvas,
// placed by its origin (its anchor plays no part in its position).
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace eng {

class Scene : public Node {
 public:
  Scene();
  static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
  const char* typeName() const override { return "Scene"; }
};
using ScenePtr = std::shared_ptr<Scene>;

}  // namespace eng
