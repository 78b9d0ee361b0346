// The log file of a windowed run: every log line also goes to
// $XDG_STATE_HOME/billiards/log.txt (~/.local/state/billiards/log.txt), so a
// player can send it when something goes wrong. It is kept small: past
// kMaxBytes the file is moved to log.old.txt and a new one started, so at most
// two files of that size exist.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace game {

class LogFile {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  // Opens (creating its folder) for appending; a file already at the limit is
  // rotated first. A folder or file that cannot be made leaves it closed, and
  // every write then does nothing: the log never stops the game.
  explicit LogFile(std::string path, std::size_t maxBytes = kMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Appends one line with the local time in front, flushed at once (a crash
  // must not lose the lines before it); rotates when the file is full.
  void write(const std::string& line);

  const std::string& path() const { return path_; }
  std::string oldPath() const;

  // Sends every log line to standard error and to the file at `path`, for
  // the rest of the run.
  static void install(const std::string& path);

 private:
  void open();
  void rotate();

  std::string path_;
  std::size_t maxBytes_;
  std::FILE* file_ = nullptr;
  std::size_t size_ = 0;
};

// $XDG_STATE_HOME/billiards/log.txt, or ~/.local/state/billiards/log.txt.
std::string defaultLogPath();

}  // namespace game
