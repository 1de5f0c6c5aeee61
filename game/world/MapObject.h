#pragma once

#include <string>

#include "game/world/GameUnit.h"

class AIMapObject;
class MapDino;
class MapGame;

enum MapObjectState {
  MO_IDLE = 0,
  MO_MOVE = 1,
  MO_FALL = 2,    // in the air
  MO_DEAD = 3,    // killed: lying, or flung to its death
  MO_ATTACK = 4,  // firing or attacking
  MO_SEEK = 5,    // a sidekick looking for, or going to, its next target
  MO_THROWN = 6,  // a person flung into the air who may survive the landing
};

enum MapObjectDirectionMove {
  MO_DIR_LEFT = 0,   // towards smaller x
  MO_DIR_RIGHT = 1,  // towards larger x
};

// What every unit placed on the map shares: a target to head for, a state, a facing, three
// animation names, a score and a wave power, freezing, an optional behaviour controller,
// depth sorting, and the rule by which a dead unit disappears (two seconds after its hit
// points ran out, leaving time for its death animation).
class MapObject : public GameUnit {
 public:
  MapObject();
  ~MapObject() override;

  void update(float dt) override;

  virtual engine::Vec2 getTargetPosition() const { return targetPosition; }
  virtual void setTargetPosition(engine::Vec2 value) { targetPosition = value; }
  virtual MapObjectState getState() const { return state; }
  virtual void setState(MapObjectState value) { state = value; }
  virtual MapObjectDirectionMove getDirectionMove() const { return directionMove; }
  virtual void setDirectionMove(MapObjectDirectionMove value) { directionMove = value; }
  virtual bool getRealTimeZOder() const { return realTimeZOder; }
  virtual void setRealTimeZOder(bool value) { realTimeZOder = value; }
  virtual bool getIsShake() const { return isShake; }
  virtual void setIsShake(bool value) { isShake = value; }
  virtual float getStartTimeWave() const { return startTimeWave; }
  virtual void setStartTimeWave(float value) { startTimeWave = value; }
  virtual int getScore() const { return score; }
  virtual void setScore(int value) { score = value; }
  virtual int getPower() const { return power; }
  virtual void setPower(int value) { power = value; }
  // Walks or drives towards the target; nothing in the base.
  virtual void move() {}
  // Sorts the sprite by depth: lower on the screen is drawn in front when realTimeZOder is set.
  virtual void updateZOder();
  // Creates the unit's sprite, empty, drawn by the world camera.
  virtual void createNewInstance();
  // Stops the unit for `seconds`: no physics, controller or death timer; tinted ice blue.
  virtual void freeze(float seconds);
  virtual void unFreeze();

  // The map-object step under another name, for subclasses that replace update.
  void updateMapObject(float dt);
  // Stops all actions and loops the idle animation.
  void idle();

  bool getIsFrozen() const { return isFrozen; }
  float getFreezeTime() const { return freezeTime; }
  float getDeadTime() const { return deadTime; }
  const std::string& getIdleAnimation() const { return idleAnimation; }
  const std::string& getMoveAnimation() const { return moveAnimation; }
  const std::string& getFallAnimation() const { return fallAnimation; }
  float getSpeed() const { return speed; }
  AIMapObject* getController() const { return controller; }
  // Takes ownership (a reference) of the controller.
  void setController(AIMapObject* value);
  // The map that holds the unit, set by the map when it takes the unit in; none before.
  // Units and their controllers reach the level, the dinosaur and the other units through
  // it. Not owned: the map outlives the units it holds and clears this when it is destroyed.
  MapGame* getMap() const { return map; }
  void setMap(MapGame* value) { map = value; }
  // The running level's dinosaur, through the map; none off a map or without a level.
  MapDino* getLevelDino() const;
  // The services the unit was handed, else its map's.
  MapServices* getServices() const override;

 protected:
  explicit MapObject(UnitType type);

  engine::Vec2 targetPosition;
  MapObjectState state = MO_IDLE;
  MapObjectDirectionMove directionMove = MO_DIR_LEFT;
  bool realTimeZOder = false;
  bool isShake = false;
  float startTimeWave = 0;
  int score = 0;
  int power = 0;
  bool isFrozen = false;
  float freezeTime = 0;
  std::string idleAnimation;
  std::string moveAnimation;
  std::string fallAnimation;
  float speed = 0;
  AIMapObject* controller = nullptr;  // retained
  float deadTime = 0;
  MapGame* map = nullptr;
};
