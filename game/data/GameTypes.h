#pragma once

#include <string>

// The enumerations shared across the game's subsystems. All are plain 32-bit integers:
// their values are stored in the profile and the save files.

// The main dinosaur the player steers.
enum MainDinoType : int {
  MAIN_TREX = 0,
  MAIN_GIGANOTO = 1,
  MAIN_SPINO = 2,
  MAIN_ACROCANTHO = 3,
  MAIN_YUTYRANNUS = 4,
  MAIN_GIGANTORAPTOR = 5,
};
constexpr int MAIN_DINO_COUNT = 6;

// The lower-case name of a main dinosaur: it prefixes its animations ("trex_walk") and
// names its animation pack. "" for a value outside the enumeration.
const char* getMainDinoNameString(int type);
// The animation pack of a main dinosaur ("dino/dino_trex.xml"…); "" outside the enumeration.
std::string getMainDinoPackFile(int type);

// A sidekick dinosaur; -1 means none.
enum DinoType : int {
  SIDEKICK_NONE = -1,
  SIDEKICK_VELOCIRAPTOR = 0,
  SIDEKICK_TRICERATOPS = 1,
  SIDEKICK_PTERANODON = 2,
  SIDEKICK_ANKYLOSAURUS = 3,
  SIDEKICK_DIMORPHODON = 4,
  SIDEKICK_STEGOSAURUS = 5,
};
constexpr int SIDEKICK_COUNT = 6;

// The jump-control scheme of the gameplay screen.
enum ControlType : int {
  CONTROL_CLASSIC = 0,
  CONTROL_ALTERNATIVE = 1,
  CONTROL_MODERN = 2,
};

// An upgrade track of the main dinosaurs; also the row of the upgrade table.
enum UpgradeType : int {
  UPGRADE_POWER = 0,
  UPGRADE_HEAL = 1,
  UPGRADE_SPEED = 2,
  UPGRADE_JUMP = 3,
  UPGRADE_SKILL = 4,
};
constexpr int UPGRADE_TYPE_COUNT = 5;

// The interface language; the player profile stores it, the text tables are named by its
// two-letter code.
enum LanguageTypez : int {
  LANG_EN = 0,
  LANG_VI = 1,
  LANG_PT = 2,
  LANG_ES = 3,
  LANG_FR = 4,
  LANG_DE = 5,
  LANG_RU = 6,
  LANG_PL = 7,
};
constexpr int LANGUAGE_COUNT = 8;

// "en", "vi", "pt", "es", "fr", "de", "ru", "pl"; "en" for a value outside the enumeration.
const char* getLanguageCode(int language);
