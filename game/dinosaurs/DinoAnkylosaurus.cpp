/*
 * Drives a ground sidekick round a loop of wandering, seeking and striking, with the state
 * choosing the step in update. Once the attack timer runs out, seek walks it to a spot beside a
 * building and switches to attack, which plays a swing and lands one hit in it. When the animation
 * ends, attackFinish either keeps the state, so that the next update starts another swing, or
 * refills the timer and sends it wandering.
 */
#include "game/dinosaurs/DinoAnkylosaurus.h"

#include <cstdlib>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/world/Building.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kStep = 2;
// The tail reaches a building whose middle is this far from the sidekick.
constexpr int kNearestStrike = 81;
constexpr int kFarthestStrike = 109;
// Lies inside the strike band of 81 to 109, so a dinosaur walking to this distance comes into
// reach on the way.
constexpr float kStandOff = 100;
// Seconds into the swing at which the tail lands.
constexpr float kTailLands = 0.41f;
}  // namespace

DinoAnkylosaurus* DinoAnkylosaurus::create() {
  auto* sidekick = new DinoAnkylosaurus();
  sidekick->autorelease();
  return sidekick;
}

DinoAnkylosaurus::~DinoAnkylosaurus() = default;

bool DinoAnkylosaurus::init() {
  if (!BabyDino::init()) return false;
  initKind("ankylosaurus_walk", "ankylosaurus_idle", engine::Vec2(0.6f, 0.25f), 8, 8);
  attackAnimation = "ankylosaurus_attack";
  MapObject::idle();
  return true;
}

void DinoAnkylosaurus::update(float dt) {
  if (!updateCommon(dt)) return;
  if (attackTimerRanOut(dt) && (state == MO_MOVE || state == MO_IDLE)) {
    if (state == MO_IDLE) moveDistance = 0;
    state = MO_SEEK;
  }
  if (state == MO_SEEK) seek();
  if (state == MO_ATTACK) {
    attack(dt);
  } else if (state == MO_IDLE || state == MO_MOVE) {
    wanderOnGround(-300, -100, 400, kStep);
  }
}

bool DinoAnkylosaurus::targetStands() const {
  return target && !target->getIsCollapsing() && !target->getIsDestroyed();
}

bool DinoAnkylosaurus::findTarget() {
  const engine::Vector<Building*>& buildings = map->getBuildings();
  // The reference keeps a building alive after the map has dropped it, so the map's own list is
  // asked too.
  if (target && buildings.contains(target.get()) && targetStands()) return false;
  target = nullptr;
  for (Building* building : buildings) {
    if (building->getIsCollapsing() || building->getIsDestroyed()) continue;
    if (!isViewable(building->getPosition(), 10, 10)) continue;
    target = building;
    return true;
  }
  return false;
}

void DinoAnkylosaurus::seek() {
  findTarget();
  if (!target) {
    move();
    return;
  }
  const int buildingX = target->getPositionX();
  const int distance = std::abs(buildingX - static_cast<int>(sprite->getPositionX()));
  if (distance >= kNearestStrike && distance <= kFarthestStrike) {
    state = MO_ATTACK;
    return;
  }
  // To whichever side of the building's middle is nearer.
  const float left = static_cast<float>(buildingX) - kStandOff;
  // For a building at 500 the spots are 400 and 600: from 300 it walks up to 400, and from 450,
  // too close to strike, it backs off to 400.
  const float right = static_cast<float>(buildingX) + kStandOff;
  const float x = sprite->getPositionX();
  const float goal = std::abs(left - x) <= std::abs(right - x) ? left : right;
  faceTowards(goal);
  move();
}

void DinoAnkylosaurus::attack(float dt) {
  // findTarget must run first, as it may clear or replace the target; a new one needs a fresh
  // approach, so the swing is given up.
  if (findTarget() || !target) {
    isAttacking = false;
    state = MO_SEEK;
    moveDistance = 0;
    return;
  }
  if (!isAttacking) {
    hitPending = true;
    hitTime = 0;
    runOnce(attackAnimation, [this] { attackFinish(); });
    // The tail swings at the building behind it.
    face(target->getPositionX() < sprite->getPositionX() ? MO_DIR_RIGHT : MO_DIR_LEFT);
    isAttacking = true;
  }
  hitTime += dt;
  // hitPending limits a swing to one hit: with dt at 0.1, hitTime passes 0.41 in the fifth update
  // and the tail lands there.
  if (hitPending && hitTime >= kTailLands) {
    hitPending = false;
    target->shake(true);
    target->breakRandomBlock(1);
  }
}

void DinoAnkylosaurus::attackFinish() {
  isMoving = false;
  hasTarget = false;
  isAttacking = false;
  // Five strikes in six are followed by another at once.
  if (targetStands() && engine::random(0, 5) != 0) return;
  state = MO_MOVE;
  turnAround();
  moveDistance = 0;
  attackTimer = coolDown;
}

void DinoAnkylosaurus::onHitGround() { moveDistance = 0; }

void DinoAnkylosaurus::move() { walkStep(kStep); }
