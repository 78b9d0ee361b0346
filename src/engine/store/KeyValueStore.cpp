#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

// Bump when the layout changes; a file of another format is not guessed at.
constexpr int kFormat = 1;

uint32_t crc32(const std::string& data) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string trailerFor(const std::string& body) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "crc32 %08" PRIx32 " length %zu\n", crc32(body), body.size());
  return buf;
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF), the
// same rule the JSON writer enforces; anything else is stored as hex.
bool isValidUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int n;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (end - p <= n) return false;
    for (int i = 1; i <= n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += n + 1;
  }
  return true;
}

std::string toHex(const std::string& s) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char b : s) {
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

bool fromHex(const std::string& hex, std::string& out) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (hex.size() % 2) return false;
  out.clear();
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool fsyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  int saved = errno;
  ::close(fd);
  errno = saved;
  return ok;
}

std::string baseName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

std::string KeyValueStore::serialize(const std::map<std::string, Value>& values) {
  // One entry per line so the file stays readable by a person.
  std::string body = "{\"format\": " + std::to_string(kFormat) + ", \"entries\": [";
  bool first = true;
  for (const auto& [key, value] : values) {
    ordered_json e = ordered_json::object();
    if (isValidUtf8(key))
      e["key"] = key;
    else
      e["keyHex"] = toHex(key);
    if (const auto* i = std::get_if<int32_t>(&value)) {
      e["int"] = *i;
    } else if (const auto* b = std::get_if<bool>(&value)) {
      e["bool"] = *b;
    } else {
      const auto& s = std::get<std::string>(value);
      if (isValidUtf8(s))
        e["string"] = s;
      else
        e["hex"] = toHex(s);
    }
    body += first ? "\n" : ",\n";
    body += e.dump();
    first = false;
  }
  body += "\n]}\n";
  return seal(body);
}

std::string KeyValueStore::seal(const std::string& body) { return body + trailerFor(body); }

bool KeyValueStore::parse(const std::string& text, std::map<std::string, Value>& result,
                          std::string& reason) {
  // Filled aside so that a refused text hands back nothing at all.
  result.clear();
  std::map<std::string, Value> out;
  if (text.empty()) {
    reason = "the file is empty";
    return false;
  }
  if (text.back() != '\n') {
    reason = "the integrity trailer is missing (truncated?)";
    return false;
  }
  size_t lineStart = text.size() < 2 ? std::string::npos : text.rfind('\n', text.size() - 2);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  std::string body = text.substr(0, lineStart);
  std::string trailer = text.substr(lineStart);
  unsigned long crc = 0;
  size_t length = 0;
  char tail = 0;
  if (std::sscanf(trailer.c_str(), "crc32 %8lx length %zu%c", &crc, &length, &tail) != 3 || tail != '\n') {
    reason = "the integrity trailer is missing (truncated?)";
    return false;
  }
  if (length != body.size()) {
    reason = "its length is " + std::to_string(body.size()) + " bytes instead of " +
             std::to_string(length) + " (truncated?)";
    return false;
  }
  if (trailer != trailerFor(body)) {
    reason = "its checksum does not match (damaged content)";
    return false;
  }

  auto doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    reason = "its content is not a JSON object";
    return false;
  }
  auto fmt = doc.find("format");
  if (fmt == doc.end() || !fmt->is_number_integer() || fmt->get<int64_t>() != kFormat) {
    reason = "it has an unknown format";
    return false;
  }
  auto entries = doc.find("entries");
  if (entries == doc.end() || !entries->is_array()) {
    reason = "it has no list of entries";
    return false;
  }
  for (const auto& e : *entries) {
    if (!e.is_object() || e.size() != 2) {
      reason = "an entry is malformed";
      return false;
    }
    std::string key;
    if (auto k = e.find("key"); k != e.end() && k->is_string()) {
      key = k->get<std::string>();
    } else if (auto kh = e.find("keyHex"); kh != e.end() && kh->is_string()) {
      if (!fromHex(kh->get<std::string>(), key)) {
        reason = "an entry has a bad hex key";
        return false;
      }
    } else {
      reason = "an entry has no key";
      return false;
    }
    Value value;
    if (auto i = e.find("int"); i != e.end()) {
      if (!i->is_number_integer()) {
        reason = "the integer of \"" + key + "\" is not a whole number";
        return false;
      }
      bool fits = i->is_number_unsigned() ? i->get<uint64_t>() <= uint64_t(INT32_MAX)
                                          : i->get<int64_t>() >= INT32_MIN && i->get<int64_t>() <= INT32_MAX;
      if (!fits) {
        reason = "the integer of \"" + key + "\" is out of range";
        return false;
      }
      value = static_cast<int32_t>(i->get<int64_t>());
    } else if (auto b = e.find("bool"); b != e.end() && b->is_boolean()) {
      value = b->get<bool>();
    } else if (auto s = e.find("string"); s != e.end() && s->is_string()) {
      value = s->get<std::string>();
    } else if (auto h = e.find("hex"); h != e.end() && h->is_string()) {
      std::string bytes;
      if (!fromHex(h->get<std::string>(), bytes)) {
        reason = "the value of \"" + key + "\" is bad hex";
        return false;
      }
      value = std::move(bytes);
    } else {
      reason = "the entry \"" + key + "\" has no value of a known type";
      return false;
    }
    if (!out.emplace(std::move(key), std::move(value)).second) {
      reason = "a key appears twice";
      return false;
    }
  }
  result = std::move(out);
  return true;
}

KeyValueStore::FileState KeyValueStore::loadFile(const std::string& file, std::map<std::string, Value>& out,
                                                 std::string& reason) const {
  out.clear();
  // Non-blocking, so that a FIFO in the file's place cannot hold start-up
  // waiting for a writer; what the file really is is checked right after.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return FileState::Missing;
    reason = "it cannot be opened (" + errnoText() + ")";
    // A symlink loop or a socket is no store; anything else (no permission,
    // an I/O error, no descriptors left) says nothing about the content.
    return err == ELOOP || err == ENXIO || err == ENODEV || err == EISDIR ? FileState::Damaged
                                                                           : FileState::Unreadable;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    reason = "it cannot be examined (" + errnoText() + ")";
    return FileState::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = S_ISDIR(st.st_mode)    ? "it is a folder, not a file"
             : S_ISFIFO(st.st_mode) ? "it is a FIFO, not a regular file"
             : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "it is a device, not a regular file"
                                                           : "it is not a regular file";
    return FileState::Damaged;
  }
  auto tooLarge = [&](unsigned long long bytes) {
    reason = "it is " + std::to_string(bytes) + " bytes, more than a store can be (" +
             std::to_string(kMaxFileBytes) + ")";
    return FileState::Damaged;
  };
  if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) return tooLarge(st.st_size);
  std::string text;
  char buf[16384];
  // One byte past the cap tells a file that grew since fstat from one that fits.
  while (text.size() <= kMaxFileBytes) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = "it cannot be read (" + errnoText() + ")";
      return FileState::Unreadable;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  if (text.size() > kMaxFileBytes) return tooLarge(text.size());
  return parse(text, out, reason) ? FileState::Good : FileState::Damaged;
}

std::string KeyValueStore::setAside(const std::string& file) const {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::string base = file + ".corrupt-" + stamp;
  std::string target = base;
  // Never replace an older damaged copy: someone may still want to look at it.
  for (int i = 2; ::access(target.c_str(), F_OK) == 0; ++i) target = base + "-" + std::to_string(i);
  if (std::rename(file.c_str(), target.c_str()) != 0) return "";
  fsyncFolder(folder_);
  return target;
}

KeyValueStore::~KeyValueStore() { releaseLock(); }

void KeyValueStore::releaseLock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

bool KeyValueStore::open(const std::string& folderPath, const std::string& fileName) {
  folder_.clear();
  path_.clear();
  mainIsGood_ = false;
  openError_ = OpenError::None;
  releaseLock();
  // A failed open must not pass for a memory-only store: puts then report false.
  auto refuse = [this](OpenError why) {
    openError_ = why;
    dirty_ = true;
    releaseLock();
    return false;
  };
  std::error_code ec;
  fs::create_directories(folderPath, ec);
  if (ec || !fs::is_directory(folderPath, ec)) {
    log("store: cannot use the folder \"%s\" (%s); settings are kept in memory only and will be lost "
        "at exit",
        folderPath.c_str(), ec ? ec.message().c_str() : "not a folder");
    return refuse(OpenError::Folder);
  }
  std::string mainPath = (fs::path(folderPath) / fileName).string();
  std::string backupPath = mainPath + ".bak";

  // Two processes saving into one folder would each rewrite the whole file
  // from their own memory and undo the other's changes. The lock is released
  // by the kernel when the process ends, however it ends. A folder where no
  // lock file can be made (read-only) cannot be written by anyone either.
  std::string lockPath = mainPath + ".lock";
  int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (lockFd >= 0) {
    struct stat st {};
    if (::fstat(lockFd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(lockFd);
      lockFd = -1;
      log("store: \"%s\" is not a regular file; the folder is used without a lock", lockPath.c_str());
    } else if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      const std::string why = errnoText();
      ::close(lockFd);
      if (busy) {
        log("store: the folder \"%s\" is in use by another running copy of the game; nothing is saved "
            "from this one",
            folderPath.c_str());
        return refuse(OpenError::InUse);
      }
      lockFd = -1;
      log("store: cannot lock \"%s\" (%s); the folder is used without a lock", lockPath.c_str(), why.c_str());
    }
  }
  lockFd_ = lockFd;

  std::map<std::string, Value> loaded, fromBackup;
  std::string mainReason, backupReason;
  const FileState mainState = loadFile(mainPath, loaded, mainReason);
  const FileState backupState = loadFile(backupPath, fromBackup, backupReason);
  // A file that exists and cannot be read holds what it held: taking the
  // other copy would quietly go back in time, and writing would replace it.
  if (mainState == FileState::Unreadable || backupState == FileState::Unreadable) {
    const bool mainBad = mainState == FileState::Unreadable;
    log("store: \"%s\" exists but %s; it is not damaged, so it and %s are left untouched and nothing is "
        "saved until it can be read (check its owner and permissions)",
        mainBad ? mainPath.c_str() : backupPath.c_str(), mainBad ? mainReason.c_str() : backupReason.c_str(),
        mainBad ? ("the backup \"" + baseName(backupPath) + "\"").c_str()
                : ("the store \"" + baseName(mainPath) + "\"").c_str());
    return refuse(OpenError::Unreadable);
  }
  folder_ = folderPath;

  // A temporary file is a write that a kill interrupted before its rename;
  // the put it belonged to never returned, so nothing promised is in it.
  for (const auto& entry : fs::directory_iterator(folderPath, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(fileName + ".tmp", 0) == 0) fs::remove(entry.path(), ec);
  }

  const bool mainExists = mainState != FileState::Missing;
  const bool backupExists = backupState != FileState::Missing;
  if (mainState == FileState::Good) {
    mainIsGood_ = true;
    // The next put renames the main file over the backup; a damaged backup
    // is kept aside first rather than silently replaced.
    if (backupState == FileState::Damaged) {
      std::string aside = setAside(backupPath);
      log("store: the backup \"%s\" is unreadable: %s; %s (the store itself is fine)", backupPath.c_str(),
          backupReason.c_str(),
          aside.empty() ? "it could not be set aside" : ("kept it as \"" + baseName(aside) + "\"").c_str());
    }
  } else {
    loaded.clear();
    std::string asideMain;
    if (mainExists) asideMain = setAside(mainPath);
    std::string what = mainExists ? "\"" + mainPath + "\" is unreadable: " + mainReason + "; " +
                                        (asideMain.empty() ? "it could not be set aside"
                                                           : "kept it as \"" + baseName(asideMain) + "\"")
                                  : "\"" + mainPath + "\" is missing";
    if (backupState == FileState::Good) {
      loaded = std::move(fromBackup);
      log("store: %s; restored %zu keys from the backup \"%s\"", what.c_str(), loaded.size(),
          baseName(backupPath).c_str());
    } else if (backupExists) {
      std::string asideBackup = setAside(backupPath);
      std::string kept = asideBackup.empty() ? "it could not be set aside"
                                             : "kept it as \"" + baseName(asideBackup) + "\"";
      log("store: %s; the backup \"%s\" is unreadable too: %s; %s; starting with an empty store",
          what.c_str(), baseName(backupPath).c_str(), backupReason.c_str(), kept.c_str());
    } else if (mainExists) {
      log("store: %s; there is no backup; starting with an empty store", what.c_str());
    }
    // A first launch (neither file) is the normal empty start and says nothing.
  }

  // Keys put before open() win over the file: they are the newer news.
  bool hadMemory = !values_.empty();
  for (auto& [k, v] : loaded) values_.emplace(k, std::move(v));
  path_ = mainPath;
  // After a recovery the main file is rewritten at once, so the next start
  // finds a good file and does not report the same damage again.
  bool recovered = !mainIsGood_ && (mainExists || backupExists);
  bool pending = dirty_ || recovered || hadMemory;
  dirty_ = false;
  if (pending) writeNow();
  return true;
}

int32_t KeyValueStore::getInteger(const std::string& key, int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

bool KeyValueStore::getBool(const std::string& key, bool def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<bool>(&it->second);
  return v ? *v : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

KeyValueStore::ValueType KeyValueStore::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return ValueType::Missing;
  switch (it->second.index()) {
    case 0: return ValueType::Integer;
    case 1: return ValueType::Bool;
    default: return ValueType::String;
  }
}

bool KeyValueStore::putInteger(const std::string& key, int32_t value) { return put(key, value); }
bool KeyValueStore::putBool(const std::string& key, bool value) { return put(key, value); }
bool KeyValueStore::putString(const std::string& key, const std::string& value) { return put(key, value); }

bool KeyValueStore::put(const std::string& key, Value value) {
  auto it = values_.find(key);
  // Rewriting an unchanged value would only cost an fsync: the disk has it.
  if (it != values_.end() && it->second == value && !dirty_) return true;
  values_[key] = std::move(value);
  return persist();
}

bool KeyValueStore::remove(const std::string& key) {
  if (values_.erase(key) == 0 && !dirty_) return true;
  return persist();
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(&store) { ++store_->batchDepth_; }

KeyValueStore::Batch::~Batch() { commit(); }

bool KeyValueStore::Batch::commit() {
  if (!store_) return true;
  KeyValueStore* s = store_;
  store_ = nullptr;
  return s->endBatch();
}

bool KeyValueStore::endBatch() {
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ > 0 || !batchOwed_) return true;
  batchOwed_ = false;
  return writeNow();
}

bool KeyValueStore::persist() {
  if (batchDepth_ > 0) {
    batchOwed_ = true;
    return true;
  }
  return writeNow();
}

bool KeyValueStore::writeNow() {
  if (path_.empty()) {
    // Never opened: memory only by choice. After a failed open the disk
    // was asked for and could not be had.
    return !dirty_;
  }
  std::string text = serialize(values_);
  std::string tmpPath = path_ + ".tmp";
  std::string backupPath = path_ + ".bak";
  auto fail = [&](const char* step) {
    log("store: could not save to \"%s\" (%s: %s); the change is kept in memory and will be written "
        "with the next one",
        path_.c_str(), step, errnoText().c_str());
    dirty_ = true;
    return false;
  };

  // Made afresh: whatever might stand at that name is never written through.
  ::unlink(tmpPath.c_str());
  int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail("creating the temporary file");
  if (!writeAll(fd, text) || ::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(tmpPath.c_str());
    errno = saved;
    return fail("writing the temporary file");
  }
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(tmpPath.c_str());
    errno = saved;
    return fail("closing the temporary file");
  }
  // The current file is a verified earlier version: it becomes the backup by
  // an atomic rename, so there is always one good copy on disk. A kill
  // between the two renames leaves only the backup, which open() restores.
  if (mainIsGood_) {
    if (std::rename(path_.c_str(), backupPath.c_str()) == 0)
      mainIsGood_ = false;
    else if (errno != ENOENT)
      log("store: could not keep the backup \"%s\" (%s)", backupPath.c_str(), errnoText().c_str());
  }
  if (std::rename(tmpPath.c_str(), path_.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmpPath.c_str());
    errno = saved;
    return fail("renaming the temporary file");
  }
  mainIsGood_ = true;
  if (!fsyncFolder(folder_)) return fail("syncing the folder");
  dirty_ = false;
  return true;
}

}  // namespace eng
