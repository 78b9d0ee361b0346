// Read-only views of the running game for the web page's tests (tests/web):
// the automation's state snapshot and one node, as JSON text. The tests play
// by touch alone; these only say where a button is and what the game holds.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <string>

#include "main/Automation.h"

extern "C" {

// The `dump` snapshot. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* billiards_dump() {
  static std::string text;
  try {
    text = game::buildDump(nullptr).dump();
  } catch (const std::exception& e) {
    text = nlohmann::json{{"error", e.what()}}.dump();
  }
  return text.c_str();
}

// The `node PATH` record of one node, or "null" when it is not there.
EMSCRIPTEN_KEEPALIVE const char* billiards_node(const char* path) {
  static std::string text;
  try {
    eng::Node* node = game::findNodeByPath(path ? path : "");
    text = node ? game::nodeJson(node).dump() : "null";
  } catch (const std::exception& e) {
    text = nlohmann::json{{"error", e.what()}}.dump();
  }
  return text.c_str();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
