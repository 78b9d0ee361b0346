// The windowed run's log file: lines kept, the size bounded by rotation.
#include "main/LogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Writes real log files in a temporary folder and checks their contents, their size and the
// rotation to log.old.txt. The folder's path joins the process id and the current test's name, so
// it can only be made inside a running test and parallel runs stay apart. It is cleared before and
// after but never created here: a test that needs it makes it. Declare it before any log, so that
// the log is closed before the folder goes.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("billiards-log-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Folder() { fs::remove_all(path); }
  ~Folder() { fs::remove_all(path); }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(LogFile, CreatesItsFolderAndAppendsStampedLinesAcrossRuns) {
  Folder f;
  const std::string path = (f.path / "state/billiards/log.txt").string();
  { game::LogFile log(path); ASSERT_TRUE(log.isOpen()); log.write("first run"); }
  { game::LogFile log(path); log.write("second run"); }
  std::string text = slurp(path);
  EXPECT_NE(text.find("first run\n"), std::string::npos);
  EXPECT_NE(text.find("second run\n"), std::string::npos);
  EXPECT_LT(text.find("first run"), text.find("second run"));
  // Four year digits come first, so the fifth character is the dash.
  EXPECT_EQ(text.substr(4, 1), "-") << "each line starts with its date: " << text;
}

TEST(LogFile, NeverGrowsPastTwoFilesOfItsLimit) {
  Folder f;
  const std::string path = (f.path / "log.txt").string();
  game::LogFile log(path, 1000);
  // At 20 to 22 characters each, these lines exceed 10000 bytes even without stamps, enough to
  // fill a 1000-byte file many times over.
  for (int i = 0; i < 500; ++i) log.write("line " + std::to_string(i) + " of a long run");
  EXPECT_LE(fs::file_size(path), 1000u + 64);
  ASSERT_TRUE(fs::exists(f.path / "log.old.txt"));
  EXPECT_LE(fs::file_size(f.path / "log.old.txt"), 1000u + 64);
  EXPECT_NE(slurp(path).find("line 499 "), std::string::npos) << "the newest line is in the current file";
}

TEST(LogFile, AFullFileFromAnEarlierRunIsRotatedAtStart) {
  Folder f;
  fs::create_directories(f.path);
  // The temporary stream closes at the end of the statement, so all 2001 bytes are on disk before
  // the log opens.
  std::ofstream(f.path / "log.txt") << std::string(2000, 'x') << "\n";
  game::LogFile log((f.path / "log.txt").string(), 1000);
  log.write("fresh");
  EXPECT_EQ(fs::file_size(f.path / "log.old.txt"), 2001u);
  EXPECT_EQ(slurp(f.path / "log.txt").find('x'), std::string::npos);
}

TEST(LogFile, AnUnwritablePlaceOrASpecialFileLeavesItClosedAndHarmless) {
  Folder f;
  fs::create_directories(f.path);
  std::ofstream(f.path / "plain") << "a file where a folder should be";
  game::LogFile underAFile((f.path / "plain/log.txt").string());
  EXPECT_FALSE(underAFile.isOpen());
  underAFile.write("goes nowhere");  // no crash

  // Opening a FIFO for writing normally waits for a reader, and none ever comes here, so a
  // blocking open would hang the test.
  ASSERT_EQ(::mkfifo((f.path / "fifo.txt").c_str(), 0600), 0);
  game::LogFile fifo((f.path / "fifo.txt").string());  // must not block on the FIFO
  EXPECT_FALSE(fifo.isOpen());
}
