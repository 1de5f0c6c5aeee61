#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "game/dinosaurs/Dino.h"
#include "game/dinosaurs/DinoLevel.h"
#include "game/play/LevelMode.h"
#include "game/play/LevelTypes.h"
#include "game/play/RocketStorm.h"
#include "game/world/MapLevel.h"
#include "game/world/SessionMapServices.h"

namespace engine {
class Node;
}
class GS_GamePlay;
class LevelTutorial;
class MapBullet;
class MapGame;

// The level being played: the player's dinosaur, the map with everything on it and the
// objective. It picks and loads the level file, advances everything once per frame in a
// fixed order, turns the gameplay screen's input into the dinosaur's commands, decides
// when the level is won or lost, and fires the rocket storms a level file orders.
//
// One per level, held by Singleton<GameLevel>: the gameplay screen destroys it and makes
// a fresh one for every level, restart and endless city. It is the map's and the
// dinosaur's view of the running level (MapLevel, DinoLevel).
class GameLevel : public MapLevel, public DinoLevel {
 public:
  GameLevel();
  // Destroys the objective, the dinosaur and the map, in that order.
  ~GameLevel() override;
  GameLevel(const GameLevel&) = delete;
  GameLevel& operator=(const GameLevel&) = delete;

  // The gameplay screen (not owned: it owns the level's lifetime).
  virtual GS_GamePlay* getGSGamePlay() const { return gsGamePlay; }
  virtual void setGSGamePlay(GS_GamePlay* value) { gsGamePlay = value; }
  Dino* getDino() const override { return dino.get(); }
  virtual MapGame* getMapGame() const { return mapGame.get(); }
  float getMinX() const override { return minX; }
  float getMaxX() const override { return maxX; }
  virtual EndGameType getEndGameType() const { return endGameType; }
  virtual void setEndGameType(EndGameType value) { endGameType = value; }
  // The tutorial overlay, if any (not owned).
  virtual LevelTutorial* getTutorial() const { return tutorial; }
  virtual void setTutorial(LevelTutorial* value) { tutorial = value; }
  virtual LevelMode* getLevelMode() const { return levelMode.get(); }

  // The layer all sprites of the level live in (not owned); set before initGame.
  void setParent(engine::Node* layer) { parentLayer = layer; }
  // Chooses, loads and starts the level. False (logged) when its file cannot be loaded;
  // the level then holds no map content and must not be played.
  [[nodiscard]] bool initGame(const Services& services);
  // One frame of play, while the level has not ended.
  void update(float dt);

  // Input turned into commands. A direction of 0 only clears the request.
  void dinoMove(int direction);
  void dinoClimb(int direction);
  void dinoBite();
  void dinoJump();
  void dinoSkill();

  void rocketStorm(int count) override;
  // Through the gameplay screen; nothing without one.
  void playMoneyEffect(int kind, int amount, engine::Vec2 worldPosition) override;
  // Builds, initialises and places one rocket of a storm for the map's enemy projectiles,
  // in the level's layer. Filled by the projectiles of the forces subsystem; without it a
  // storm fires nothing (logged once).
  using RocketCreator = std::function<MapBullet*(const RocketShot& shot, int groundLevel)>;
  void setRocketCreator(RocketCreator creator) { rocketCreator = std::move(creator); }

  // The level file and objective kind initGame chooses for the current game.
  struct Choice {
    std::string file;
    LevelModeType mode = MODE_BUILDING;
  };
  // False (logged) when the catalogue has no level at the current index.
  static bool chooseLevel(const GameData& catalogue, Choice& choice);
  // The objective for a catalogue level's `gameMode`.
  static LevelModeType modeForGameMode(int gameMode);

  float getEndTimer() const { return endTimer; }
  bool getIsFinished() const { return isFinished; }
  const std::string& getLevelFile() const { return levelFile; }

 private:
  void testEndOfLevel(float dt);
  void finish();

  // Declared first so that it outlives the map and the dinosaur, which use it.
  std::optional<SessionMapServices> mapServices;
  // The gameplay screen's, handed at initGame; they outlive the level.
  const Services* services = nullptr;
  GS_GamePlay* gsGamePlay = nullptr;
  engine::RefPtr<Dino> dino;
  std::unique_ptr<MapGame> mapGame;
  float minX = 0;
  float maxX = 0;
  EndGameType endGameType = END_NONE;
  engine::Node* parentLayer = nullptr;
  float endTimer = 0;
  LevelTutorial* tutorial = nullptr;
  engine::RefPtr<LevelMode> levelMode;
  bool isFinished = false;

  std::string levelFile;
  RocketCreator rocketCreator;
  bool reportedNoRockets = false;
};
