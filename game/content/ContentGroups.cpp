/*
 * Builds the list of content groups, each a name with the packs, files or folders it starts from.
 * The name helpers also serve code that asks for a group, so both sides spell it alike.
 */
#include "game/content/ContentGroups.h"

#include "game/content/SimpleSoundManager.h"
#include "game/data/GameTypes.h"

namespace content_groups {
namespace {
// Every music the sound manager knows: the gameplay's, the menus' and the boss's.
constexpr const char* kMusic[] = {"background", "intro", "music_boss"};
}  // namespace

// An empty name gives "" rather than a bare "main/", which would look like a group.
std::string mainDino(int type) {
  const char* name = getMainDinoNameString(type);
  return *name ? std::string("main/") + name : std::string();
}

std::string city(const std::string& mapUrl) { return "city/" + mapUrl; }

std::string music(const std::string& name) { return "music/" + name; }

std::vector<GroupRoots> streamedGroups(const std::vector<std::string>& mapUrls) {
  std::vector<GroupRoots> groups;
  for (int type = 0; type < MAIN_DINO_COUNT; ++type)
    groups.push_back({mainDino(type), {getMainDinoPackFile(type)}, {}});
  groups.push_back({kSidekicks, {std::begin(kSidekickPacks), std::end(kSidekickPacks)}, {}});
  groups.push_back({kWorld, {kWorldPack}, {}});
  // "level1.plist" gives the group "city/level1.plist" with the file "level/level1.plist"; an
  // empty map name would give "level/", which stands for the whole folder.
  for (const std::string& mapUrl : mapUrls) groups.push_back({city(mapUrl), {}, {"level/" + mapUrl}});
  groups.push_back({kEndlessCities, {}, {"level/endless/"}});
  for (const char* name : kMusic) groups.push_back({music(name), {}, {SimpleSoundManager::getFileName(name)}});
  return groups;
}

}  // namespace content_groups
