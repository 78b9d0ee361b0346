// The store file's reader: any bytes either parse or are refused with a
// reason, never crash; what parses writes back to text that parses to the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, eng::KeyValueStore::Value> values;
  std::string reason;
  if (!eng::KeyValueStore::parse(text, values, reason)) return 0;
  const std::string again = eng::KeyValueStore::serialize(values);
  std::map<std::string, eng::KeyValueStore::Value> back;
  if (!eng::KeyValueStore::parse(again, back, reason) || back != values) std::abort();
  return 0;
}
