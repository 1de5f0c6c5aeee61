#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "game/data/LevelInfo.h"

// Readers and checks of the game's data files. Each reports every content problem (a
// missing file, a missing or mistyped required key, a wrong count) as one "CONTENT" log
// line naming the file and the key, and returns how many it found; the content checker
// runs them over the shipped files and fails the build on any problem.

// "level/levelinfo.plist": appends one record per element of "levels", in file order. An
// entry with a problem is still appended (with zero / empty fields), so positions keep
// matching the player's level records.
int readLevelCatalogue(const std::string& file, engine::Vector<LevelInfo*>& levels);

// "listUpgradeInfo.plist": the rows under "listUpgradeInfo", in `UpgradeType` order, each
// with "DefaultValue" (number), "Values" (numbers) and "Prices" (integers).
int readUpgradeTable(const std::string& file, engine::ValueVector& rows);

// One sidekick as "listDino.plist" describes it for the dinosaur selection.
struct SidekickEntry {
  std::string name;
  int price = 0;  // in diamonds
  // It can be chosen once the player's highest reached level + 1 is at least this.
  int level = 0;
  std::string animation;
  float anchorX = 0.5f;
  float anchorY = 0.5f;
};

// "listDino.plist": six sidekick entries under "listDino" in `DinoType` order, each with
// "name", "price", "level", "animation", "anchorX", "anchorY". Appends every entry (one
// with a problem with zero / empty fields, so positions keep matching `DinoType`).
int readSidekickList(const std::string& file, std::vector<SidekickEntry>& entries);
int checkSidekickList(const std::string& file);

// "listMainDino.plist": six main-dinosaur entries under "listDino" in `MainDinoType` order,
// each with "name", "price", the five track maxima ("power", "hp", "speed", "jump",
// "skill", 0 to 6), "animation", "anchorX", "anchorY", "skillname", "skillsprite". The
// upgrade table's "Values" and "Prices" must reach every track's highest maximum.
int checkMainDinoList(const std::string& file, const engine::ValueVector& upgradeRows);
