/*
 * Brackets the ordinary node visit with a clip push and pop, so the clip covers the whole subtree;
 * a disabled or hidden node pushes nothing.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

void ClippingNode::visit(Renderer& renderer, const DrawState& parent) {
  if (!enabled_ || !isVisible()) {
    Node::visit(renderer, parent);
    return;
  }
  const DrawState self = childState(parent);
  renderer.pushClip(self.world, Rect(Vec2(), getContentSize()));
  Node::visit(renderer, parent);
  renderer.popClip();
}

}  // namespace eng
