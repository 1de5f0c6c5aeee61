/*
 * Drives, brakes and empties a police car. While the state is not MO_ATTACK, update drives on
 * through Vehicle::move; once it is, brakeSpeed runs down to zero and spawnHuman lets the
 * policemen out. numberHuman gates all of this, since below 1 the car neither drives nor brakes. A
 * wreck reaches spawnHuman by another way, through Vehicle::onHitGround.
 */
#include "game/forces/PoliceCar.h"

#include "engine/base/Random.h"
#include "game/core/CameraMasks.h"
#include "game/forces/AIPoliceCar.h"
#include "game/forces/ArmedPeople.h"
#include "game/forces/Car.h"
#include "game/forces/ForcesEffects.h"
#include "game/world/InfoCreateObject.h"

namespace {
constexpr float kPoliceCarSpeed = 15;
constexpr float kStartBrakeSpeed = 800;
// Points per second lost per second while braking.
constexpr float kBraking = 1500;
constexpr float kLightBelowTop = 30;
// Policemen who get out of a car that has stopped stand this much higher, on its sill.
constexpr float kStoppedRise = 20;
const engine::Rect kPolicemanBounding(-20, 1, 38, 67);
// "POLICE" on the doors, in points of the picture.
const engine::Vec2 kDoorLettering(86, 21.5f);
}  // namespace

PoliceCar* PoliceCar::create() {
  auto* car = new PoliceCar();
  car->autorelease();
  return car;
}

void PoliceCar::createNewInstance() {
  // The body comes first, because addLettering does nothing without a sprite.
  createBody("car_police.png");
  addLettering("lettering_police.png", kDoorLettering);
}

bool PoliceCar::init() {
  if (!Vehicle::init()) return false;
  // Set after Vehicle::init, which resets numberHuman to 0.
  numberHuman = engine::random(1, 3);
  light = engine::Sprite::create();
  light->setCameraMask(kWorldCameraMask, true);
  if (sprite) {
    const engine::Size size = sprite->getContentSize();
    light->setPosition(engine::Vec2(size.width / 2, size.height - kLightBelowTop));
    sprite->addChild(light.get());
  }
  forces::playAnimation(light.get(), "police_light", true);
  speed = kPoliceCarSpeed;
  brakeSpeed = kStartBrakeSpeed;
  // The side the picture was placed facing decides the way it drives; from then on move mirrors
  // the picture to match directionMove.
  directionMove = sprite && sprite->isFlippedX() ? MO_DIR_LEFT : MO_DIR_RIGHT;
  AIPoliceCar* brain = AIPoliceCar::create();
  brain->setMapObject(this);
  setController(brain);
  hp = currentHp = kPoliceCarHp;
  return true;
}

void PoliceCar::update(float dt) {
  Vehicle::update(dt);
  if (isFrozen || state == MO_DEAD || isDestroyed || isAir || isHit || numberHuman < 1) return;
  if (state != MO_ATTACK) {
    move();
    return;
  }
  if (brakeSpeed <= 0) {
    spawnHuman();
  } else if (dt > 0) {
    // With dt = 0.02 the first step takes 30 off 800, and the car rolls 770 * 0.02 = 15.4 points.
    // Rest comes after about 0.53 seconds.
    brakeSpeed -= kBraking * dt;
    engine::Vec2 at = getUnitPosition();
    at.x += directionMove == MO_DIR_RIGHT ? brakeSpeed * dt : -brakeSpeed * dt;
    setUnitPosition(at);
  }
}

void PoliceCar::spawnHuman() {
  // A wreck is already MO_DEAD when it gets here, so its men come out without the extra height.
  const bool stopped = state == MO_ATTACK;
  releasePassengers(
      *this, [] { return Police::create(); }, kPolicemanBounding, OBJECT_POLICE, stopped ? kStoppedRise : 0,
      true);
  // The policemen carry the threat now.
  power = 0;
}
