/*
 * Flies a sidekick that wanders, lines up with a high target and dives through it. seek steers by
 * waypoint until the target is near and more sideways than above or below, then leaves the
 * target's position there for the dive. diveStep takes its heading from that point once, so a
 * target that moves is not followed, while hitInPath strikes whatever the body meets. The end of
 * the dive refills the timer.
 */
#include "game/dinosaurs/DinoPteranodon.h"

#include <cmath>

#include "engine/scene/Sprite.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kSpeed = 10;
constexpr float kDiveStep = 25;
constexpr float kDiveLength = 500;
constexpr float kDiveFrom = 200;
constexpr float kHitInterval = 0.3f;
// A target must stand this high above the street to be taken, and stay this high to be kept.
constexpr float kTakenAbove = 300;
// The gap to the height above lets a target sink for a while: one taken at 320 is kept at 150 and
// dropped at 90.
constexpr float kKeptAbove = 100;
}  // namespace

DinoPteranodon* DinoPteranodon::create() {
  auto* sidekick = new DinoPteranodon();
  sidekick->autorelease();
  return sidekick;
}

bool DinoPteranodon::init() {
  if (!BabyDino::init()) return false;
  initKind("pteranodon_fly", "baby_dino_idle", engine::Vec2(0.5f, 0.5f), 3, 3);
  attackAnimation = "pteranodon_attack";
  enableGravity = false;
  state = MO_MOVE;
  runForever(moveAnimation);
  return true;
}

void DinoPteranodon::update(float dt) {
  if (!updateCommon(dt)) return;
  if (attackTimerRanOut(dt) && state == MO_MOVE) state = MO_SEEK;
  if (state == MO_SEEK) seek();
  if (state == MO_ATTACK) {
    diveStep();
    // diveStep may just have ended the dive. At 25 a step the length of 500 is exceeded on step
    // 21, which therefore strikes nothing.
    if (state == MO_ATTACK) hitInPath(dt);
  } else if (state == MO_MOVE) {
    wanderInAir(700, 0, 600);
    move();
  }
}

bool DinoPteranodon::findTarget() {
  const engine::Vector<MapObject*>& objects = map->getMapObjects();
  if (targetMapObject) {
    MapObject* kept = targetMapObject.get();
    if (objects.contains(kept) && !kept->getIsDestroyed() && isViewable(kept->getUnitPosition(), 100, 100) &&
        kept->getUnitPosition().y - groundLevel >= kKeptAbove) {
      return false;
    }
    targetMapObject = nullptr;
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    MapObject* object = objects[i];
    if (object->getIsDestroyed() || object->getUnitType() == UNIT_OBSTACLE) continue;
    if (object->getUnitPosition().y - groundLevel <= kTakenAbove) continue;
    if (!isViewable(object->getUnitPosition(), -50, 200)) continue;
    targetMapObject = object;
    return true;
  }
  return false;
}

void DinoPteranodon::seek() {
  findTarget();
  if (!targetMapObject) {
    state = MO_MOVE;
    return;
  }
  const engine::Vec2 at = sprite->getPosition();
  const engine::Vec2 goal = targetMapObject->getUnitPosition();
  const engine::Vec2 offset = goal - at;
  // A target at offset (150, 100) is 180 away and is dived at. One at (100, 150) is as near but
  // too steep, so the dinosaur first climbs to its height.
  if (at.distance(goal) < kDiveFrom && std::fabs(offset.x) > std::fabs(offset.y)) {
    state = MO_ATTACK;
    waypoint = goal;
    return;
  }
  // First up or down to the target's height, then across to it.
  waypoint = engine::Vec2(std::fabs(offset.x) <= kDiveFrom ? at.x : goal.x, goal.y);
  move();
}

void DinoPteranodon::diveStep() {
  const engine::Vec2 at = sprite->getPosition();
  if (!isAttacking) {
    runForever(attackAnimation);
    moveDistance = 0;
    // Set on the first step only; when it is already at the waypoint there is no direction to
    // take, so the former heading stays.
    heading = waypoint == at ? heading : (waypoint - at).getNormalized();
  }
  isAttacking = true;
  sprite->setFlippedX(heading.x <= 0);
  sprite->setPosition(at + heading * kDiveStep);
  moveDistance += kDiveStep;
  if (moveDistance > kDiveLength) {
    isAttacking = false;
    isMoving = false;
    hasTarget = false;
    state = MO_MOVE;
    moveDistance = 0;
    attackTimer = coolDown;
  }
}

void DinoPteranodon::hitInPath(float dt) {
  // With dt at 0.25, a hit leaves 0.3, then 0.05, then -0.2, and the third update after it can
  // strike again.
  if (hitTimer > 0) {
    hitTimer -= dt;
    return;
  }
  // Keeps the top half: a box from 100 to 180 becomes 140 to 180. The height is halved first
  // because the shift uses the new value.
  engine::Rect upper = spriteBox();
  upper.size.height /= 2;
  upper.origin.y += upper.size.height;
  const engine::Vector<MapObject*>& objects = map->getMapObjects();
  bool struck = false;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    MapObject* object = objects[i];
    if (object->getIsDestroyed() || object->getUnitType() == UNIT_OBSTACLE) continue;
    if (!upper.intersectsRect(object->getBoundingBox())) continue;
    object->beAttacked();
    struck = true;
  }
  // As the Triceratops's charge: a pause after a hit only, so a dive never flies past its target.
  if (struck) hitTimer = kHitInterval;
}

void DinoPteranodon::onHitGround() { moveDistance = 0; }

void DinoPteranodon::move() { flyStep(kSpeed, kSpeed); }
