/*
 * Builds the shots of the city's forces and shows how they end. init reads isCannon and isFlipped
 * to choose the picture, the speed and the smoke, so a caller sets both between create and init.
 * hit then adds a blast for shells alone.
 */
#include "game/forces/NormalBullet.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/ProjectileFiles.h"

NormalBullet* NormalBullet::create() {
  auto* bullet = new NormalBullet();
  bullet->autorelease();
  return bullet;
}

bool NormalBullet::init() {
  if (!Bullet::init()) return false;
  createSprite(isCannon ? "bullet_2.png" : "bullet.png");
  sprite->setFlippedX(isFlipped);
  speed = isCannon ? kShellSpeed : kBulletSpeed;
  if (isCannon) {
    // The smoke trails from the shell's back end.
    const engine::Size size = sprite->getContentSize();
    // The plain picture points left, so its back is the right edge, x = width; mirrored, the back
    // is at x = 0.
    const engine::Vec2 tail =
        isFlipped ? engine::Vec2(0, size.height / 2) : engine::Vec2(size.width, size.height / 2);
    if (engine::ParticleSystem* smoke = forces::showParticle(getServices(), sprite, tail, kTrailingSmokeParticle)) {
      if (isFlipped) smoke->setScaleX(-1);
    }
  }
  return true;
}

void NormalBullet::hit() {
  Bullet::hit();
  if (isCannon && sprite) forces::showParticle(getServices(), parentLayer, getPosition(), kSmallExplosionParticle);
}
