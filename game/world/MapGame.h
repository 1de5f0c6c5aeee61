#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"
#include "game/world/Building.h"
#include "game/world/InfoCreateObject.h"
#include "game/world/InfoCreateWave.h"
#include "game/world/MapBullet.h"
#include "game/world/MapObject.h"
#include "game/world/SpanIndex.h"
#include "game/world/UnitFactory.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class LevelFile;
class MapDino;
class MapLevel;
class MapServices;

// Everything of one loaded map apart from the player's dinosaur: the map objects (people,
// vehicles, the sheriff, blocks, boxes, eggs, decoration, the ground), the buildings, the
// sidekicks, the projectiles of both sides, the spawn rules and waves, the street level and
// the layer everything is drawn in. One simulation step per frame; it applies the
// dinosaur's bites, the projectiles and explosions, and removes what is destroyed,
// counting the kills on the dinosaur.
//
// Lists and walks: the lists may grow while they are walked (a unit fires or drops
// something during its update), and an element appended during a walk is reached by that
// same walk; every walk goes by index. Elements leave the lists only in the clean-up
// (removeDestroyedObject) and in the projectile step, and only through their
// `isDestroyed` flag.
class MapGame {
 public:
  MapGame();
  MapGame(const MapGame&) = delete;
  MapGame& operator=(const MapGame&) = delete;

  virtual engine::Node* getLayer() const { return layer.get(); }
  virtual int getGroundLevel() const { return groundLevel; }
  virtual void setGroundLevel(int value) { groundLevel = value; }
  virtual const engine::Vector<MapObject*>& getMapObjects() const { return mapObjects; }
  virtual void setMapObjects(const engine::Vector<MapObject*>& value);
  virtual const engine::Vector<Building*>& getBuildings() const { return buildings; }
  virtual void setBuildings(const engine::Vector<Building*>& value) { buildings = value; }
  virtual ~MapGame();

  // --- set-up (the seams to the subsystems above the world) ---
  // The running level: the dinosaur, the level's left edge, rocket storms (not owned).
  void setLevel(MapLevel* value) { level = value; }
  MapLevel* getLevel() const { return level; }
  // Sounds, particles and pickups (not owned); handed to the buildings and blocks too.
  void setServices(MapServices* value);
  MapServices* getServices() const { return services; }
  // The builders of the units that other subsystems define.
  UnitFactory& getUnitFactory() { return unitFactory; }

  // --- loading ---
  // The whole of a checked level file: the street level from "y_max", then its groups,
  // objects and waves in that order. Returns the sprite of the "dino" entry (none if the
  // file had none; a checked file always has one).
  engine::Sprite* loadLevel(const LevelFile& file);
  // The street level when the "dino" entry was read: the dinosaur's ground at the start.
  int getStartGroundLevel() const { return startGroundLevel; }
  void loadGroup(const engine::ValueMap& entry);
  // One placed sprite: the dinosaur's start, the street, a block, a spawn rule or
  // decoration. Returns the entry's sprite.
  engine::Sprite* loadObject(const engine::ValueMap& entry);
  void loadWave(const engine::ValueMap& entry);
  // Initialises every map object, once after loading; false when one could not be.
  [[nodiscard]] bool initMap();
  void setParent(engine::Node* mapLayer);

  // --- the frame ---
  void update(float dt);
  void updateBullet(float dt);
  // The spawning pass.
  void createObject(float dt);
  // The wave progression.
  void updateWaves(float dt);
  // Applies one bite of the dinosaur, by the state it bites in.
  void checkCollisionWithDino(MapDino* dino);
  // Tells the dinosaur whether a person or a vehicle is within reach of its mouth.
  void checkDistanceWithDino(MapDino* dino);
  // Drops what is destroyed, counting it on the level's dinosaur; sorts the living by depth.
  void removeDestroyedObject();

  // --- queries ---
  int getEnemyPower() const;
  // The street or the roof under the point.
  float getGroundLevelAt(engine::Vec2 point) const;
  Building* getBuildingAt(engine::Vec2 point) const;
  // The building whose wall the dinosaur at `point` faces from just outside.
  Building* getBuildingToClimb(engine::Vec2 point) const;

  // --- units placed during play ---
  void pushMapObject(MapObject* object);
  void pushBullet(MapBullet* bullet);
  void pushDinoBullet(MapBullet* bullet);
  // A sidekick of the kind (DinoType) at the position, or none.
  MapObject* addBabyDino(int type, engine::Vec2 position);
  const engine::Vector<MapObject*>& getBabyDinos() const { return babyDinos; }
  const engine::Vector<MapBullet*>& getBullets() const { return bullets; }
  const engine::Vector<MapBullet*>& getDinoBullets() const { return dinoBullets; }

  // --- the sheriff ---
  // He comes once, at the level's left edge on the street. The display marks where he is.
  void addSheriff();
  bool isSheriffDead() const;
  MapObject* getSheriff() const { return sheriff.get(); }

  // Hurts every person and vehicle within `radius` of the position.
  void explode(engine::Vec2 position, float radius);
  // The end of a projectile's hit flash.
  void removeExplode(engine::Node* node, engine::Sprite* sprite);

  // --- waves ---
  const engine::Vector<InfoCreateObject*>& getInfoCreateObjects() const { return infoCreateObjects; }
  const engine::Vector<InfoCreateWave*>& getWaves() const { return waves; }
  int getCurrentWaveIndex() const { return currentWave; }
  InfoCreateWave* getCurrentWave() const;
  bool isOutOfWave() const;
  bool isCurrentWaveTimeOut() const;
  int getTotalWaveDuration() const;
  int getCurrentWaveTime() const;

 private:
  void biteWall(MapDino* dino);
  void showBulletFlash(engine::Vec2 position);
  MapDino* levelDino() const;
  void playEffect(const std::string& name);

  int nextObjectId = -1;
  engine::RefPtr<engine::Node> layer;
  int groundLevel = 0;
  engine::Vector<MapObject*> mapObjects;
  engine::Vector<Building*> buildings;
  engine::Vector<MapObject*> babyDinos;
  engine::Vector<MapBullet*> bullets;
  engine::Vector<MapBullet*> dinoBullets;
  engine::Vector<InfoCreateObject*> infoCreateObjects;
  engine::Vector<InfoCreateWave*> waves;
  int currentWave = -1;
  int startGroundLevel = 0;
  engine::RefPtr<MapObject> sheriff;

  MapLevel* level = nullptr;
  MapServices* services = nullptr;
  // Scratch for the projectile step, kept to spare an allocation per frame.
  std::vector<engine::Rect> objectBoxes;
  SpanIndex objectIndex;
  std::vector<std::size_t> nearby;
  UnitFactory unitFactory;
};
