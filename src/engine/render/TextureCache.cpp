/*
 * Answers picture requests from one map, where files are stored under the path asked for and
 * generated textures under their key, so a registered key equal to a path is returned instead of
 * loading that file.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
  static TextureCache cache;
  return cache;
}

TexturePtr TextureCache::addImage(const std::string& relPath) {
  if (relPath.empty()) return nullptr;
  auto it = textures_.find(relPath);
  if (it != textures_.end()) return it->second;

  auto fail = [&](const std::string& reason) -> TexturePtr {
    // The set only silences repeated log lines: a failed path is searched for and decoded again on
    // every call.
    if (failed_.insert(relPath).second)
      log("texture: cannot load \"%s\": %s", relPath.c_str(), reason.c_str());
    return nullptr;
  };
  const std::string full = FileUtils::getInstance().fullPathForFilename(relPath);
  if (full.empty()) return fail("not found in the search paths");
  SDL_Surface* s = IMG_Load(full.c_str());
  if (!s) return fail(IMG_GetError());
  TexturePtr t = Texture::createFromSurface(s, relPath);
  // Freed before the null check so that a failed conversion releases the surface too.
  SDL_FreeSurface(s);
  if (!t) return fail("cannot convert its pixels");
  textures_[relPath] = t;
  return t;
}

void TextureCache::addTexture(const std::string& key, const TexturePtr& texture) {
  // A null texture leaves any existing entry in place, so nullptr from a lookup means absent.
  if (texture) textures_[key] = texture;
}

TexturePtr TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference.
    if (it->second.use_count() <= 1) it = textures_.erase(it);
    else ++it;
  }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

}  // namespace eng
