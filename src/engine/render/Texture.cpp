/*
 * Keeps a CPU copy of a picture's pixels and mirrors it into an SDL_Texture when a renderer asks
 * for one. The factories fill only the surface. sdlTexture later creates the GPU side, remembers
 * which renderer owns it, and uploads again whenever the dirty flag is set. The surface belongs to
 * the Texture and is freed with it.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

TexturePtr Texture::createFromSurface(SDL_Surface* surface, const std::string& path) {
  if (!surface) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!copy) {
    log("texture: cannot convert \"%s\": %s", path.c_str(), SDL_GetError());
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot be used here.
  TexturePtr t(new Texture());
  t->surface_ = copy;
  t->w_ = copy->w;
  t->h_ = copy->h;
  t->path_ = path;
  return t;
}

TexturePtr Texture::createFromPixels(int w, int h, const uint8_t* rgba, const std::string& path) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log("texture: cannot create %dx%d pixels for \"%s\": %s", w, h, path.c_str(), SDL_GetError());
    return nullptr;
  }
  // Copied row by row because the surface's pitch may be larger than w * 4, while the input rows
  // are tightly packed.
  for (int y = 0; y < h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    if (rgba) std::memcpy(row, rgba + size_t(y) * size_t(w) * 4, size_t(w) * 4);
    else std::memset(row, 0, size_t(w) * 4);
  }
  TexturePtr t(new Texture());
  t->surface_ = s;
  t->w_ = w;
  t->h_ = h;
  t->path_ = path;
  return t;
}

TexturePtr Texture::createStreaming(int w, int h, const std::string& path) {
  TexturePtr t = createFromPixels(w, h, nullptr, path);
  // Set before any SDL_Texture exists, because sdlTexture picks the access mode from it at
  // creation.
  if (t) t->streaming_ = true;
  return t;
}

Texture::~Texture() {
  // A texture outliving its renderer was already freed with it.
  if (texture_ && Renderer::isAlive(ownerId_)) SDL_DestroyTexture(texture_);
  if (surface_) SDL_FreeSurface(surface_);
}

uint32_t* Texture::pixels() const {
  return surface_ ? static_cast<uint32_t*>(surface_->pixels) : nullptr;
}

int Texture::pitch() const { return surface_ ? surface_->pitch : 0; }

Color4B Texture::pixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return Color4B(0, 0, 0, 0);
  // RGBA32 names the byte order in memory, so bytes 0 to 3 are r, g, b, a on any endianness.
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return Color4B(p[0], p[1], p[2], p[3]);
}

// The answer is cached in opaque_: -1 means unknown, otherwise 0 or 1. The scan stops at the first
// pixel whose alpha is not 255, so only opaque pictures cost a full pass.
bool Texture::isOpaque() const {
  if (streaming_ || !surface_) return false;
  if (opaque_ < 0) {
    opaque_ = 1;
    for (int y = 0; y < h_ && opaque_; ++y) {
      const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
      for (int x = 0; x < w_; ++x)
        if (p[x * 4 + 3] != 255) {
          opaque_ = 0;
          break;
        }
    }
  }
  return opaque_ == 1;
}

namespace {
uint64_t gUploads = 0;
}  // namespace

uint64_t Texture::uploadCount() { return gUploads; }

// Call this at draw time and do not hold on to the result: a call with another renderer replaces
// the texture. Renderer ids are never reused, so comparing them is reliable where comparing
// addresses would not be.
SDL_Texture* Texture::sdlTexture(Renderer& renderer) {
  if (!surface_ || !renderer.sdl()) return nullptr;
  if (texture_ && ownerId_ != renderer.id()) {
    // Destroying a renderer frees its textures too, so a dead owner leaves only a stale pointer to
    // drop.
    if (Renderer::isAlive(ownerId_)) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (!texture_) {
    if (failed_) return nullptr;
    texture_ = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_RGBA32,
                                 streaming_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                 w_, h_);
    if (!texture_) {
      log("texture: cannot create the %dx%d texture for \"%s\": %s", w_, h_, path_.c_str(),
          SDL_GetError());
      failed_ = true;
      return nullptr;
    }
    ownerId_ = renderer.id();
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    // A new SDL texture holds no picture yet, so the upload below must run even if the pixels have
    // not changed.
    dirty_ = true;
  }
  // Several markDirty calls between two draws cost one upload, and the counter rises once.
  if (dirty_) {
    SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
    dirty_ = false;
    ++gUploads;
  }
  return texture_;
}

}  // namespace eng
