/*
 * Reads the level catalogue, the upgrade table and the two dinosaur lists, checking them on the
 * way. Each public function makes its own ContentReader, takes the file's top dictionary, walks
 * one list in it and returns the number of problems, so zero means that none was reported.
 * Problems do not stop the walk; only a missing list does. The main dinosaurs are checked against
 * the upgrade rows, so readUpgradeTable has to fill those first.
 */
#include "game/data/DataFiles.h"

#include <algorithm>

#include "engine/app/Director.h"
#include "engine/io/FileUtils.h"
#include "game/data/ContentReader.h"
#include "game/data/GameTypes.h"

namespace {

// The file's top dictionary; a missing file is a problem of its own (a malformed one is
// logged by the reader, and then lacks its keys).
engine::ValueMap readRoot(ContentReader& reader) {
  engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
  if (!files->isFileExist(reader.getFile())) {
    reader.report("file", "not found");
    // The empty dictionary lets the caller carry on to its requireArray, which then finds no list
    // and ends the read.
    return {};
  }
  return files->getValueMapFromFile(reader.getFile());
}

// Names an entry for the log by its zero-based position, as in "levels[2]" for the third level.
std::string at(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// The dictionary at `index` of a list; reports anything else.
const engine::ValueMap* entryAt(ContentReader& reader, const engine::ValueVector& list, const char* listName,
                                std::size_t index) {
  if (list[index].getType() != engine::Value::Type::MAP) {
    reader.report(at(listName, index), "is not a <dict>");
    return nullptr;
  }
  // Points into the list itself, so it is valid only as long as the caller keeps the root
  // dictionary.
  return &list[index].asValueMap();
}

void requireCount(ContentReader& reader, const engine::ValueVector& list, const char* listName,
                  std::size_t expected) {
  // A wrong count is only reported; the callers then loop over the entries that are there, not
  // over the expected number.
  if (list.size() != expected) {
    reader.report(listName,
                  "holds " + std::to_string(list.size()) + " entries, not " + std::to_string(expected));
  }
}

bool isInteger(const engine::Value& value) { return value.getType() == engine::Value::Type::INTEGER; }

// The array under `key`, each element of which must pass `fits`.
void requireArrayOf(ContentReader& reader, const engine::ValueMap& entry, const std::string& where,
                    const char* key, bool (*fits)(const engine::Value&), const char* expected) {
  const engine::ValueVector* list = reader.requireArray(entry, where, key);
  // requireArray has already recorded the problem, so nothing is added here.
  if (!list) return;
  for (std::size_t n = 0; n < list->size(); ++n) {
    // Goes on after a bad element, so each one is reported with its own index.
    if (!fits((*list)[n])) {
      reader.report(where, std::string("\"") + key + "\"[" + std::to_string(n) + "] is not " + expected);
    }
  }
}

// The order ties each key to a row of the upgrade table: row 0 holds the values and prices of
// "power", row 1 those of "hp". Reordering either one alone would check tracks against the wrong
// rows.
const char* const kTrackKeys[UPGRADE_TYPE_COUNT] = {"power", "hp", "speed", "jump", "skill"};
// The upgrade pop-up draws six level marks per track.
constexpr int kMaxTrackLevel = 6;

}  // namespace

int readLevelCatalogue(const std::string& file, engine::Vector<LevelInfo*>& levels) {
  ContentReader reader(file);
  const engine::ValueMap root = readRoot(reader);
  const engine::ValueVector* entries = reader.requireArray(root, "top", "levels");
  if (!entries) return reader.getProblemCount();
  if (entries->empty()) reader.report("levels", "holds no level");
  for (std::size_t i = 0; i < entries->size(); ++i) {
    // Made before the entry is checked and added even when it is not a dictionary, so a level's
    // index in `levels` keeps matching its place in the file, given a list that was empty at the
    // start.
    LevelInfo* info = LevelInfo::create();
    if (const engine::ValueMap* entry = entryAt(reader, *entries, "levels", i)) {
      const std::string where = at("levels", i);
      info->setId(reader.requireInt(*entry, where, "id"));
      info->setMapUrl(reader.requireString(*entry, where, "mapUrl"));
      info->setName(reader.requireString(*entry, where, "name"));
      info->setGameMode(reader.requireInt(*entry, where, "gameMode"));
      info->setReward(reader.requireInt(*entry, where, "Reward"));
    }
    levels.pushBack(info);
  }
  return reader.getProblemCount();
}

int readUpgradeTable(const std::string& file, engine::ValueVector& rows) {
  ContentReader reader(file);
  const engine::ValueMap root = readRoot(reader);
  const engine::ValueVector* table = reader.requireArray(root, "top", "listUpgradeInfo");
  if (!table) return reader.getProblemCount();
  requireCount(reader, *table, "listUpgradeInfo", UPGRADE_TYPE_COUNT);
  for (std::size_t i = 0; i < table->size(); ++i) {
    const engine::ValueMap* row = entryAt(reader, *table, "listUpgradeInfo", i);
    if (!row) continue;
    const std::string where = at("listUpgradeInfo", i);
    // The number itself is not used here; the call is made for the problem it records when the key
    // is missing or of the wrong type.
    reader.requireNumber(*row, where, "DefaultValue");
    requireArrayOf(reader, *row, where, "Values", isNumber, "a number");
    requireArrayOf(reader, *row, where, "Prices", isInteger, "an <integer>");
  }
  // The rows are appended whole, including those reported above, so that row numbers still match
  // the tracks. The returned count is what tells the caller that some of them are unfit.
  rows.insert(rows.end(), table->begin(), table->end());
  return reader.getProblemCount();
}

int readSidekickList(const std::string& file, std::vector<SidekickEntry>& sidekicks) {
  ContentReader reader(file);
  const engine::ValueMap root = readRoot(reader);
  const engine::ValueVector* entries = reader.requireArray(root, "top", "listDino");
  if (!entries) return reader.getProblemCount();
  requireCount(reader, *entries, "listDino", SIDEKICK_COUNT);
  for (std::size_t i = 0; i < entries->size(); ++i) {
    // An entry that is not a dictionary still adds this default sidekick, which keeps the later
    // ones at their positions in the file.
    SidekickEntry sidekick;
    if (const engine::ValueMap* entry = entryAt(reader, *entries, "listDino", i)) {
      const std::string where = at("listDino", i);
      sidekick.name = reader.requireString(*entry, where, "name");
      sidekick.price = reader.requireInt(*entry, where, "price");
      // The negative price is reported but kept in the entry.
      if (sidekick.price < 0) reader.report(where, "\"price\" is negative");
      sidekick.level = reader.requireInt(*entry, where, "level");
      sidekick.animation = reader.requireString(*entry, where, "animation");
      if (sidekick.animation.empty()) reader.report(where, "\"animation\" is empty");
      sidekick.anchorX = static_cast<float>(reader.requireNumber(*entry, where, "anchorX"));
      sidekick.anchorY = static_cast<float>(reader.requireNumber(*entry, where, "anchorY"));
    }
    sidekicks.push_back(sidekick);
  }
  return reader.getProblemCount();
}

// Runs the full read into a list that is thrown away, so the check and the real loading apply the
// same rules.
int checkSidekickList(const std::string& file) {
  std::vector<SidekickEntry> entries;
  return readSidekickList(file, entries);
}

int checkMainDinoList(const std::string& file, const engine::ValueVector& upgradeRows) {
  ContentReader reader(file);
  const engine::ValueMap root = readRoot(reader);
  const engine::ValueVector* entries = reader.requireArray(root, "top", "listDino");
  if (!entries) return reader.getProblemCount();
  requireCount(reader, *entries, "listDino", MAIN_DINO_COUNT);
  // The highest level that any dinosaur of the list reaches on each track, gathered in the loop
  // and compared with the upgrade table after it.
  int highest[UPGRADE_TYPE_COUNT] = {};
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const engine::ValueMap* entry = entryAt(reader, *entries, "listDino", i);
    if (!entry) continue;
    const std::string where = at("listDino", i);
    reader.requireString(*entry, where, "name");
    if (reader.requireInt(*entry, where, "price") < 0) reader.report(where, "\"price\" is negative");
    for (int track = 0; track < UPGRADE_TYPE_COUNT; ++track) {
      int maximum = reader.requireInt(*entry, where, kTrackKeys[track]);
      if (maximum < 0 || maximum > kMaxTrackLevel) {
        reader.report(where, std::string("\"") + kTrackKeys[track] + "\" is outside 0 to 6");
      }
      // A level outside the range counts too: a 9 is reported above and again below if the track's
      // values or prices are fewer than nine.
      highest[track] = std::max(highest[track], maximum);
    }
    if (reader.requireString(*entry, where, "animation").empty())
      reader.report(where, "\"animation\" is empty");
    reader.requireNumber(*entry, where, "anchorX");
    reader.requireNumber(*entry, where, "anchorY");
    reader.requireString(*entry, where, "skillname");
    reader.requireString(*entry, where, "skillsprite");
  }
  // Every level a dinosaur can reach needs a value, and every level it can buy a price.
  for (int track = 0; track < UPGRADE_TYPE_COUNT; ++track) {
    // A track without a row gets an empty dictionary, so both its lengths read as zero. The choice
    // yields a temporary, which the const reference keeps alive for this pass of the loop.
    const engine::ValueMap& row =
        track < static_cast<int>(upgradeRows.size()) ? upgradeRows[track].asValueMap() : engine::ValueMap();
    for (const char* key : {"Values", "Prices"}) {
      auto found = row.find(key);
      std::size_t length = found == row.end() ? 0 : found->second.asValueVector().size();
      // Only too short a list is a problem: with a highest level of 4, three prices are reported,
      // while four or more pass. A missing key counts as length zero, and a track that stays at
      // level 0 needs no entries.
      if (static_cast<int>(length) < highest[track]) {
        reader.report(std::string("\"") + kTrackKeys[track] + "\"",
                      "a dinosaur reaches level " + std::to_string(highest[track]) +
                          " but the upgrade table's \"" + key + "\" has " + std::to_string(length) +
                          " entries");
      }
    }
  }
  return reader.getProblemCount();
}
