/*
 * Fills the session's upgrade table at construction and its level catalogue on a later call, then
 * answers upgrade lookups from memory. A lookup checks the row, then the key, then the level, and
 * logs whichever is absent instead of failing.
 */
#include "game/data/GameData.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/data/DataFiles.h"

GameData* GameData::getInstance() { return SessionSlot<GameData>::current().get(); }

void GameData::destroyInstance() { SessionSlot<GameData>::current().reset(); }

GameData::GameData() { loadUpgradeInfo(); }

void GameData::loadUpgradeInfo() {
  // Rows are found by position, so a reload starts from an empty table.
  upgradeTable.clear();
  readUpgradeTable(kUpgradeTableFile, upgradeTable);
}

void GameData::loadLevel(const std::string& path) {
  readLevelCatalogue(path, levelInfos);
  // Set whatever the reader's problem count was, so it tells that a load ran, not that the file
  // was complete.
  isLoaded = true;
}

engine::Value GameData::getValueUpgradeInfo(UpgradeType type, const std::string& key, int level) const {
  if (type < 0 || type >= static_cast<int>(upgradeTable.size())) {
    engine::logError("CONTENT", "%s: no upgrade row %d", kUpgradeTableFile, static_cast<int>(type));
    return engine::Value();
  }
  const engine::ValueMap& row = upgradeTable[type].asValueMap();
  if (level == 0 && key == "Values") {
    auto found = row.find("DefaultValue");
    if (found != row.end()) return found->second;
    engine::logError("CONTENT", "%s: upgrade row %d has no \"DefaultValue\"", kUpgradeTableFile,
                     static_cast<int>(type));
    return engine::Value();
  }
  auto found = row.find(key);
  const engine::ValueVector& list =
      found == row.end() ? engine::Value::Null.asValueVector() : found->second.asValueVector();
  if (list.empty()) {
    engine::logError("CONTENT", "%s: upgrade row %d has no \"%s\"", kUpgradeTableFile, static_cast<int>(type),
                     key.c_str());
    return engine::Value();
  }
  // Level 1 is element 0, so "Prices" at level 0 gives index -1 and takes the logged branch.
  const int index = level - 1;
  const int last = static_cast<int>(list.size()) - 1;
  if (index < 0 || index > last) {
    // Only a damaged save can ask for a level beyond the table: keep the game playable
    // with the nearest level rather than a zero value.
    engine::logError("CONTENT", "%s: upgrade row %d \"%s\" has no level %d", kUpgradeTableFile,
                     static_cast<int>(type), key.c_str(), level);
    // With five elements, level 9 gives index 8 and returns element 4. The empty check above keeps
    // `last` at 0 or more, which std::clamp needs.
    return list[std::clamp(index, 0, last)];
  }
  return list[index];
}
