// Test support for the widgets: a temporary resource folder, tiny pictures
// written into it, and the fonts of the build tree, all on the search roots
// while a test runs.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiTypes.h"

namespace eng::ui {
// Readable failure messages for touch logs.
inline void PrintTo(TouchEventType t, std::ostream* os) {
  const char* names[] = {"Began", "Moved", "Ended", "Canceled"};
  *os << names[static_cast<int>(t)];
}
}  // namespace eng::ui

namespace uitest {

class TempResources {
 public:
  TempResources() {
    char tmpl[] = "/tmp/billiards-ui-XXXXXX";
    const char* made = mkdtemp(tmpl);
    root_ = made ? made : "/tmp";
    auto& fu = eng::FileUtils::getInstance();
    saved_ = fu.getSearchPaths();
    // Pictures and layouts here, fonts from the build's generated resources.
    fu.setSearchPaths({root_, std::string(BILLIARDS_BUILD_DIR) + "/gen"});
  }
  ~TempResources() {
    eng::FileUtils::getInstance().setSearchPaths(saved_);
    eng::TextureCache::getInstance().removeAllTextures();
    eng::TextureCache::getInstance().forgetFailures();
    std::error_code ec;
    if (root_ != "/tmp") std::filesystem::remove_all(root_, ec);
  }
  TempResources(const TempResources&) = delete;
  TempResources& operator=(const TempResources&) = delete;

  const std::string& root() const { return root_; }

  // Writes a text file at a path relative to the root; folders are made.
  void write(const std::string& rel, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(root_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }

  // Writes a w x h PNG of one colour.
  void picture(const std::string& rel, int w, int h, SDL_Color c = {255, 255, 255, 255}) const {
    std::filesystem::path p = std::filesystem::path(root_) / rel;
    std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, p.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }

 private:
  std::string root_;
  std::vector<std::string> saved_;
};

// An offscreen target at one design point per pixel, origin bottom left.
class Canvas {
 public:
  static constexpr int kW = 320, kH = 180;
  Canvas() : renderer_(eng::Renderer::createOffscreen(kW, kH)) {
    eng::Resolution r;
    r.policy = eng::ResolutionPolicy::FixedWidth;
    r.visible = eng::Size(kW, kH);
    r.scale = 1;
    if (renderer_) renderer_->setResolution(r);
  }
  bool ok() const { return renderer_ != nullptr; }
  void render(eng::Node& scene) { renderer_->render(scene, eng::Color4B(0, 0, 0, 255)); }
  // The colour at design point (x, y).
  eng::Color4B at(float x, float y) { return renderer_->readPixel(int(x), kH - 1 - int(y)); }
  bool dark(float x, float y) {
    auto c = at(x, y);
    return c.r < 30 && c.g < 30 && c.b < 30;
  }

 private:
  std::unique_ptr<eng::Renderer> renderer_;
};

}  // namespace uitest
