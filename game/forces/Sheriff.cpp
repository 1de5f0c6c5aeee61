/*
 * Runs the sheriff as a gunner on foot: update does the map-object step and then lets gun aim,
 * walk or shoot, while walking and falling use the shared functions for people. Death takes two
 * steps. beAttacked flings him and marks him MO_DEAD, and onHitGround lays him down and clears hp
 * once he has landed.
 */
#include "game/forces/Sheriff.h"

#include "engine/scene/Sprite.h"
#include "game/forces/AIFightingDistance.h"
#include "game/forces/PersonMotion.h"

namespace {
constexpr float kSpeed = 6;
// He holds the last wave open far longer than any policeman.
constexpr int kPower = 10;
}  // namespace

Sheriff* Sheriff::create() {
  auto* sheriff = new Sheriff();
  sheriff->autorelease();
  return sheriff;
}

void Sheriff::createNewInstance() {
  MapObject::createNewInstance();
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
  bounding = engine::Rect(-50, 0, 100, 100);
}

bool Sheriff::init() {
  if (!GameUnit::init()) return false;
  enableGravity = true;
  isDestroyed = false;
  if (sprite) targetPosition = sprite->getPosition();
  speed = kSpeed;
  // Placed below his ground, he takes that lower height as his ground.
  if (sprite && sprite->getPositionY() < groundLevel) groundLevel = sprite->getPositionY();
  idleAnimation = "sheriff_idle";
  moveAnimation = "sheriff_run";
  fallAnimation = "sheriff_run";
  gun.arm(*this);
  idle();
  if (sprite) sprite->setTag(kTag);
  AIPolice* brain = AIPolice::create();
  brain->setMapObject(this);
  setController(brain);
  power = kPower;
  hp = 1;
  return true;
}

void Sheriff::update(float dt) {
  if (isDestroyed) return;
  updateMapObject(dt);
  if (isFrozen) return;
  gun.step(*this, dt, moveAnimation);
}

void Sheriff::beAttacked() {
  if (isFrozen) unFreeze();
  // A second hit while he is flung or lying changes nothing, so he is not thrown up again.
  if (state == MO_DEAD) return;
  power = 0;
  forces::knockAway(*this);
}

void Sheriff::onFallToAir() { forces::startFalling(*this, fallAnimation); }

void Sheriff::onHitGround() {
  // A landing while alive needs nothing here. For the dead, hp stays 1 through the whole flight
  // and drops to 0 only now.
  if (state != MO_DEAD) return;
  if (sprite) {
    // Ends the endless fall animation and the tumble, which would otherwise go on turning him
    // after he is laid flat.
    sprite->stopAllActions();
    sprite->setRotation(90);
  }
  hp = 0;
  power = 0;
}

void Sheriff::move() { forces::walkTowardsTarget(*this, moveAnimation); }
