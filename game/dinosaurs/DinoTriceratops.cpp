/*
 * Alternates between wandering and charging past the dinosaur. When the attack timer has run out,
 * update switches to MO_ATTACK and each update first strikes what is in the path, then takes a
 * step. hitInPath counts the vehicles in hitCount; chargeStep reads that count when the charge
 * ends, to choose the length of the rest, and clears it for the next one.
 */
#include "game/dinosaurs/DinoTriceratops.h"

#include "engine/scene/Sprite.h"
#include "game/world/KnockUpTarget.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kStep = 3;
constexpr float kChargeStep = 16;
constexpr float kLongestCharge = 1300;
// A charge that has passed the dinosaur by this much ends.
constexpr float kPastTheDino = 800;
constexpr float kExtraRestAfterVehicle = 4;
constexpr float kHitInterval = 0.4f;
}  // namespace

DinoTriceratops* DinoTriceratops::create() {
  auto* sidekick = new DinoTriceratops();
  sidekick->autorelease();
  return sidekick;
}

bool DinoTriceratops::init() {
  if (!BabyDino::init()) return false;
  initKind("triceratops_walk", "triceratops_idle", engine::Vec2(0.5f, 0.2f), 5, 5);
  attackAnimation = "triceratops_run";
  MapObject::idle();
  return true;
}

void DinoTriceratops::update(float dt) {
  if (!updateCommon(dt)) return;
  if (attackTimerRanOut(dt) && (state == MO_MOVE || state == MO_IDLE)) {
    if (state == MO_IDLE) moveDistance = 0;
    state = MO_ATTACK;
    // A pause left over from the last charge would otherwise delay the first look of this one.
    hitTimer = 0;
  }
  if (state == MO_ATTACK) {
    // Striking comes before the step, so that vehicles hit in the last update still count towards
    // this charge's rest.
    hitInPath(dt);
    chargeStep();
  } else {
    wanderOnGround(-200, -50, 600, kStep);
  }
}

void DinoTriceratops::chargeStep() {
  if (!isAttacking) {
    faceDino();
    runForever(attackAnimation);
    moveDistance = 0;
  }
  isAttacking = true;
  moveDistance += kChargeStep;
  stepForward(kChargeStep);
  // How far it is beyond the dinosaur in its own direction, negative while still approaching:
  // running right at x 1900 with the dinosaur at 1000 gives 900.
  const float past = directionMove == MO_DIR_RIGHT
                         ? sprite->getPositionX() - static_cast<int>(dinoPosition().x)
                         : static_cast<int>(dinoPosition().x) - sprite->getPositionX();
  // The 16-point steps reach the outer limit at the 82nd, with 1312 points. The shorter way out
  // needs both more than 800 points run and the dinosaur more than 800 behind.
  if (moveDistance > kLongestCharge || (moveDistance > kPastTheDino && past > kPastTheDino)) {
    moveDistance = 0;
    hasTarget = false;
    isAttacking = false;
    isMoving = false;
    // One vehicle or ten, the extra rest is the same 4.
    attackTimer = coolDown + (hitCount >= 1 ? kExtraRestAfterVehicle : 0);
    hitCount = 0;
    MapObject::idle();
  }
}

void DinoTriceratops::hitInPath(float dt) {
  if (hitTimer > 0) {
    hitTimer -= dt;
    return;
  }
  const engine::Rect box = spriteBox();
  const engine::Vector<MapObject*>& objects = map->getMapObjects();
  bool struck = false;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    MapObject* object = objects[i];
    // Skipped before the overlap test, so wrecks and obstacles do not start the pause either.
    if (object->getUnitType() == UNIT_OBSTACLE || object->getIsDestroyed()) continue;
    if (!box.intersectsRect(object->getBoundingBox())) continue;
    struck = true;
    if (object->getUnitType() == UNIT_VEHICLE) {
      object->beAttacked();
      ++hitCount;
    } else if (object->getUnitType() == UNIT_HUMAN) {
      // Only people whose class implements KnockUpTarget are thrown; for others the cast gives
      // null.
      if (auto* person = dynamic_cast<KnockUpTarget*>(object)) person->knockUp();
    }
  }
  // The pause keeps what it struck from being struck again at every step; it follows a
  // hit only, so that nothing in its path slips by between two looks.
  if (struck) hitTimer = kHitInterval;
}

// Landing starts the distance count afresh, also for a charge under way.
void DinoTriceratops::onHitGround() { moveDistance = 0; }

void DinoTriceratops::move() { walkStep(kStep); }
