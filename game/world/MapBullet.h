#pragma once

#include "game/world/GameUnit.h"

// What the map needs of a projectile to move it, test it and drop it. Implemented by
// `Bullet` of the forces subsystem (bullets, shells, rockets, fire balls, asteroids).
class MapBullet : public GameUnit {
 public:
  ~MapBullet() override = default;

  // Damage dealt to the dinosaur when an enemy projectile meets it.
  virtual int getDamage() const = 0;
  // A player's projectile can still hurt map objects.
  virtual bool getIsAvailable() const = 0;
  // The impact (or the end of the flight); it flags the projectile destroyed.
  virtual void hit() = 0;
  // A player's projectile touched a map object.
  virtual void hitObject(GameUnit* unit) = 0;

 protected:
  MapBullet() : GameUnit(UNIT_OTHER) {}
};
