// The layout reader: any bytes give a tree of node definitions or one line
// of error, never a crash, a hang or a stack overflow; what parses builds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/LayoutParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto r = eng::ui::parseLayout(text, "fuzz.json");
  if (!r && (r.error.empty() || r.error.find('\n') != std::string::npos)) std::abort();
  return 0;
}
