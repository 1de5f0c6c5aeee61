#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class MapServices;

// The kind of a unit, fixed at construction. The value 3 is not used.
enum UnitType {
  UNIT_HUMAN = 0,     // every person on foot
  UNIT_VEHICLE = 1,   // cars, trucks, police cars, jeeps, tanks, helicopters
  UNIT_OBSTACLE = 2,  // blocks of buildings and boxes
  UNIT_OTHER = 4,     // the dinosaur, the sheriff, sidekicks, eggs, pickups, projectiles
};

// The base of everything simulated during a level. A unit wraps one sprite that lives in
// the map's layer and gives it hit points, a hit box, a velocity and a one-dimensional
// ground model: the unit either stands on its `groundLevel` or is in the air, falling
// under its own gravity. World coordinates are the map layer's points (y up); velocities
// are points per second.
class GameUnit : public engine::Ref {
 public:
  GameUnit() = default;
  ~GameUnit() override;

  virtual int getGravity() const { return gravity; }
  virtual void setGravity(int value) { gravity = value; }
  virtual int getHp() const { return hp; }
  virtual void setHp(int value) { hp = value; }
  virtual int getCurrentHp() const { return currentHp; }
  virtual void setCurrentHp(int value) { currentHp = value; }
  virtual engine::Rect getBounding() const { return bounding; }
  virtual void setBounding(const engine::Rect& value) { bounding = value; }
  virtual engine::Sprite* getSprite() const { return sprite; }
  // Takes a reference to the sprite; the unit is the only owner of its place in the layer.
  virtual void setSprite(engine::Sprite* value);
  virtual bool getIsAir() const { return isAir; }
  virtual void setIsAir(bool value) { isAir = value; }
  virtual bool getEnableGravity() const { return enableGravity; }
  virtual void setEnableGravity(bool value) { enableGravity = value; }
  virtual float getGroundLevel() const { return groundLevel; }
  virtual void setGroundLevel(float value) { groundLevel = value; }
  virtual bool getIsDestroyed() const { return isDestroyed; }
  virtual void setIsDestroyed(bool value) { isDestroyed = value; }
  virtual bool getIsFlyUnit() const { return isFlyUnit; }
  virtual void setIsFlyUnit(bool value) { isFlyUnit = value; }
  virtual bool getIsAirDrop() const { return isAirDrop; }
  virtual void setIsAirDrop(bool value) { isAirDrop = value; }
  virtual int getUnitType() const { return unitType; }
  virtual int getZOrder() const { return zOrder; }
  virtual void setZOrder(int value) { zOrder = value; }

  // Clears `isDestroyed` and `isFlyUnit`; subclasses call it first from their own init.
  [[nodiscard]] virtual bool init();
  // Adds the sprite to the layer at depth `zOrder` the first time; later calls do nothing.
  virtual void setParent(engine::Node* layer);
  // Advances the unit: in the base, the physics step.
  virtual void update(float dt);
  // Hooks for subclasses: hit by a bite, a projectile or an explosion; landed; left the ground.
  virtual void beAttacked() {}
  // The hit box in layer coordinates, mirrored with the sprite; empty without a sprite.
  virtual engine::Rect getBoundingBox() const;
  virtual void onHitGround() {}
  virtual void onFallToAir() {}
  virtual engine::Vec2 getUnitPosition() const;
  // Moves the sprite; does nothing without one.
  virtual void setUnitPosition(engine::Vec2 position);

  // Takes the sprite out of its layer (stopping its actions) and forgets it. The owner
  // calls this when it drops a destroyed unit.
  void removeFromLayer();
  // The sprite's position, without the check for a missing sprite.
  engine::Vec2 getPosition() const;
  void setPosition(engine::Vec2 position);
  void setRotation(float degrees);
  // Adds an impulse to the velocity; an upward one lifts a standing unit at the next step.
  void setForce(engine::Vec2 impulse);

  float getAge() const { return age; }
  engine::Vec2 getVelocity() const { return {velocityX, velocityY}; }
  void setVelocity(engine::Vec2 velocity) {
    velocityX = velocity.x;
    velocityY = velocity.y;
  }
  bool getIsAddedToLayer() const { return isAddedToLayer; }
  // The layer the sprite was added to (not owned: the map owns its layer and outlives its units).
  engine::Node* getParentLayer() const { return parentLayer; }
  // The sounds, particles, animations, camera and profile the unit uses; none, and the
  // unit shows and plays nothing, until it is handed them (not owned: whoever hands them
  // keeps them alive for as long as the unit). Map objects fall back on their map's.
  virtual MapServices* getServices() const { return services; }
  void setServices(MapServices* value) { services = value; }

 protected:
  explicit GameUnit(UnitType type) : unitType(type) {}
  // The physics step: age, gravity, integration and the ground contact.
  void updateGameUnit(float dt);

  bool isAddedToLayer = false;
  float age = 0;
  int gravity = -1500;
  int hp = 0;
  int currentHp = 0;
  engine::Rect bounding;
  engine::Sprite* sprite = nullptr;  // retained while held
  bool isAir = false;
  float velocityY = 0;
  float velocityX = 0;
  bool enableGravity = false;
  float groundLevel = 0;
  engine::Node* parentLayer = nullptr;
  bool isDestroyed = false;
  bool isFlyUnit = false;
  bool isAirDrop = false;
  int unitType = UNIT_OTHER;
  int zOrder = 0;
  MapServices* services = nullptr;
};
