// Walking, jumping, landing and climbing of the player's dinosaur.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/dinosaurs/Dino.h"
#include "game/dinosaurs/DinoLevel.h"
#include "game/dinosaurs/DinoSkill.h"
#include "game/world/Building.h"
#include "game/world/KnockUpTarget.h"
#include "game/world/MapGame.h"
#include "game/world/MapServices.h"

namespace {

// The dinosaur keeps this far inside the level's edges.
constexpr float kLevelMargin = 100;
// Steps of acceleration from standing to full walking speed.
constexpr float kAccelerationSteps = 6;
// How far it climbs per step, and how far below the roof it hangs at the highest.
constexpr float kClimbStep = 5;
constexpr float kBelowRoof = 100;
// Where it hangs beside the wall it climbs.
constexpr float kWallGap = 20;
// People this close to a landing on the street are knocked into the air.
constexpr float kKnockUpReachX = 150;
constexpr float kKnockUpReachY = 50;

}  // namespace

// A dead dinosaur falls past the walls: held on one, it would hang in the air, where the
// level never counts it as lost.
bool Dino::isAbleToClimb() const { return state != DINO_DIE && !dinoSkill->isLockMove(); }

void Dino::move() {
  if (dinoSkill->isLockMove()) return;
  // It can steer during an air bite; any other running animation must play out.
  if (!canAct && state != DINO_AIR_ATTACK) {
    if (isEating && biteTimer > 0.5f) endBite();  // walking away cuts the meal short
    return;
  }
  hasTarget = false;
  canAct = true;

  float step = 0;
  if (isAir) {
    speed = maxSpeed;
    step = speed;
  } else {
    maybeRoar();
    if (state == DINO_WALK) {
      // A speed above the full one (a power-up has just ended) is kept until the dinosaur
      // stops; below it, six steps reach it. The sum is capped at the full speed so that
      // rounding cannot add a seventh step.
      if (speed < maxSpeed)
        speed = isPlayInMinigame ? maxSpeed : std::min(speed + maxSpeed / kAccelerationSteps, maxSpeed);
      step = speed;
    } else {
      // The first step only turns the dinosaur and starts walking.
      runOnce("walk", [this] { walkFinish(); });
      speed = 0;
      state = DINO_WALK;
    }
  }

  if (directionMove == MOVE_LEFT) {
    sprite->setFlippedX(false);
    step = -step;
  } else {
    sprite->setFlippedX(true);
  }

  const engine::Vec2 position = sprite->getPosition();
  sprite->setPosition(engine::Vec2(boundedX(position.x + step), position.y));
}

std::pair<float, float> Dino::streetRange() const {
  float lowest = level->getMinX() + streetMarginLeft;
  float highest = level->getMaxX() - streetMarginRight;
  // A street too short for both margins keeps the dinosaur in the middle of what is left.
  if (lowest > highest) lowest = highest = (lowest + highest) / 2;
  return {lowest, highest};
}

float Dino::boundedX(float x) const {
  if (!level) return x;
  const auto [lowest, highest] = streetRange();
  // One that stands beyond a margin (the margins just grew) is not pulled in, only kept
  // from going further out.
  const float now = getUnitPosition().x;
  return std::clamp(x, std::min(lowest, now), std::max(highest, now));
}

void Dino::stepInsideStreetMargins() {
  if (!level || !getSprite()) return;
  const auto [lowest, highest] = streetRange();
  const engine::Vec2 at = getUnitPosition();
  setUnitPosition(engine::Vec2(std::clamp(at.x, lowest, highest), at.y));
}

void Dino::setStreetMargins(float left, float right) {
  streetMarginLeft = std::max(kLevelMargin, left);
  streetMarginRight = std::max(kLevelMargin, right);
}

void Dino::walkFinish() {
  runForever("run");
  speed = maxSpeed;
}

void Dino::jump() {
  if (dinoSkill->isLockMove()) return;
  if ((isAir && !isClimbing) || state == DINO_JUMP || !canAct) {
    queue(DINO_JUMP);
    return;
  }
  runOnce("jump");
  enableGravity = true;
  state = DINO_JUMP;
  canAct = true;
  velocityY = jumpPower;
  isClimbing = false;  // a jump lets go of the wall
}

void Dino::onHitGround() {
  services->shakeCamera(25);
  if (state == DINO_DIE || dinoSkill->isLockMove()) return;
  // A jump pressed just before touch-down starts in this same update, without "land".
  if (queuedAction == DINO_JUMP && queuedActionTime > 0) {
    idle();
    return;
  }
  state = DINO_LAND;
  runOnce("land", [this] { idle(); });
  if (map) landOn();
}

void Dino::landOn() {
  const engine::Vec2 position = sprite->getPosition();
  Building* building = map->getBuildingAt(position);
  if (building && position.y >= building->getRootLevel()) {
    char name[16];
    std::snprintf(name, sizeof name, "dino_attack_%d", engine::random(2, 3));
    playEffect(name);
    building->breakRandomBlock(1);
    return;
  }
  playEffect("dino_hitground");
  for (MapObject* object : map->getMapObjects()) {
    if (object->getIsDestroyed() || object->getUnitType() != UNIT_HUMAN) continue;
    const engine::Vec2 at = object->getPosition();
    if (std::fabs(position.x - at.x) < kKnockUpReachX && std::fabs(position.y - at.y) < kKnockUpReachY) {
      if (auto* person = dynamic_cast<KnockUpTarget*>(object)) person->knockUp();
    }
  }
}

void Dino::setTarget(Building* building) {
  if (isAir && building && building != targetBuilding) {
    const float roof = building->getRootLevel();
    engine::Vec2 position = sprite->getPosition();
    if (position.y < roof) {
      const float left = building->getPosition().x;
      const float right = left + building->getSize().width;
      bool attach = false;
      if (directionMove == MOVE_LEFT && position.x > right) {
        position.x = right + kWallGap;
        attach = true;
      } else if (directionMove == MOVE_RIGHT && position.x < left) {
        position.x = left - kWallGap;
        attach = true;
      }
      if (attach) {
        position.y = std::min(position.y, roof - kBelowRoof);
        sprite->setPosition(position);
        velocityY = 0;
        isClimbing = true;
        enableGravity = false;
      }
    }
  }
  targetBuilding = building;
}

void Dino::climb() {
  if (!canAct) return;
  enableGravity = false;
  engine::Vec2 position = sprite->getPosition();
  if (directionClimb == CLIMB_UP) {
    const bool atTop = targetBuilding && position.y > targetBuilding->getRootLevel() - kBelowRoof;
    if (state != DINO_CLIMB_UP) {
      runForever("climb_up");
      state = DINO_CLIMB_UP;
    }
    position.y += atTop ? 0 : kClimbStep;
    sprite->setPosition(position);
    return;
  }

  const bool belowStreet = map && position.y < static_cast<float>(map->getGroundLevel());
  if (targetBuilding && (belowStreet || position.y < targetBuilding->getPosition().y - kBelowRoof)) {
    letGo();
    return;
  }
  if (state != DINO_CLIMB_DOWN) {
    runForever("climb_down");
    state = DINO_CLIMB_DOWN;
  }
  position.y -= kClimbStep;
  sprite->setPosition(position);
}

void Dino::letGo() {
  isClimbing = false;
  enableGravity = true;
  runOnce("air");
}

void Dino::idleClimb() {
  canAct = true;
  if (state == DINO_WALL_IDLE) return;
  state = DINO_WALL_IDLE;
  runForever("wall_idle");
}
