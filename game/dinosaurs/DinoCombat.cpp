// The bite, the hit boxes, damage and death, power-ups and healing of the player's dinosaur.
#include <algorithm>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Shaders.h"
#include "engine/scene/Sprite.h"
#include "game/content/Effect.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/dinosaurs/DinoSkill.h"

namespace {

// Seconds after a bite began at which it strikes, per attack state.
constexpr float kHitMomentPreEat = 0.041f;
constexpr float kHitMomentWallAttack1 = 0.123f;
constexpr float kHitMomentWallAttack2 = 0.164f;
constexpr float kHitMomentAttack = 0.123f;
constexpr float kHitMomentAirAttack = 0.123f;

// Hits from this much damage on flash the dinosaur red for a moment.
constexpr int kFlashDamage = 11;
constexpr float kFlashTime = 0.1f;

constexpr float kPowerUpTime = 5;
constexpr float kPowerUpRenewedTime = 10;
constexpr float kPowerUpResistance = 0.5f;
constexpr float kPowerUpExtraSpeed = 5;

constexpr const char* kPowerUpShader = "example_sepia.fsh";
constexpr const char* kDefaultProgram = "default_glprogram";
constexpr const char* kPowerUpParticles = "particles/particle_powerup.plist";
constexpr const char* kHealParticles = "particles/particle_hpup.plist";

// The pickup box, relative to the unmirrored sprite.
constexpr engine::Rect kInnerBoxClimbing(-36, -5, 103, 122);
constexpr engine::Rect kInnerBox(-43, 7, 114, 147);

}  // namespace

void Dino::bite() {
  if (dinoSkill->isLockAttack()) return;
  if (!canAct || biteTimer < biteInterval) {
    queue(DINO_PRE_EAT);
    return;
  }
  hasTarget = false;
  queueMove = false;
  isAttack = true;

  if (isClimbing) {
    // One bite in five takes a single block, the others a whole row.
    if (engine::random(0, 100) <= 20) {
      state = DINO_WALL_ATTACK1;
      runOnce("wall_attack1", [this] { idleClimb(); });
    } else {
      state = DINO_WALL_ATTACK2;
      runOnce("wall_attack2", [this] { idleClimb(); });
    }
  } else if (isAir) {
    state = DINO_AIR_ATTACK;
    runOnce("air_attack", [this] { idle(); });
  } else if (!isNearHuman || isNearVehicle) {
    runOnce(engine::random(1, 3) == 1 ? "attack2" : "attack1", [this] { idle(); });
    state = DINO_ATTACK;
  } else {
    state = DINO_PRE_EAT;
    runOnce("pre_eat", [this] { biteProgress(); });
    isEating = false;
  }

  biteTimer = 0;
  canAct = false;
}

bool Dino::isFrameBite() {
  if (dinoSkill->isLockAttack()) return dinoSkill->isHitFrame();
  switch (state) {
    case DINO_PRE_EAT: return biteTimer > kHitMomentPreEat;
    case DINO_WALL_ATTACK1: return biteTimer > kHitMomentWallAttack1;
    case DINO_WALL_ATTACK2: return biteTimer > kHitMomentWallAttack2;
    case DINO_ATTACK: return biteTimer > kHitMomentAttack;
    case DINO_AIR_ATTACK: return biteTimer > kHitMomentAirAttack;
    default: return false;
  }
}

void Dino::doneAttack() {
  // A skill that replaces the bite strikes again and again; a bite strikes once.
  if (dinoSkill->isLockAttack()) {
    dinoSkill->onHit();
  } else {
    isAttack = false;
  }
}

void Dino::biteProgress() {
  if (!hasTarget) {
    endBite();
    return;
  }
  runOnce("eat", [this] { endBite(); });
  isEating = true;
}

void Dino::endBite() {
  runOnce("post_eat", [this] { idle(); });
  isEating = false;
}

void Dino::beHit(int damage) {
  if (damage >= kFlashDamage) {
    sprite->setColor(engine::Color3B::RED);
    hitFlashTime = kFlashTime;
  }
  currentHp =
      static_cast<int>(static_cast<float>(currentHp) - (1 - damageRegistance) * static_cast<float>(damage));
  if (currentHp <= 0 && state != DINO_DIE) {
    dinoSkill->deactive();
    enableGravity = true;  // it falls off a wall
    isClimbing = false;
    state = DINO_DIE;
    runOnce("die");
    canAct = false;
  }
}

void Dino::powerUp() {
  createParticleOnSprite(kPowerUpParticles);
  if (isPowerUp) {
    powerUpTime = kPowerUpRenewedTime;
    return;
  }
  // The sprite keeps the program state; the effect itself goes with this frame's pool.
  auto* effect = new Effect();
  effect->autorelease();
  // Without its program the dinosaur keeps its plain look; the power-up itself still holds.
  if (effect->initGLProgramState(kPowerUpShader)) setEffect(effect);
  damageRegistance = kPowerUpResistance;
  powerUpTime = kPowerUpTime;
  isPowerUp = true;
  maxSpeed = profile().getDinoSpeed() / 10 + kPowerUpExtraSpeed;
}

void Dino::endPowerUp() {
  engine::GLProgramCache* programs = engine::Director::getInstance()->getGLProgramCache();
  engine::GLProgram* program = programs->getGLProgram(kDefaultProgram);
  if (!program) {
    engine::logError("RENDER", "no \"%s\" program registered; the dinosaur gets the built-in sprite program",
                     kDefaultProgram);
    program = programs->getGLProgram(engine::ProgramNames::positionTextureColor);
  }
  sprite->setGLProgramState(
      program ? engine::Director::getInstance()->getGLProgramCache()->getSharedState(program) : nullptr);
  damageRegistance = 0;
  isPowerUp = false;
  // The walking speed itself comes down only when the dinosaur next stops.
  maxSpeed = profile().getDinoSpeed() / 10;
}

// Meat still flying to a dinosaur that has just died, or a person in its jaws, heals it
// no more: the dead stay dead.
void Dino::hpUp() {
  if (state == DINO_DIE) return;
  createParticleOnSprite(kHealParticles);
  const int full = static_cast<int>(profile().getDinoHeal());
  currentHp =
      std::min(full, static_cast<int>(static_cast<float>(full) * 0.2f + static_cast<float>(currentHp)));
}

void Dino::hpUp(int amount) {
  if (state == DINO_DIE) return;
  const int full = static_cast<int>(profile().getDinoHeal());
  currentHp = std::min(full, currentHp + amount);
}

void Dino::setInvincible(bool on) { damageRegistance = on ? 1.0f : 0.0f; }

void Dino::setEffect(Effect* effect) {
  if (effect) sprite->setGLProgramState(effect->getGLProgramState());
}

engine::Rect Dino::toLayer(const engine::Rect& box) const {
  if (!sprite) return engine::Rect::ZERO;  // taken out of its layer: nothing to hit
  engine::Rect placed = box;
  if (sprite->isFlippedX()) placed.origin.x = -placed.origin.x - placed.size.width;
  placed.origin += sprite->getPosition();
  return placed;
}

engine::Rect Dino::getBoundingBox() const {
  if (isClimbing) return toLayer(climbBox);
  if (isAir) {
    engine::Rect raised = airBox;
    raised.origin.y += 50;
    return toLayer(raised);
  }
  return toLayer(groundBox);
}

engine::Rect Dino::getInnerBoundingBox() const { return toLayer(isClimbing ? kInnerBoxClimbing : kInnerBox); }

std::vector<engine::Rect> Dino::getBoundingBoxBeAttack() const {
  // Entries 0 and 1 walking or in the air, 2 and 3 on a wall.
  ENGINE_ASSERT(hurtBoxes.size() == 4, "the hurt boxes are set by init");
  const std::size_t first = isClimbing ? 2 : 0;
  return {toLayer(hurtBoxes[first]), toLayer(hurtBoxes[first + 1])};
}

bool Dino::intersect(const engine::Rect& rect) const {
  for (const engine::Rect& box : getBoundingBoxBeAttack()) {
    if (box.intersectsRect(rect)) return true;
  }
  return false;
}
