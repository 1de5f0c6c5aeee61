#pragma once

#include <string>
#include <vector>

#include "Manifest.h"
#include "Report.h"
#include "engine/render/NullDevice.h"

// Loads the sheets and animation packs the way the game does, once, on a null render device.
class ArtLoader {
 public:
  ArtLoader();
  ~ArtLoader();
  void load(Report& report);

 private:
  engine::NullDevice device;
  bool loaded = false;
};

// Every "frame" entry matching `pattern` is in a sheet the game loads.
void checkFrames(const std::vector<ManifestEntry>& manifest, const std::string& pattern, ArtLoader& art,
                 Report& report);
// Every sprite frame the level files name is in a loaded sheet, with the damage and rubble
// frames of every block.
void checkLevelFrames(ArtLoader& art, Report& report);
// Every "animation" entry is registered with frames, and the bites last past their hit moments.
void checkAnimations(const std::vector<ManifestEntry>& manifest, ArtLoader& art, Report& report);
