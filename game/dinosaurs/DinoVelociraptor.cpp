/*
 * Hunts in a cycle of states: MO_MOVE wanders until the attack timer has run out, MO_SEEK runs
 * after a person, MO_ATTACK bites, and attackFinish returns to MO_MOVE with a new rest. seek and
 * attack share targetMapObject, and both call findTarget first, so neither acts on a person who
 * has left the map or been destroyed. The services must be set before init, which loads the
 * animations through them.
 */
#include "game/dinosaurs/DinoVelociraptor.h"

#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "game/world/MapGame.h"
#include "game/world/MapServices.h"

namespace {
constexpr float kStep = 8;
// A newly placed (or hatched) raptor takes this long to find its feet.
constexpr float kSettleSeconds = 0.5f;
constexpr float kJumpSpeed = 800;
constexpr std::size_t kBiteFrame = 1;
}  // namespace

DinoVelociraptor* DinoVelociraptor::create() {
  auto* raptor = new DinoVelociraptor();
  raptor->autorelease();
  return raptor;
}

bool DinoVelociraptor::init() {
  // It brings its own pack; once loaded, a hatchling's birth does not read it again.
  MapServices* shared = getServices();
  // One animation stands for the whole pack: if it is in the cache, the file is not loaded again.
  if (shared && !engine::Director::getInstance()->getAnimationCache()->getAnimation("velociraptor_run")) {
    shared->loadAnimations("dino/velociraptor.xml");
  }
  if (!BabyDino::init()) return false;
  initKind("velociraptor_run", "baby_dino_idle", engine::Vec2(0.55f, 0.15f), 3, 3);
  attackAnimation = "velociraptor_attack";
  jumpAnimation = "velociraptor_jump";
  state = MO_MOVE;
  runForever(moveAnimation);
  return true;
}

void DinoVelociraptor::update(float dt) {
  if (!updateCommon(dt) || age < kSettleSeconds) return;
  if (attackTimerRanOut(dt) && state == MO_MOVE) state = MO_SEEK;
  // A plain if, not part of the chain below, so a raptor that reaches its target here begins the
  // attack in the same update.
  if (state == MO_SEEK) seek();
  if (state == MO_ATTACK) {
    attack();
  } else if (state == MO_MOVE) {
    wander();
  }
}

void DinoVelociraptor::seek() {
  findTarget();
  if (targetMapObject) {
    engine::Rect front = spriteBox();
    // Only the half of the box in front of it can reach a person: a box 80 wide at x 100 becomes
    // 140 to 180 facing right and 100 to 140 facing left.
    front.size.width /= 2;
    if (directionMove == MO_DIR_RIGHT) front.origin.x += front.size.width;
    if (front.intersectsRect(targetMapObject->getBoundingBox())) {
      state = MO_ATTACK;
      return;
    }
    // In the air it keeps its direction, even if the leap carries it past the target.
    if (!isDestroyed && !isAir) faceTowards(targetMapObject->getUnitPosition().x);
  }
  move();
}

void DinoVelociraptor::attack() {
  // A target just taken may be out of reach, so it goes back to seeking, as it does when nobody is
  // left.
  if (findTarget() || !targetMapObject) {
    state = MO_SEEK;
    return;
  }
  if (!isAttacking) {
    runOnce(attackAnimation, [this] { attackFinish(); });
    face(directionMove);
    isAttacking = true;
    bitePending = true;
  }
  // One bite per attack, however long its picture shows the bite.
  if (bitePending && showsFrame(attackAnimation, kBiteFrame)) {
    bitePending = false;
    targetMapObject->beAttacked();
    // With the target let go, the next call of attack returns to seeking, whether it finds someone
    // new or not.
    targetMapObject = nullptr;
  }
}

void DinoVelociraptor::attackFinish() {
  isMoving = false;
  hasTarget = false;
  isAttacking = false;
  state = MO_MOVE;
  moveDistance = 0;
  attackTimer = coolDown;
}

void DinoVelociraptor::wander() {
  // Out of view, it turns back towards the dinosaur with a chance of 1 in 11 per update, so the
  // return comes soon but not at a fixed moment.
  if (!isViewable(sprite->getPosition(), -10, -10) && engine::random(0, 10) == 0) {
    faceDino();
    move();
    return;
  }
  // The leap is drawn only if no turn was made: 1 in 81 for the turn, then 1 in 61 for the leap.
  if (moveDistance > 300 && engine::random(0, 80) == 0) {
    turnAround();
  } else if (engine::random(0, 60) == 0 && !isAir && !isAttacking) {
    jump();
  }
  move();
}

void DinoVelociraptor::jump() {
  sprite->stopAllActions();
  runOnce(jumpAnimation, [] {});
  enableGravity = true;
  velocityY = kJumpSpeed;
}

void DinoVelociraptor::onHitGround() { moveDistance = 0; }

void DinoVelociraptor::move() { walkStep(kStep); }

bool DinoVelociraptor::findTarget() {
  if (targetMapObject) {
    const engine::Vector<MapObject*>& objects = map->getMapObjects();
    const bool onMap = objects.contains(targetMapObject.get());
    // The margins of 200 and 300, against 0 and 0 for a new target, keep a person at the edge of
    // the view from being dropped and taken again.
    if (onMap && !targetMapObject->getIsDestroyed() &&
        isViewable(targetMapObject->getUnitPosition(), 200, 300)) {
      return false;
    }
    targetMapObject = nullptr;
  }
  const engine::Vector<MapObject*>& objects = map->getMapObjects();
  // Takes the first match in the map's order, not the nearest person.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    MapObject* object = objects[i];
    if (object->getUnitType() != UNIT_HUMAN || object->getIsDestroyed() || object->getIsFlyUnit()) continue;
    // With the ground at 100, people at a height of 300 or more are passed over.
    if (object->getUnitPosition().y >= groundLevel + 200) continue;
    if (!isViewable(object->getUnitPosition(), 0, 0)) continue;
    targetMapObject = object;
    return true;
  }
  return false;
}
