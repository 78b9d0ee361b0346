// What the window remembers between launches, and what it refuses to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/AppHost.h"
#include "engine/platform/WindowState.h"

namespace {

namespace fs = std::filesystem;

class WindowStateFile : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folder. The
  // folder is removed but not created, because the first-launch case needs it to be absent.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("window-state-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to be taken out before logs is destroyed.
    eng::setLogSink(nullptr);
    std::error_code ec;
    // With an error code a failed clean-up doesn't throw out of the tear-down.
    fs::remove_all(dir, ec);
  }
  std::string file() const { return (dir / "save" / "window.json").string(); }
  void write(const std::string& text) {
    fs::create_directories(dir / "save");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it. Binary mode keeps the bytes as given.
    std::ofstream(file(), std::ios::binary) << text;
  }
  fs::path dir;
  std::vector<std::string> logs;
};

TEST_F(WindowStateFile, KeepsTheSizeAndFullScreenFromOneLaunchToTheNext) {
  EXPECT_EQ(eng::loadWindowState(file()), std::nullopt) << "the first launch has none";
  EXPECT_TRUE(logs.empty()) << "and that is no fault";
  const eng::WindowState s{1000, 600, true};
  ASSERT_TRUE(eng::saveWindowState(file(), s)) << "the save folder is made on the way";
  EXPECT_EQ(eng::loadWindowState(file()), s);
  const eng::WindowState back{1600, 900, false};
  // The second save goes over an existing file, and all three fields differ from the first, so a
  // stale value would show.
  ASSERT_TRUE(eng::saveWindowState(file(), back));
  EXPECT_EQ(eng::loadWindowState(file()), back);
  EXPECT_FALSE(fs::exists(file() + ".tmp"));
}

TEST_F(WindowStateFile, AFileThatIsNotAWindowsSizeIsNotUsed) {
  // The far too long text is valid JSON with a usable size behind 100000 spaces, so only its
  // length can be the reason to refuse it.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "width=1000"},
      {"cut short", R"({"width": 1000, "hei)"},
      {"a list", "[1000, 600]"},
      {"no height", R"({"width": 1000})"},
      {"a string for a size", R"({"width": "1000", "height": 600})"},
      {"a fraction", R"({"width": 1000.5, "height": 600})"},
      {"too small", R"({"width": 10, "height": 600})"},
      {"negative", R"({"width": 1000, "height": -600})"},
      {"absurdly large", R"({"width": 1000000, "height": 600})"},
      {"full screen not a switch", R"({"width": 1000, "height": 600, "fullscreen": "yes"})"},
      {"far too long", std::string(100000, ' ') + R"({"width": 1000, "height": 600})"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that the count below belongs to this file alone.
    logs.clear();
    write(c.text);
    EXPECT_EQ(eng::loadWindowState(file()), std::nullopt) << c.what;
    EXPECT_EQ(logs.size(), 1u) << c.what << ": says why, once";
  }
  // The smallest and largest sizes are fine; full screen may be left out.
  write(R"({"width": 320, "height": 16384})");
  // Both limits are inclusive: 320 passes as a width and 16384 as a height. A missing full screen
  // entry reads as false, whereas one of the wrong type rejects the whole file.
  EXPECT_EQ(eng::loadWindowState(file()), (eng::WindowState{320, 16384, false}));
}

TEST_F(WindowStateFile, ASaveFolderThatCannotBeWrittenIsReportedNotFatal) {
  // A file where the folder should be: nothing can be made inside it, even by root.
  fs::create_directories(dir);
  std::ofstream(dir / "save") << "not a folder";
  EXPECT_FALSE(eng::saveWindowState(file(), eng::WindowState{}));
  // Counted before the load below, so the single line comes from the failed save.
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_EQ(eng::loadWindowState(file()), std::nullopt);
}

// Single words can mislead: Mesa occurs in names on both sides, and LLVM also occurs in the name
// of a hardware driver. An empty name counts as hardware.
TEST(WindowRenderer, ASoftwareOpenGlGivesWayToTheSoftwareRendererAHardwareOneDoesNot) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Microsoft Basic Render Driver", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::isSoftwareRasterizer(c.name), c.software) << c.name;
}

}  // namespace
