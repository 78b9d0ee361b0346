// API-READY
// The renderer: draws the scene graph through SDL2's renderer.
//
// Spaces. Nodes draw in design points (origin bottom left, y up); the
// renderer maps them to pixels of its target (origin top left, y down) with a
// uniform scale and a pixel offset chosen by the resolution policy. Letterbox
// borders stay black and nothing is drawn into them.
//
// A frame. render(scene) clears, visits the scene (every node records its
// triangles with its global z), then sorts the records stably by global z,
// batches neighbours that share a texture, blend mode and clip, and executes
// them with SDL_RenderGeometry, so any nesting of rotation and scale is exact.
//
// On SDL's software renderer (offscreen, or a window without acceleration)
// two triangles that make an upright or mirrored rectangle on screen, showing
// a whole-texel rectangle of the picture in one colour, are drawn as a
// rectangle copy or fill instead: SDL's blitters are exact for them and many
// times faster than its triangle rasterizer. Pictures whose every pixel is
// opaque are then copied without blending. Turned or skewed quads and true
// triangles stay triangles; as SDL 2.26's software blitter overflows on large
// textured triangles, those reaching far outside the clip are cut to it and
// large ones are split into smaller pieces.
//
// Two kinds: a window renderer (accelerated with vsync, falling back to the
// software renderer; or SDL's software renderer when the only OpenGL there is
// rasterizes in software itself, see AppHost) and an offscreen renderer
// drawing into an RGBA32 surface, used headless and for screenshots. Either
// can write its last frame as PNG.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Node;
class Texture;

// The game's canvas in design points.
constexpr Size kDesignSize{1280, 720};

enum class ResolutionPolicy {
  ShowAll,      // the whole design area, scaled to fit, letterboxed
  FixedWidth,   // the design width fills the screen; visible height follows the shape
  FixedHeight,  // the design height fills the screen; visible width follows the shape
};

// How the design canvas sits on a screen.
struct Resolution {
  ResolutionPolicy policy = ResolutionPolicy::FixedWidth;
  Size visible = kDesignSize;  // visible design size in points (the window's design size)
  float scale = 1;             // pixels per design point
  Vec2 offset;                 // pixel position of the visible area's top-left corner
};

// The policy for a screen of pixelW x pixelH, with r = w / h:
// r <= 1.34 shows all, r > 1.8 fits the height, anything between fits the width.
// Non-positive sizes answer the design size at scale 1.
Resolution computeResolution(int pixelW, int pixelH);

enum class BlendMode {
  Normal,         // source alpha over destination (straight alpha)
  Additive,       // source × alpha added to destination: glows, particles
  Premultiplied,  // one, one minus source alpha (falls back to Normal where unsupported)
};

// A vertex in design space; uv are texture fractions (0,0 top left .. 1,1 bottom right).
struct Vertex {
  Vec2 pos;
  Color4B color;
  Vec2 uv;
};

// A rectangle in pixels (origin top left, y down).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// A node's displayed colour and opacity applied to a colour of its own
// (each channel multiplied, 255 = unchanged).
constexpr Color4B modulate(Color3B displayed, uint8_t opacity, Color4B own = Color4B()) {
  return Color4B(uint8_t(displayed.r * own.r / 255), uint8_t(displayed.g * own.g / 255),
                 uint8_t(displayed.b * own.b / 255), uint8_t(opacity * own.a / 255));
}

// What the last frame did, for tests and the frame timer's diagnostics.
struct FrameStats {
  int commands = 0;   // draw records made by nodes
  int batches = 0;    // after merging: SDL_RenderGeometry calls, plus runs of rectangle
                      // copies that share a texture, blend mode and clip
  int triangles = 0;  // triangles recorded by nodes
  int copies = 0;     // rectangles drawn as copies or fills instead of triangles
};

class Renderer {
 public:
  // For a window: accelerated with vsync, the software renderer when that
  // fails; with `software`, SDL's software renderer straight away. nullptr
  // (and a log line) when no renderer can be made at all.
  static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, bool software = false);
  // Whether the renderer draws with SDL's software rasterizer.
  bool isSoftware() const { return software_; }
  // Offscreen into an RGBA32 surface of the given pixel size.
  static std::unique_ptr<Renderer> createOffscreen(int pixelW, int pixelH);
  // The most recently created renderer still alive, or nullptr.
  static Renderer* current();
  // Whether the renderer with that id() still exists (its SDL textures too).
  static bool isAlive(uint64_t id);

  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }
  bool isOffscreen() const { return window_ == nullptr; }
  // Unique for the process's life; textures use it to know who made their SDL_Texture.
  uint64_t id() const { return id_; }

  // [SECTION] mapping -------------------------------------------------------
  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  // The window changed size (pixels): recomputes the policy's mapping.
  void resize(int pixelW, int pixelH);
  const Resolution& resolution() const { return resolution_; }
  // Overrides the mapping (tests, or a caller with its own policy).
  void setResolution(const Resolution& r);
  // Pixels per design point.
  float scale() const { return resolution_.scale; }
  // Design space -> pixel space.
  Affine designToPixel() const;
  Vec2 toPixel(Vec2 design) const { return designToPixel().apply(design); }
  // Pixel space -> design space (touch input).
  Vec2 toDesign(Vec2 pixel) const { return designToPixel().inverse().apply(pixel); }

  // [SECTION] recording (called from Node::draw) ----------------------------
  // Triangles with design-space vertices; tex may be nullptr for solid colour.
  // indices index into verts, three per triangle.
  void drawTriangles(Texture* tex, const Vertex* verts, int vertCount, const int* indices,
                     int indexCount, BlendMode blend, float globalZ);
  // A textured or solid quad: the node-space rectangle `local` mapped by
  // `world`, showing the texture fractions `uv` (origin top left of the texture).
  // flipX/flipY mirror the picture inside the quad.
  void drawQuad(Texture* tex, const Affine& world, const Rect& local, const Rect& uv,
                Color4B color, BlendMode blend, float globalZ, bool flipX = false,
                bool flipY = false);

  // Clip stack in pixels; each push intersects with the current clip. Draw
  // records keep the clip current when they are made, so sorting by global z
  // never moves a picture out of its clip.
  void pushClip(const PixelRect& pixels);
  // The axis-aligned pixel bounding box of `local` mapped by `world`.
  void pushClip(const Affine& world, const Rect& local);
  void popClip();

  // [SECTION] frames --------------------------------------------------------
  // Clears to black, then fills the visible area with `clear`.
  void beginFrame(Color4B clear);
  // The two halves of beginFrame: reset the records, then clear the target.
  void beginRecording();
  void clearTarget(Color4B clear);
  // Sorts, executes and presents the recorded frame.
  void endFrame();
  // beginFrame, visit `scene` from an identity DrawState, endFrame.
  void render(Node& scene, Color4B clear = Color4B{0, 0, 0, 255});
  // As render, but shows nothing new when the frame would be exactly the
  // one on screen (same draw records, no picture changed): an idle screen
  // then costs a scene visit, not a redraw. Returns whether it drew.
  bool renderIfChanged(Node& scene, Color4B clear = Color4B{0, 0, 0, 255});
  // The next renderIfChanged draws whatever it finds (the window was exposed or resized).
  void invalidate();
  const FrameStats& lastFrameStats() const { return stats_; }

  // [SECTION] read back -----------------------------------------------------
  // Writes the last frame as PNG at the renderer's pixel size; folders on
  // the way are created. false (and a log line) on failure.
  bool saveScreenshot(const std::string& path);
  // One pixel of the last frame; black outside the target.
  Color4B readPixel(int x, int y);
  // The whole last frame as a new RGBA32 surface the caller frees.
  SDL_Surface* captureFrame();

 private:
  Renderer() = default;
  struct Impl;
  void init();
  void flush();
  void appendIndicesAvoidingQuadBlit(const int* indices, int count, int firstVertex);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;     // offscreen target
  SDL_Texture* frameTex_ = nullptr;    // window target, kept so the last frame can be read
  bool software_ = false;              // SDL's software renderer (rectangle copies, quad quirk)
  int pixelW_ = 0, pixelH_ = 0;
  uint64_t id_ = 0;
  Resolution resolution_;
  FrameStats stats_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
