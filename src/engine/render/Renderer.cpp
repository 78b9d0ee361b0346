#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Live renderers in creation order; current() is the last.
std::vector<Renderer*>& liveRenderers() {
  static std::vector<Renderer*> v;
  return v;
}
uint64_t g_nextId = 1;

SDL_BlendMode premultipliedMode() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode toSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Premultiplied: return premultipliedMode();
    case BlendMode::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// [SECTION] resolution policy ------------------------------------------------

Resolution computeResolution(int pixelW, int pixelH) {
  Resolution res;
  if (pixelW <= 0 || pixelH <= 0) return res;
  // Ratios compared in double: a 1340 x 1000 or 1296 x 720 screen gives the
  // same double as the literal thresholds, so the boundaries are exact.
  const double r = double(pixelW) / double(pixelH);
  if (r <= 1.34) {
    res.policy = ResolutionPolicy::ShowAll;
    res.visible = kDesignSize;
    res.scale = float(std::min(pixelW / double(kDesignSize.width), pixelH / double(kDesignSize.height)));
    // Whole-pixel borders keep the letterbox edges sharp.
    res.offset = Vec2(std::round((pixelW - kDesignSize.width * res.scale) / 2),
                      std::round((pixelH - kDesignSize.height * res.scale) / 2));
  } else if (r > 1.8) {
    res.policy = ResolutionPolicy::FixedHeight;
    res.visible = Size(float(kDesignSize.height * r), kDesignSize.height);
    res.scale = float(pixelH / double(kDesignSize.height));
  } else {
    res.policy = ResolutionPolicy::FixedWidth;
    res.visible = Size(kDesignSize.width, float(kDesignSize.width / r));
    res.scale = float(pixelW / double(kDesignSize.width));
  }
  return res;
}

// [SECTION] frame records ----------------------------------------------------

struct Renderer::Impl {
  struct Command {
    SDL_Texture* tex = nullptr;
    BlendMode blend = BlendMode::Normal;
    int clip = 0;  // index into clips
    float z = 0;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices relative to firstVertex
  };
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<Command> commands;
  std::vector<PixelRect> clips;  // [0] is the visible area
  std::vector<int> clipStack;
  std::vector<int> order;
  std::vector<SDL_Vertex> batchVerts;
  std::vector<int> batchIdx;
  bool warnedPremultiplied = false;
};

// [SECTION] creation ---------------------------------------------------------

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window) {
  if (!window) {
    logLine("renderer: no window given to createForWindow");
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    log("renderer: no accelerated renderer (%s); using the software renderer", SDL_GetError());
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    log("renderer: cannot create a renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> self(new Renderer());
  self->window_ = window;
  self->renderer_ = r;
  SDL_RendererInfo info;
  self->software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  self->init();
  self->resize(w, h);
  return self;
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int pixelW, int pixelH) {
  if (pixelW <= 0 || pixelH <= 0) {
    log("renderer: offscreen size %dx%d is not positive", pixelW, pixelH);
    return nullptr;
  }
  std::unique_ptr<Renderer> self(new Renderer());
  self->init();
  self->resize(pixelW, pixelH);
  if (!self->renderer_) return nullptr;
  return self;
}

void Renderer::init() {
  impl_ = std::make_unique<Impl>();
  id_ = g_nextId++;
  liveRenderers().push_back(this);
}

Renderer::~Renderer() {
  auto& live = liveRenderers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Destroying the SDL renderer frees every SDL texture it made; textures
  // check isAlive(id) before touching theirs.
  if (frameTex_) SDL_DestroyTexture(frameTex_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Renderer* Renderer::current() {
  auto& live = liveRenderers();
  return live.empty() ? nullptr : live.back();
}

bool Renderer::isAlive(uint64_t id) {
  for (Renderer* r : liveRenderers())
    if (r->id_ == id) return true;
  return false;
}

void Renderer::resize(int pixelW, int pixelH) {
  if (pixelW <= 0 || pixelH <= 0) return;
  if (isOffscreen()) {
    if (renderer_ && pixelW == pixelW_ && pixelH == pixelH_) {
      resolution_ = computeResolution(pixelW, pixelH);
      return;
    }
    // A new surface needs a new software renderer; textures made by the old
    // one are made again (the new id tells them).
    if (renderer_) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      auto& live = liveRenderers();
      live.erase(std::remove(live.begin(), live.end(), this), live.end());
      id_ = g_nextId++;
      live.push_back(this);
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pixelW, pixelH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
      log("renderer: cannot create a %dx%d offscreen surface: %s", pixelW, pixelH, SDL_GetError());
      return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    software_ = true;
    if (!renderer_) {
      log("renderer: cannot create the offscreen renderer: %s", SDL_GetError());
      return;
    }
  } else {
    if (frameTex_) SDL_DestroyTexture(frameTex_);
    frameTex_ = nullptr;
    if (SDL_RenderTargetSupported(renderer_)) {
      frameTex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    pixelW, pixelH);
      // Copied to the window as it is, never blended over the old back buffer.
      if (frameTex_) SDL_SetTextureBlendMode(frameTex_, SDL_BLENDMODE_NONE);
    }
    if (!frameTex_)
      log("renderer: no frame texture (%s); screenshots read the window itself", SDL_GetError());
  }
  pixelW_ = pixelW;
  pixelH_ = pixelH;
  resolution_ = computeResolution(pixelW, pixelH);
}

void Renderer::setResolution(const Resolution& r) { resolution_ = r; }

Affine Renderer::designToPixel() const {
  const float s = resolution_.scale;
  Affine m;
  m.a = s;
  m.b = 0;
  m.c = 0;
  m.d = -s;
  m.tx = resolution_.offset.x;
  m.ty = resolution_.offset.y + resolution_.visible.height * s;
  return m;
}

// [SECTION] recording --------------------------------------------------------

void Renderer::drawTriangles(Texture* tex, const Vertex* verts, int vertCount, const int* indices,
                             int indexCount, BlendMode blend, float globalZ) {
  if (!renderer_ || vertCount <= 0 || indexCount < 3 || !verts || !indices) return;
  Impl& im = *impl_;
  const int clip = im.clipStack.empty() ? 0 : im.clipStack.back();
  if (im.clips.empty() || im.clips[size_t(clip)].empty()) return;
  SDL_Texture* sdlTex = nullptr;
  if (tex) {
    sdlTex = tex->sdlTexture(*this);
    if (!sdlTex) return;
  }
  const Affine d = designToPixel();
  Impl::Command c;
  c.tex = sdlTex;
  c.blend = blend;
  c.clip = clip;
  c.z = globalZ;
  c.firstVertex = int(im.vertices.size());
  c.vertexCount = vertCount;
  c.firstIndex = int(im.indices.size());
  for (int i = 0; i < vertCount; ++i) {
    const Vertex& v = verts[i];
    Vec2 p = d.apply(v.pos);
    SDL_Vertex sv;
    sv.position = SDL_FPoint{p.x, p.y};
    sv.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    sv.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    im.vertices.push_back(sv);
  }
  const int usable = indexCount - indexCount % 3;
  for (int i = 0; i < usable; ++i) {
    if (indices[i] < 0 || indices[i] >= vertCount) {
      // A node bug must not read outside its own vertices.
      im.vertices.resize(size_t(c.firstVertex));
      return;
    }
  }
  if (sdlTex && software_) appendIndicesAvoidingQuadBlit(indices, usable, c.firstVertex);
  else im.indices.insert(im.indices.end(), indices, indices + usable);
  c.vertexCount = int(im.vertices.size()) - c.firstVertex;
  c.indexCount = int(im.indices.size()) - c.firstIndex;
  im.commands.push_back(c);
  stats_.commands++;
  stats_.triangles += c.indexCount / 3;
}

// SDL's software renderer turns a pair of triangles that make an axis-aligned
// rectangle into a rectangle copy, which cannot show a picture turned by 90
// degrees (it comes out transposed). Such pairs are drawn as a fan of four
// triangles around their centre instead, which it leaves alone.
void Renderer::appendIndicesAvoidingQuadBlit(const int* indices, int count, int firstVertex) {
  Impl& im = *impl_;
  const SDL_Vertex* v = im.vertices.data() + firstVertex;
  auto transposedRect = [&](const int* t0, const int* t1, int quad[4]) {
    // The pair must share exactly one edge: two common indices.
    int shared[2], ns = 0, only0 = -1, only1 = -1;
    for (int a = 0; a < 3; ++a) {
      bool in1 = t0[a] == t1[0] || t0[a] == t1[1] || t0[a] == t1[2];
      if (in1 && ns < 2) shared[ns++] = t0[a];
      else if (!in1) only0 = t0[a];
    }
    if (ns != 2 || only0 < 0) return false;
    for (int b = 0; b < 3; ++b)
      if (t1[b] != shared[0] && t1[b] != shared[1]) only1 = t1[b];
    if (only1 < 0) return false;
    quad[0] = only0;
    quad[1] = shared[0];
    quad[2] = only1;
    quad[3] = shared[1];
    // Axis-aligned: every side of the quad horizontal or vertical on screen.
    bool transposed = false;
    for (int k = 0; k < 4; ++k) {
      const SDL_Vertex& p = v[quad[k]];
      const SDL_Vertex& q = v[quad[(k + 1) % 4]];
      const bool vertical = p.position.x == q.position.x;
      const bool horizontal = p.position.y == q.position.y;
      if (!vertical && !horizontal) return false;
      // A vertical side along which u changes, or a horizontal one along
      // which v changes, shows the picture turned by a quarter.
      if (vertical && p.tex_coord.x != q.tex_coord.x) transposed = true;
      if (horizontal && p.tex_coord.y != q.tex_coord.y) transposed = true;
    }
    return transposed;
  };
  int i = 0;
  while (i < count) {
    int quad[4];
    if (i + 6 <= count && transposedRect(indices + i, indices + i + 3, quad)) {
      SDL_Vertex centre{};
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < 4; ++k) {
        const SDL_Vertex& p = v[quad[k]];
        centre.position.x += p.position.x / 4;
        centre.position.y += p.position.y / 4;
        centre.tex_coord.x += p.tex_coord.x / 4;
        centre.tex_coord.y += p.tex_coord.y / 4;
        r += p.color.r / 4.f;
        g += p.color.g / 4.f;
        b += p.color.b / 4.f;
        a += p.color.a / 4.f;
      }
      centre.color = SDL_Color{uint8_t(std::lround(r)), uint8_t(std::lround(g)),
                               uint8_t(std::lround(b)), uint8_t(std::lround(a))};
      const int ci = int(im.vertices.size()) - firstVertex;
      im.vertices.push_back(centre);
      v = im.vertices.data() + firstVertex;  // may have moved
      for (int k = 0; k < 4; ++k) {
        im.indices.push_back(ci);
        im.indices.push_back(quad[k]);
        im.indices.push_back(quad[(k + 1) % 4]);
      }
      i += 6;
    } else {
      im.indices.insert(im.indices.end(), indices + i, indices + i + 3);
      i += 3;
    }
  }
}

void Renderer::drawQuad(Texture* tex, const Affine& world, const Rect& local, const Rect& uv,
                        Color4B color, BlendMode blend, float globalZ, bool flipX, bool flipY) {
  float u0 = uv.minX(), u1 = uv.maxX();
  float v0 = uv.minY(), v1 = uv.maxY();  // v0 top of the picture
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // Node space has y up: the rectangle's bottom edge shows the picture's bottom (v1).
  Vertex q[4];
  q[0] = {world.apply(Vec2(local.minX(), local.minY())), color, Vec2(u0, v1)};
  q[1] = {world.apply(Vec2(local.maxX(), local.minY())), color, Vec2(u1, v1)};
  q[2] = {world.apply(Vec2(local.maxX(), local.maxY())), color, Vec2(u1, v0)};
  q[3] = {world.apply(Vec2(local.minX(), local.maxY())), color, Vec2(u0, v0)};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(tex, q, 4, idx, 6, blend, globalZ);
}

void Renderer::pushClip(const PixelRect& pixels) {
  Impl& im = *impl_;
  if (im.clips.empty()) im.clips.push_back(PixelRect{0, 0, pixelW_, pixelH_});
  const int top = im.clipStack.empty() ? 0 : im.clipStack.back();
  im.clips.push_back(intersect(im.clips[size_t(top)], pixels));
  im.clipStack.push_back(int(im.clips.size()) - 1);
}

void Renderer::pushClip(const Affine& world, const Rect& local) {
  const Affine m = designToPixel() * world;
  Vec2 c[4] = {m.apply(Vec2(local.minX(), local.minY())), m.apply(Vec2(local.maxX(), local.minY())),
               m.apply(Vec2(local.maxX(), local.maxY())), m.apply(Vec2(local.minX(), local.maxY()))};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Pixel centres inside the box are kept.
  int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0));
  int ix1 = int(std::lround(x1)), iy1 = int(std::lround(y1));
  pushClip(PixelRect{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)});
}

void Renderer::popClip() {
  if (!impl_->clipStack.empty()) impl_->clipStack.pop_back();
}

// [SECTION] frames -----------------------------------------------------------

void Renderer::beginFrame(Color4B clear) {
  Impl& im = *impl_;
  im.vertices.clear();
  im.indices.clear();
  im.commands.clear();
  im.clips.clear();
  im.clipStack.clear();
  stats_ = FrameStats{};
  if (!renderer_) return;
  if (frameTex_) SDL_SetRenderTarget(renderer_, frameTex_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const float s = resolution_.scale;
  PixelRect visible{int(std::lround(resolution_.offset.x)), int(std::lround(resolution_.offset.y)),
                    int(std::lround(resolution_.visible.width * s)),
                    int(std::lround(resolution_.visible.height * s))};
  visible = intersect(visible, PixelRect{0, 0, pixelW_, pixelH_});
  im.clips.push_back(visible);
  // Opaque whatever the caller's alpha, so screenshots are never see-through.
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_Rect vr{visible.x, visible.y, visible.w, visible.h};
  SDL_RenderFillRect(renderer_, &vr);
}

void Renderer::flush() {
  Impl& im = *impl_;
  const size_t n = im.commands.size();
  im.order.resize(n);
  for (size_t i = 0; i < n; ++i) im.order[i] = int(i);
  std::stable_sort(im.order.begin(), im.order.end(),
                   [&](int a, int b) { return im.commands[size_t(a)].z < im.commands[size_t(b)].z; });
  int currentClip = -1;
  size_t i = 0;
  while (i < n) {
    const Impl::Command& first = im.commands[size_t(im.order[i])];
    im.batchVerts.clear();
    im.batchIdx.clear();
    size_t j = i;
    // Neighbours after sorting that share texture, blend and clip are one call.
    while (j < n) {
      const Impl::Command& c = im.commands[size_t(im.order[j])];
      if (c.tex != first.tex || c.blend != first.blend || c.clip != first.clip) break;
      const int base = int(im.batchVerts.size());
      im.batchVerts.insert(im.batchVerts.end(), im.vertices.begin() + c.firstVertex,
                           im.vertices.begin() + c.firstVertex + c.vertexCount);
      for (int k = 0; k < c.indexCount; ++k)
        im.batchIdx.push_back(base + im.indices[size_t(c.firstIndex + k)]);
      ++j;
    }
    if (first.clip != currentClip) {
      const PixelRect& pr = im.clips[size_t(first.clip)];
      SDL_Rect r{pr.x, pr.y, pr.w, pr.h};
      SDL_RenderSetClipRect(renderer_, &r);
      currentClip = first.clip;
    }
    SDL_BlendMode mode = toSdl(first.blend);
    int rc = first.tex ? SDL_SetTextureBlendMode(first.tex, mode)
                       : SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (rc != 0 && first.blend == BlendMode::Premultiplied) {
      // The software renderer has no custom blend modes.
      if (!im.warnedPremultiplied) {
        log("renderer: premultiplied blending unsupported here; drawing with normal alpha");
        im.warnedPremultiplied = true;
      }
      if (first.tex) SDL_SetTextureBlendMode(first.tex, SDL_BLENDMODE_BLEND);
      else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, first.tex, im.batchVerts.data(), int(im.batchVerts.size()),
                       im.batchIdx.data(), int(im.batchIdx.size()));
    stats_.batches++;
    i = j;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::endFrame() {
  if (!renderer_) return;
  flush();
  if (frameTex_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frameTex_, nullptr, nullptr);
  }
  if (window_) SDL_RenderPresent(renderer_);
  else SDL_RenderFlush(renderer_);
}

void Renderer::render(Node& scene, Color4B clear) {
  beginFrame(clear);
  scene.visit(*this, DrawState{});
  endFrame();
}

// [SECTION] read back --------------------------------------------------------

SDL_Surface* Renderer::captureFrame() {
  if (!renderer_) return nullptr;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, pixelW_, pixelH_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  if (frameTex_) SDL_SetRenderTarget(renderer_, frameTex_);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch);
  if (frameTex_) SDL_SetRenderTarget(renderer_, nullptr);
  if (rc != 0) {
    log("renderer: cannot read the frame back: %s", SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool Renderer::saveScreenshot(const std::string& path) {
  SDL_Surface* frame = captureFrame();
  if (!frame) {
    log("renderer: no frame to save as \"%s\"", path.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
  if (!ok) log("renderer: cannot save screenshot \"%s\": %s", path.c_str(), IMG_GetError());
  SDL_FreeSurface(frame);
  return ok;
}

Color4B Renderer::readPixel(int x, int y) {
  if (!renderer_ || x < 0 || y < 0 || x >= pixelW_ || y >= pixelH_) return Color4B(0, 0, 0, 255);
  if (surface_) {
    SDL_RenderFlush(renderer_);
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
  }
  uint8_t px[4] = {0, 0, 0, 255};
  SDL_Rect r{x, y, 1, 1};
  if (frameTex_) SDL_SetRenderTarget(renderer_, frameTex_);
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4);
  if (frameTex_) SDL_SetRenderTarget(renderer_, nullptr);
  return Color4B(px[0], px[1], px[2], px[3]);
}

}  // namespace eng
