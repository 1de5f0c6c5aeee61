#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class FileUtils;

// The textures loaded from files, by full path (one cache per scene context). It owns them;
// sprites and frames retain the ones they show. Names are resolved through `files`, which
// must outlive the cache.
class TextureCache {
 public:
  explicit TextureCache(FileUtils& files) : files(files) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a picture file (a name resolved by FileUtils), loaded on first use.
  // None when the file is missing or not a picture (logged "RENDER: <file>: …" once per file).
  [[nodiscard]] Texture2D* addImage(const std::string& file);
  // Loads many picture files at once: they are decoded in parallel on worker threads, then
  // their textures are made on the calling thread in list order, exactly as addImage would
  // make them. Files already cached (or already failed) are skipped; a missing or broken
  // file is logged as addImage logs it and skipped without holding up the others.
  void preloadImages(const std::vector<std::string>& files);
  // Preloads the page pictures of sprite sheets (property-list names resolved by FileUtils):
  // the pages their frames are cut from, as adding the sheets would load them, so that
  // adding the sheets afterwards finds every page cached. Sheets that cannot be read are
  // left to the sheet loader to report.
  void preloadSpriteSheetPages(const std::vector<std::string>& plists);
  // The device preloaded pictures are uploaded to as soon as they are made, so that none is
  // uploaded when first drawn, in the middle of play (none: uploaded when first drawn). It
  // must outlive the cache or be unset first.
  void setUploadDevice(RenderDevice* device) { uploadDevice = device; }
  // The full paths of those pages, in order of first use, without loading anything.
  std::vector<std::string> pagesOfSpriteSheets(const std::vector<std::string>& plists);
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
  // The key of `file`, or empty when the file is missing (logged once per name).
  std::string keyOfExisting(const std::string& file);
  // Keeps a made texture under `key`, or remembers that the key failed.
  Texture2D* keep(const std::string& key, Texture2D* texture);

  FileUtils& files;
  RenderDevice* uploadDevice = nullptr;
  std::map<std::string, RefPtr<Texture2D>> textures;
  std::map<std::string, bool> failed;  // files that could not be loaded (logged once)
};

}  // namespace engine
