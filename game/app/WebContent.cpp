#include "game/app/WebContent.h"

#include <fstream>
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
  std::set<std::string> later;
  for (std::size_t group = 1; group < manifest.groups.size(); ++group) {
    for (const engine::AssetFile& file : manifest.groups[group].files) later.insert(file.name);
  }
  if (std::string message = ContentFolder::check(folder, later); !message.empty()) return message;
  engine::Director::getInstance()->setAssets(std::make_unique<engine::StreamedAssets>(
      std::move(manifest), std::make_unique<engine::WebFileFetcher>(pageContentUrl, folder)));
  return "";
}
