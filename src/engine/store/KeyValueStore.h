// A typed key-value store (32-bit integers, booleans, strings) kept in one
// file, durable across kills and crashes.
//
// Every put is on disk when it returns: the whole content goes to a
// temporary file beside the store, is flushed and fsync'd, the current file
// becomes the backup, the temporary file is renamed over it, and the folder
// is fsync'd. The file ends with a length + CRC32 trailer, so a truncated or
// damaged file is caught even when its text still parses. On open, a file
// that cannot be read is kept aside as "<name>.corrupt-<UTC time>" and the
// backup is used; if the backup is unreadable too the store starts empty.
// Each of those events writes one log line. Reads never touch the disk.
//
// Not thread-safe: the game uses it from its single main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace eng {

class KeyValueStore {
 public:
  enum class ValueType { Missing, Integer, Bool, String };
  // The three kinds of stored value; std::string holds arbitrary bytes.
  using Value = std::variant<int32_t, bool, std::string>;

  KeyValueStore() = default;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Loads (or starts) the store at folderPath/fileName, creating the folder
  // and its parents when missing. Returns false when the folder cannot be
  // made or used; the store then keeps working in memory and every put
  // reports false. Until open() succeeds the store lives in memory only and
  // puts report true (nothing was asked of the disk).
  bool open(const std::string& folderPath, const std::string& fileName = "store.json");
  bool isOpen() const { return !path_.empty(); }
  // The full path of the store file, "" before open().
  const std::string& path() const { return path_; }

  // A key never written, or written with another type, answers the default.
  int32_t getInteger(const std::string& key, int32_t def) const;
  bool getBool(const std::string& key, bool def) const;
  std::string getString(const std::string& key, const std::string& def) const;

  // Each put replaces any previous value of the key, whatever its type, and
  // returns whether the new content is on disk. On failure (disk full,
  // folder gone, no permission) a log line says why and the value is still
  // kept in memory; the next successful put writes it too.
  bool putInteger(const std::string& key, int32_t value);
  bool putBool(const std::string& key, bool value);
  bool putString(const std::string& key, const std::string& value);
  // Removes the key; true when the resulting content is on disk (also when
  // the key was absent).
  bool remove(const std::string& key);

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  ValueType typeOf(const std::string& key) const;
  // Every key with its typed value, sorted by key.
  const std::map<std::string, Value>& entries() const { return values_; }

  // The file's text for a set of entries, and its inverse. parse() returns
  // false, with a short reason, when the text is damaged or not a store.
  static std::string serialize(const std::map<std::string, Value>& values);
  static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& reason);
  // The body followed by its integrity trailer (length and CRC32).
  static std::string seal(const std::string& body);

 private:
  bool put(const std::string& key, Value value);
  // Writes the whole content to disk as described above.
  bool persist();
  bool loadFile(const std::string& file, std::map<std::string, Value>& out, std::string& reason,
                bool& exists) const;
  // Renames an unreadable file to "<file>.corrupt-<UTC time>"; "" on failure.
  std::string setAside(const std::string& file) const;

  std::map<std::string, Value> values_;
  std::string folder_;
  std::string path_;
  // The file at path_ holds a verified copy of the content we know of, so it
  // may become the backup at the next write.
  bool mainIsGood_ = false;
  // The last write failed: the disk lags behind memory.
  bool dirty_ = false;
};

}  // namespace eng
