/*
 * Turns dinosaur and language numbers into the fixed strings used in file and animation names,
 * checking the range before each array lookup.
 */
#include "game/data/GameTypes.h"

namespace {
// Indexed by MainDinoType, so both orders must change together.
const char* const kMainDinoNames[MAIN_DINO_COUNT] = {"trex",       "giganoto",   "spino",
                                                     "acrocantho", "yutyrannus", "gigantoraptor"};
// Indexed by LanguageTypez in the same way.
const char* const kLanguageCodes[LANGUAGE_COUNT] = {"en", "vi", "pt", "es", "fr", "de", "ru", "pl"};
}  // namespace

const char* getMainDinoNameString(int type) {
  return type >= 0 && type < MAIN_DINO_COUNT ? kMainDinoNames[type] : "";
}

std::string getMainDinoPackFile(int type) {
  if (type < 0 || type >= MAIN_DINO_COUNT) return "";
  return std::string("dino/dino_") + kMainDinoNames[type] + ".xml";
}

const char* getLanguageCode(int language) {
  return language >= 0 && language < LANGUAGE_COUNT ? kLanguageCodes[language] : kLanguageCodes[LANG_EN];
}
