/*
 * Turns one fuzz input into a data table file and runs it through the reader or check that its
 * first byte selects. What the readers return is thrown away, so an input stands out only by
 * crashing or by tripping a check inside the code it reaches. The upgrade table goes through the
 * game's own search path and catalogue, the others straight from the scratch file.
 */
#include <sys/stat.h>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/core/SessionSlot.h"
#include "game/data/DataFiles.h"
#include "game/data/GameData.h"
#include "game/data/GameTypes.h"

namespace fuzz {

int dataTable(const std::uint8_t* data, std::size_t size) {
  prepareProcess();
  // Without a first byte there is no table to pick, and size - 1 would wrap round to a huge
  // length.
  if (size == 0) return 0;
  // The first byte picks the table, the rest is its file.
  const std::string path = writeScratch("table.plist", data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      engine::Vector<LevelInfo*> levels;
      (void)readLevelCatalogue(path, levels);
      for (LevelInfo* level : levels) (void)level->getName();
      break;
    }
    case 1: {
      // Read as the game does, found before the shipped table, then asked for every level
      // of every track, in range or not.
      const std::string folder = scratchFolder() + "data/";
      mkdir(folder.c_str(), 0700);
      writeScratch(std::string("data/") + GameData::kUpgradeTableFile, data + 1, size - 1);
      engine::Director::getInstance()->getFileUtils()->addSearchPath(folder, true);
      SessionSlot<GameData> catalogue;
      const engine::ValueVector& rows = catalogue->getUpgradeTable();
      for (int type = 0; type < UPGRADE_TYPE_COUNT; ++type) {
        for (int level = -1; level <= 7; ++level) {
          (void)catalogue->getValueUpgradeInfo(static_cast<UpgradeType>(type), "Values", level).asFloat();
          (void)catalogue->getValueUpgradeInfo(static_cast<UpgradeType>(type), "Prices", level).asInt();
        }
      }
      (void)checkMainDinoList(path, rows);
      break;
    }
    case 2: {
      std::vector<SidekickEntry> entries;
      (void)readSidekickList(path, entries);
      (void)checkSidekickList(path);
      break;
    }
    default: (void)checkMainDinoList(path, {}); break;
  }
  // Runs after the switch, when the case's locals are gone, so autoreleased objects do not pile up
  // from one input to the next.
  engine::AutoreleasePool::getInstance().clear();
  return 0;
}

}  // namespace fuzz
