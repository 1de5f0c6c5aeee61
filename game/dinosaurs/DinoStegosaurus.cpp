/*
 * Alternates between wandering and rolling at the dinosaur. When the attack timer has run out,
 * update switches to MO_ATTACK; from then on rollStep moves it forward and hitInPath looks for
 * something to strike. A strike sets velocityY, which throws it into the air, and onHitGround then
 * decides how much of the roll is left. The roll can end only on the ground, after which it idles
 * until the timer runs out again.
 */
#include "game/dinosaurs/DinoStegosaurus.h"

#include "engine/scene/Sprite.h"
#include "game/world/Building.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kStep = 4;
// Points per update, whatever dt is: a roll without a bounce ends at its 81st step, with 1215
// points.
constexpr float kRollStep = 15;
constexpr float kRollStepInAir = 8;
constexpr float kLongestRoll = 1200;
// Landing from a bounce leaves this much of the roll done: it rolls on 650 more points.
constexpr float kRollDoneOnLanding = 550;
constexpr float kBounceOffBuilding = 1000;
constexpr float kBounceOffVehicle = 800;
constexpr float kHitInterval = 0.1f;
}  // namespace

DinoStegosaurus* DinoStegosaurus::create() {
  // The new object is autoreleased, so whoever wants to keep it must retain it.
  auto* sidekick = new DinoStegosaurus();
  sidekick->autorelease();
  return sidekick;
}

DinoStegosaurus::~DinoStegosaurus() = default;

bool DinoStegosaurus::init() {
  if (!BabyDino::init()) return false;
  initKind("stegosaurus_walk", "stegosaurus_idle", engine::Vec2(0.5f, 0.2f), 8, 8);
  attackAnimation = "stegosaurus_spin";
  MapObject::idle();
  return true;
}

void DinoStegosaurus::update(float dt) {
  if (!updateCommon(dt)) return;
  // The timer call stands first so that it gets its dt in every state, not only when an attack may
  // start.
  if (attackTimerRanOut(dt) && (state == MO_MOVE || state == MO_IDLE)) {
    if (state == MO_IDLE) moveDistance = 0;
    state = MO_ATTACK;
  }
  if (state == MO_ATTACK) {
    rollStep();
    // Asked again because rollStep may just have ended the roll, and a finished roll strikes
    // nothing.
    if (state == MO_ATTACK) hitInPath(dt);
  } else {
    wanderOnGround(-200, -50, 600, kStep);
  }
}

void DinoStegosaurus::rollStep() {
  // True on the first step of a roll only: the buildings struck last time may be struck again from
  // here on.
  if (!isAttacking) {
    hitBuildings.clear();
    faceDino();
    runForever(attackAnimation);
    moveDistance = 0;
  }
  isAttacking = true;
  const float step = isAir ? kRollStepInAir : kRollStep;
  moveDistance += step;
  stepForward(step);
  // The distance also grows in the air, but a roll that passes 1200 there goes on until it has
  // landed.
  if (!isAir && moveDistance > kLongestRoll) {
    isAttacking = false;
    isMoving = false;
    hasTarget = false;
    moveDistance = 0;
    attackTimer = coolDown;
    MapObject::idle();
  }
}

// Looks once, then pauses for 0.1 seconds whether or not it struck anything.
void DinoStegosaurus::hitInPath(float dt) {
  if (hitTimer > 0) {
    hitTimer -= dt;
    return;
  }
  const engine::Vec2 at = sprite->getPosition();
  // A square of 100 points, centred on the sprite's x and starting 30 above its y: at (500, 200)
  // it covers 450 to 550 across and 230 to 330 up.
  const engine::Rect hitBox(at.x - 50, at.y + 30, 100, 100);
  bool struck = false;
  const engine::Vector<Building*>& buildings = map->getBuildings();
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    Building* building = buildings[i];
    if (building->getIsCollapsing() || building->getIsDestroyed() || hitBuildings.contains(building))
      continue;
    const engine::Vec2 corner = building->getPosition();
    const engine::Size size = building->getSize();
    // The walls proper, without the eaves and the roof.
    const engine::Rect walls(corner.x + 50, corner.y, size.width - 100, size.height - 40);
    if (!walls.intersectsRect(hitBox)) continue;
    building->shake(true);
    building->breakRandomBlock(1);
    hitBuildings.pushBack(building);
    velocityY = kBounceOffBuilding;
    struck = true;
  }
  // Vehicles count only when no building was struck, so their weaker bounce of 800 never replaces
  // the 1000 of a wall.
  if (!struck) {
    const engine::Vector<MapObject*>& objects = map->getMapObjects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      MapObject* object = objects[i];
      if (object->getUnitType() != UNIT_VEHICLE || !hitBox.intersectsRect(object->getBoundingBox())) continue;
      object->beAttacked();
      velocityY = kBounceOffVehicle;
      struck = true;
    }
  }
  // After a bounce it turns to the dinosaur again, which may reverse the roll.
  if (struck) faceDino();
  hitTimer = kHitInterval;
}

// Set, not added: a landing shortens a roll that had done 200 points and lengthens one that had
// done 1100.
void DinoStegosaurus::onHitGround() { moveDistance = kRollDoneOnLanding; }

void DinoStegosaurus::move() { walkStep(kStep); }
