/*
 * Flies a sidekick that wanders until its timer runs out, then seeks a waypoint high above the
 * street and makes a box there. The box is handed to the map, and isCarrying turns update to carry
 * until letGo drops it. The state is already back to MO_MOVE by then, so the dinosaur wanders with
 * its load, and move sets the box to the sprite's position after each step.
 */
#include "game/dinosaurs/DinoDimorphodon.h"

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/world/BoxItem.h"
#include "game/world/MapGame.h"

namespace {
// It fetches its box from this high above the street, somewhere within this of its waypoint.
constexpr float kFetchHeight = 1500;
constexpr int kFetchSpread = 1000;
constexpr float kArrived = 100;
constexpr float kLongestCarry = 5;
// A box broken in its claws is flung away from the dinosaur and up.
constexpr float kFlingSideways = 200;
constexpr float kFlingUp = 1000;
}  // namespace

DinoDimorphodon* DinoDimorphodon::create() {
  auto* sidekick = new DinoDimorphodon();
  sidekick->autorelease();
  return sidekick;
}

DinoDimorphodon::~DinoDimorphodon() = default;

bool DinoDimorphodon::init() {
  if (!BabyDino::init()) return false;
  initKind("dimorphodon", "baby_dino_idle", engine::Vec2(0.5f, 0.1f), 5, 15);
  attackAnimation = "dimorphodon";
  enableGravity = false;
  state = MO_MOVE;
  runForever(moveAnimation);
  return true;
}

void DinoDimorphodon::update(float dt) {
  if (!updateCommon(dt)) return;
  // attackTimerRanOut is not reached while a box is carried, so carry lowers attackTimer itself.
  if (isCarrying) {
    carry(dt);
  } else if (attackTimerRanOut(dt) && state == MO_MOVE) {
    state = MO_SEEK;
    waypoint = engine::Vec2(waypoint.x + static_cast<float>(engine::random(-kFetchSpread, kFetchSpread)),
                            groundLevel + kFetchHeight);
  }
  if (state == MO_SEEK) {
    move();
    if (sprite->getPosition().distance(waypoint) < kArrived) fetchBox();
  } else if (state == MO_MOVE) {
    wanderInAir(400, 100, 500);
    move();
  }
}

void DinoDimorphodon::fetchBox() {
  BoxItem* box = engine::random(0, 3) == 0 ? BoxItem::create() : BoxTNT::create();
  // Without a box the state stays MO_SEEK, so the next update tries again.
  if (!box) return;
  state = MO_MOVE;
  isCarrying = true;
  attackTimer = coolDown;
  carryTime = 0;
  box->setGroundLevel(groundLevel);
  box->setUnitPosition(sprite->getPosition());
  carriedBox = box;
  map->pushMapObject(box);
}

void DinoDimorphodon::carry(float dt) {
  if (!carriedBox || carriedBox->getIsBreak() || carryTime > kLongestCarry) {
    letGo();
    return;
  }
  // The last third of the rest is spent carrying: then the box is let go within five seconds.
  if (attackTimer > coolDown / 3) {
    // With a coolDown of 15, ten seconds bring the timer down to 5, then carryTime has to pass 5:
    // about fifteen seconds in all.
    attackTimer -= dt;
  } else {
    carryTime += dt;
  }
}

void DinoDimorphodon::letGo() {
  if (carriedBox) {
    carriedBox->setEnableGravity(true);
    carriedBox->releaseFromCarrier();
    if (carriedBox->getIsBreak()) {
      const engine::Vec2 away = (carriedBox->getUnitPosition() - dinoPosition());
      // A zero offset has no direction to normalize, so the box then goes straight up. An offset
      // of (3, 4) gives 0.6, hence 120 sideways.
      const float sideways = away == engine::Vec2::ZERO ? 0 : away.getNormalized().x;
      carriedBox->setVelocity(engine::Vec2(kFlingSideways * sideways, kFlingUp));
    }
  }
  // Cleared before this update's move, which would otherwise set the released box back to the
  // dinosaur's position.
  carriedBox = nullptr;
  isCarrying = false;
}

void DinoDimorphodon::onHitGround() { moveDistance = 0; }

void DinoDimorphodon::move() {
  const float away = sprite->getPosition().distance(waypoint);
  const float speed = away < 400 ? 5.0f : (away < 600 ? 8.0f : 20.0f);
  flyStep(speed, speed);
  if (carriedBox && !isAttacking && !isDestroyed) carriedBox->setUnitPosition(sprite->getPosition());
}
