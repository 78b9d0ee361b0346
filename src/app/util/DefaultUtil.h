// The settings store: a thin typed front over the engine's durable
// key-value store. Every put is on disk when it returns.
#pragma once

#include <string>

namespace eng {
class KeyValueStore;
}

namespace game {

class DefaultUtil {
 public:
  static void putInteger(const std::string& key, int value);
  static int getInteger(const std::string& key, int def);
  static void putBool(const std::string& key, bool value);
  static bool getBool(const std::string& key, bool def);
  static void putString(const std::string& key, const std::string& value);
  static std::string getString(const std::string& key, const std::string& def);

  // Opens the store in `folder` (start-up does this once, before any read).
  static bool open(const std::string& folder);
  // The store instance, fetched on first use and kept.
  static eng::KeyValueStore& store();
};

}  // namespace game
