/*
 * Keeps textures by the full path of their picture file, so that a file is decoded once and then
 * shared. Single loads and batch preloading both resolve the name, check what is already held or
 * has failed, and store the result through keep. Failures are remembered, which stops repeated
 * attempts and repeated log lines until the whole cache is cleared. Preloading can also start from
 * sprite sheets, whose page names are collected first.
 */
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "engine/io/PropertyList.h"
#include "engine/scene/ImageDecodeJobs.h"

namespace engine {

namespace {

const Value& entry(const ValueMap& map, const char* key) {
  auto found = map.find(key);
  return found == map.end() ? Value::Null : found->second;
}

// The page pictures a sprite sheet's frames are cut from, named as the sheet loader names
// them (relative to the sheet's folder unless absolute), in order of first use. A sheet
// that cannot be read, or is of a format the loader refuses, names none.
void addPagesOfSheet(FileUtils& files, const std::string& plist, std::vector<std::string>& pages) {
  std::string fullPath = files.fullPathForFilename(plist);
  if (fullPath.empty()) return;
  Value root;
  std::string problem;
  if (!parsePropertyList(files.getStringFromFile(fullPath), root, problem)) return;
  if (root.getType() != Value::Type::MAP) return;
  const ValueMap& sheet = root.asValueMap();
  const ValueMap& metadata = entry(sheet, "metadata").asValueMap();
  // The same test the sheet loader applies, so no pages are loaded for a sheet it would refuse.
  if (!metadata.empty() && entry(metadata, "format").asInt() != 2) return;

  const std::string folder = path::folderOf(fullPath);
  const std::string defaultPage = entry(metadata, "textureFileName").asString();
  for (const auto& [name, frame] : entry(sheet, "frames").asValueMap()) {
    std::string page = entry(frame.asValueMap(), "textureFileName").asString();
    if (page.empty()) page = defaultPage;
    if (page.empty()) continue;
    std::string file = path::isAbsolute(page) ? page : folder + page;
    // A linear search rather than a set, because the order of first use must be kept.
    if (std::find(pages.begin(), pages.end(), file) == pages.end()) pages.push_back(std::move(file));
  }
}

}  // namespace

std::string TextureCache::keyFor(const std::string& file) const { return files.fullPathForFilename(file); }

std::string TextureCache::keyOfExisting(const std::string& file) {
  std::string key = keyFor(file);
  // emplace succeeds only the first time, so a missing picture is logged once. The name as
  // requested is stored here, as there is no full path; keep stores full paths.
  if (key.empty() && failed.emplace(file, true).second) {
    logError("RENDER", "%s: picture not found", file.c_str());
  }
  return key;
}

Texture2D* TextureCache::keep(const std::string& key, Texture2D* texture) {
  if (!texture) {
    failed.emplace(key, true);  // logged by the texture
    return nullptr;
  }
  // The map holds a reference; callers get a plain pointer and must retain the texture if it has
  // to outlive its entry.
  textures[key] = texture;
  return texture;
}

Texture2D* TextureCache::addImage(const std::string& file) {
  std::string key = keyOfExisting(file);
  if (key.empty()) return nullptr;
  // Held textures are checked before failures, so one added by hand under this path is found even
  // after a failed load.
  auto found = textures.find(key);
  if (found != textures.end()) return found->second.get();
  if (failed.count(key) > 0) return nullptr;
  return keep(key, Texture2D::createWithImageFile(key));
}

void TextureCache::preloadImages(const std::vector<std::string>& pictureFiles) {
  std::vector<DecodeJob> jobs;
  std::set<std::string> queued;
  for (const std::string& file : pictureFiles) {
    std::string key = keyOfExisting(file);
    if (key.empty() || textures.count(key) > 0 || failed.count(key) > 0) continue;
    // Two names in the list may resolve to the same file, which should be decoded only once.
    if (!queued.insert(key).second) continue;
    DecodeJob job;
    std::error_code unknownSize;
    job.fileSize = std::filesystem::file_size(key, unknownSize);
    // An unreadable size is no reason to skip the picture; it goes in as 0.
    if (unknownSize) job.fileSize = 0;
    // Moved only now, since the size query above still needs the key.
    job.key = std::move(key);
    jobs.push_back(std::move(job));
  }
  if (jobs.empty()) return;

  // The decoders' one-time set-up is not thread-safe, so it happens here first.
  Texture2D::initImageDecoding();
  decodeImages(jobs);
  for (DecodeJob& job : jobs) {
    Texture2D* texture = keep(job.key, Texture2D::createWithDecodedImage(std::move(job.image)));
    // Uploading now also drops the decoded copy, before the next picture is uploaded.
    if (texture && uploadDevice) (void)texture->getHandle(*uploadDevice);
  }
}

void TextureCache::preloadSpriteSheetPages(const std::vector<std::string>& plists) {
  preloadImages(pagesOfSpriteSheets(plists));
}

std::vector<std::string> TextureCache::pagesOfSpriteSheets(const std::vector<std::string>& plists) {
  std::vector<std::string> pages;
  for (const std::string& plist : plists) addPagesOfSheet(files, plist, pages);
  return pages;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
  ENGINE_ASSERT(texture, "adding no texture");
  textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
  // The text is tried as a key first, because textures added by hand may have keys that are not
  // files; only then is it resolved to a path.
  auto found = textures.find(file);
  if (found != textures.end()) return found->second.get();
  found = textures.find(keyFor(file));
  return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  // The whole map is scanned, as one texture can sit under several keys.
  for (auto it = textures.begin(); it != textures.end();) {
    it = it->second.get() == texture ? textures.erase(it) : std::next(it);
  }
}

void TextureCache::removeTextureForKey(const std::string& file) {
  // The same order as the lookup: the literal key, then the resolved path.
  if (textures.erase(file) == 0) textures.erase(keyFor(file));
}

void TextureCache::removeAllTextures() {
  textures.clear();
  // Also lets pictures that failed before be tried, and logged, again.
  failed.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures.begin(); it != textures.end();) {
    // A count of 1 means the cache's own reference is the last one, so nobody else holds the
    // texture.
    it = it->second->getReferenceCount() == 1 ? textures.erase(it) : std::next(it);
  }
}

}  // namespace engine
