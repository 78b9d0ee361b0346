// API-READY
// A picture that can be drawn: its pixels and the SDL_Texture made from them.
//
// A Texture always keeps its decoded pixels (an RGBA32 SDL_Surface) and makes
// the SDL_Texture lazily, the first time a renderer draws it. So pictures can
// be loaded and measured before any renderer exists (headless layout
// building), and a texture survives the renderer being replaced (it is made
// again for the new one). Keeping the pixels also lets the ball sphere sample
// its picture on the CPU.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Types.h"

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Renderer;
class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  // Counts every upload of pixels to any SDL texture, so a renderer can tell
  // that a picture changed in place (a rolling ball, a new label text).
  static uint64_t uploadCount();

  // Takes a copy of `surface` converted to RGBA32 (the caller keeps its own).
  // `path` is the resource path shown in diagnostics; may be empty.
  // nullptr when the surface is null or cannot be converted.
  static TexturePtr createFromSurface(SDL_Surface* surface, const std::string& path = "");
  // A texture of w x h RGBA pixels (bytes r, g, b, a per pixel, rows top to
  // bottom); nullptr data gives transparent pixels.
  static TexturePtr createFromPixels(int w, int h, const uint8_t* rgba, const std::string& path = "");
  // A texture whose pixels change often (the ball sphere): after writing
  // pixels() call markDirty(); the SDL_Texture is a streaming one.
  static TexturePtr createStreaming(int w, int h, const std::string& path = "");

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int getPixelsWide() const { return w_; }
  int getPixelsHigh() const { return h_; }
  // 1 texture pixel = 1 design point.
  Size getContentSize() const { return Size(float(w_), float(h_)); }
  // The resource path it was loaded from ("" for generated pictures).
  const std::string& getPath() const { return path_; }

  // The RGBA32 pixels (rows of pitch() bytes). Write them only on streaming
  // textures, then call markDirty().
  SDL_Surface* surface() const { return surface_; }
  uint32_t* pixels() const;
  int pitch() const;
  // One pixel, unpacked; transparent outside.
  Color4B pixelAt(int x, int y) const;
  void markDirty() {
    dirty_ = true;
    opaque_ = -1;
  }
  // Every pixel has alpha 255 (scanned once, again after markDirty()).
  // Streaming textures always answer false: their pixels change every frame.
  bool isOpaque() const;

  // The SDL_Texture for `renderer`, made (or updated) on demand; nullptr
  // when SDL refuses (logged once).
  SDL_Texture* sdlTexture(Renderer& renderer);

 private:
  Texture() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint64_t ownerId_ = 0;  // renderer that made texture_
  int w_ = 0, h_ = 0;
  mutable int opaque_ = -1;  // -1 not yet scanned
  bool streaming_ = false;
  bool dirty_ = false;
  bool failed_ = false;
  std::string path_;
};

}  // namespace eng
