/*
 * Drives and fires the jeep and the tank with one class, their differences held in a profile
 * table. An update runs the vehicle step, turns body and gun to the dinosaur's side, aims, takes
 * one step towards the target and then handles the shot timer. Facing must come before aiming,
 * since aim() reads the side from the sprite's flip.
 */
#include "game/forces/ArmouredVehicles.h"

#include <cmath>

#include "engine/scene/Sprite.h"

#include "game/forces/AIFightingDistance.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/NormalBullet.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"

//                                   body          gun             move     right gun    left gun      below
//                                   hp   speed dmg  cannon interval burst reload sound flash
const ArmourProfile kJeepArmour{
    "jeep.png", "jeep_gun.png", nullptr, 20, 0,       130,           0, 5, 106, 4, 4,
    false,      0.29f,          30,      5,  nullptr, "bullet_flash"};
// The gun's place depends on the body's width: on a body 200 points wide it sits at 0.5 × 200 + 30
// = 130 facing right and at 0.5 × 200 − 20 = 80 facing left.
const ArmourProfile kTankArmour{
    "tank_0001.png", "tank_gun.png",  "tank_run", 30, 0.5f, -20, 0.5f, 50, 150, 4, 50, true, 2.5f, 0, 0,
    "tank_shoot",    "bullet_flash_2"};

namespace {
// Closer than this the gun cannot reach the dinosaur.
constexpr float kTooClose = 100;
}  // namespace

Jeep* Jeep::create() {
  auto* jeep = new Jeep();
  jeep->autorelease();
  return jeep;
}

Tank* Tank::create() {
  auto* tank = new Tank();
  tank->autorelease();
  return tank;
}

void ArmouredVehicle::createNewInstance() { createBody(profile->bodyFrame); }

bool ArmouredVehicle::init() {
  if (!Vehicle::init()) return false;
  // A string must not be assigned from a null pointer, and the jeep's entry is null.
  if (profile->moveAnimation) moveAnimation = profile->moveAnimation;
  turret.attach(sprite, profile->gunFrame);
  // Set up as for a dinosaur on the right: body and gun mirrored (the pictures face left).
  if (sprite) {
    sprite->setFlippedX(true);
    const engine::Size size = sprite->getContentSize();
    turret.place(engine::Vec2(0, 0.9f),
                 engine::Vec2(profile->rightGunWScale * size.width + profile->rightGunX0,
                              size.height - profile->gunBelowTop),
                 true);
  }
  speed = profile->speed;
  fireTimer = profile->shotInterval;
  burstShots = profile->burstShots;
  reloadTime = 0;
  AITank* brain = AITank::create();
  brain->setMapObject(this);
  setController(brain);
  hp = currentHp = profile->hp;
  return true;
}

void ArmouredVehicle::faceDinosaur(float dinoX) {
  engine::Sprite* gun = turret.getGun();
  if (!sprite || !gun) return;
  const engine::Size size = sprite->getContentSize();
  const float y = size.height - profile->gunBelowTop;
  const bool dinoLeft = dinoX < getUnitPosition().x;
  // The gun's flip records the current side, so the change is made once per crossing; an equal x
  // counts as right.
  if (dinoLeft && gun->isFlippedX()) {
    sprite->setFlippedX(false);
    turret.place(engine::Vec2(1, 0.9f),
                 engine::Vec2(profile->leftGunWScale * size.width + profile->leftGunX0, y), false);
    // A mirrored picture needs the opposite rotation to point equally high: 20 degrees becomes
    // −20.
    gun->setRotation(-gun->getRotation());
  } else if (!dinoLeft && !gun->isFlippedX()) {
    sprite->setFlippedX(true);
    turret.place(engine::Vec2(0, 0.9f),
                 engine::Vec2(profile->rightGunWScale * size.width + profile->rightGunX0, y), true);
    gun->setRotation(-gun->getRotation());
  }
}

void ArmouredVehicle::update(float dt) {
  Vehicle::update(dt);
  if (isFrozen || state == MO_DEAD) return;
  MapDino* dino = getLevelDino();
  bool ready = false;
  if (dino) {
    const float dinoX = dino->getUnitPosition().x;
    faceDinosaur(dinoX);
    // When the dinosaur is too close, the && skips aim() as well, so the gun is not turned.
    ready = std::fabs(dinoX - getUnitPosition().x) >= kTooClose && aim();
  }
  // Within one step of the target the vehicle stays put, since another step would carry it past
  // and the next one back again. At speed 4 it rests once 4 points or less remain.
  if (std::fabs(targetPosition.x - getUnitPosition().x) > speed && !isHit) move();

  fireTimer -= dt;
  // Without bursts the reload is passed over, so the tank's burstShots falling below zero changes
  // nothing.
  if (profile->burstShots > 0 && burstShots < 1) {
    if (reloadTime >= profile->burstReload) {
      burstShots = profile->burstShots;
      reloadTime = 0;
    } else {
      reloadTime += dt;
    }
  } else if (fireTimer <= 0 && ready) {
    fire();
    fireTimer = profile->shotInterval;
    --burstShots;
  }
}

void ArmouredVehicle::move() {
  if (isDestroyed || isAir || !sprite) return;
  // Starts the animation only on entering the state; doing it on each update would hold it at its
  // beginning.
  if (state != MO_MOVE) {
    sprite->stopAllActions();
    if (!moveAnimation.empty()) forces::playAnimation(getServices(), sprite, moveAnimation, true);
  }
  state = MO_MOVE;
  engine::Vec2 at = getUnitPosition();
  if (targetPosition.x > at.x) {
    directionMove = MO_DIR_RIGHT;
    at.x += speed;
  } else {
    directionMove = MO_DIR_LEFT;
    at.x -= speed;
  }
  setUnitPosition(at);
}

bool ArmouredVehicle::aim() {
  MapDino* dino = getLevelDino();
  if (!dino || !sprite) return false;
  return turret.aim(getUnitPosition(), dino->getUnitPosition(), sprite->isFlippedX());
}

void ArmouredVehicle::fire() {
  if (profile->shotSound) forces::playEffect(getServices(), profile->shotSound);
  if (isDestroyed || isAir || !sprite) return;
  sprite->stopAllActions();
  NormalBullet* bullet = turret.fire(*this, profile->damage, profile->cannon, profile->flashAnimation);
  if (bullet && map) map->pushBullet(bullet);
}
