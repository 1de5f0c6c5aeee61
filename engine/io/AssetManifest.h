#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The build's split of the content folder into groups that a platform may deliver one at
// a time (the browser fetches them over the network when they are first needed).
//
// Text form, one entry a line ('#' lines and empty lines are skipped):
//   group <name>
//   <size in bytes><TAB><content name>
// Every file line belongs to the group line above it; a name is relative to the content
// root. The first group is the one delivered before the game starts.
struct AssetFile {
  std::string name;
  std::uint64_t size = 0;
};

struct AssetGroup {
  std::string name;
  std::vector<AssetFile> files;
  std::uint64_t bytes() const;
};

struct AssetManifest {
  std::vector<AssetGroup> groups;

  // The group of that name, or nullptr.
  const AssetGroup* find(const std::string& name) const;
};

// Reads the text form. False, with the line and what is wrong in `problem`, for a file
// line before any group, a size that is not a number, a name that is empty, absolute or
// climbs out of the content root, or a group or file named twice.
[[nodiscard]] bool parseAssetManifest(const std::string& text, AssetManifest& manifest, std::string& problem);

// The text form of a manifest (what parseAssetManifest reads back).
std::string formatAssetManifest(const AssetManifest& manifest);

}  // namespace engine
