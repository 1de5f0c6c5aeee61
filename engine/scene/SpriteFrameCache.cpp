/*
 * Reads sprite sheet property lists into named frames and hands them out by name. Loading by file
 * resolves the path, records which names the sheet lists, then passes the dictionary on to be
 * parsed, where each frame's page comes from the texture cache. The record of sheets blocks a
 * second read and tells removal by file which names to drop. A failed lookup is remembered so that
 * it is logged once, until the name is added or the cache is emptied.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// The numbers of a property-list geometry string ("{{1,2},{3,4}}" → 1 2 3 4).
std::vector<float> numbersIn(const std::string& text) {
  std::vector<float> numbers;
  const char* cursor = text.c_str();
  while (*cursor) {
    if ((*cursor >= '0' && *cursor <= '9') || *cursor == '-' || *cursor == '+' || *cursor == '.') {
      char* end = nullptr;
      float value = std::strtof(cursor, &end);
      // A lone sign or dot starts no number; stepping over it keeps the loop moving.
      if (end == cursor) {
        ++cursor;
        continue;
      }
      numbers.push_back(value);
      cursor = end;
    } else {
      ++cursor;
    }
  }
  return numbers;
}

[[nodiscard]] bool parseRect(const Value& value, Rect& rect) {
  std::vector<float> n = numbersIn(value.asString());
  // Anything but four numbers is refused, and the caller's rectangle stays untouched.
  if (n.size() != 4) return false;
  rect = Rect(n[0], n[1], n[2], n[3]);
  return true;
}

[[nodiscard]] bool parsePair(const Value& value, float& first, float& second) {
  std::vector<float> n = numbersIn(value.asString());
  if (n.size() != 2) return false;
  first = n[0];
  second = n[1];
  return true;
}

// A missing key yields the shared Value::Null, so lookups can be chained without testing each
// level.
const Value& entry(const ValueMap& map, const char* key) {
  auto found = map.find(key);
  return found == map.end() ? Value::Null : found->second;
}

[[nodiscard]] Texture2D* loadPage(TextureCache& textures, const std::string& folder, const std::string& page) {
  // Folder and page are simply joined, so the folder must bring its own trailing separator. A
  // relative page given by the caller is resolved against this folder too.
  return textures.addImage(path::isAbsolute(page) ? page : folder + page);
}

}  // namespace

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  addSpriteFramesWithFile(plist, "");
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
  std::string fullPath = files.fullPathForFilename(plist);
  if (fullPath.empty()) {
    logError("CONTENT", "%s: sprite sheet not found", plist.c_str());
    return;
  }
  // Keyed by full path, so two names that resolve to the same file count as one sheet.
  if (framesOfSheet.count(fullPath) > 0) return;
  ValueMap dictionary = files.getValueMapFromFile(fullPath);
  if (dictionary.empty()) {
    logError("CONTENT", "%s: sprite sheet is empty or not a property list", plist.c_str());
    return;
  }
  std::size_t before = frames.size();
  // Creating this entry is also what marks the sheet as loaded for the check above.
  std::set<std::string>& names = framesOfSheet[fullPath];
  const ValueMap& frameDictionary = entry(dictionary, "frames").asValueMap();
  for (const auto& [name, value] : frameDictionary) names.insert(name);
  addSpriteFramesWithDictionary(dictionary, path::folderOf(fullPath), textureFile);
  // Replacing a known name leaves the size of the map as it was, so only new names move the count.
  if (frames.size() == before && !frameDictionary.empty()) {
    logWarning("CONTENT", "%s: no new frames (all names were known)", plist.c_str());
  }
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                                     const std::string& textureFileOverride) {
  const ValueMap& metadata = entry(dictionary, "metadata").asValueMap();
  int format = entry(metadata, "format").asInt();
  // Without metadata the format goes unchecked; the page must then come from the frame itself or
  // from the override.
  if (!metadata.empty() && format != 2) {
    logError("CONTENT", "%ssprite sheet format %d is not supported (only 2)", folder.c_str(), format);
    return;
  }
  std::string defaultPage =
      textureFileOverride.empty() ? entry(metadata, "textureFileName").asString() : textureFileOverride;

  for (const auto& [name, value] : entry(dictionary, "frames").asValueMap()) {
    const ValueMap& frame = value.asValueMap();
    Rect rect;
    if (!parseRect(entry(frame, "frame"), rect)) {
      logError("CONTENT", "%s: frame '%s' has no readable \"frame\" rectangle", folder.c_str(), name.c_str());
      // One bad frame is skipped and the rest of the sheet still loads.
      continue;
    }
    Vec2 offset;
    // A frame without a readable offset is drawn where it was cut.
    if (!parsePair(entry(frame, "offset"), offset.x, offset.y)) offset = Vec2::ZERO;
    Size sourceSize = rect.size;
    // Without a readable source size the frame counts as untrimmed.
    if (!parsePair(entry(frame, "sourceSize"), sourceSize.width, sourceSize.height)) sourceSize = rect.size;
    bool rotated = entry(frame, "rotated").asBool();

    std::string page = entry(frame, "textureFileName").asString();
    // The override wins over the frame's own page, which wins over the metadata's.
    if (page.empty() || !textureFileOverride.empty()) page = defaultPage;
    if (page.empty()) {
      logError("CONTENT", "%s: frame '%s' names no page picture", folder.c_str(), name.c_str());
      continue;
    }
    Texture2D* texture = loadPage(textures, folder, page);
    if (!texture) continue;  // logged by the texture cache
    // Replacing an entry drops only the cache's reference; a sprite showing the old frame holds
    // its own.
    frames[name] = SpriteFrame::createWithTexture(texture, rect, rotated, offset, sourceSize);
    // The name is known now, so if it goes missing later that is logged afresh.
    reportedMissing.erase(name);
  }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  std::string fullPath = files.fullPathForFilename(plist);
  return !fullPath.empty() && framesOfSheet.count(fullPath) > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  ENGINE_ASSERT(frame, "adding no frame");
  // A frame added here is not listed under a sheet by this call, so removal by file reaches it
  // only if a loaded sheet lists the same name.
  frames[name] = frame;
  reportedMissing.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto found = frames.find(name);
  if (found != frames.end()) return found->second.get();
  // insert reports true only for a name not yet in the set, which limits the warning to the first
  // miss. The set is mutable because this lookup is const.
  if (reportedMissing.insert(name).second) logWarning("CONTENT", "sprite frame '%s' not found", name.c_str());
  return nullptr;
}

void SpriteFrameCache::removeSpriteFrames() {
  frames.clear();
  // Forgetting the sheets as well lets them be read again.
  framesOfSheet.clear();
  reportedMissing.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  std::string fullPath = files.fullPathForFilename(plist);
  auto sheet = framesOfSheet.find(fullPath);
  if (sheet == framesOfSheet.end()) return;
  for (const std::string& name : sheet->second) frames.erase(name);
  // Erased last, because the loop reads the names out of this entry.
  framesOfSheet.erase(sheet);
}

// The sheet that brought the name still counts as loaded, so adding that sheet again does not
// restore the frame.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames.erase(name); }

}  // namespace engine
