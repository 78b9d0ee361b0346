// A typed key-value store (32-bit integers, booleans, strings) kept in one
// file, durable across kills and crashes.
//
// Every put is on disk when it returns: the whole content goes to a
// temporary file beside the store, is flushed and fsync'd, the current file
// becomes the backup, the temporary file is renamed over it, and the folder
// is fsync'd. The file ends with a length + CRC32 trailer, so a truncated or
// damaged file is caught even when its text still parses. On open, a damaged
// file (bad content, larger than kMaxFileBytes, or not a regular file: a
// FIFO, a device, a folder) is kept aside as "<name>.corrupt-<UTC time>" and
// the backup is used; if the backup is damaged too the store starts empty.
// A file that exists but cannot be read (no permission, an I/O error) is not
// damaged: both files are left untouched and the store runs in memory only,
// every put reporting false. Each of those events writes one log line.
// Reads never touch the disk.
//
// Several puts that belong to one player action (a match result, a
// purchase) go to disk as one write through a Batch, so a kill never leaves
// half of them stored.
//
// One process at a time owns a folder: open() takes an exclusive lock on
// "<name>.lock" beside the store, held until the store is destroyed or
// reopened, so two running games never write over each other's saves.
//
// Not thread-safe: the game uses it from its single main thread.
#pragma once

#include <cstddef>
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

  // A store file is kilobytes; anything larger than this is not one of ours
  // and is never read into memory.
  static constexpr size_t kMaxFileBytes = 16u << 20;

  // Why open() did not give a store backed by the disk.
  enum class OpenError {
    None,
    Folder,      // the folder cannot be made or used
    InUse,       // another process holds the folder's lock
    Unreadable,  // the store or its backup exists but cannot be read
  };

  KeyValueStore() = default;
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Loads (or starts) the store at folderPath/fileName, creating the folder
  // and its parents when missing. Returns false, with openError() saying
  // why, when the folder cannot be made or used, is locked by another
  // process, or holds a store file that cannot be read; the store then keeps
  // working in memory, touches no file, and every put reports false. Until
  // open() succeeds the store lives in memory only and puts report true
  // (nothing was asked of the disk).
  bool open(const std::string& folderPath, const std::string& fileName = "store.json");
  bool isOpen() const { return !path_.empty(); }
  OpenError openError() const { return openError_; }
  // The full path of the store file, "" before open().
  const std::string& path() const { return path_; }

  // Groups puts and removes into one durable write. While a Batch is alive,
  // puts change memory only and report true; the outermost Batch writes
  // everything at once when commit() is called or when it is destroyed.
  // Batches nest: an inner one adds its puts to the outer one's write.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends the batch early; true when its content is on disk (an inner
    // batch answers true: the outer one writes). Later calls do nothing.
    bool commit();

   private:
    KeyValueStore* store_;
  };
  bool inBatch() const { return batchDepth_ > 0; }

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
  // Writes the whole content to disk as described above; inside a batch it
  // only notes that a write is owed.
  bool persist();
  bool writeNow();
  bool endBatch();
  void releaseLock();
  // What loadFile() found.
  enum class FileState { Missing, Good, Damaged, Unreadable };
  FileState loadFile(const std::string& file, std::map<std::string, Value>& out, std::string& reason) const;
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
  OpenError openError_ = OpenError::None;
  // The open lock file, -1 when none is held.
  int lockFd_ = -1;
  int batchDepth_ = 0;
  // A put happened inside the current batch.
  bool batchOwed_ = false;
};

}  // namespace eng
