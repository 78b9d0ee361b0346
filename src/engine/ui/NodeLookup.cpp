/*
 * Finds nodes by name, through a whole subtree or along a dotted path.
 */
#include "engine/ui/NodeLookup.h"

#include "engine/core/NodePath.h"

namespace eng::ui {

Node* seekByName(Node* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  // A deep match under an earlier child wins over a later direct child.
  for (const auto& child : root->getChildren())
    if (Node* found = seekByName(child.get(), name)) return found;
  return nullptr;
}

Node* getChildByPath(Node* node, std::string_view path) { return getChildByDottedPath(node, path); }

}  // namespace eng::ui
