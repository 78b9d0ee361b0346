// API-READY
// A node whose children are cut to its content rectangle. The rectangle is
// taken to screen pixels through the node's world transform and clipped as
// its axis-aligned bounding box there (exact for unrotated nodes). The node
// itself draws nothing; nested clipping nodes intersect.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace eng {

class ClippingNode;
using ClippingNodePtr = std::shared_ptr<ClippingNode>;

class ClippingNode : public Node {
 public:
  ClippingNode() = default;
  explicit ClippingNode(Size size) { setContentSize(size); }
  static ClippingNodePtr create(Size size = Size()) { return std::make_shared<ClippingNode>(size); }

  // Off: the node behaves as a plain node.
  void setClippingEnabled(bool on) { enabled_ = on; }
  bool isClippingEnabled() const { return enabled_; }

  void visit(Renderer& renderer, const DrawState& parent) override;
  const char* typeName() const override { return "ClippingNode"; }

 private:
  bool enabled_ = true;
};

}  // namespace eng
