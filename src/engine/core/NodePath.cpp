/*
 * Turns a path of names into a node by splitting it and going down one level of children per name.
 * The slash form may find its first name at any depth, while the dotted form starts at the direct
 * children.
 */
#include "engine/core/NodePath.h"

#include <string>
#include <vector>

namespace eng {

namespace {

// Empty pieces are kept so that "a//b" and "a." are refused, not skipped.
std::vector<std::string> splitOn(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    // "a//b" gives "a", "" and "b"; "a." gives "a" and "".
    out.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

Node* childNamed(Node* n, const std::string& name) {
  for (auto& c : n->getChildren())
    if (c->getName() == name) return c.get();
  return nullptr;
}

}  // namespace

Node* findNodeByPath(Node* root, std::string_view slashPath) {
  if (!root || slashPath.empty()) return nullptr;
  auto names = splitOn(slashPath, '/');
  for (auto& n : names)
    if (n.empty()) return nullptr;
  // Only the first match is followed: if it lacks the next name, the result is nullptr even when
  // another node called names[0] has it.
  Node* cur = root->findDescendant(names[0]);
  for (size_t i = 1; cur && i < names.size(); ++i) cur = childNamed(cur, names[i]);
  return cur;
}

Node* getChildByDottedPath(Node* node, std::string_view dottedPath) {
  if (!node || dottedPath.empty()) return nullptr;
  Node* cur = node;
  for (auto& name : splitOn(dottedPath, '.')) {
    if (name.empty()) return nullptr;
    cur = childNamed(cur, name);
    if (!cur) return nullptr;
  }
  return cur;
}

}  // namespace eng
