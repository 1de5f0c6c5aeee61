/*
 * Tests that the content named in the manifest, the game's data tables and its level files can be
 * found and read. The manifest checks share one shape: they walk the whole entry list, pick out
 * their own kind and add what they find to the Report without stopping at the first problem. The
 * data and level checks run the game's own loaders instead, between captureLoaderLog and
 * releaseLoaderLog, so that what a loader logs becomes a problem. checkLevels takes its files from
 * listLevelFiles and hands them one by one to checkLevelFile.
 */
#include "Checks.h"

#include <set>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Path.h"
#include "game/data/DataFiles.h"
#include "game/data/GameTypes.h"
#include "game/world/LevelFile.h"

namespace {

// The catalogue's objective whose level file must give a score target.
constexpr int kHuntingMode = 2;
const char* const kEndlessCities[] = {"level1.1", "level1.2", "level2.1", "level2.2",
                                      "level3.1", "level3.2", "level3.3"};

}  // namespace

void checkFiles(const std::vector<ManifestEntry>& manifest, const std::string& pattern, Report& report) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  for (const ManifestEntry& entry : manifest) {
    if (entry.kind != "file" || !nameMatches(entry.name, pattern)) continue;
    if (!files->isFileExist(entry.name)) report.problem("missing file", entry.name);
  }
}

void checkSounds(const std::vector<ManifestEntry>& manifest, Report& report) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  for (const ManifestEntry& entry : manifest) {
    if (entry.kind != "sound") continue;
    std::string file = "sound/" + entry.name + ".mp3";
    // The data is read, not just looked up, so a file that exists but holds no bytes is reported
    // too.
    if (files->getDataFromFile(file).empty()) report.problem("missing or empty sound", file);
  }
}

void checkParticles(const std::vector<ManifestEntry>& manifest, Report& report) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  for (const ManifestEntry& entry : manifest) {
    if (entry.kind != "particle") continue;
    engine::ValueMap definition = files->getValueMapFromFile(entry.name);
    if (definition.empty()) {
      report.problem("unreadable particle definition", entry.name);
      continue;
    }
    // The texture is named relative to the definition's own folder. Folder and name are joined
    // with no separator, so folderOf has to supply the slash.
    auto texture = definition.find("textureFileName");
    if (texture == definition.end() || texture->second.asString().empty()) {
      report.problem("particle definition without a texture", entry.name);
    } else if (!files->isFileExist(engine::path::folderOf(entry.name) + texture->second.asString())) {
      report.problem("particle texture not found", entry.name, texture->second.asString());
    }
  }
}

void checkTexts(const std::vector<ManifestEntry>& manifest, Report& report) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  std::set<std::string> firstKeys;
  // The first table that is not empty sets the keys the later ones are compared with; an empty
  // table is skipped before it can become that reference.
  bool first = true;
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    std::string table = std::string("localize/") + getLanguageCode(language) + ".plist";
    engine::ValueMap texts = files->getValueMapFromFile(table);
    if (texts.empty()) {
      report.problem("missing or empty localisation table", table);
      continue;
    }
    for (const ManifestEntry& entry : manifest) {
      if (entry.kind != "text") continue;
      auto text = texts.find(entry.name);
      // The order matters: the end test guards the dereferences, and the type test keeps a number
      // or a nested map from passing as a text.
      if (text == texts.end() || text->second.getType() != engine::Value::Type::STRING ||
          text->second.asString().empty()) {
        report.problem("text missing in " + table, entry.name);
      }
    }
    std::set<std::string> keys;
    for (const auto& [key, value] : texts) keys.insert(key);
    if (first) {
      firstKeys = keys;
      first = false;
    } else if (keys != firstKeys) {
      report.problem("localisation table holds other keys than localize/en.plist", table);
    }
  }
}

void checkDataFiles(Report& report) {
  report.captureLoaderLog();
  engine::Vector<LevelInfo*> levels;
  readLevelCatalogue("level/levelinfo.plist", levels);
  engine::ValueVector upgradeRows;
  readUpgradeTable("listUpgradeInfo.plist", upgradeRows);
  checkSidekickList("listDino.plist");
  checkMainDinoList("listMainDino.plist", upgradeRows);
  report.releaseLoaderLog();
}

std::vector<LevelFileName> listLevelFiles() {
  std::vector<LevelFileName> names;
  engine::Vector<LevelInfo*> levels;
  readLevelCatalogue("level/levelinfo.plist", levels);
  for (LevelInfo* level : levels)
    names.push_back({"level/" + level->getMapUrl(), level->getGameMode() == kHuntingMode});
  for (const char* city : kEndlessCities)
    names.push_back({std::string("level/endless/") + city + ".plist", true});
  return names;
}

void checkLevelFile(const std::string& file, bool needsTime, Report& report) {
  report.captureLoaderLog();
  LevelFile level;
  // Counted before the load and compared after the release, so the difference covers whatever the
  // loader's log added for this file. A failed load that added nothing then gets one general
  // problem.
  const std::size_t earlier = report.getProblems().size();
  const bool loaded = level.load(file, needsTime);
  report.releaseLoaderLog();
  // The loader logs what it rejects; a level refused without a word still counts.
  if (!loaded && report.getProblems().size() == earlier) report.problem("level not loaded", file);
}

void checkLevels(Report& report) {
  report.captureLoaderLog();
  std::vector<LevelFileName> files = listLevelFiles();
  // Released before the loop because checkLevelFile opens and closes a capture of its own for each
  // file; the two do not nest.
  report.releaseLoaderLog();
  for (const LevelFileName& level : files) checkLevelFile(level.file, level.needsTime, report);
}
