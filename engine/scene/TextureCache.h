#pragma once

#include <map>
#include <string>

#include "base/RefPtr.h"
#include "render/Texture2D.h"

namespace engine {

// The textures loaded from files, by full path (one cache per Director). It owns them;
// sprites and frames retain the ones they show.
class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a picture file (a name resolved by FileUtils), loaded on first use.
  // None when the file is missing or not a picture (logged "RENDER: <file>: …" once per file).
  Texture2D* addImage(const std::string& file);
  // Registers a texture made elsewhere under a key (render textures, generated pictures).
  void addTexture(Texture2D* texture, const std::string& key);
  Texture2D* getTextureForKey(const std::string& file) const;

  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& file);
  void removeAllTextures();
  // Drops textures nobody but the cache holds.
  void removeUnusedTextures();
  std::size_t getTextureCount() const { return textures.size(); }

 private:
  std::string keyFor(const std::string& file) const;

  std::map<std::string, RefPtr<Texture2D>> textures;
  std::map<std::string, bool> failed;  // files that could not be loaded (logged once)
};

}  // namespace engine
