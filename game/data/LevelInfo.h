#pragma once

#include <string>

#include "engine/base/Ref.h"

// One level of the catalogue ("level/levelinfo.plist"), as read at start-up. Its position
// in the catalogue is the level index used everywhere in the game.
class LevelInfo : public engine::Ref {
 public:
  // A new record with every field zero or empty, autoreleased.
  [[nodiscard]] static LevelInfo* create();

  virtual int getId() const { return id; }
  virtual void setId(int value) { id = value; }
  // The level's map file, relative to the folder "level/".
  virtual const std::string& getMapUrl() const { return mapUrl; }
  virtual void setMapUrl(const std::string& value) { mapUrl = value; }
  virtual const std::string& getName() const { return name; }
  virtual void setName(const std::string& value) { name = value; }
  // 1 survive the waves, 2 reach a destruction score, anything else destroy the buildings.
  virtual int getGameMode() const { return gameMode; }
  virtual void setGameMode(int value) { gameMode = value; }
  // Gold paid for winning the level.
  virtual int getReward() const { return reward; }
  virtual void setReward(int value) { reward = value; }

 protected:
  LevelInfo() = default;

 private:
  int id = 0;
  std::string mapUrl;
  std::string name;
  int gameMode = 0;
  int reward = 0;
};
