/*
 * Carries a vehicle through driving, being bitten, landing, rocking and blowing up. beAttacked
 * takes hit points, throws the vehicle up and sets isHit; when it comes down, onHitGround starts
 * the rocking, which updateVehicle plays out frame by frame. A survivor has isHit cleared when the
 * rocking ends and can then be bitten again. A wreck keeps it, lets its passengers out on landing
 * and calls destroying after a delay. placeLettering runs whenever the facing may have changed, so
 * that the word follows the body.
 */
#include "game/forces/Vehicle.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionRotate.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/data/PlayerInfo.h"
#include "game/forces/ForcesEffects.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"

namespace {
// Beyond the level's bounds by this much, a vehicle turns around.
constexpr float kTurnAroundBeyond = 3000;
constexpr float kFlipSeconds = 0.7f;
constexpr float kExplodeAfterLanding = 1;
constexpr float kRockAmplitude = 10;
constexpr float kRockDecay = 20;
constexpr float kRockRate = 20;
constexpr float kSmokeScale = 2.5f;
constexpr float kExplosionScale = 0.5f;
}  // namespace

bool Vehicle::init() {
  if (!MapObject::init()) return false;
  isFlyUnit = false;
  isDestroyed = false;
  isHit = false;
  enableGravity = true;
  wobbleAmplitude = 0;
  isShake = false;
  // Subclasses that carry people set their number after this init, or it would be lost.
  numberHuman = 0;
  placeLettering();
  if (sprite) {
    targetPosition = sprite->getPosition();
    // A vehicle placed below its ground stands where it was placed.
    if (sprite->getPositionY() < groundLevel) groundLevel = sprite->getPositionY();
    sprite->setTag(kVehicleTag);
  }
  return true;
}

void Vehicle::update(float dt) { updateVehicle(dt); }

void Vehicle::createBody(const std::string& frame) {
  engine::Sprite* body = forces::createFrameSprite(frame);
  body->setAnchorPoint(engine::Vec2(0.5f, 0));
  setSprite(body);
}

void Vehicle::addLettering(const std::string& frame, engine::Vec2 centre) {
  if (!sprite) return;
  lettering = forces::createFrameSprite(frame);
  letteringCentre = centre;
  sprite->addChild(lettering.get());
  placeLettering();
}

void Vehicle::placeLettering() {
  if (!lettering || !sprite) return;
  const float width = sprite->getContentSize().width;
  // On a body 200 points wide, a word centred at x = 86 moves to 114 when the body is mirrored.
  // Only its position changes; the word itself is not flipped.
  lettering->setPosition(
      engine::Vec2(sprite->isFlippedX() ? width - letteringCentre.x : letteringCentre.x, letteringCentre.y));
}

void Vehicle::move() {
  if (isDestroyed || isAir || !sprite) return;
  if (MapLevel* level = map ? map->getLevel() : nullptr) {
    const float x = getUnitPosition().x;
    // Outside the bounds the direction is set, not toggled, so a vehicle that is still far out on
    // the next step keeps heading back instead of turning again.
    if (x > level->getMaxX() + kTurnAroundBeyond) directionMove = MO_DIR_LEFT;
    if (x < level->getMinX() - kTurnAroundBeyond) directionMove = MO_DIR_RIGHT;
  }
  engine::Vec2 at = getUnitPosition();
  if (directionMove == MO_DIR_RIGHT) {
    sprite->setFlippedX(false);
    // speed is points per call, not per second, unlike the velocities set by a hit.
    at.x += speed;
  } else {
    sprite->setFlippedX(true);
    at.x -= speed;
  }
  placeLettering();
  setUnitPosition(at);
}

void Vehicle::flipOver() {
  if (!sprite) return;
  sprite->runAction(engine::RotateBy::create(kFlipSeconds, static_cast<float>(engine::random(160, 180))));
}

void Vehicle::beAttacked() {
  if (isFrozen) unFreeze();
  // isHit makes one bite count once: until the vehicle has landed and stopped rocking, further
  // bites take nothing.
  if (isHit || currentHp <= 0) return;
  // The fraction is cut off, so 30 points less a power of 29.5 leaves 0 and the vehicle is
  // wrecked.
  currentHp = static_cast<int>(static_cast<float>(currentHp) - PlayerInfo::getInstance()->getDinoPower());
  if (currentHp < 1) {
    flipOver();
    velocityY = static_cast<float>(engine::random(400, 600));
    velocityX = static_cast<float>(engine::random(-300, 400));
    // A wreck no longer holds its wave open.
    power = 0;
  } else {
    // A survivor only hops, with no sideways push. The landing that follows starts the rocking,
    // whose end clears isHit.
    velocityY = static_cast<float>(engine::random(100, 200));
  }
  isHit = true;
}

void Vehicle::startRocking(float amplitude, float decay) {
  isShake = true;
  wobbleAmplitude = amplitude;
  wobblePhase = 0;
  wobbleDecay = decay;
}

void Vehicle::onHitGround() {
  startRocking(kRockAmplitude, kRockDecay);
  if (currentHp > 0) return;
  if (engine::ParticleSystem* smoke =
          forces::showParticle(getParentLayer(), getUnitPosition(), "SmokeParticle.plist")) {
    smoke->setScale(kSmokeScale);
  }
  if (sprite) {
    // Stops the flip at whatever angle it has reached, and must come before the delayed explosion
    // is started, or it would cancel that too.
    sprite->stopAllActions();
    // The wreck explodes a second after it came down.
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kExplodeAfterLanding),
                                               engine::CallFunc::create([this] { destroying(); })));
  }
  state = MO_DEAD;
  // Called after the state is set, because an override may read MO_DEAD to tell a wreck from a
  // vehicle that stopped by itself.
  spawnHuman();
}

void Vehicle::destroying() {
  // Lets the blast, the sound and the flag happen once, however often this is called.
  if (isDestroyed) return;
  if (engine::ParticleSystem* blast =
          forces::showParticle(getParentLayer(), getUnitPosition(), "explosion.plist")) {
    blast->setScale(kExplosionScale);
  }
  isDestroyed = true;
  forces::playEffect(engine::random(0, 1) == 0 ? "explosion_1" : "explosion_2");
}

void Vehicle::updateVehicle(float dt) {
  // The body may have been turned round since the last frame (its spawn, its controller).
  placeLettering();
  // The map-object step runs even when there is no rocking; the return below skips only the
  // wobble.
  updateMapObject(dt);
  if (isFrozen || !isShake || !sprite) return;
  wobblePhase += kRockRate * dt;
  if (wobbleAmplitude >= 0) {
    const float rock = std::sin(wobblePhase) * wobbleAmplitude;
    // A wreck keeps its flipped angle and rocks around it.
    sprite->setRotation(currentHp < 1 ? sprite->getRotation() + rock : rock);
    // With an amplitude of 10 and a decay of 20 the rocking dies out in about half a second. The
    // frame after it falls below zero takes the other branch and ends it.
    wobbleAmplitude -= wobbleDecay * dt;
  } else {
    isShake = false;
    // Only a survivor is freed for driving and further bites and set upright. A wreck stays isHit
    // at the angle it came to rest in.
    if (currentHp > 0) {
      isHit = false;
      sprite->setRotation(0);
    }
  }
}
