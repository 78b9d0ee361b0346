// Finding nodes by paths of names.
#pragma once

#include <string_view>

#include "engine/core/Node.h"

namespace eng {

// "a/b/c": the first name is searched depth-first (pre-order, as
// Node::findDescendant) among all descendants of `root`, each further name among the
// direct children of the node found so far. nullptr when a name is missing,
// the path or a name in it is empty, or `root` is null.
Node* findNodeByPath(Node* root, std::string_view slashPath);

// "Layer.layer": each name among the direct children of the node found so
// far. nullptr when a name is missing, the path or a name in it is empty, or
// `node` is null.
Node* getChildByDottedPath(Node* node, std::string_view dottedPath);

}  // namespace eng
