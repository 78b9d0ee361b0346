// Runs the real game binary headless with a script and reads what it wrote.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace scenario {

struct RunResult {
  int status = -1;       // exit status, or -1 when the process died by a signal
  std::string out, err;  // standard output and error
};

// A scratch folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "billiards-test-XXXXXX").string();
    char* p = ::mkdtemp(tmpl.data());
    path_ = p ? p : tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs build/billiards with `args` (already split into words) and, when given,
// the script text written to a file in `dir`.
inline RunResult runGame(const TempDir& dir, const std::vector<std::string>& args,
                         const std::string& script = "") {
  std::string cmd = shellQuote(std::string(BILLIARDS_BUILD_DIR) + "/billiards");
  for (const auto& a : args) cmd += " " + shellQuote(a);
  if (!script.empty()) {
    std::ofstream(dir.file("script.txt")) << script;
    cmd += " --script " + shellQuote(dir.file("script.txt"));
  }
  cmd += " >" + shellQuote(dir.file("out.txt")) + " 2>" + shellQuote(dir.file("err.txt")) + " </dev/null";
  int raw = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(dir.file("out.txt"));
  r.err = readFile(dir.file("err.txt"));
  return r;
}

// The usual options of a test run: headless, its own save folder, a fixed seed.
inline std::vector<std::string> baseArgs(const TempDir& dir, std::vector<std::string> more = {}) {
  std::vector<std::string> a = {"--headless", "--data-dir", dir.file("data"), "--seed", "7"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

inline nlohmann::json readJson(const std::string& path) { return nlohmann::json::parse(readFile(path)); }

// Runs the game like runGame, but with standard output and standard error in
// one stream in the order they were written (`dump` flushes each object), so a
// log line can be placed between the dumps around it. `out` holds the stream;
// `err` stays empty.
inline RunResult runGameMerged(const TempDir& dir, const std::vector<std::string>& args,
                               const std::string& script) {
  std::string cmd = shellQuote(std::string(BILLIARDS_BUILD_DIR) + "/billiards");
  for (const auto& a : args) cmd += " " + shellQuote(a);
  std::ofstream(dir.file("script.txt")) << script;
  cmd += " --script " + shellQuote(dir.file("script.txt"));
  cmd += " >" + shellQuote(dir.file("merged.txt")) + " 2>&1 </dev/null";
  int raw = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(dir.file("merged.txt"));
  return r;
}

// One line of a merged run: a JSON object written by `dump` or `node`, or a
// log line.
struct MergedLine {
  std::string text;
  nlohmann::json json;  // null for a log line
};

inline std::vector<MergedLine> splitMerged(const std::string& merged) {
  std::vector<MergedLine> lines;
  std::istringstream in(merged);
  std::string line;
  while (std::getline(in, line)) {
    MergedLine m{line, nullptr};
    if (!line.empty() && line[0] == '{') m.json = nlohmann::json::parse(line, nullptr, false);
    if (m.json.is_discarded()) m.json = nullptr;
    lines.push_back(std::move(m));
  }
  return lines;
}

}  // namespace scenario
