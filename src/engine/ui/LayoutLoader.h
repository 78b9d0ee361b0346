// Loading layout files (docs/layouts.md) into node trees.
//
// A layout resource name such as "LoadingScene/LoadingScene" is the file
// "LoadingScene/LoadingScene.json" found through the FileUtils search roots.
// Nothing here throws: a failure comes back as a message in the result.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/ui/LayoutDef.h"

namespace eng::ui {

struct LayoutResult {
  NodePtr node;       // the root node on success
  std::string error;  // one line on failure
  explicit operator bool() const { return node != nullptr; }
};

// The file a layout name refers to: the name plus ".json" (a name that
// already ends in ".json" is kept).
std::string layoutFileName(const std::string& name);

// The message for a layout file that is missing or cannot be read; the
// view framework raises it as it stands.
std::string layoutLoadFailedMessage(const std::string& path);

// Reads, checks and builds the layout. Errors: a missing or unreadable file
// gives layoutLoadFailedMessage(file); malformed JSON, an unknown type or a
// bad field gives a message naming the file, the node's path of names and
// the field. A missing picture is logged by the texture cache and the node
// is built without it.
LayoutResult loadLayout(const std::string& name);

// The same from text in memory; `file` labels the messages.
LayoutResult loadLayoutFromString(std::string_view json, const std::string& file);

// Builds the nodes of an already checked definition.
NodePtr buildNode(const NodeDef& def);

}  // namespace eng::ui
