// Pictures drawn by SDL's software renderer (offscreen and headless frames).
//
// SDL 2.26's software triangle blitter interpolates texture coordinates in 32
// bits: once texel coordinates times a triangle's doubled area in pixels pass
// about 2^29 it samples wrong texels, among them a row above the picture. A
// 1280 x 720 picture at scale 0.8 is past that; it crashed whenever the page
// before the pixels was unmapped. The large-picture test draws with every SDL
// allocation placed against inaccessible pages, so a stray read ends the
// forked child that draws, whatever the heap layout happens to be.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using eng::Affine;
using eng::Color4B;
using eng::Rect;
using eng::Vec2;
using rtest::near;
using rtest::str;

// [SECTION] guarded heap ------------------------------------------------------

// An allocator for SDL in which every large block has inaccessible pages on
// both sides, the block touching one of them (before its start, or after its
// end). Small blocks and blocks made before it was installed use malloc.
class GuardedHeap {
 public:
  static void install(bool touchEnd) {
    touchEnd_ = touchEnd;
    SDL_SetMemoryFunctions(alloc, calloc0, realloc0, release);
  }

 private:
  static constexpr size_t kLarge = 16 * 1024;
  static constexpr size_t kGuard = 64 * 1024;
  struct Block {
    char* map;
    size_t mapLen;
    size_t size;
  };
  static std::map<char*, Block>& blocks() {
    static std::map<char*, Block> b;
    return b;
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static void* alloc(size_t n) {
    if (n < kLarge) return std::malloc(n);
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t body = (n + page - 1) / page * page;
    const size_t len = body + 2 * kGuard;
    void* m = mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    char* map = static_cast<char*>(m);
    mprotect(map, kGuard, PROT_NONE);
    mprotect(map + kGuard + body, kGuard, PROT_NONE);
    char* user = touchEnd_ ? map + kGuard + body - ((n + 15) & ~size_t(15)) : map + kGuard;
    std::lock_guard<std::mutex> lock(mutex());
    blocks()[user] = Block{map, len, n};
    return user;
  }
  static void* calloc0(size_t count, size_t size) {
    void* p = alloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
  }
  static void* realloc0(void* p, size_t n) {
    if (!p) return alloc(n);
    size_t old = 0;
    {
      std::lock_guard<std::mutex> lock(mutex());
      auto it = blocks().find(static_cast<char*>(p));
      if (it != blocks().end()) old = it->second.size;
    }
    if (old == 0 && n < kLarge) return std::realloc(p, n);
    if (old == 0) old = malloc_usable_size(p);
    void* q = alloc(n);
    if (q) std::memcpy(q, p, std::min(old, n));
    release(p);
    return q;
  }
  static void release(void* p) {
    if (!p) return;
    std::unique_lock<std::mutex> lock(mutex());
    auto it = blocks().find(static_cast<char*>(p));
    if (it == blocks().end()) {
      lock.unlock();
      std::free(p);
      return;
    }
    munmap(it->second.map, it->second.mapLen);
    blocks().erase(it);
  }
  static inline bool touchEnd_ = false;
};

// [SECTION] large pictures ----------------------------------------------------

// A 1280 x 720 picture whose colour tells where it was sampled:
// r = x mod 256, g = y mod 256, b = 40 * (x / 256) + 10 * (y / 256).
Color4B texelAt(int x, int y) {
  return Color4B(uint8_t(x & 255), uint8_t(y & 255), uint8_t(40 * (x >> 8) + 10 * (y >> 8)), 255);
}

std::vector<uint8_t> positionPicture(int w, int h) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color4B c = texelAt(x, y);
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  return px;
}

struct LargeQuadCase {
  const char* what;
  int screenW, screenH;
  float scale;    // pixels per design point; 0: the screen's own policy,
                  // with the picture filling the design area
  Vec2 shift;     // pixels from the screen's centre to the picture's centre
  float degrees;  // the picture turned about its centre
  bool flipX;
  eng::PixelRect clip;  // empty: no clip
};

// Draws each case and checks the picture at a grid of points; returns the
// failures, one line each.
std::string drawLargeQuads(const std::vector<LargeQuadCase>& cases) {
  constexpr int kW = 1280, kH = 720;
  const std::vector<uint8_t> pixels = positionPicture(kW, kH);
  std::string failures;
  for (const LargeQuadCase& c : cases) {
    auto renderer = eng::Renderer::createOffscreen(c.screenW, c.screenH);
    auto tex = eng::Texture::createFromPixels(kW, kH, pixels.data());
    if (!renderer || !tex) return "cannot create the renderer or the picture";
    Vec2 centre(kW / 2.f, kH / 2.f);  // design point
    if (c.scale > 0) {
      eng::Resolution res;
      res.visible = eng::Size(c.screenW / c.scale, c.screenH / c.scale);
      res.scale = c.scale;
      renderer->setResolution(res);
      centre = renderer->toDesign(Vec2(c.screenW / 2.f + c.shift.x, c.screenH / 2.f + c.shift.y));
    }

    const float r = eng::degToRad(c.degrees), co = std::cos(r), si = std::sin(r);
    Affine turn;
    turn.a = co;
    turn.b = si;
    turn.c = -si;
    turn.d = co;
    turn.tx = centre.x;
    turn.ty = centre.y;
    Affine toCentre;
    toCentre.tx = -kW / 2.f;
    toCentre.ty = -kH / 2.f;
    const Affine world = turn * toCentre;

    // A clear colour the picture never has shows pixels left uncovered.
    const Color4B hole(0, 0, 255, 255);
    renderer->beginFrame(hole);
    if (!c.clip.empty()) renderer->pushClip(c.clip);
    renderer->drawQuad(tex.get(), world, Rect(0, 0, kW, kH), Rect(0, 0, 1, 1), Color4B(),
                       eng::BlendMode::Normal, 0, c.flipX);
    if (!c.clip.empty()) renderer->popClip();
    renderer->endFrame();

    const eng::PixelRect visible = c.clip.empty() ? eng::PixelRect{0, 0, c.screenW, c.screenH} : c.clip;
    const Affine toPixel = renderer->designToPixel() * world;
    // No holes inside the picture (cracks between the pieces it was drawn in).
    SDL_Surface* frame = renderer->captureFrame();
    if (!frame) return "cannot read the frame back";
    const Affine toLocal = toPixel.inverse();
    const float inset = std::max(2.f, 1.5f / renderer->scale());
    int holes = 0;
    for (int y = visible.y; y < visible.y + visible.h; ++y)
      for (int x = visible.x; x < visible.x + visible.w; ++x) {
        const uint8_t* p = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        if (p[0] != hole.r || p[1] != hole.g || p[2] != hole.b) continue;
        const Vec2 l = toLocal.apply(Vec2(x + 0.5f, y + 0.5f));
        if (l.x > inset && l.y > inset && l.x < kW - inset && l.y < kH - inset) ++holes;
      }
    SDL_FreeSurface(frame);
    if (holes > 0)
      failures += std::string(c.what) + ": " + std::to_string(holes) + " pixels left uncovered\n";
    // Texel coordinates away from the mod-256 wraps, where filtering mixes 255 and 0.
    for (int tx = 64; tx < kW; tx += 128)
      for (int ty = 64; ty < kH; ty += 128) {
        const float lx = c.flipX ? float(kW - tx) : float(tx);
        const Vec2 p = toPixel.apply(Vec2(lx, float(kH - ty)));
        const int px = int(std::floor(p.x)), py = int(std::floor(p.y));
        if (px < visible.x + 2 || py < visible.y + 2 || px >= visible.x + visible.w - 2 ||
            py >= visible.y + visible.h - 2)
          continue;
        const Color4B want = texelAt(tx, ty), got = renderer->readPixel(px, py);
        auto wrapped = [](int a, int b) { return std::min(std::abs(a - b), 256 - std::abs(a - b)); };
        if (wrapped(got.r, want.r) > 3 || wrapped(got.g, want.g) > 3 || std::abs(got.b - want.b) > 3) {
          failures += std::string(c.what) + ": texel (" + std::to_string(tx) + ", " + std::to_string(ty) +
                      ") at pixel (" + std::to_string(px) + ", " + std::to_string(py) + ") shows " +
                      str(got) + ", wanted " + str(want) + "\n";
          tx = kW;  // one line per case
          break;
        }
      }
  }
  return failures;
}

// Runs in a forked child: draws the cases on the guarded heap and exits 0
// when every picture came out right.
[[noreturn]] void drawOnGuardedHeap(bool touchEnd, const std::vector<LargeQuadCase>& cases) {
  GuardedHeap::install(touchEnd);
  const std::string failures = drawLargeQuads(cases);
  std::fputs(failures.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(failures.empty() ? 0 : 1);
}

TEST(LargePictures, drawAtAnyScaleOffsetTurnOrClipWithoutReadingOutsideThemselves) {
  const eng::PixelRect none{};
  const std::vector<LargeQuadCase> cases = {
      {"0.8 filling a 1024x576 screen", 1024, 576, 0, {0, 0}, 0, false, none},
      {"0.8 in a 1024x768 letterbox", 1024, 768, 0, {0, 0}, 0, false, none},
      {"0.8 mirrored", 1024, 576, 0.8f, {0, 0}, 0, true, none},
      {"0.8 at a fractional offset", 1024, 576, 0.8f, {0.3f, 0.7f}, 0, false, none},
      {"0.8 turned a quarter", 1024, 768, 0.8f, {0, 0}, 90, false, none},
      {"0.8 turned half a circle", 1024, 576, 0.8f, {0, 0}, 180, false, none},
      {"0.8 turned 7 degrees in a clip", 1024, 576, 0.8f, {0, 0}, 7, false, {100, 80, 600, 300}},
      {"0.5", 1024, 576, 0.5f, {100, 50}, 0, false, none},
      {"0.675, where the blitter's sums first overflow", 1024, 576, 0.675f, {0, 0}, 0, false, none},
      {"1 reaching off the screen", 1024, 576, 1, {-100, -50}, 0, false, none},
      {"1 turned 30 degrees", 1024, 576, 1, {0, 0}, 30, false, none},
      {"1.25 mirrored and turned 200 degrees", 1024, 576, 1.25f, {40, -30}, 200, true, none},
      {"40 times, upright", 1024, 576, 40, {300, 200}, 0, false, none},
      {"34 times, turned 107 degrees", 1024, 576, 34, {-500, 100}, 107, false, none},
      {"far off the screen", 1024, 576, 1, {-50000, 0}, 15, false, none},
  };
  for (bool touchEnd : {false, true})
    EXPECT_EXIT(drawOnGuardedHeap(touchEnd, cases), ::testing::ExitedWithCode(0), "")
        << (touchEnd ? "guard pages after each block" : "guard pages before each block");
}

// [SECTION] rectangle copies -------------------------------------------------

using SoftwareRaster = rtest::RenderTest;

// The pixels (under unit scale) that a quad at design rectangle r covers,
// turned by `radians` about its centre.
std::vector<bool> coverage(eng::Renderer& renderer, eng::Texture* tex, const Rect& r, float radians) {
  Affine world;
  world.a = std::cos(radians);
  world.b = std::sin(radians);
  world.c = -std::sin(radians);
  world.d = std::cos(radians);
  world.tx = r.midX() - (world.a * r.midX() + world.c * r.midY());
  world.ty = r.midY() - (world.b * r.midX() + world.d * r.midY());
  renderer.beginFrame(Color4B(0, 0, 0, 255));
  renderer.drawQuad(tex, world, r, Rect(0, 0, 1, 1), Color4B(), eng::BlendMode::Normal, 0);
  renderer.endFrame();
  std::vector<bool> covered;
  for (int y = 0; y < renderer.pixelHeight(); ++y)
    for (int x = 0; x < renderer.pixelWidth(); ++x) covered.push_back(renderer.readPixel(x, y).r > 128);
  return covered;
}

TEST_F(SoftwareRaster, rectangleCopiesCoverThePixelsTheTrianglesTheyReplaceWouldCover) {
  auto tex = eng::Texture::createFromPixels(2, 2, std::vector<uint8_t>(16, 255).data());
  ASSERT_NE(tex, nullptr);
  // Edges 0.01 pixel or more from whole pixels (where the rasterizer snaps
  // corners), so the tiny turn below cannot move one across. The last two reach off the target:
  // stretched copies there stay triangles, so only their fills are compared.
  const Rect rects[] = {{10.02f, 10.02f, 20, 8}, {10.4f, 20.6f, 20.2f, 7.7f},   {30.45f, 40.45f, 3, 3},
                        {50.49f, 60.51f, 0.6f, 0.4f}, {-5.3f, 100.2f, 12, 30}, {300.7f, 170.2f, 40, 40}};
  for (const Rect& r : rects)
    for (eng::Texture* t : {static_cast<eng::Texture*>(nullptr), tex.get()}) {
      if (t && (r.minX() < 0 || r.maxX() > kW || r.maxY() > kH)) continue;
      // A turn moving the corners by 0.004 pixel keeps the pixels but is no
      // longer a rectangle, so the second frame is drawn as triangles.
      const float turn = 0.004f / std::hypot(r.size.width / 2, r.size.height / 2);
      const std::vector<bool> copied = coverage(*renderer_, t, r, 0);
      const int copies = renderer_->lastFrameStats().copies;
      const std::vector<bool> triangles = coverage(*renderer_, t, r, turn);
      EXPECT_EQ(renderer_->lastFrameStats().copies, 0);
      const bool any = std::count(copied.begin(), copied.end(), true) > 0;
      EXPECT_EQ(copies, any ? 1 : 0);
      int differ = 0;
      for (size_t i = 0; i < copied.size(); ++i) differ += copied[i] != triangles[i];
      EXPECT_EQ(differ, 0) << (t ? "copy" : "fill") << " of " << r.minX() << ", " << r.minY() << " "
                           << r.size.width << " x " << r.size.height;
    }
}

struct BlendCase {
  const char* what;
  uint8_t pictureAlpha;  // alpha of every pixel but the first, which is transparent when asked
  bool oneClearPixel;
  uint8_t opacity;  // the sprite's
  Color4B expectMiddle, expectClearPixel;
};

TEST_F(SoftwareRaster, picturesSkipBlendingOnlyWhenTheyAndTheirColourAreWhollyOpaque) {
  const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
  const std::vector<BlendCase> cases = {
      {"opaque", 255, false, 255, blue, blue},
      {"opaque but faded", 255, false, 128, Color4B(127, 0, 128, 255), Color4B(127, 0, 128, 255)},
      {"one clear pixel", 255, true, 255, blue, red},
      {"translucent", 128, false, 255, Color4B(127, 0, 128, 255), Color4B(127, 0, 128, 255)},
  };
  for (const BlendCase& c : cases) {
    std::vector<uint8_t> px;
    for (int i = 0; i < 16 * 16; ++i) px.insert(px.end(), {0, 0, 255, c.pictureAlpha});
    if (c.oneClearPixel) px[3] = 0;
    auto tex = eng::Texture::createFromPixels(16, 16, px.data());
    ASSERT_NE(tex, nullptr);
    auto sprite = eng::Sprite::createWithTexture(tex);
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(40, 40);  // texel (0, 0) at design (40.5, 55.5)
    sprite->setOpacity(c.opacity);
    auto scene = eng::Node::create();
    scene->addChild(sprite);
    render(*scene, red);
    EXPECT_EQ(renderer_->lastFrameStats().copies, 1) << c.what;
    EXPECT_TRUE(near(at(48, 48), c.expectMiddle, 3)) << c.what << ": " << str(at(48, 48));
    EXPECT_TRUE(near(at(40, 55), c.expectClearPixel, 3)) << c.what << ": " << str(at(40, 55));
  }
}

TEST(TextureOpacity, isScannedOnceAndAgainAfterThePixelsChange) {
  std::vector<uint8_t> px(4 * 4 * 4, 255);
  auto tex = eng::Texture::createFromPixels(4, 4, px.data());
  ASSERT_NE(tex, nullptr);
  EXPECT_TRUE(tex->isOpaque());
  reinterpret_cast<uint8_t*>(tex->pixels())[4 * 5 + 3] = 254;
  EXPECT_TRUE(tex->isOpaque()) << "unchanged until marked dirty";
  tex->markDirty();
  EXPECT_FALSE(tex->isOpaque());
  auto streaming = eng::Texture::createStreaming(4, 4);
  ASSERT_NE(streaming, nullptr);
  EXPECT_FALSE(streaming->isOpaque()) << "its pixels change every frame";
}

}  // namespace
