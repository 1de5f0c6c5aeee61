#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class FileUtils;
class TextureCache;

// The sprite frames by name (one cache per scene context), filled from sprite sheet property lists:
//   root dict: "frames" (name → dict: "frame" "{{x,y},{w,h}}", "offset" "{x,y}",
//   "rotated" bool, "sourceSize" "{w,h}", optional "textureFileName" overriding the page)
//   and "metadata" ("format" 2, "textureFileName" relative to the plist's folder, "size").
// A later sheet defining a name again replaces the earlier frame.
class SpriteFrameCache {
 public:
  // Pages load into `textures` and sheets are read through `files`; both must outlive the cache.
  SpriteFrameCache(TextureCache& textures, FileUtils& files) : textures(textures), files(files) {}
  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

  // Loads the frames of the sheet (a name resolved by FileUtils); a sheet already loaded is
  // not read again. A missing or malformed sheet logs "CONTENT: <file>: …" and adds nothing.
  void addSpriteFramesWithFile(const std::string& plist);
  // The same with the page picture given (overrides the metadata's).
  void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  // From an already read dictionary; `folder` resolves relative page names.
  void addSpriteFramesWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                     const std::string& textureFileOverride = "");
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // The frame, or none (a missing name is logged once: "CONTENT: sprite frame '<name>' not found").
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  // Whether a loaded sheet holds the frame; nothing is logged (for code that falls back to a
  // picture file when no sheet has it).
  bool hasSpriteFrame(const std::string& name) const { return frames.count(name) != 0; }

  // Drops every frame (textures stay in the texture cache).
  void removeSpriteFrames();
  void removeSpriteFramesFromFile(const std::string& plist);
  void removeSpriteFrameByName(const std::string& name);
  std::size_t getSpriteFrameCount() const { return frames.size(); }

 private:
  TextureCache& textures;
  FileUtils& files;

  std::map<std::string, RefPtr<SpriteFrame>> frames;
  std::map<std::string, std::set<std::string>> framesOfSheet;  // full plist path → names
  mutable std::set<std::string> reportedMissing;
};

}  // namespace engine
