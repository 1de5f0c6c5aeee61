/*
 * Carries the dinosaur forward frame by frame while a second timer paces its strikes. The map's
 * attack code asks isHitFrame() and reports back through onHit(), which restarts that timer.
 */
#include "game/dinosaurs/DinoSkillTrex.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "game/dinosaurs/Dino.h"

namespace {
constexpr float kChargeSpeed = 800;  // points per second on the ground
constexpr float kAirShare = 0.25f;
constexpr float kStrikeInterval = 0.18f;
}  // namespace

// Strength 2 gives 0.8 seconds, about 640 points on the ground.
DinoSkillTrex::DinoSkillTrex(Dino* dino) : DinoSkill(dino), chargeTime(0.5f + 0.15f * strength) {
  lockAttack = true;
  lockMove = true;
}

bool DinoSkillTrex::active() {
  if (!mayStart()) return false;
  dino->lockInState(DINO_ATTACK, true);
  engine::Sprite* sprite = dino->getSprite();
  sprite->stopAllActions();
  if (engine::Animate* animate = dino->getAnimate("skill"))
    sprite->runAction(engine::RepeatForever::create(animate));
  dino->setIsAttack(true);
  isActive = true;
  activeTime = 0;
  // Past the strike interval, so the first strike is due at once.
  strikeTimer = 2;
  return true;
}

void DinoSkillTrex::update(float dt) {
  DinoSkill::update(dt);
  if (!isActive) return;
  strikeTimer += dt;
  if (activeTime > chargeTime) {
    dino->idle();
    deactive();
    dino->setIsAttack(false);
  }
  // Forward is towards the side the dinosaur faces.
  float step = -facingSign() * kChargeSpeed * dt;
  // In the air the charge makes 200 points per second instead of 800: in a frame of 0.02 seconds,
  // 4 points instead of 16.
  if (dino->getIsAir()) step *= kAirShare;
  const engine::Vec2 at = dino->getPosition();
  dino->setPosition(engine::Vec2(dino->boundedX(at.x + step), at.y));
}

// Stays true until onHit() resets the timer, so a strike that falls between two frames is late
// rather than lost.
bool DinoSkillTrex::isHitFrame() { return strikeTimer > kStrikeInterval; }

void DinoSkillTrex::onHit() {
  strikeTimer = 0;
  shakeCamera(20);
  playEffect("dino_hitground");
}
