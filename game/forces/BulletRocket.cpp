/*
 * Delays a projectile, then lets Bullet move it and sets it off when it sinks to groundLevel. The
 * sprite is hidden in init and shown by update after the first step of flight; hit ends the bullet
 * through the base before adding the explosion at its position.
 */
#include "game/forces/BulletRocket.h"

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/ProjectileFiles.h"

namespace {
constexpr float kSmokeScale = 2;
// The explosion is heard and felt this far outside the view.
constexpr float kHearing = 50;
constexpr float kShake = 30;
}  // namespace

BulletRocket* BulletRocket::create() {
  auto* rocket = new BulletRocket();
  rocket->autorelease();
  return rocket;
}

bool BulletRocket::init() {
  if (!Bullet::init()) return false;
  createSprite("rocket.png");
  speed = kSpeed;
  const engine::Size size = sprite->getContentSize();
  if (engine::ParticleSystem* smoke = forces::showParticle(getServices(), sprite, engine::Vec2(std::trunc(size.width), size.height / 2), kTrailingSmokeParticle)) {
    smoke->setScale(kSmokeScale);
  }
  sprite->setVisible(false);
  return true;
}

void BulletRocket::update(float dt) {
  // With delay 1, age 0 and steps of 0.25 s, four updates wait and the fifth moves the rocket.
  if (age < delay) {
    // Waiting, hidden and still.
    age += dt;
    return;
  }
  Bullet::update(dt);
  if (isDestroyed || !sprite) return;
  sprite->setVisible(true);
  if (getPosition().y <= groundLevel) hit();
}

void BulletRocket::hit() {
  Bullet::hit();
  if (!sprite) return;
  const engine::Vec2 at = getPosition();
  forces::showParticle(getServices(), parentLayer, at, kSmallExplosionParticle);
  // The sound depends on the shake, so an explosion far outside the view is silent.
  if (forces::shakeIfViewable(getServices(), at, kHearing, kShake)) forces::playEffect(getServices(), "explosion_1");
}
