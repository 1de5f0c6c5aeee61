#include "game/dinosaurs/DinoSkillSpino.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/dinosaurs/Dino.h"
#include "game/forces/BulletFireBall.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kBreathTime = 0.5f;
constexpr float kShotInterval = 0.1f;
// The fire leaves the mouth, this far ahead of and above the dinosaur.
constexpr float kMouthAhead = 140;
constexpr float kMouthHeight = 140;
// The stream aims about 45 degrees down, spread by up to this much.
constexpr float kSpread = 0.2f;
}  // namespace

DinoSkillSpino::DinoSkillSpino(Dino* dino)
    : DinoSkill(dino), fireDuration(1 + 0.8f * strength), fireWidth(300 + 5 * strength) {
  lockAttack = true;
  lockMove = true;
}

bool DinoSkillSpino::active() {
  if (!mayStart()) return false;
  dino->lockInState(DINO_ACTION, true);
  engine::Sprite* sprite = dino->getSprite();
  sprite->stopAllActions();
  if (engine::Animate* animate = dino->getAnimate("skill"))
    sprite->runAction(engine::RepeatForever::create(animate));
  isActive = true;
  activeTime = 0;
  // Past the interval, so the first ball leaves at once.
  fireTimer = kShotInterval;
  isFirstShot = true;
  playEffect("dino_roar");
  return true;
}

void DinoSkillSpino::update(float dt) {
  if (!isActive) return;
  DinoSkill::update(dt);
  shakeCamera(5);
  if (activeTime > kBreathTime) {
    dino->idle();
    deactive();
    dino->setIsAttack(false);
  }
  fireTimer += dt;
  if (fireTimer > kShotInterval) {
    fireTimer = 0;
    shoot();
  }
}

void DinoSkillSpino::shoot() {
  MapGame* on = map();
  if (!on) return;
  const float s = facingSign();
  const float spread = engine::rand_0_1() * 2 * kSpread - kSpread;
  const engine::Vec2 direction = engine::Vec2(-s, spread - 1).getNormalized();
  BulletFireBall* ball = BulletFireBall::create();
  ball->setGroundLevel(static_cast<float>(on->getGroundLevel()));
  ball->setIsBurn(isFirstShot);
  ball->setWidth(fireWidth);
  ball->setDuration(fireDuration);
  ball->setServices(services());
  if (!ball->init()) return;
  const engine::Vec2 at = dino->getPosition();
  ball->setParent(on->getLayer());
  ball->setUnitPosition(engine::Vec2(at.x - s * kMouthAhead, at.y + kMouthHeight));
  ball->setRotation(s * -45);
  ball->setDirection(direction);
  if (ball->getSprite()) ball->getSprite()->setFlippedX(dino->getSprite()->isFlippedX());
  on->pushDinoBullet(ball);
  // Only the first ball of a breath sets the street on fire.
  isFirstShot = false;
}
