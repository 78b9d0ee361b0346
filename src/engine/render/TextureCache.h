// API-READY
// The shared cache of pictures loaded from resource paths.
//
// Textures are shared pointers: the cache holds one reference, every sprite
// using a picture holds another. A missing or unreadable picture logs one line
// naming its path (once per path) and gives nullptr; a sprite without a
// texture draws nothing.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
 public:
  static TextureCache& getInstance();

  // The picture at the resource path `relPath` (found through FileUtils'
  // search roots; an absolute path works too), loaded with SDL_image on first
  // use. nullptr when missing or unreadable, with the line
  //   texture: cannot load "<relPath>": <reason>
  // logged the first time for that path.
  TexturePtr addImage(const std::string& relPath);
  // Registers a generated texture under a key (labels, pictures made in code).
  void addTexture(const std::string& key, const TexturePtr& texture);
  // The cached texture for that key or path, without loading; nullptr if absent.
  TexturePtr getTextureForKey(const std::string& key) const;
  bool hasTexture(const std::string& key) const { return textures_.count(key) != 0; }

  // Drops every texture that nothing outside the cache references.
  void removeUnusedTextures();
  // Forgets every texture; those still referenced stay alive with their users.
  void removeAllTextures();
  void removeTextureForKey(const std::string& key);
  size_t size() const { return textures_.size(); }
  // Lets a path that failed before be reported again (tests; a picture generated later).
  void forgetFailures() { failed_.clear(); }

 private:
  std::unordered_map<std::string, TexturePtr> textures_;  // by the path asked for
  std::unordered_set<std::string> failed_;                // paths already reported
};

}  // namespace eng
