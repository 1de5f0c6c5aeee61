/*
 * Flies a projectile in a straight line by a fixed step per update until hit() marks it destroyed.
 */
#include "game/forces/Bullet.h"

#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"

Bullet* Bullet::create() {
  auto* bullet = new Bullet();
  bullet->autorelease();
  return bullet;
}

bool Bullet::init() {
  if (!GameUnit::init()) return false;
  distance = 0;
  speed = 10;
  isAvailable = true;
  zOrder = kDepth;
  return true;
}

// At speed 10, step 300 brings the distance to exactly 3000, which still passes; step 301 makes it
// 3010, and the next update ends the flight.
void Bullet::update(float /*dt*/) {
  // The range is tested before each step, so a projectile ends one step past it.
  if (distance > kRange) {
    hit();
    return;
  }
  move(speed);
}

void Bullet::move(float step) {
  distance += step;
  if (sprite) setPosition(getPosition() + direction * step);
}

void Bullet::hit() { isDestroyed = true; }

void Bullet::hitObject(GameUnit* /*unit*/) {}

// Returns true only when the unit was attacked; other kinds are left untouched.
bool Bullet::attackPersonOrVehicle(GameUnit* unit) {
  const int kind = unit->getUnitType();
  if (kind != UNIT_HUMAN && kind != UNIT_VEHICLE) return false;
  unit->beAttacked();
  return true;
}

void Bullet::createSprite(const std::string& frame) {
  setSprite(forces::createFrameSprite(frame));
  sprite->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
}
