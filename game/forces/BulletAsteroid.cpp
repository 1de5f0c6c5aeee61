/*
 * Turns the base Bullet into a spinning projectile that shakes the camera: update lets Bullet move
 * it before adding the spin, hitObject gives a weak shake for a struck unit, and hit shows the
 * burst with a stronger shake if it is near the view.
 */
#include "game/forces/BulletAsteroid.h"

#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/ProjectileFiles.h"
#include "game/world/MapServices.h"

namespace {
constexpr float kHitShake = 10;
constexpr float kBurstShake = 30;
// The burst is felt this far outside the view.
constexpr float kHearing = 50;
}  // namespace

BulletAsteroid* BulletAsteroid::create() {
  auto* asteroid = new BulletAsteroid();
  asteroid->autorelease();
  return asteroid;
}

bool BulletAsteroid::init() {
  if (!Bullet::init()) return false;
  createSprite("asteroid.png");
  speed = kSpeed;
  spin = 0;
  bounding = engine::Rect(-75, -75, 150, 150);
  return true;
}

void BulletAsteroid::update(float dt) {
  Bullet::update(dt);
  spin += kSpinRate * dt;
  if (sprite) sprite->setRotation(spin);
}

void BulletAsteroid::hit() {
  Bullet::hit();
  if (!sprite) return;
  forces::showParticle(getServices(), parentLayer, getPosition(), kSmallExplosionParticle);
  forces::shakeIfViewable(getServices(), getPosition(), kHearing, kBurstShake);
}

void BulletAsteroid::hitObject(GameUnit* unit) {
  if (!attackPersonOrVehicle(unit)) return;
  // A unit for which attackPersonOrVehicle returns false causes no shake.
  if (MapServices* shared = getServices()) shared->shakeCamera(kHitShake);
}
