#pragma once

#include "engine/base/Geometry.h"
#include "game/world/DinoState.h"
#include "game/world/GameUnit.h"

class Building;

// What the map asks of the player's dinosaur: where it bites, what state it bites in,
// whether it is hit, what its pickups do to it, and the counters of what it destroyed. Implemented by `Dino`
// of the dinosaurs subsystem; the map never owns it.
class MapDino : public GameUnit {
 public:
  ~MapDino() override = default;

  virtual DinoState getState() const = 0;
  virtual DirectionMove getDirectionMove() const = 0;
  // The building being climbed or last offered for climbing; none when there is none.
  virtual Building* getTargetBuilding() const = 0;
  // A person was caught by the current bite.
  virtual void setHasTarget(bool value) = 0;
  virtual void setIsNearHuman(bool value) = 0;
  virtual void setIsNearVehicle(bool value) = 0;
  // True when one of the dinosaur's hurt boxes meets the rectangle (layer coordinates).
  virtual bool intersect(const engine::Rect& rect) const = 0;
  // Damage from an enemy projectile.
  virtual void beHit(int damage) = 0;
  // The box that pickups fly to (layer coordinates).
  virtual engine::Rect getInnerBoundingBox() const = 0;
  // A piece of meat arrived: a fifth of the full hit points back.
  virtual void hpUp() = 0;
  // An energy can arrived: the power-up.
  virtual void powerUp() = 0;
  // Hit points gained by catching a falling person, up to the dinosaur's maximum.
  virtual void hpUp(int amount) = 0;

  virtual int getNumberHumanKilled() const = 0;
  virtual void setNumberHumanKilled(int value) = 0;
  virtual int getNumberVehicleKilled() const = 0;
  virtual void setNumberVehicleKilled(int value) = 0;
  virtual int getNumberBuildingKilled() const = 0;
  virtual void setNumberBuildingKilled(int value) = 0;

 protected:
  MapDino() : GameUnit(UNIT_OTHER) {}
};
