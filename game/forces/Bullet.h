#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "game/world/MapBullet.h"

// The base of everything that flies and hurts: bullets and shells of the city's forces,
// rockets of a storm, the fire ball and the asteroid of the dinosaurs' skills. A projectile
// only moves, expires and shows its own impact; the map decides what it hits (enemy
// projectiles against the dinosaur and the street, the player's against map objects).
//
// Whoever fires one sets it up in this order, since init reads the kind's settings:
// the kind's setters (setIsCannon, setIsFlipped, setWidth…), setDamage, setServices (the
// shooter's: its sounds, particles and camera), init(),
// setParent(layer), position, rotation, setDirection; then hands it to the map with
// MapGame::pushBullet or pushDinoBullet, which removes it once it is destroyed.
//
// Steps are per update, not per second: a projectile moves `speed` points each frame.
class Bullet : public MapBullet {
 public:
  [[nodiscard]] static Bullet* create();

  virtual engine::Vec2 getDirection() const { return direction; }
  // A unit vector.
  virtual void setDirection(engine::Vec2 value) { direction = value; }
  int getDamage() const override { return damage; }
  virtual void setDamage(int value) { damage = value; }
  bool getIsAvailable() const override { return isAvailable; }
  // Moves `step` points along the direction.
  virtual void move(float step);
  // The impact or the end of the flight: the projectile is destroyed.
  void hit() override;
  // Touched a map object; nothing for the city's projectiles.
  void hitObject(GameUnit* unit) override;

  [[nodiscard]] bool init() override;
  // Expires after 3000 points of flight, else moves one step.
  void update(float dt) override;

  float getDistance() const { return distance; }
  float getSpeed() const { return speed; }

  // How far a projectile flies before it expires.
  static constexpr float kRange = 3000;
  // Projectiles are drawn in front of everything on the street (people, vehicles, the
  // dinosaur, buildings), so that a shot stays readable beside a giant dinosaur.
  static constexpr int kDepth = 1000;

 protected:
  Bullet() = default;
  // Gives the projectile its picture, centred on its position.
  void createSprite(const std::string& frame);
  // The player's projectiles hurt only people and vehicles: hits the unit if it is one.
  static bool attackPersonOrVehicle(GameUnit* unit);

  float distance = 0;
  float speed = 10;
  engine::Vec2 direction;
  int damage = 0;
  bool isAvailable = true;
};
