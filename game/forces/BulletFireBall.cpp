/*
 * Runs a projectile in two phases told apart by isBurningState. In flight Bullet moves it until
 * its position drops to groundLevel; there hit switches isAvailable on and starts the burn, during
 * which update counts burnTime up to duration and the ball stays put.
 */
#include "game/forces/BulletFireBall.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/ProjectileFiles.h"

namespace {
// The flames rise from this height in the (invisible) ball.
constexpr float kFlameHeight = 20;
}  // namespace

BulletFireBall* BulletFireBall::create() {
  auto* ball = new BulletFireBall();
  ball->autorelease();
  return ball;
}

bool BulletFireBall::init() {
  if (!Bullet::init()) return false;
  isBurningState = false;
  createSprite("fire_ball.png");
  speed = kSpeed;
  // Computed once, so a later setWidth changes the spread of the flames but not this box.
  bounding = engine::Rect(-width / 2, -kPatchHeight / 2, width, kPatchHeight);
  // Harmless while it flies.
  isAvailable = false;
  return true;
}

void BulletFireBall::update(float dt) {
  if (isBurningState) {
    burnTime += dt;
    // The base hit ends the ball; this class's own would reset burnTime and start the burn again.
    if (burnTime > duration) Bullet::hit();
    return;
  }
  Bullet::update(dt);
  if (isDestroyed || isBurningState || !sprite) return;
  if (getPosition().y > groundLevel) return;
  if (isBurn) {
    hit();
  } else {
    Bullet::hit();
  }
}

void BulletFireBall::hit() {
  isAvailable = true;
  burnTime = 0;
  isBurningState = true;
  if (!sprite) return;
  setPosition(engine::Vec2(getPosition().x, groundLevel));
  sprite->setRotation(0);
  // Opacity rather than visibility hides the ball's picture, because the flames become children of
  // this sprite.
  sprite->setOpacity(0);
  const engine::Size size = sprite->getContentSize();
  if (engine::ParticleSystem* fire =
          forces::showParticle(getServices(), sprite, engine::Vec2(size.width / 2, kFlameHeight), kAreaFireParticle)) {
    fire->setPosVar(engine::Vec2(width / 2, 0));
  }
}

void BulletFireBall::hitObject(GameUnit* unit) { attackPersonOrVehicle(unit); }
