#include "game/data/PlayerInfo.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/UserDefault.h"
#include "game/data/GameData.h"
#include "game/data/LevelInfo.h"
#include "game/data/SaveGroup.h"

namespace {

// Keys of the settings store.
const char* const kFirstLoad = "player_firstload";
// Absent reads as 0, which checkVersion takes for a profile from before version 1.
const char* const kVersion = "version";
const char* const kFirstChangeLanguage = "player_firstchangelanguage";
const char* const kControlType = "control_type";
const char* const kSound = "player_sound";
const char* const kMusic = "player_music";
const char* const kLanguage = "player_language";
const char* const kGold = "gold";
const char* const kDiamond = "diamond";
const char* const kNumberOfBox = "number_of_box";
const char* const kHighScoreJumpGame = "high_score_jump_game";
const char* const kAvailableDinoIndex = "available_dino_index";
// Holds the sidekick. The similarly named SelectedDino attribute in the dinosaur file holds the
// main dinosaur.
const char* const kSelectedDino = "selected_dino";
const char* const kMainDino = "main_dino";
const char* const kIsReviewed = "is_reviewed";
const char* const kMiniGamePlayed = "mini_game_played";
const char* const kDinosaurUpgraded = "dinosaur_upgraded";
// Written by versions before the per-dinosaur records; read only by the migration.
const char* const kOldPowerLevel = "dino_power_level";
const char* const kOldHealLevel = "dino_heal_level";
const char* const kOldSpeedLevel = "dino_speed_level";
const char* const kOldJumpLevel = "dino_jump_level";

// Raising this needs a new step in checkVersion, which only stamps the new number on profiles that
// already have version 1 or more.
constexpr int kCurrentVersion = 1;
constexpr int kFirstStartDiamonds = 10;

engine::UserDefault* store() { return engine::Director::getInstance()->getUserDefault(); }

// Guards the index into dinoInfos, because a type may come from a file or a plain cast and be out
// of range.
bool isMainDinoType(int type) { return type >= 0 && type < MAIN_DINO_COUNT; }

// "3 0 5" for the list 3, 0, 5; "" for an empty list.
std::string joinSidekicks(const std::vector<int>& types) {
  std::string text;
  for (int type : types) {
    if (!text.empty()) text += ' ';
    text += std::to_string(type);
  }
  return text;
}

// The reverse of joinSidekicks: "3 0 5" gives 3, 0, 5. Empty pieces from doubled blanks are
// skipped, since atoi would turn each into a sidekick 0.
std::vector<int> splitSidekicks(const std::string& text) {
  std::vector<int> types;
  std::istringstream pieces(text);
  std::string piece;
  while (std::getline(pieces, piece, ' ')) {
    if (!piece.empty()) types.push_back(std::atoi(piece.c_str()));
  }
  return types;
}

}  // namespace

PlayerInfo* PlayerInfo::getInstance() { return SessionSlot<PlayerInfo>::current().get(); }

void PlayerInfo::destroyInstance() { SessionSlot<PlayerInfo>::current().reset(); }

PlayerInfo::PlayerInfo(SessionSlot<GameData>& catalogue) : catalogue(catalogue) {
  for (int type = 0; type < MAIN_DINO_COUNT; ++type) dinoInfos[type] = DinoInfo::create(type);
}

PlayerInfo::~PlayerInfo() = default;

LanguageTypez PlayerInfo::languageForCode(const std::string& code) {
  // The comparison is exact, so a longer code such as "pt-BR" does not match "pt" and ends as
  // English.
  for (int language = 0; language < LANGUAGE_COUNT; ++language) {
    if (code == getLanguageCode(language)) return static_cast<LanguageTypez>(language);
  }
  return LANG_EN;
}

void PlayerInfo::detectLanguage() {
  language = languageForCode(engine::Director::getInstance()->getDeviceInfo()->getLanguageCode());
}

void PlayerInfo::loadInfo() {
  // A save a crash interrupted is finished or dropped before anything is read.
  SaveGroup::recover({saveLoadHelper.getGameFilePath(), saveLoadHelper.getDinoFilePath()});
  selectedMain = MAIN_TREX;
  if (store()->getBoolForKey(kFirstLoad, false)) {
    readStoredProfile();
  } else {
    startFreshProfile();
  }
  // A profile made before language detection existed gets the device language once.
  if (!store()->getBoolForKey(kFirstChangeLanguage, false)) {
    store()->setBoolForKey(kFirstChangeLanguage, true);
    detectLanguage();
    storeConfig();
    flushOrSaveAll();
  }
  setSelectedMain(selectedMain);
}

void PlayerInfo::readStoredProfile() {
  checkVersion();
  engine::UserDefault* settings = store();
  controlType = static_cast<ControlType>(settings->getIntegerForKey(kControlType, 0));
  isSound = settings->getBoolForKey(kSound, false);
  isMusic = settings->getBoolForKey(kMusic, false);
  language = static_cast<LanguageTypez>(settings->getIntegerForKey(kLanguage, 0));
  readMoney();
  selectedDino = static_cast<DinoType>(settings->getIntegerForKey(kSelectedDino, 0));
  numberOfBox = settings->getIntegerForKey(kNumberOfBox, 0);
  highScoreJumpGame = settings->getIntegerForKey(kHighScoreJumpGame, 0);
  isReviewed = settings->getBoolForKey(kIsReviewed, false);
  isMiniGame = settings->getBoolForKey(kMiniGamePlayed, false);
  isDinosaurUpgrade = settings->getBoolForKey(kDinosaurUpgraded, false);
  for (int type : splitSidekicks(settings->getStringForKey(kAvailableDinoIndex, ""))) {
    availableDinoIndex.push_back(type);
  }

  // A record file that does not read leaves its records as on a first start.
  const bool levelsRead = saveLoadHelper.loadGame();
  if (!saveLoadHelper.loadDino()) {
    engine::logWarning("SAVE", "no dinosaur records could be read; the dinosaurs start as on a first start");
  }
  if (!levelsRead || levelStorages.empty()) {
    // The level file is gone or was unreadable. Locked records alone would leave nothing
    // to play, so the progress starts again from the first level, as on a first start.
    engine::logWarning("SAVE", "no level records could be read; the first level is open again");
    appendFirstStartLevelRecords();
  }
  completeLevelRecords();
  keepSelectionOwned();
  updateDinoInfo();
}

void PlayerInfo::startFreshProfile() {
  controlType = CONTROL_CLASSIC;
  isSound = true;
  isMusic = true;
  detectLanguage();
  (void)wallet.set(Currency::GOLD, 0);
  (void)wallet.set(Currency::DIAMOND, kFirstStartDiamonds);
  numberOfBox = 0;
  dinoPowerLevel = dinoHealLevel = dinoSpeedLevel = dinoJumpLevel = dinoSkillLevel = 0;
  isMiniGame = false;
  isDinosaurUpgrade = false;
  selectedDino = SIDEKICK_NONE;
  selectedMain = MAIN_TREX;
  highScoreJumpGame = 0;
  levelIndex = 0;
  store()->setBoolForKey(kFirstLoad, true);
  store()->setIntegerForKey(kVersion, kCurrentVersion);
  // Without its settings store a profile looks new, but its progress files may well be
  // intact: what still reads is kept, only what is missing or broken starts afresh.
  const bool keptLevels = saveLoadHelper.loadGame();
  const bool keptDinos = saveLoadHelper.loadDino();
  if (keptLevels || keptDinos) {
    engine::logWarning("SAVE", "the settings are new; the level and dinosaur records found are kept");
  } else {
    saveLoadHelper.createXMLFile();
  }
  if (levelStorages.empty()) appendFirstStartLevelRecords();
  completeLevelRecords();
  dinoInfos[MAIN_TREX]->setOwned(true);
  keepSelectionOwned();
  updateDinoInfo();
  saveInfo();
}

void PlayerInfo::appendFirstStartLevelRecords() {
  const engine::Vector<LevelInfo*> levels = catalogue->getLevelInfos();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    LevelStorage* record = LevelStorage::create();
    record->setId(levels[i]->getId());
    record->setLock(i != 0);  // only the first level is open
    pushLevelStorage(record);
  }
}

// A save from before the catalogue grew (or cut short) has fewer records than levels: the
// missing ones are added locked, so that winning the level before them opens them.
void PlayerInfo::completeLevelRecords() {
  const std::size_t levels = catalogue->getLevelInfos().size();
  if (levelStorages.size() >= levels) return;
  engine::logWarning("SAVE", "%zu level records for %zu levels; the others are added locked", levelStorages.size(),
                     levels);
  for (std::size_t i = levelStorages.size(); i < levels; ++i) {
    LevelStorage* record = LevelStorage::create();
    record->setId(static_cast<int>(i) + 1);
    record->setLock(true);
    pushLevelStorage(record);
  }
}

// Money out of range (a save of a build that counted in floats or 32 bits, or an edited
// file) is brought back into it, and said.
void PlayerInfo::readMoney() {
  const struct {
    const char* key;
    Currency currency;
  } purses[] = {{kGold, Currency::GOLD}, {kDiamond, Currency::DIAMOND}};
  for (const auto& purse : purses) {
    const Money stored = store()->getInteger64ForKey(purse.key, 0);
    if (!wallet.set(purse.currency, stored)) {
      engine::logWarning("SAVE", "\"%s\" %lld is out of range; read as %lld", purse.key,
                         static_cast<long long>(stored), static_cast<long long>(wallet.get(purse.currency)));
    }
  }
}

// A profile owns at least one dinosaur (the T-rex, when no record could be read) and plays
// only one it owns.
void PlayerInfo::keepSelectionOwned() {
  // The range check comes first because selectedMain indexes dinoInfos below, and the dinosaur
  // file can supply any number.
  if (!isMainDinoType(selectedMain)) selectedMain = MAIN_TREX;
  bool ownsAny = false;
  for (const engine::RefPtr<DinoInfo>& info : dinoInfos) ownsAny |= info->getOwned();
  if (!ownsAny) {
    engine::logWarning("SAVE", "no dinosaur records could be read; the T-rex is owned again");
    dinoInfos[MAIN_TREX]->setOwned(true);
  }
  if (dinoInfos[selectedMain]->getOwned()) return;
  const int chosen = selectedMain;
  selectedMain = MAIN_TREX;
  // The T-rex when it is owned, otherwise the first dinosaur that is (one always is, above).
  while (!dinoInfos[selectedMain]->getOwned()) selectedMain = static_cast<MainDinoType>(selectedMain + 1);
  engine::logWarning("SAVE", "the selected dinosaur %d is not owned; %s is played instead", chosen,
                     getMainDinoNameString(selectedMain));
}

void PlayerInfo::checkVersion() {
  engine::UserDefault* settings = store();
  const int version = settings->getIntegerForKey(kVersion, 0);
  if (version > kCurrentVersion) {
    // A newer game wrote this profile; it is read as far as this one understands it and
    // keeps its version, so the newer game does not migrate it again.
    engine::logWarning("SAVE", "the profile is of version %d, newer than this game's %d; kept as it is",
                       version, kCurrentVersion);
    return;
  }
  // When a migration follows, saveTogether commits this stamp with the converted records. If the
  // game stops earlier, the stored version is still 0 and the next start migrates again.
  settings->setIntegerForKey(kVersion, kCurrentVersion);
  if (version > 0) return;
  if (saveLoadHelper.hasDinoRecords()) {
    // Only the version key was lost: the dinosaur records already exist and stay.
    engine::logWarning("SAVE", "the profile has no version but has dinosaur records; they are kept");
    return;
  }

  // Before version 1 only one dinosaur existed, with its levels in the settings store:
  // they become the T-rex's record, the only one owned.
  selectedMain = MAIN_TREX;
  // Gives the rewrite in saveTogether a clean root to start from. The file has no records yet, so
  // hasDinoRecords stays false until the commit succeeds.
  saveLoadHelper.createXMLFileDino();
  dinoPowerLevel = settings->getIntegerForKey(kOldPowerLevel, 0);
  dinoHealLevel = settings->getIntegerForKey(kOldHealLevel, 0);
  dinoSpeedLevel = settings->getIntegerForKey(kOldSpeedLevel, 0);
  dinoJumpLevel = settings->getIntegerForKey(kOldJumpLevel, 0);
  for (int type = 0; type < MAIN_DINO_COUNT; ++type) {
    DinoInfo* info = dinoInfos[type];
    info->setId(type);
    const bool isTrex = type == MAIN_TREX;
    // With an old power level of 3, the T-rex gets 3 and the others 0.
    info->setPower(isTrex ? dinoPowerLevel : 0);
    info->setHp(isTrex ? dinoHealLevel : 0);
    info->setSpeed(isTrex ? dinoSpeedLevel : 0);
    info->setJump(isTrex ? dinoJumpLevel : 0);
    info->setSkill(0);
    info->setOwned(isTrex);
  }
  settings->setIntegerForKey(kMainDino, MAIN_TREX);
  // The level file must stay out of this save: loadGame has not run yet, so the level list is
  // empty and writing it would erase the stored progress.
  saveTogether(false, true);
}

bool PlayerInfo::saveTogether(bool withGameFile, bool withDinoFile) {
  if (saveLoadHelper.hasUnreadableFile()) {
    // The player's file stays as it is; nothing that belongs with it is saved alone either.
    engine::logError("SAVE", "the progress was not saved; a save file that could not be read is kept");
    store()->holdForGroup();
    return false;
  }
  // A save after one that failed carries everything, so the files become one save again.
  if (store()->isHeldForGroup()) withGameFile = withDinoFile = true;
  SaveGroup group;
  // The dinosaur file first, as the save of everything has always written them.
  if (withDinoFile) group.add(saveLoadHelper.getDinoFilePath(), saveLoadHelper.dinoFileText());
  if (withGameFile) group.add(saveLoadHelper.getGameFilePath(), saveLoadHelper.gameFileText());
  return group.commit();
}

// Does not flush, so that saveInfo can commit these settings in one group with everything else;
// other callers flush themselves.
void PlayerInfo::storeConfig() {
  engine::UserDefault* settings = store();
  settings->setIntegerForKey(kControlType, controlType);
  settings->setBoolForKey(kSound, isSound);
  settings->setBoolForKey(kMusic, isMusic);
  settings->setIntegerForKey(kLanguage, language);
}

void PlayerInfo::storeMoney() {
  engine::UserDefault* settings = store();
  settings->setInteger64ForKey(kGold, wallet.get(Currency::GOLD));
  settings->setInteger64ForKey(kDiamond, wallet.get(Currency::DIAMOND));
  settings->setIntegerForKey(kNumberOfBox, numberOfBox);
}

void PlayerInfo::flushOrSaveAll() {
  if (store()->isHeldForGroup()) {
    saveInfo();
  } else {
    (void)store()->flush();
  }
}

void PlayerInfo::saveConfig() {
  storeConfig();
  flushOrSaveAll();
}

void PlayerInfo::saveMoney() {
  storeMoney();
  flushOrSaveAll();
}

void PlayerInfo::saveUnsavedMoney() {
  if (store()->getInteger64ForKey(kGold, 0) == wallet.get(Currency::GOLD) &&
      store()->getInteger64ForKey(kDiamond, 0) == wallet.get(Currency::DIAMOND))
    return;
  saveMoney();
}

void PlayerInfo::saveGame() {
  engine::UserDefault* settings = store();
  storeMoney();
  settings->setIntegerForKey(kHighScoreJumpGame, highScoreJumpGame);
  settings->setIntegerForKey(kSelectedDino, selectedDino);
  saveTogether(true, false);
}

void PlayerInfo::saveDino() {
  engine::UserDefault* settings = store();
  storeMoney();
  settings->setStringForKey(kAvailableDinoIndex, joinSidekicks(availableDinoIndex));
  settings->setIntegerForKey(kSelectedDino, selectedDino);
  settings->setIntegerForKey(kMainDino, selectedMain);
  saveTogether(false, true);
}

void PlayerInfo::saveInfo() {
  engine::UserDefault* settings = store();
  storeConfig();
  storeMoney();
  settings->setIntegerForKey(kHighScoreJumpGame, highScoreJumpGame);
  settings->setStringForKey(kAvailableDinoIndex, joinSidekicks(availableDinoIndex));
  settings->setIntegerForKey(kSelectedDino, selectedDino);
  settings->setIntegerForKey(kMainDino, selectedMain);
  saveTogether(true, true);
}

// Call it after changing the selection or a record, since neither refreshes the copy. In the other
// direction, setters such as setDinoPowerLevel change only the copy and not the record that gets
// saved.
void PlayerInfo::updateDinoInfo() {
  if (!isMainDinoType(selectedMain)) setSelectedMain(MAIN_TREX);
  const DinoInfo* info = dinoInfos[selectedMain];
  dinoPowerLevel = info->getPower();
  dinoHealLevel = info->getHp();
  dinoSpeedLevel = info->getSpeed();
  dinoJumpLevel = info->getJump();
  dinoSkillLevel = info->getSkill();
}

void PlayerInfo::setSelectedMain(MainDinoType type) {
  selectedMain = type;
  // For a number out of range the name of the previous dinosaur stays.
  if (isMainDinoType(type)) mainDinoName = getMainDinoNameString(type);
}

// These one-time flags and the diamonds (spent or earned outside a level) are written to
// disk straight away: nothing later in the same screen saves them.
void PlayerInfo::onReview() {
  isReviewed = true;
  store()->setBoolForKey(kIsReviewed, true);
  flushOrSaveAll();
}

void PlayerInfo::playMiniGame() {
  isMiniGame = true;
  store()->setBoolForKey(kMiniGamePlayed, true);
  flushOrSaveAll();
}

void PlayerInfo::goDinosaurUpgrade() {
  isDinosaurUpgrade = true;
  store()->setBoolForKey(kDinosaurUpgraded, true);
  flushOrSaveAll();
}

void PlayerInfo::addDiamond(Money n) {
  // From the amount in memory: diamonds picked up since the last save are the player's too.
  if (n >= 0) {
    wallet.credit(Currency::DIAMOND, n);
  } else {
    const Money taken = n < -wallet.get(Currency::DIAMOND) ? wallet.get(Currency::DIAMOND) : -n;
    (void)wallet.debit(Currency::DIAMOND, taken);
  }
  saveMoney();
}

bool PlayerInfo::isAvailableDino(int type) const {
  return std::find(availableDinoIndex.begin(), availableDinoIndex.end(), type) != availableDinoIndex.end();
}

// Takes no payment. saveDino stores the gold as it stands, so the price has to be deducted before
// this call to be saved with the purchase.
void PlayerInfo::buyDino(int type) {
  availableDinoIndex.push_back(type);
  saveDino();
}

bool PlayerInfo::buySidekick(int type, Currency currency, Money price) {
  if (!wallet.debit(currency, price)) return false;
  availableDinoIndex.push_back(type);
  saveDino();
  return true;
}

bool PlayerInfo::buyMainDino(int type, Currency currency, Money price) {
  if (!isMainDinoType(type) || !wallet.debit(currency, price)) return false;
  dinoInfos[type]->setOwned(true);
  saveDino();
  return true;
}

DinoInfo* PlayerInfo::getDinoInfo(int type) const {
  return isMainDinoType(type) ? dinoInfos[type].get() : nullptr;
}

void PlayerInfo::pushDinoInfo(DinoInfo* info) {
  ENGINE_ASSERT(info && isMainDinoType(info->getId()), "pushDinoInfo needs a record of a main dinosaur");
  // Repeats the asserted condition, so a bad record is ignored wherever the assertion does not
  // stop the program.
  if (!info || !isMainDinoType(info->getId())) return;
  // Copies into the existing slot instead of replacing it, so pointers handed out by getDinoInfo
  // keep pointing at the current record.
  DinoInfo* slot = dinoInfos[info->getId()];
  slot->setPower(info->getPower());
  slot->setHp(info->getHp());
  slot->setSpeed(info->getSpeed());
  slot->setJump(info->getJump());
  slot->setSkill(info->getSkill());
  slot->setOwned(true);
}

// The list holds a reference, which keeps an autoreleased record alive.
void PlayerInfo::pushLevelStorage(LevelStorage* record) { levelStorages.pushBack(record); }

// Example: open, open, locked stops at index 2 and returns 1. Open records after the first locked
// one are not considered.
int PlayerInfo::getMaxCurrentLevel() const {
  for (std::size_t i = 0; i < levelStorages.size(); ++i) {
    if (levelStorages[i]->getLock()) return static_cast<int>(i) - 1;
  }
  return static_cast<int>(levelStorages.size()) - 1;
}

float PlayerInfo::getDinoPower() const {
  return catalogue->getValueUpgradeInfo(UPGRADE_POWER, "Values", dinoPowerLevel).asFloat();
}

float PlayerInfo::getDinoHeal() const {
  return catalogue->getValueUpgradeInfo(UPGRADE_HEAL, "Values", dinoHealLevel).asFloat();
}

float PlayerInfo::getDinoSpeed() const {
  return catalogue->getValueUpgradeInfo(UPGRADE_SPEED, "Values", dinoSpeedLevel).asFloat();
}

float PlayerInfo::getDinoJump() const {
  return catalogue->getValueUpgradeInfo(UPGRADE_JUMP, "Values", dinoJumpLevel).asFloat();
}

float PlayerInfo::getDinoSkill() const {
  return catalogue->getValueUpgradeInfo(UPGRADE_SKILL, "Values", dinoSkillLevel).asFloat();
}
