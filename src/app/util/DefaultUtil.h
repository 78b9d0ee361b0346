// The settings store: a thin typed front over the engine's durable
// key-value store. Every put is on disk when it returns, except inside a
// DefaultUtil::Batch, whose puts reach the disk together as one write.
#pragma once

#include <string>

#include "engine/store/KeyValueStore.h"

namespace game {

class DefaultUtil {
 public:
  static void putInteger(const std::string& key, int value);
  static int getInteger(const std::string& key, int def);
  static void putBool(const std::string& key, bool value);
  static bool getBool(const std::string& key, bool def);
  static void putString(const std::string& key, const std::string& value);
  static std::string getString(const std::string& key, const std::string& def);

  // One player action that changes several keys (a result, a purchase, an
  // unlock, a claim) holds a Batch around all its puts: they are written
  // together when the outermost Batch ends, so a kill keeps either all of
  // them or none.
  class Batch {
   public:
    Batch() : batch_(store()) {}
    bool commit() { return batch_.commit(); }

   private:
    eng::KeyValueStore::Batch batch_;
  };

  // Opens the store in `folder` (start-up does this once, before any read).
  // False when the folder cannot be used, is in use by another running game,
  // or holds a store that cannot be read; store().openError() says which.
  static bool open(const std::string& folder);
  // The store instance, fetched on first use and kept.
  static eng::KeyValueStore& store();
};

}  // namespace game
