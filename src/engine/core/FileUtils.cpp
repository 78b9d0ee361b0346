/*
 * Resolves resource names against one process-wide, ordered list of folders and reads whole files.
 * Reading goes through the same lookup as path queries, so both agree on which file a name means.
 */
#include "engine/core/FileUtils.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace eng {
namespace {
bool isRegularFile(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
std::string withSlash(std::string r) {
  // The slash lets the lookup join by plain concatenation: "res" becomes "res/". An empty root
  // stays empty, so names are then tried relative to the working directory.
  if (!r.empty() && r.back() != '/') r.push_back('/');
  return r;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
  static FileUtils f;
  return f;
}

void FileUtils::setSearchPaths(std::vector<std::string> roots) {
  roots_.clear();
  for (auto& r : roots) roots_.push_back(withSlash(std::move(r)));
}

void FileUtils::addSearchPath(const std::string& root) { roots_.push_back(withSlash(root)); }

std::string FileUtils::fullPathForFilename(const std::string& file) const {
  if (file.empty()) return "";
  if (file.front() == '/') return isRegularFile(file) ? file : "";
  for (const auto& r : roots_) {
    std::string p = r + file;
    // Earlier roots shadow later ones.
    if (isRegularFile(p)) return p;
  }
  return "";
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& file) const {
  std::string p = fullPathForFilename(file);
  if (p.empty()) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace eng
