#include "app/util/DefaultUtil.h"

#include <memory>

#include "engine/store/KeyValueStore.h"

namespace game {
namespace {
std::unique_ptr<eng::KeyValueStore>& instance() {
  static std::unique_ptr<eng::KeyValueStore> s;
  return s;
}
}  // namespace

bool DefaultUtil::open(const std::string& folder) {
  // The old store lets go of its folder's lock before the new one takes it:
  // reopening the same folder must not find it locked by ourselves.
  instance().reset();
  instance() = std::make_unique<eng::KeyValueStore>();
  return instance()->open(folder);
}

eng::KeyValueStore& DefaultUtil::store() {
  // A store used before start-up opened one lives in memory only.
  if (!instance()) instance() = std::make_unique<eng::KeyValueStore>();
  return *instance();
}

void DefaultUtil::putInteger(const std::string& key, int value) { store().putInteger(key, value); }
int DefaultUtil::getInteger(const std::string& key, int def) { return store().getInteger(key, def); }
void DefaultUtil::putBool(const std::string& key, bool value) { store().putBool(key, value); }
bool DefaultUtil::getBool(const std::string& key, bool def) { return store().getBool(key, def); }
void DefaultUtil::putString(const std::string& key, const std::string& value) { store().putString(key, value); }
std::string DefaultUtil::getString(const std::string& key, const std::string& def) {
  return store().getString(key, def);
}

}  // namespace game
