/*
 * Prepares content that arrives in groups: reads the group manifest, checks the files that must
 * already be in the folder, then gives the director an asset source that fetches the rest. Each
 * failed step returns its message before anything is installed, so the director's assets change
 * only on success.
 */
#include "game/app/WebContent.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/io/AssetAvailability.h"
#include "engine/io/AssetManifest.h"
#include "engine/io/Path.h"
#include "engine/io/StreamedAssets.h"
#include "engine/io/WebFileFetcher.h"
#include "game/app/ContentFolder.h"

std::string startStreamedContent(const std::string& folderIn, const std::string& pageContentUrl) {
  const std::string folder = engine::path::withTrailingSlash(folderIn);
  std::ifstream in(folder + kGroupsFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  engine::AssetManifest manifest;
  std::string problem;
  if (!in || !engine::parseAssetManifest(text.str(), manifest, problem) || manifest.groups.empty()) {
    return "The game's content at " + folder + " is incomplete: " + kGroupsFile +
           (problem.empty() ? " is missing." : " is broken (" + problem + ").") +
           "\n\nReload the page to try again.";
  }
  // Group 0 is already mounted, so counting starts at 1; with three groups, the names in groups 1
  // and 2 are excused from the check below. The names must be gathered before the manifest is
  // moved away.
  std::set<std::string> later;
  for (std::size_t group = 1; group < manifest.groups.size(); ++group) {
    for (const engine::AssetFile& file : manifest.groups[group].files) later.insert(file.name);
  }
  if (std::string message = ContentFolder::check(folder, later); !message.empty()) return message;
  // The files fetched later are checked as they arrive, against the same index.
  std::vector<engine::ContentIndexEntry> entries;
  (void)ContentFolder::readIndex(folder, entries);
  // Shared because the file check keeps using the index after this function has returned.
  auto index = std::make_shared<std::map<std::string, engine::ContentIndexEntry>>();
  for (engine::ContentIndexEntry& entry : entries) (*index)[entry.name] = std::move(entry);
  auto assets = std::make_unique<engine::StreamedAssets>(
      std::move(manifest), std::make_unique<engine::WebFileFetcher>(pageContentUrl, folder));
  assets->setFileCheck([folder, index](const std::string& name) -> std::string {
    auto found = index->find(name);
    // A file the index does not list has nothing to be compared with, so no problem is reported.
    if (found == index->end()) return "";
    std::ifstream in(folder + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return ContentFolder::problemOf(found->second, bytes.str());
  });
  engine::Director::getInstance()->setAssets(std::move(assets));
  return "";
}
