#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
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
  enum class Kind : uint8_t {
    Triangles,  // SDL_RenderGeometry
    Copy,       // SDL_RenderCopy(Ex) of src onto dst
    Fill,       // SDL_RenderFillRect of dst
  };
  struct Command {
    Kind kind = Kind::Triangles;
    SDL_Texture* tex = nullptr;
    BlendMode blend = BlendMode::Normal;
    bool opaque = false;  // picture and colours fully opaque: Normal needs no blending
    int clip = 0;         // index into clips
    float z = 0;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices relative to firstVertex
    // Copy and Fill only.
    SDL_Rect src{};  // texels
    SDL_Rect dst{};  // target pixels
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
  };
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // What the last frame of renderIfChanged showed.
  uint64_t signature = 0;
  bool haveSignature = false;
  std::vector<Command> commands;
  std::vector<PixelRect> clips;  // [0] is the visible area
  std::vector<int> clipStack;
  std::vector<int> order;
  std::vector<SDL_Vertex> batchVerts;
  std::vector<int> batchIdx;
  // Scratch for one drawTriangles call on the software renderer.
  std::vector<SDL_Vertex> callVerts;  // the call's vertices in pixels
  std::vector<int> remap;             // call vertex -> index in the record being made, or -1
  std::vector<int> openIdx;           // the open triangle record's indices
  struct Pending {
    SDL_Vertex v[3];
    int index[3];  // call vertices they are, or -1 for vertices made by cutting
  };
  std::vector<Pending> pending;  // triangles not yet in a record
  bool warnedPremultiplied = false;
};

namespace {

// A rectangle drawn by copy or fill instead of two triangles.
struct RectShape {
  SDL_Rect src{};  // texels
  SDL_Rect dst{};  // target pixels
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};
};

// How far outside the clip (pixels) a triangle may reach before it is cut to
// the clip grown by this much. Keeps every coordinate handed to the software
// rasterizer within a few thousand pixels.
constexpr float kClipMargin = 512;
// Positions beyond this many pixels are never copied as rectangles.
constexpr float kCopyLimit = float(1 << 24);

// SDL's software blitter interpolates texture coordinates in 32 bits: a
// triangle whose texel coordinates times twice its area in pixels pass about
// 2^29 shows wrong texels or reads outside its texture. Triangles stay well
// below that. Cut to the clip, no triangle needs more than a few splits
// (each quarters the area); kMaxSplits bounds them all the same.
constexpr double kTexelAreaLimit = double(1 << 27);
constexpr int kMaxSplits = 6;

// How many times triangle v must be quartered to stay within kTexelAreaLimit.
int splitsNeeded(const SDL_Vertex v[3], float texW, float texH) {
  const double cross =
      std::fabs(double(v[1].position.x - v[0].position.x) * double(v[2].position.y - v[0].position.y) -
                double(v[1].position.y - v[0].position.y) * double(v[2].position.x - v[0].position.x));
  double texel = 1;
  for (int k = 0; k < 3; ++k)
    texel = std::max({texel, std::fabs(double(v[k].tex_coord.x) * texW),
                      std::fabs(double(v[k].tex_coord.y) * texH)});
  int n = 0;
  for (double load = cross * texel; load > kTexelAreaLimit && n < kMaxSplits; load /= 4) ++n;
  return n;
}

SDL_Vertex midpoint(const SDL_Vertex& p, const SDL_Vertex& q) {
  auto channel = [](uint8_t a, uint8_t b) { return uint8_t((a + b + 1) / 2); };
  SDL_Vertex m;
  m.position = SDL_FPoint{(p.position.x + q.position.x) * 0.5f, (p.position.y + q.position.y) * 0.5f};
  m.tex_coord =
      SDL_FPoint{(p.tex_coord.x + q.tex_coord.x) * 0.5f, (p.tex_coord.y + q.tex_coord.y) * 0.5f};
  m.color = SDL_Color{channel(p.color.r, q.color.r), channel(p.color.g, q.color.g),
                      channel(p.color.b, q.color.b), channel(p.color.a, q.color.a)};
  return m;
}

bool finite(const SDL_Vertex& v) { return std::isfinite(v.position.x) && std::isfinite(v.position.y); }

// Whether triangles t0 and t1 (indices into v) together cover an axis-aligned
// rectangle on screen showing an upright or mirrored texel rectangle in one
// colour. If so, `out` gets its destination pixels, source and flips.
// texW / texH are the picture's size in texels.
bool asRectangle(const SDL_Vertex* v, const int* t0, const int* t1, bool textured, int texW, int texH,
                 RectShape& out) {
  if (t0[0] == t0[1] || t0[1] == t0[2] || t0[0] == t0[2]) return false;
  if (t1[0] == t1[1] || t1[1] == t1[2] || t1[0] == t1[2]) return false;
  int shared[2], ns = 0, only0 = -1, only1 = -1;
  for (int a = 0; a < 3; ++a) {
    const bool in1 = t0[a] == t1[0] || t0[a] == t1[1] || t0[a] == t1[2];
    if (in1 && ns < 2) shared[ns++] = t0[a];
    else if (!in1) only0 = t0[a];
  }
  if (ns != 2 || only0 < 0) return false;
  for (int b = 0; b < 3; ++b)
    if (t1[b] != shared[0] && t1[b] != shared[1]) only1 = t1[b];
  if (only1 < 0) return false;
  const int corner[4] = {only0, shared[0], only1, shared[1]};

  float x0 = v[only0].position.x, x1 = x0, y0 = v[only0].position.y, y1 = y0;
  for (int k : corner) {
    if (!finite(v[k])) return false;
    x0 = std::min(x0, v[k].position.x);
    x1 = std::max(x1, v[k].position.x);
    y0 = std::min(y0, v[k].position.y);
    y1 = std::max(y1, v[k].position.y);
  }
  if (x0 < -kCopyLimit || y0 < -kCopyLimit || x1 > kCopyLimit || y1 > kCopyLimit) return false;
  constexpr float eps = 1e-3f;  // pixels
  if (x1 - x0 <= eps || y1 - y0 <= eps) return false;
  // Each vertex on one corner, the four corners distinct, the shared edge a diagonal.
  int side[4], seen = 0;
  for (int k = 0; k < 4; ++k) {
    const SDL_FPoint p = v[corner[k]].position;
    const bool left = std::fabs(p.x - x0) <= eps, right = std::fabs(p.x - x1) <= eps;
    const bool top = std::fabs(p.y - y0) <= eps, bottom = std::fabs(p.y - y1) <= eps;
    if (left == right || top == bottom) return false;
    side[k] = (right ? 1 : 0) | (bottom ? 2 : 0);
    seen |= 1 << side[k];
  }
  if (seen != 0xF || (side[1] ^ side[3]) != 3) return false;

  const SDL_Color c = v[only0].color;
  for (int k : corner) {
    const SDL_Color& o = v[k].color;
    if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a) return false;
  }
  out.color = c;
  // SDL's software rasterizer snaps triangle corners down to whole pixels;
  // the rectangle does the same, so it covers what the triangles would have.
  out.dst.x = int(std::floor(x0));
  out.dst.y = int(std::floor(y0));
  out.dst.w = int(std::floor(x1)) - out.dst.x;
  out.dst.h = int(std::floor(y1)) - out.dst.y;
  if (!textured) return true;

  // Texel coordinates: equal along each side, whole numbers inside the picture.
  float u[2] = {0, 0}, w[2] = {0, 0};  // u at left / right, v at top / bottom
  bool haveU[2] = {false, false}, haveV[2] = {false, false};
  for (int k = 0; k < 4; ++k) {
    const float tu = v[corner[k]].tex_coord.x * float(texW), tv = v[corner[k]].tex_coord.y * float(texH);
    const int sx = side[k] & 1, sy = side[k] >> 1;
    if (!haveU[sx]) {
      u[sx] = tu;
      haveU[sx] = true;
    } else if (std::fabs(u[sx] - tu) > 1e-2f) {
      return false;
    }
    if (!haveV[sy]) {
      w[sy] = tv;
      haveV[sy] = true;
    } else if (std::fabs(w[sy] - tv) > 1e-2f) {
      return false;
    }
  }
  int iu[2], iv[2];
  for (int k = 0; k < 2; ++k) {
    iu[k] = int(std::lround(u[k]));
    iv[k] = int(std::lround(w[k]));
    if (std::fabs(u[k] - float(iu[k])) > 1e-2f || std::fabs(w[k] - float(iv[k])) > 1e-2f) return false;
    if (iu[k] < 0 || iu[k] > texW || iv[k] < 0 || iv[k] > texH) return false;
  }
  if (iu[0] == iu[1] || iv[0] == iv[1]) return false;
  out.src = SDL_Rect{std::min(iu[0], iu[1]), std::min(iv[0], iv[1]), std::abs(iu[1] - iu[0]),
                     std::abs(iv[1] - iv[0])};
  int flip = SDL_FLIP_NONE;
  if (iu[0] > iu[1]) flip |= SDL_FLIP_HORIZONTAL;
  if (iv[0] > iv[1]) flip |= SDL_FLIP_VERTICAL;
  out.flip = SDL_RendererFlip(flip);
  return true;
}

// One vertex being cut to a rectangle, colour in floats so it interpolates.
struct ClipVertex {
  float x, y, u, v, r, g, b, a;
};

ClipVertex toClip(const SDL_Vertex& s) {
  return ClipVertex{s.position.x, s.position.y, s.tex_coord.x, s.tex_coord.y,
                    float(s.color.r), float(s.color.g), float(s.color.b), float(s.color.a)};
}

SDL_Vertex fromClip(const ClipVertex& c) {
  auto channel = [](float f) { return uint8_t(std::clamp(std::lround(f), 0l, 255l)); };
  SDL_Vertex s;
  s.position = SDL_FPoint{c.x, c.y};
  s.tex_coord = SDL_FPoint{c.u, c.v};
  s.color = SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
  return s;
}

ClipVertex lerp(const ClipVertex& p, const ClipVertex& q, float t) {
  auto m = [t](float a, float b) { return a + (b - a) * t; };
  return ClipVertex{m(p.x, q.x), m(p.y, q.y), m(p.u, q.u), m(p.v, q.v),
                    m(p.r, q.r), m(p.g, q.g), m(p.b, q.b), m(p.a, q.a)};
}

// The part of triangle (a, b, c) inside [x0, x1] x [y0, y1] as a convex
// polygon of at most 7 vertices; returns its vertex count (0 when outside).
int clipTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float x0, float y0,
                 float x1, float y1, ClipVertex out[9]) {
  ClipVertex buf[2][9];
  int n = 3;
  buf[0][0] = toClip(a);
  buf[0][1] = toClip(b);
  buf[0][2] = toClip(c);
  int cur = 0;
  // Signed distance inside each edge of the rectangle: left, right, top, bottom.
  auto dist = [&](int edge, const ClipVertex& p) {
    switch (edge) {
      case 0: return p.x - x0;
      case 1: return x1 - p.x;
      case 2: return p.y - y0;
      default: return y1 - p.y;
    }
  };
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    const ClipVertex* in = buf[cur];
    ClipVertex* res = buf[cur ^ 1];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const ClipVertex& p = in[i];
      const ClipVertex& q = in[(i + 1) % n];
      const float dp = dist(edge, p), dq = dist(edge, q);
      if (dp >= 0) res[m++] = p;
      // The crossing point computed from the edge's ends in one order
      // whichever triangle it belongs to, so neighbours meet exactly.
      if ((dp >= 0) != (dq >= 0)) {
        const bool forward = p.x < q.x || (p.x == q.x && p.y < q.y);
        res[m++] = forward ? lerp(p, q, dp / (dp - dq)) : lerp(q, p, dq / (dq - dp));
      }
    }
    n = m;
    cur ^= 1;
  }
  for (int i = 0; i < n; ++i) out[i] = buf[cur][i];
  return n;
}

}  // namespace

// [SECTION] creation ---------------------------------------------------------

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, bool software) {
  if (!window) {
    logLine("renderer: no window given to createForWindow");
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* r = nullptr;
  if (!software) {
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) log("renderer: no accelerated renderer (%s); using the software renderer", SDL_GetError());
  }
  if (!r) {
    // The software renderer's frame goes to the window by the windowing
    // system's own image copy, not through yet another (OpenGL) renderer,
    // unless the person chose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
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
  const int usable = indexCount - indexCount % 3;
  // A node bug must not read outside its own vertices.
  for (int i = 0; i < usable; ++i)
    if (indices[i] < 0 || indices[i] >= vertCount) return;
  SDL_Texture* sdlTex = nullptr;
  if (tex) {
    sdlTex = tex->sdlTexture(*this);
    if (!sdlTex) return;
  }
  stats_.commands++;
  stats_.triangles += usable / 3;
  const Affine d = designToPixel();
  // Picture size in texels, for the software blitter's limits.
  const float texW = tex ? float(tex->getPixelsWide()) : 1;
  const float texH = tex ? float(tex->getPixelsHigh()) : 1;
  auto toSdlVertex = [&](const Vertex& v) {
    const Vec2 p = d.apply(v.pos);
    SDL_Vertex sv;
    sv.position = SDL_FPoint{p.x, p.y};
    sv.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    sv.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    return sv;
  };

  Impl::Command base;
  base.tex = sdlTex;
  base.blend = blend;
  base.clip = clip;
  base.z = globalZ;
  if (!software_) {
    base.firstVertex = int(im.vertices.size());
    base.vertexCount = vertCount;
    base.firstIndex = int(im.indices.size());
    base.indexCount = usable;
    for (int i = 0; i < vertCount; ++i) im.vertices.push_back(toSdlVertex(verts[i]));
    im.indices.insert(im.indices.end(), indices, indices + usable);
    im.commands.push_back(base);
    return;
  }

  im.callVerts.resize(size_t(vertCount));
  bool opaqueColours = true;
  for (int i = 0; i < vertCount; ++i) {
    im.callVerts[size_t(i)] = toSdlVertex(verts[i]);
    opaqueColours = opaqueColours && verts[i].color.a == 255;
  }
  const bool opaquePicture = !tex || tex->isOpaque();
  base.opaque = opaquePicture && opaqueColours;
  const SDL_Vertex* cv = im.callVerts.data();
  const PixelRect& cr = im.clips[size_t(clip)];
  const float ex0 = float(cr.x) - kClipMargin, ey0 = float(cr.y) - kClipMargin;
  const float ex1 = float(cr.x + cr.w) + kClipMargin, ey1 = float(cr.y + cr.h) + kClipMargin;

  // Triangles wait in `pending` until a rectangle copy interrupts them, so
  // the call's drawing order is kept; then they become one record.
  auto& pending = im.pending;
  pending.clear();
  im.remap.assign(size_t(vertCount), -1);
  auto flushTriangles = [&]() {
    if (pending.empty()) return;
    // Too large for the blitter: every triangle of the record is split as
    // often as the largest needs, so split edges meet without cracks.
    int splits = 0;
    if (sdlTex)
      for (const Impl::Pending& t : pending) splits = std::max(splits, splitsNeeded(t.v, texW, texH));
    Impl::Command tri = base;
    tri.firstVertex = int(im.vertices.size());
    im.openIdx.clear();
    auto addVertex = [&](const SDL_Vertex& v) {
      im.vertices.push_back(v);
      im.openIdx.push_back(int(im.vertices.size()) - 1 - tri.firstVertex);
    };
    auto split = [&](auto& self, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                     int depth) -> void {
      if (depth == 0) {
        addVertex(a);
        addVertex(b);
        addVertex(c);
        return;
      }
      const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
      self(self, a, ab, ca, depth - 1);
      self(self, ab, b, bc, depth - 1);
      self(self, ca, bc, c, depth - 1);
      self(self, ab, bc, ca, depth - 1);
    };
    for (const Impl::Pending& t : pending) {
      if (splits > 0) {
        split(split, t.v[0], t.v[1], t.v[2], splits);
        continue;
      }
      for (int k = 0; k < 3; ++k) {
        if (t.index[k] < 0) {
          addVertex(t.v[k]);
          continue;
        }
        // Vertices of the call are shared between its triangles.
        int& m = im.remap[size_t(t.index[k])];
        if (m < 0) {
          im.vertices.push_back(t.v[k]);
          m = int(im.vertices.size()) - 1 - tri.firstVertex;
        }
        im.openIdx.push_back(m);
      }
    }
    // Ready for the next record, touching only the entries used.
    for (const Impl::Pending& t : pending)
      for (int k : t.index)
        if (k >= 0) im.remap[size_t(k)] = -1;
    pending.clear();
    tri.firstIndex = int(im.indices.size());
    if (sdlTex)
      appendIndicesAvoidingQuadBlit(im.openIdx.data(), int(im.openIdx.size()), tri.firstVertex);
    else im.indices.insert(im.indices.end(), im.openIdx.begin(), im.openIdx.end());
    tri.vertexCount = int(im.vertices.size()) - tri.firstVertex;
    tri.indexCount = int(im.indices.size()) - tri.firstIndex;
    im.commands.push_back(tri);
  };

  for (int i = 0; i < usable;) {
    RectShape shape;
    if (i + 6 <= usable && asRectangle(cv, indices + i, indices + i + 3, sdlTex != nullptr, int(texW),
                                       int(texH), shape)) {
      const SDL_Rect& r = shape.dst;
      const bool onTarget = r.x >= 0 && r.y >= 0 && r.x + r.w <= pixelW_ && r.y + r.h <= pixelH_;
      // SDL stretches or mirrors a rectangle reaching off the target through a
      // scratch surface the size of the whole rectangle; such ones stay triangles.
      const bool plain =
          !sdlTex || (shape.flip == SDL_FLIP_NONE && r.w == shape.src.w && r.h == shape.src.h);
      if (onTarget || plain) {
        flushTriangles();
        if (r.w > 0 && r.h > 0) {
          Impl::Command rect = base;
          rect.kind = sdlTex ? Impl::Kind::Copy : Impl::Kind::Fill;
          rect.src = shape.src;
          rect.dst = shape.dst;
          rect.flip = shape.flip;
          rect.color = shape.color;
          rect.opaque = opaquePicture && rect.color.a == 255;
          im.commands.push_back(rect);
        }
        i += 6;
        continue;
      }
    }
    const int* t = indices + i;
    i += 3;
    const SDL_Vertex &a = cv[t[0]], &b = cv[t[1]], &c = cv[t[2]];
    if (!finite(a) || !finite(b) || !finite(c)) continue;
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    // Wholly outside the clip: nothing of it would show.
    if (x1 < float(cr.x) || y1 < float(cr.y) || x0 > float(cr.x + cr.w) || y0 > float(cr.y + cr.h))
      continue;
    if (x0 >= ex0 && y0 >= ey0 && x1 <= ex1 && y1 <= ey1) {
      pending.push_back(Impl::Pending{{a, b, c}, {t[0], t[1], t[2]}});
      continue;
    }
    // Cut to the grown clip; the cut edges lie outside the clip, out of sight.
    ClipVertex poly[9];
    const int n = clipTriangle(a, b, c, ex0, ey0, ex1, ey1, poly);
    for (int k = 2; k < n; ++k)
      pending.push_back(
          Impl::Pending{{fromClip(poly[0]), fromClip(poly[k - 1]), fromClip(poly[k])}, {-1, -1, -1}});
  }
  flushTriangles();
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

void Renderer::beginRecording() {
  Impl& im = *impl_;
  im.vertices.clear();
  im.indices.clear();
  im.commands.clear();
  im.clips.clear();
  im.clipStack.clear();
  stats_ = FrameStats{};
  const float s = resolution_.scale;
  PixelRect visible{int(std::lround(resolution_.offset.x)), int(std::lround(resolution_.offset.y)),
                    int(std::lround(resolution_.visible.width * s)),
                    int(std::lround(resolution_.visible.height * s))};
  visible = intersect(visible, PixelRect{0, 0, pixelW_, pixelH_});
  im.clips.push_back(visible);
}

void Renderer::clearTarget(Color4B clear) {
  Impl& im = *impl_;
  if (!renderer_) return;
  if (frameTex_) SDL_SetRenderTarget(renderer_, frameTex_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const PixelRect& visible = im.clips.front();
  // Opaque whatever the caller's alpha, so screenshots are never see-through.
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_Rect vr{visible.x, visible.y, visible.w, visible.h};
  SDL_RenderFillRect(renderer_, &vr);
}

void Renderer::beginFrame(Color4B clear) {
  beginRecording();
  clearTarget(clear);
}

void Renderer::flush() {
  Impl& im = *impl_;
  const size_t n = im.commands.size();
  im.order.resize(n);
  for (size_t i = 0; i < n; ++i) im.order[i] = int(i);
  std::stable_sort(im.order.begin(), im.order.end(),
                   [&](int a, int b) { return im.commands[size_t(a)].z < im.commands[size_t(b)].z; });
  // Sets the blend mode of a texture (or of fills and untextured triangles).
  auto applyBlend = [&](SDL_Texture* tex, BlendMode blend, bool opaque) {
    SDL_BlendMode mode = blend == BlendMode::Normal && opaque ? SDL_BLENDMODE_NONE : toSdl(blend);
    int rc = tex ? SDL_SetTextureBlendMode(tex, mode) : SDL_SetRenderDrawBlendMode(renderer_, mode);
    if (rc != 0 && blend == BlendMode::Premultiplied) {
      // The software renderer has no custom blend modes.
      if (!im.warnedPremultiplied) {
        log("renderer: premultiplied blending unsupported here; drawing with normal alpha");
        im.warnedPremultiplied = true;
      }
      if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
  };
  using Kind = Impl::Kind;
  int currentClip = -1;
  size_t i = 0;
  while (i < n) {
    const Impl::Command& first = im.commands[size_t(im.order[i])];
    if (first.clip != currentClip) {
      const PixelRect& pr = im.clips[size_t(first.clip)];
      SDL_Rect r{pr.x, pr.y, pr.w, pr.h};
      SDL_RenderSetClipRect(renderer_, &r);
      currentClip = first.clip;
    }
    size_t j = i;
    if (first.kind == Kind::Triangles) {
      im.batchVerts.clear();
      im.batchIdx.clear();
      // Neighbours after sorting that share texture, blend and clip are one call.
      while (j < n) {
        const Impl::Command& c = im.commands[size_t(im.order[j])];
        if (c.kind != Kind::Triangles || c.tex != first.tex || c.blend != first.blend ||
            c.opaque != first.opaque || c.clip != first.clip)
          break;
        const int base = int(im.batchVerts.size());
        im.batchVerts.insert(im.batchVerts.end(), im.vertices.begin() + c.firstVertex,
                             im.vertices.begin() + c.firstVertex + c.vertexCount);
        for (int k = 0; k < c.indexCount; ++k)
          im.batchIdx.push_back(base + im.indices[size_t(c.firstIndex + k)]);
        ++j;
      }
      if (first.tex) {
        // Colours travel with the vertices.
        SDL_SetTextureColorMod(first.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(first.tex, 255);
      }
      applyBlend(first.tex, first.blend, first.opaque);
      SDL_RenderGeometry(renderer_, first.tex, im.batchVerts.data(), int(im.batchVerts.size()),
                         im.batchIdx.data(), int(im.batchIdx.size()));
    } else {
      // A run of rectangles sharing texture, blend and clip.
      while (j < n) {
        const Impl::Command& c = im.commands[size_t(im.order[j])];
        if (c.kind == Kind::Triangles || c.kind != first.kind || c.tex != first.tex ||
            c.blend != first.blend || c.clip != first.clip)
          break;
        applyBlend(c.tex, c.blend, c.opaque);
        if (c.kind == Kind::Fill) {
          SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
          SDL_RenderFillRect(renderer_, &c.dst);
        } else {
          SDL_SetTextureColorMod(c.tex, c.color.r, c.color.g, c.color.b);
          SDL_SetTextureAlphaMod(c.tex, c.color.a);
          if (c.flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, c.tex, &c.src, &c.dst);
          else SDL_RenderCopyEx(renderer_, c.tex, &c.src, &c.dst, 0, nullptr, c.flip);
        }
        stats_.copies++;
        ++j;
      }
    }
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
  impl_->haveSignature = false;
}

// FNV-1a over raw bytes: cheap next to drawing, and any change of a vertex,
// texture, colour, clip or order changes it.
static uint64_t mixBytes(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

bool Renderer::renderIfChanged(Node& scene, Color4B clear) {
  Impl& im = *impl_;
  const uint64_t uploadsBefore = Texture::uploadCount();
  beginRecording();
  scene.visit(*this, DrawState{});
  uint64_t h = 1469598103934665603ull;
  h = mixBytes(h, &clear, sizeof clear);
  h = mixBytes(h, im.vertices.data(), im.vertices.size() * sizeof(SDL_Vertex));
  h = mixBytes(h, im.indices.data(), im.indices.size() * sizeof(int));
  for (const auto& c : im.commands) {
    h = mixBytes(h, &c.kind, sizeof c.kind);
    h = mixBytes(h, &c.tex, sizeof c.tex);
    h = mixBytes(h, &c.blend, sizeof c.blend);
    h = mixBytes(h, &c.clip, sizeof c.clip);
    h = mixBytes(h, &c.z, sizeof c.z);
    h = mixBytes(h, &c.src, sizeof c.src);
    h = mixBytes(h, &c.dst, sizeof c.dst);
    h = mixBytes(h, &c.flip, sizeof c.flip);
    h = mixBytes(h, &c.color, sizeof c.color);
  }
  for (const auto& c : im.clips) h = mixBytes(h, &c, sizeof c);
  const uint64_t uploads = Texture::uploadCount();
  h = mixBytes(h, &uploads, sizeof uploads);
  const bool same = im.haveSignature && h == im.signature && uploads == uploadsBefore;
  if (same) return false;
  clearTarget(clear);
  endFrame();
  im.signature = h;
  im.haveSignature = true;
  return true;
}

void Renderer::invalidate() { impl_->haveSignature = false; }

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

namespace {

// An SDL stream that appends what is written to a byte vector.
Sint64 SDLCALL memSize(SDL_RWops* rw) {
  return Sint64(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
}
Sint64 SDLCALL memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // The PNG writer only asks where it is; the end is always the answer.
  if (offset != 0 || (whence != RW_SEEK_CUR && whence != RW_SEEK_END)) return -1;
  return memSize(rw);
}
size_t SDLCALL memRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SDLCALL memWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
  auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const unsigned char*>(ptr);
  out->insert(out->end(), bytes, bytes + size * num);
  return num;
}
int SDLCALL memClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool encodePng(SDL_Surface* frame, std::vector<unsigned char>& png, std::string& why) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    why = SDL_GetError();
    return false;
  }
  rw->size = memSize;
  rw->seek = memSeek;
  rw->read = memRead;
  rw->write = memWrite;
  rw->close = memClose;
  rw->hidden.unknown.data1 = &png;
  if (IMG_SavePNG_RW(frame, rw, 1) != 0 || png.empty()) {
    why = IMG_GetError();
    return false;
  }
  return true;
}

bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& why) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  if (!ok) why = std::strerror(errno);
  if (std::fclose(f) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace

bool Renderer::saveScreenshot(const std::string& path) {
  SDL_Surface* frame = captureFrame();
  if (!frame) {
    log("renderer: no frame to save as \"%s\"", path.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Encoded in memory, then written with every step checked: SDL_image's own
  // file writer does not notice a short write, so a full disk would pass for
  // a saved picture.
  std::vector<unsigned char> png;
  std::string why;
  bool ok = encodePng(frame, png, why) && writeWholeFile(path, png, why);
  if (!ok) log("renderer: cannot save screenshot \"%s\": %s", path.c_str(), why.c_str());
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
