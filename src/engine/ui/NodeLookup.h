// Finding the nodes of a loaded layout by name.
//
// Screens bind to layout nodes by their names, so these are the lookups the
// game uses everywhere. They never throw; a missing node is nullptr.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"

namespace eng::ui {

// `root` itself when it has the name, else the first match depth-first
// (pre-order, children in child order). nullptr when `root` is null.
Node* seekByName(Node* root, std::string_view name);
template <class T>
T* seekByName(Node* root, std::string_view name) {
  return dynamic_cast<T*>(seekByName(root, name));
}

// Follows a dotted path of names ("Layer.layer"), each looked up among the
// direct children of the node found so far. nullptr as soon as a name is
// missing, when `node` is null, or for an empty path or an empty name
// between dots.
Node* getChildByPath(Node* node, std::string_view dottedPath);
template <class T>
T* getChildByPath(Node* node, std::string_view dottedPath) {
  return dynamic_cast<T*>(getChildByPath(node, dottedPath));
}

}  // namespace eng::ui
