/*
 * Appends time-stamped lines to a file and starts a new one when it reaches its size limit. The
 * constructor prepares the folder and opens the file; write keeps size_ up to date and calls
 * rotate, which closes, renames and reopens. A null file_ marks the log as closed.
 */
#include "main/LogFile.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "engine/core/Log.h"

namespace game {
namespace {

// Creates the folder and its parents; true when it exists afterwards.
bool makeDirs(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return !dir.empty() && std::filesystem::is_directory(dir, ec);
}

}  // namespace

LogFile::LogFile(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
  auto slash = path_.rfind('/');
  if (slash != std::string::npos && !makeDirs(path_.substr(0, slash))) return;
  open();
  if (file_ && size_ >= maxBytes_) rotate();
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

// Only a dot after the last slash starts an extension: "a/log.txt" gives "a/log.old.txt", while
// "a.b/log" gives "a.b/log.old".
std::string LogFile::oldPath() const {
  auto dot = path_.rfind('.');
  auto slash = path_.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path_ + ".old";
  return path_.substr(0, dot) + ".old" + path_.substr(dot);
}

void LogFile::open() {
  struct stat st {};
  // Only a regular file (or none yet) is appended to: never a FIFO or a device.
  if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return;
  file_ = std::fopen(path_.c_str(), "a");
  size_ = file_ ? static_cast<std::size_t>(st.st_size) : 0;
  // Starts the count from the length on disk, so lines from earlier runs count towards the limit.
  if (file_ && ::lstat(path_.c_str(), &st) == 0) size_ = static_cast<std::size_t>(st.st_size);
}

void LogFile::rotate() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  // Replaces the previous old file, so just one is kept.
  std::rename(path_.c_str(), oldPath().c_str());
  open();
}

void LogFile::write(const std::string& line) {
  if (!file_) return;
  char stamp[32] = "";
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  if (localtime_r(&now, &tm)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
  int n = std::fprintf(file_, "%s%s\n", stamp, line.c_str());
  std::fflush(file_);
  // fprintf returns a negative number on failure, which would become a huge size if added.
  if (n > 0) size_ += static_cast<std::size_t>(n);
  if (size_ >= maxBytes_) rotate();
}

void LogFile::install(const std::string& path) {
  auto file = std::make_shared<LogFile>(path);
  if (!file->isOpen()) {
    eng::log("the log file \"%s\" cannot be written; logging to the console only", path.c_str());
    return;
  }
  // The sink shares ownership, so the file stays open after install returns.
  eng::setLogSink([file](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    file->write(line);
  });
}

std::string defaultLogPath() {
  // A relative XDG_STATE_HOME is passed over in favour of HOME.
  if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x == '/') return std::string(x) + "/billiards/log.txt";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/state/billiards/log.txt";
  return "./billiards-log.txt";
}

}  // namespace game
