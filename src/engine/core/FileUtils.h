// Finds resource files through an ordered list of search roots.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
 public:
  static FileUtils& getInstance();

  // Roots are folders; a trailing slash is added when missing.
  void setSearchPaths(std::vector<std::string> roots);
  void addSearchPath(const std::string& root);
  const std::vector<std::string>& getSearchPaths() const { return roots_; }

  // The first existing root/file; an absolute path that exists is returned as
  // it is. "" when no root holds the file.
  std::string fullPathForFilename(const std::string& file) const;
  bool isFileExist(const std::string& file) const { return !fullPathForFilename(file).empty(); }
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> getStringFromFile(const std::string& file) const;

 private:
  std::vector<std::string> roots_;
};

}  // namespace eng
