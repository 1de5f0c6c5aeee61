#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "game/data/DinoInfo.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelStorage.h"
#include "game/data/SaveLoadHelper.h"
#include "game/data/Wallet.h"
#include "game/core/SessionSlot.h"

class GameData;

// Everything the game remembers about the player between runs: settings, money, boxes,
// the jump game's best score, the sidekicks bought and the one selected, the main
// dinosaur with its upgrade levels, one progress record per level and a few one-time
// flags. Loaded once at start-up (`loadInfo`); setters change memory only, and the save
// operations store a group of values: scalars in the engine's settings store, level and
// dinosaur records in the two XML files of SaveLoadHelper.
class PlayerInfo {
 public:
  // The current game session's instance, made on first use; destroyInstance deletes it.
  static PlayerInfo* getInstance();
  static void destroyInstance();

  virtual ~PlayerInfo();

  virtual ControlType getControlType() const { return controlType; }
  virtual void setControlType(ControlType value) { controlType = value; }
  virtual bool getIsSound() const { return isSound; }
  virtual void setIsSound(bool value) { isSound = value; }
  virtual bool getIsMusic() const { return isMusic; }
  virtual void setIsMusic(bool value) { isMusic = value; }
  virtual LanguageTypez getLanguage() const { return language; }
  virtual void setLanguage(LanguageTypez value) { language = value; }
  // Money is whole 64-bit amounts (Wallet.h); the setters bring a value into the wallet's range.
  virtual Money getGold() const { return wallet.get(Currency::GOLD); }
  virtual void setGold(Money value) { (void)wallet.set(Currency::GOLD, value); }
  virtual Money getDiamond() const { return wallet.get(Currency::DIAMOND); }
  virtual void setDiamond(Money value) { (void)wallet.set(Currency::DIAMOND, value); }
  // Where money is paid and charged; what it changes is stored by the next save of money
  // (`saveMoney`, or a purchase's own save).
  Wallet& getWallet() { return wallet; }
  const Wallet& getWallet() const { return wallet; }
  virtual int getNumberOfBox() const { return numberOfBox; }
  virtual void setNumberOfBox(int value) { numberOfBox = value; }
  virtual int getHighScoreJumpGame() const { return highScoreJumpGame; }
  virtual void setHighScoreJumpGame(int value) { highScoreJumpGame = value; }
  virtual int getDinoSpeedLevel() const { return dinoSpeedLevel; }
  virtual void setDinoSpeedLevel(int value) { dinoSpeedLevel = value; }
  virtual int getDinoHealLevel() const { return dinoHealLevel; }
  virtual void setDinoHealLevel(int value) { dinoHealLevel = value; }
  virtual int getDinoPowerLevel() const { return dinoPowerLevel; }
  virtual void setDinoPowerLevel(int value) { dinoPowerLevel = value; }
  virtual int getDinoJumpLevel() const { return dinoJumpLevel; }
  virtual void setDinoJumpLevel(int value) { dinoJumpLevel = value; }
  virtual int getDinoSkillLevel() const { return dinoSkillLevel; }
  virtual void setDinoSkillLevel(int value) { dinoSkillLevel = value; }
  // The sidekicks bought (`DinoType` values), in order of purchase.
  virtual std::vector<int> getAvailableDinoIndex() const { return availableDinoIndex; }
  virtual void setAvailableDinoIndex(const std::vector<int>& value) { availableDinoIndex = value; }
  virtual DinoType getSelectedDino() const { return selectedDino; }
  virtual void setSelectedDino(DinoType value) { selectedDino = value; }
  virtual MainDinoType getSelectedMain() const { return selectedMain; }
  // The name string of the selected main dinosaur ("trex"…).
  virtual const std::string& getMainDinoName() const { return mainDinoName; }
  virtual int getLevelIndex() const { return levelIndex; }
  virtual void setLevelIndex(int value) { levelIndex = value; }
  // A copy of the level records, in catalogue order.
  virtual engine::Vector<LevelStorage*> getLevelStorages() const { return levelStorages; }
  virtual void setLevelStorages(const engine::Vector<LevelStorage*>& value) { levelStorages = value; }
  // The record of the level being played; not owned (the list holds it).
  virtual LevelStorage* getCurrentLevel() const { return currentLevel; }
  virtual void setCurrentLevel(LevelStorage* value) { currentLevel = value; }
  virtual bool getIsTutorial() const { return isTutorial; }
  virtual void setIsTutorial(bool value) { isTutorial = value; }
  virtual bool getIsReviewed() const { return isReviewed; }
  virtual void setIsReviewed(bool value) { isReviewed = value; }
  virtual bool getIsMiniGame() const { return isMiniGame; }
  virtual void setIsMiniGame(bool value) { isMiniGame = value; }
  virtual bool getIsDinosaurUpgrade() const { return isDinosaurUpgrade; }
  virtual void setIsDinosaurUpgrade(bool value) { isDinosaurUpgrade = value; }

  // Start-up: the very first start makes a fresh profile, later starts read the stored
  // one. Needs the level catalogue loaded (GameData::loadLevel).
  void loadInfo();
  // Stores "version" 1; a profile from before the per-dinosaur records gets them made
  // from its old upgrade levels.
  void checkVersion();

  // Every save stores the money with what it names, so a payment and what it bought are
  // one save. After a save that failed, each save writes the whole profile instead, until
  // one works (so the settings are never written beside files of an older save).
  void saveConfig();
  void saveMoney();
  // Saves the money when it differs from what is stored (leaving a level or the game
  // while the pickups are counted in memory only).
  void saveUnsavedMoney();
  void saveGame();
  void saveDino();
  void saveInfo();

  // Copies the selected main dinosaur's five levels into the current levels.
  void updateDinoInfo();
  // Takes the number as it is; the name follows only for a `MainDinoType` value.
  void setSelectedMain(MainDinoType type);

  void onReview();
  void playMiniGame();
  void goDinosaurUpgrade();
  // Credits n diamonds (takes them for a negative n, down to none) and stores the money at once.
  void addDiamond(Money n);

  bool isAvailableDino(int type) const;
  // Appends the sidekick (duplicates allowed), then saveDino().
  void buyDino(int type);
  // A purchase as one save: takes `price` from the wallet, makes the sidekick (`DinoType`)
  // owned and saves both together. False, with nothing changed, when the wallet cannot pay.
  [[nodiscard]] bool buySidekick(int type, Currency currency, Money price);
  // The same for a main dinosaur (a `MainDinoType`): owned, in one save.
  [[nodiscard]] bool buyMainDino(int type, Currency currency, Money price);

  // The record of a main dinosaur; null for a value outside `MainDinoType`.
  DinoInfo* getDinoInfo(int type) const;
  // Copies the levels of `info` into the slot named by its id and marks that one owned.
  void pushDinoInfo(DinoInfo* info);
  void pushLevelStorage(LevelStorage* record);
  // The index of the last level before the first locked record; the record count − 1 when
  // none is locked; −1 when the first is locked (or there are none).
  int getMaxCurrentLevel() const;

  // The selected main dinosaur's attributes at its current upgrade levels.
  float getDinoPower() const;
  float getDinoHeal() const;
  float getDinoSpeed() const;
  float getDinoJump() const;
  float getDinoSkill() const;

  SaveLoadHelper& getSaveLoadHelper() { return saveLoadHelper; }

  // The language of a device language code: "vi", "pt", "es", "fr", "de", "ru", "pl" give
  // their language, anything else English.
  static LanguageTypez languageForCode(const std::string& code);

 protected:
  friend class SessionSlot<PlayerInfo>;
  // The catalogue of the same session: its levels and the upgrades' values.
  explicit PlayerInfo(SessionSlot<GameData>& catalogue);

 private:
  SessionSlot<GameData>& catalogue;
  void startFreshProfile();
  void readStoredProfile();
  void detectLanguage();
  void storeConfig();
  void storeMoney();
  void readMoney();
  // Writes the store alone, unless a failed save holds it: then the whole profile.
  void flushOrSaveAll();
  // Completes the level records to the catalogue: one per level, new ones locked.
  void completeLevelRecords();
  void appendFirstStartLevelRecords();
  void keepSelectionOwned();
  // Writes the settings store and the chosen save files as one group (SaveGroup).
  bool saveTogether(bool withGameFile, bool withDinoFile);

  ControlType controlType = CONTROL_CLASSIC;
  bool isSound = true;
  bool isMusic = true;
  LanguageTypez language = LANG_EN;
  Wallet wallet;
  int numberOfBox = 0;
  int highScoreJumpGame = 0;
  int dinoSpeedLevel = 0;
  int dinoHealLevel = 0;
  int dinoPowerLevel = 0;
  int dinoJumpLevel = 0;
  int dinoSkillLevel = 0;
  std::vector<int> availableDinoIndex;
  DinoType selectedDino = SIDEKICK_NONE;
  MainDinoType selectedMain = MAIN_TREX;
  std::string mainDinoName = getMainDinoNameString(MAIN_TREX);
  int levelIndex = 0;
  engine::Vector<LevelStorage*> levelStorages;
  LevelStorage* currentLevel = nullptr;
  SaveLoadHelper saveLoadHelper{*this};
  bool isTutorial = false;
  bool isReviewed = false;
  bool isMiniGame = false;
  bool isDinosaurUpgrade = false;
  engine::RefPtr<DinoInfo> dinoInfos[MAIN_DINO_COUNT];
};
