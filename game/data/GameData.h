#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelInfo.h"
#include "game/core/SessionSlot.h"

// The game's fixed content — the level catalogue and the upgrade table of the main
// dinosaurs — and a few values that live only for the current run of the application.
// Nothing in it is saved. Created on first use, which loads the upgrade table; the loading
// scene loads the catalogue with `loadLevel`.
class GameData {
 public:
  static constexpr const char* kUpgradeTableFile = "listUpgradeInfo.plist";
  static constexpr const char* kLevelCatalogueFile = "level/levelinfo.plist";

  // The current game session's instance, made on first use; destroyInstance deletes it.
  static GameData* getInstance();
  static void destroyInstance();

  virtual ~GameData() = default;

  // A copy of the catalogue, in file order; position = level index.
  virtual engine::Vector<LevelInfo*> getLevelInfos() const { return levelInfos; }
  virtual void setLevelInfos(const engine::Vector<LevelInfo*>& value) { levelInfos = value; }
  virtual int getLevelIndex() const { return levelIndex; }
  virtual void setLevelIndex(int value) { levelIndex = value; }
  // The level being played; not owned (the catalogue holds it).
  virtual LevelInfo* getCurrentLevel() const { return currentLevel; }
  virtual void setCurrentLevel(LevelInfo* value) { currentLevel = value; }
  virtual bool getIsEndlessGame() const { return isEndlessGame; }
  virtual void setIsEndlessGame(bool value) { isEndlessGame = value; }
  virtual int getNEndlessCity() const { return nEndlessCity; }
  virtual void setNEndlessCity(int value) { nEndlessCity = value; }
  virtual bool getHasRewardVideo() const { return hasRewardVideo; }
  virtual void setHasRewardVideo(bool value) { hasRewardVideo = value; }
  virtual bool getIsLoaded() const { return isLoaded; }
  virtual int getNumGamePlayReward() const { return numGamePlayReward; }
  virtual void setNumGamePlayReward(int value) { numGamePlayReward = value; }

  // Reads the upgrade table (rows in `UpgradeType` order) from "listUpgradeInfo.plist".
  void loadUpgradeInfo();
  // Appends the levels of the catalogue file to `levelInfos` and sets `isLoaded`. Loading
  // twice appends a second copy.
  void loadLevel(const std::string& path);

  // The value of an upgrade track at `level` under `key` ("Values" or "Prices"): element
  // level − 1 of the array, except that "Values" at level 0 is the row's "DefaultValue".
  // A type, key or level the table does not have is a content problem: it is logged and
  // the nearest element of the array is used (Null when there is none).
  engine::Value getValueUpgradeInfo(UpgradeType type, const std::string& key, int level) const;

  const engine::ValueVector& getUpgradeTable() const { return upgradeTable; }

 protected:
  friend class SessionSlot<GameData>;
  GameData();

 private:
  engine::Vector<LevelInfo*> levelInfos;
  int levelIndex = 0;
  LevelInfo* currentLevel = nullptr;
  bool isEndlessGame = false;
  int nEndlessCity = 0;
  bool hasRewardVideo = false;
  bool isLoaded = false;
  int numGamePlayReward = 1;
  engine::ValueVector upgradeTable;
};
