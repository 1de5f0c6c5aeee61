#include "scene/TextureCache.h"

#include "base/Log.h"
#include "io/FileUtils.h"

namespace engine {

std::string TextureCache::keyFor(const std::string& file) const {
  return FileUtils::getInstance()->fullPathForFilename(file);
}

Texture2D* TextureCache::addImage(const std::string& file) {
  std::string key = keyFor(file);
  if (key.empty()) {
    if (failed.emplace(file, true).second) logError("RENDER", "%s: picture not found", file.c_str());
    return nullptr;
  }
  auto found = textures.find(key);
  if (found != textures.end()) return found->second.get();
  if (failed.count(key) > 0) return nullptr;
  Texture2D* texture = Texture2D::createWithImageFile(key);
  if (!texture) {
    failed.emplace(key, true);  // logged by the texture
    return nullptr;
  }
  textures[key] = texture;
  return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
  ENGINE_ASSERT(texture, "adding no texture");
  textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
  auto found = textures.find(file);
  if (found != textures.end()) return found->second.get();
  found = textures.find(keyFor(file));
  return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures.begin(); it != textures.end();) {
    it = it->second.get() == texture ? textures.erase(it) : std::next(it);
  }
}

void TextureCache::removeTextureForKey(const std::string& file) {
  if (textures.erase(file) == 0) textures.erase(keyFor(file));
}

void TextureCache::removeAllTextures() {
  textures.clear();
  failed.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures.begin(); it != textures.end();) {
    it = it->second->getReferenceCount() == 1 ? textures.erase(it) : std::next(it);
  }
}

}  // namespace engine
