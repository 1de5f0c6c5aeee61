#pragma once

#include <string>
#include <vector>

#include "Manifest.h"
#include "Report.h"

// One family of checks over the content folder (FileUtils' search path). Each adds what
// is wrong to the report and leaves the rest alone.

// Every "file" entry whose name matches `pattern` ("*" for all; a trailing "*" matches a prefix).
void checkFiles(const std::vector<ManifestEntry>& manifest, const std::string& pattern, Report& report);
// Every "sound" entry has a non-empty "sound/<name>.mp3".
void checkSounds(const std::vector<ManifestEntry>& manifest, Report& report);
// Every "particle" entry is a readable property list whose texture exists.
void checkParticles(const std::vector<ManifestEntry>& manifest, Report& report);
// Every "text" key is a text in all eight localisation tables, and the tables hold the same keys.
void checkTexts(const std::vector<ManifestEntry>& manifest, Report& report);
// The catalogue, the upgrade table and the two dinosaur lists have every key they need.
void checkDataFiles(Report& report);
class ArtLoader;
// Every layout reads cleanly, with its fonts and text keys, and every "widget" entry is in
// its layout, of the kind and under the parent its screen uses (WidgetChecks.cpp).
void checkWidgets(const std::vector<ManifestEntry>& manifest, ArtLoader& art, Report& report);
// Every level the catalogue names and every endless city loads without a problem; the
// destruction-score levels and the endless cities have their score target.
void checkLevels(Report& report);
// One level file: every required key, valid building and wave indexes, the score target
// when `needsTime`.
void checkLevelFile(const std::string& file, bool needsTime, Report& report);
// The level files the game can open: the catalogue's and the endless cities, with whether
// each needs a score target.
struct LevelFileName {
  std::string file;
  bool needsTime;
};
std::vector<LevelFileName> listLevelFiles();
