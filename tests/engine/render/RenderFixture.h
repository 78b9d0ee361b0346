// Shared set-up for the render tests: an offscreen renderer, a temporary
// resource root holding pictures made in code and links to the system fonts,
// and a captured log.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace rtest {

namespace fs = std::filesystem;

// Writes a w x h PNG whose pixel colours come from fn(x, y) (y from the top).
inline void writePng(const fs::path& file, int w, int h,
                     const std::function<eng::Color4B(int, int)>& fn) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      eng::Color4B c = fn(x, y);
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

inline void writeSolidPng(const fs::path& file, int w, int h, eng::Color4B c) {
  writePng(file, w, h, [c](int, int) { return c; });
}

// Colours compared within a tolerance per channel (the software rasterizer
// rounds a little differently from straight maths).
inline bool near(eng::Color4B a, eng::Color4B b, int tol = 6) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

inline std::string str(eng::Color4B c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

inline int luminance(eng::Color4B c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 180;

  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("render-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "fonts");
    linkFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf");
    linkFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf");
    linkFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "wqy-microhei.ttc");
    savedPaths_ = eng::FileUtils::getInstance().getSearchPaths();
    eng::FileUtils::getInstance().setSearchPaths({root_.string()});
    eng::TextureCache::getInstance().removeAllTextures();
    eng::TextureCache::getInstance().forgetFailures();
    eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    renderer_ = eng::Renderer::createOffscreen(kW, kH);
    ASSERT_NE(renderer_, nullptr);
    useUnitScale();
  }

  void TearDown() override {
    renderer_.reset();
    eng::setLogSink({});
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // One design point per pixel, origin at the bottom left of the target:
  // pixel (x, kH - 1 - y) holds design point (x + 0.5, y + 0.5).
  void useUnitScale() {
    eng::Resolution r;
    r.policy = eng::ResolutionPolicy::FixedWidth;
    r.visible = eng::Size(kW, kH);
    r.scale = 1;
    renderer_->setResolution(r);
  }

  // Colour at design point (x, y) under unit scale.
  eng::Color4B at(float x, float y) { return renderer_->readPixel(int(x), kH - 1 - int(y)); }

  void render(eng::Node& scene, eng::Color4B clear = eng::Color4B(0, 0, 0, 255)) {
    renderer_->render(scene, clear);
  }

  std::string picture(const std::string& rel, int w, int h, eng::Color4B c) {
    writeSolidPng(root_ / rel, w, h, c);
    return rel;
  }

  bool logged(const std::string& part) const {
    for (const auto& l : logs_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  int countLogged(const std::string& part) const {
    int n = 0;
    for (const auto& l : logs_)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }

  fs::path root_;
  std::vector<std::string> logs_;
  std::unique_ptr<eng::Renderer> renderer_;

 private:
  void linkFont(const char* from, const char* name) {
    std::error_code ec;
    fs::create_symlink(from, root_ / "fonts" / name, ec);
  }
  std::vector<std::string> savedPaths_;
};

}  // namespace rtest
