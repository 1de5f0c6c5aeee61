/*
 * Flies the two helicopters and times their shots. Each update starts with hover(), which runs the
 * vehicle step and restores speed; a false result ends the frame. glide() then moves hoverPosition
 * and redraws, and the shooting follows. hoverPosition is the unit's real place and the sprite is
 * drawn at it plus the bob, so code that moves an aircraft must change hoverPosition and let
 * placeSprite() follow. While isHit is set, the velocity moves the aircraft instead of its
 * controller's target.
 */
#include "game/forces/Aircraft.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionRotate.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/data/PlayerInfo.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/NormalBullet.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"

namespace {
// Points per update, for both kinds: the police helicopter starts at 4.5 and gains 6 per second,
// so it reaches this after a quarter of a second unless an approach slows it.
constexpr float kMaxSpeed = 6;
// The speed comes back by this much per second after slowing near a target.
constexpr float kSpeedRecovery = 6;
// Near its target an aircraft covers a tenth of the remaining way per update.
constexpr float kApproachSteps = 10;
// Turning only beyond this distance keeps an aircraft hovering over the dinosaur from flipping
// back and forth.
constexpr float kTurnBehind = 80;
constexpr float kBobHeight = 50;
constexpr float kBobRate = 2;
constexpr float kWreckTurnSeconds = 0.7f;
constexpr float kHitRockAmplitude = 30;
constexpr float kHitRockDecay = 60;
constexpr int kSoundChanceTop = 100;
constexpr int kSoundChanceHits = 10;
// The police helicopter's flash is drawn in front of its body.
constexpr int kFlashDepth = 1;

constexpr float kHelicopterSpeed = 6;
constexpr float kHelicopterFirstShot = 2.9f;
constexpr int kHelicopterHp = 91;
constexpr int kHelicopterBurst = 30;
constexpr float kHelicopterShotInterval = 0.29f;
constexpr float kHelicopterReload = 3;
constexpr int kHelicopterDamage = 4;
constexpr float kGunFromFront = 90;
constexpr float kGunBelowTopAtStart = 90;
constexpr float kGunBelowTop = 95;

// The number on the army helicopter's door and "POLICE" on the police one's, in points of
// their pictures.
const engine::Vec2 kHelicopterNumber(175, 67.5f);
const engine::Vec2 kPoliceLettering(134, 43.5f);

constexpr float kPoliceSpeed = 4.5f;
constexpr float kPoliceFirstShot = 2.5f;
constexpr int kPoliceHp = 35;
constexpr float kPoliceShotInterval = 1;
constexpr int kPoliceDamage = 8;
constexpr float kPoliceRange = 1000;
constexpr float kPatrolSeconds = 8;
constexpr float kAttackSeconds = 6;
constexpr float kPoliceShotBelowTop = 10;
}  // namespace

// --- what both share ---

bool Aircraft::init() {
  if (!Vehicle::init()) return false;
  enableGravity = false;
  hoverPosition = sprite ? sprite->getPosition() : engine::Vec2::ZERO;
  isFlyUnit = true;
  // The pictures face left; a mirrored one faces right.
  directionMove = sprite && sprite->isFlippedX() ? MO_DIR_RIGHT : MO_DIR_LEFT;
  return true;
}

void Aircraft::setUnitPosition(engine::Vec2 position) {
  hoverPosition = position;
  placeSprite();
}

// For a wreck with its hover point at 400 and a bob of 30, the hover point becomes 430 and the bob
// 0, so the sprite stays at 430; later calls add nothing.
void Aircraft::placeSprite() {
  if (!sprite) return;
  if (currentHp > 0) {
    bobOffset = kBobHeight * std::sin(kBobRate * age);
  } else if (bobOffset != 0) {
    // A wreck no longer hovers: it falls from where its body was drawn and then lies still,
    // so the bob becomes part of its position once, without a jump.
    hoverPosition.y += bobOffset;
    bobOffset = 0;
  }
  sprite->setPosition(engine::Vec2(hoverPosition.x, hoverPosition.y + bobOffset));
}

void Aircraft::maybePlayGunSound() {
  if (engine::random(0, kSoundChanceTop) <= kSoundChanceHits) forces::playEffect("helicopter_gun");
}

void Aircraft::waitingFire() {
  if (isDestroyed || isAir) return;
  if (muzzleFlash) muzzleFlash->setVisible(false);
}

void Aircraft::move() {
  if (engine::random(0, kSoundChanceTop) <= kSoundChanceHits) forces::playEffect("helicopter_hovering");
  if (isDestroyed || isAir) return;
  if (MapDino* dino = getLevelDino()) {
    const float behind = dino->getUnitPosition().x - hoverPosition.x;
    if ((directionMove == MO_DIR_RIGHT && behind < -kTurnBehind) ||
        (directionMove == MO_DIR_LEFT && behind > kTurnBehind)) {
      flip();
    }
  }
  const engine::Vec2 toTarget = targetPosition - hoverPosition;
  const float d = toTarget.length();
  // The step is at most a tenth of the way, so the target is not overshot: at speed 6 braking
  // begins within 60 points, and 30 points away the speed drops to 3. The test on d below avoids a
  // division by zero on arrival.
  if (d < kApproachSteps * speed) speed = d / kApproachSteps;
  if (d > 0) hoverPosition += toTarget * (speed / d);
}

void Aircraft::glide(float dt) {
  // A hit aircraft drifts with the jolt (or falls) instead of gliding on.
  if (isHit) {
    hoverPosition += engine::Vec2(velocityX, velocityY) * dt;
  } else {
    move();
    // beAttacked() sets only the vertical speed, so an old sideways speed must not linger into the
    // next jolt.
    setVelocity(engine::Vec2::ZERO);
  }
  placeSprite();
}

bool Aircraft::hover(float dt) {
  // Runs even while frozen, and before the test, so a change it makes to either condition counts
  // in this same frame.
  updateVehicle(dt);
  if (isFrozen || state == MO_DEAD) return false;
  speed = std::min(speed + kSpeedRecovery * dt, kMaxSpeed);
  return true;
}

void Aircraft::beAttacked() {
  if (isFrozen) unFreeze();
  // While a jolt lasts, further bites cost no hit points.
  if (isHit) return;
  // The cast drops the fraction: 91 hit points less a power of 30.5 leave 60, and a rest of 0.5
  // becomes 0, which counts as wrecked.
  currentHp = static_cast<int>(static_cast<float>(currentHp) - PlayerInfo::getInstance()->getDinoPower());
  if (currentHp < 1) {
    if (sprite) {
      sprite->runAction(
          engine::RotateBy::create(kWreckTurnSeconds, static_cast<float>(engine::random(160, 180))));
    }
    enableGravity = true;
    // The wreck is thrown upwards first, and the gravity just switched on brings it down; a
    // survivor gets a weaker push with gravity still off.
    velocityY = static_cast<float>(engine::random(500, 700));
  } else {
    velocityY = static_cast<float>(engine::random(100, 200));
  }
  isHit = true;
  startRocking(kHitRockAmplitude, kHitRockDecay);
}

// --- the army helicopter ---

Helicopter* Helicopter::create() {
  auto* helicopter = new Helicopter();
  helicopter->autorelease();
  return helicopter;
}

void Helicopter::createNewInstance() {
  createBody("helicopter_0001.png");
  addLettering("lettering_07.png", kHelicopterNumber);
}

bool Helicopter::init() {
  if (!Aircraft::init()) return false;
  turret.attach(sprite, "helicopter_gun.png");
  if (sprite) {
    turret.place(engine::Vec2(1, 0.5f),
                 engine::Vec2(kGunFromFront, sprite->getContentSize().height - kGunBelowTopAtStart), false);
  }
  muzzleFlash = turret.getMuzzleFlash();
  idleAnimation = "helicopter_run";
  idle();
  speed = kHelicopterSpeed;
  fireTimer = kHelicopterFirstShot;
  AIHelicopter* brain = AIHelicopter::create();
  brain->setMapObject(this);
  setController(brain);
  hp = currentHp = kHelicopterHp;
  burstShots = kHelicopterBurst;
  reloadTime = 0;
  // A helicopter spawned facing right turns its gun with it.
  if (directionMove == MO_DIR_RIGHT) {
    // flip() toggles, so the direction is set to left first; the call then ends at right, with
    // sprite, gun and lettering all mirrored.
    directionMove = MO_DIR_LEFT;
    flip();
  }
  return true;
}

// Mirrors the gun's mount with the body: on a body 300 points wide it moves from x = 90 to 300 −
// 90 = 210, and the anchor changes sides with it.
void Helicopter::flip() {
  if (!sprite) return;
  const engine::Size size = sprite->getContentSize();
  if (directionMove == MO_DIR_RIGHT) {
    directionMove = MO_DIR_LEFT;
    sprite->setFlippedX(false);
    turret.place(engine::Vec2(1, 0.5f), engine::Vec2(kGunFromFront, size.height - kGunBelowTop), false);
  } else {
    directionMove = MO_DIR_RIGHT;
    sprite->setFlippedX(true);
    turret.place(engine::Vec2(0, 0.5f), engine::Vec2(size.width - kGunFromFront, size.height - kGunBelowTop),
                 true);
  }
  placeLettering();
}

bool Helicopter::aim() {
  MapDino* dino = getLevelDino();
  if (!dino || !sprite) return false;
  return turret.aim(sprite->getPosition(), dino->getUnitPosition(), sprite->isFlippedX());
}

void Helicopter::update(float dt) {
  if (!hover(dt)) return;
  const bool ready = aim();
  glide(dt);

  // The timer also runs down during the reload and while the gun is not ready, so the first shot
  // after either needs no further wait. The update that refills the burst does not fire; the next
  // one can.
  fireTimer -= dt;
  if (burstShots < 1) {
    if (reloadTime >= kHelicopterReload) {
      burstShots = kHelicopterBurst;
      reloadTime = 0;
    } else {
      reloadTime += dt;
    }
  } else if (fireTimer <= 0 && ready) {
    fire();
    fireTimer = kHelicopterShotInterval;
    --burstShots;
  }
}

void Helicopter::fire() {
  maybePlayGunSound();
  if (isDestroyed || isAir) return;
  NormalBullet* bullet = turret.fire(*this, kHelicopterDamage, false, "bullet_flash");
  if (bullet && map) map->pushBullet(bullet);
}

// --- the police helicopter ---

PoliceHelicopter* PoliceHelicopter::create() {
  auto* helicopter = new PoliceHelicopter();
  helicopter->autorelease();
  return helicopter;
}

void PoliceHelicopter::createNewInstance() {
  createBody("police_helicopter_0001.png");
  addLettering("lettering_police.png", kPoliceLettering);
}

bool PoliceHelicopter::init() {
  if (!Aircraft::init()) return false;
  idleAnimation = "police_helicopter_run";
  idle();
  muzzleFlash = forces::createMuzzleFlash();
  if (sprite) sprite->addChild(muzzleFlash.get(), kFlashDepth);
  speed = kPoliceSpeed;
  fireTimer = kPoliceFirstShot;
  AIPoliceHelicopter* brain = AIPoliceHelicopter::create();
  brain->setMapObject(this);
  setController(brain);
  hp = currentHp = kPoliceHp;
  // With no time left and the flag false, the first update switches to patrol, so a new police
  // helicopter circles for 8 seconds before it attacks.
  patrolTimer = 0;
  isPatrol = false;
  return true;
}

void PoliceHelicopter::flip() {
  directionMove = directionMove == MO_DIR_RIGHT ? MO_DIR_LEFT : MO_DIR_RIGHT;
  if (sprite) sprite->setFlippedX(directionMove == MO_DIR_RIGHT);
  placeLettering();
}

void PoliceHelicopter::update(float dt) {
  if (!hover(dt)) return;
  if (patrolTimer > 0) {
    patrolTimer -= dt;
  } else {
    isPatrol = !isPatrol;
    patrolTimer = isPatrol ? kPatrolSeconds : kAttackSeconds;
  }
  glide(dt);
  if (isPatrol) return;
  // Counts only during attacks and keeps its rest over a patrol. Starting from 2.5, the first
  // attack shoots at about 2.5, 3.5, 4.5 and 5.5 seconds; the half second left over then delays
  // the next attack's first shot.
  fireTimer -= dt;
  if (fireTimer <= 0) {
    fire();
    fireTimer = kPoliceShotInterval;
  }
}

void PoliceHelicopter::beAttacked() {
  Aircraft::beAttacked();
  if (muzzleFlash) muzzleFlash->setVisible(false);
}

void PoliceHelicopter::fire() {
  maybePlayGunSound();
  if (isDestroyed || isAir || !sprite) return;
  MapDino* dino = getLevelDino();
  if (!dino) return;
  engine::Vec2 v = dino->getUnitPosition() - sprite->getPosition();
  if (v.length() > kPoliceRange) return;
  // Scatter comes after the range test, so it cannot put a shot out of range, and before
  // normalizing, since setDirection() needs a unit vector. It is wider close up: 100 points off is
  // about 14 degrees at a distance of 400 but 6 at 1000.
  v.y += static_cast<float>(engine::random(-100, 100));
  v = v.getNormalized();

  const engine::Size size = sprite->getContentSize();
  const bool right = directionMove == MO_DIR_RIGHT;
  if (muzzleFlash) {
    muzzleFlash->setPosition(
        engine::Vec2(right ? 0.75f * size.width : 0.25f * size.width, size.height - kPoliceShotBelowTop));
    forces::flashOnce(muzzleFlash.get(), "bullet_flash");
  }
  NormalBullet* bullet = NormalBullet::create();
  bullet->setDamage(kPoliceDamage);
  if (!bullet->init()) return;
  bullet->setParent(getParentLayer());
  const engine::Vec2 at = sprite->getPosition();
  bullet->setUnitPosition(engine::Vec2(right ? at.x + size.width / 4 : at.x - size.width / 4,
                                       at.y + size.height - kPoliceShotBelowTop));
  bullet->setDirection(v);
  if (map) map->pushBullet(bullet);
}
