/*
 * Runs the life that map units have in common. An update steps the unit, then its controller, then
 * the clock that marks a dead unit for removal; while frozen, only the freeze time runs. The
 * controller is held by a counted reference, whereas the map is a plain pointer through which
 * services and the dinosaur are found.
 */
#include "game/world/MapObject.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/world/AIMapObject.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MapServices.h"

namespace {
// The world camera draws what carries this flag.
// Seconds a dead unit stays before it is removed.
constexpr float kDeadUnitLinger = 2.0f;
// The depth of a depth-sorted unit is this minus its height.
constexpr float kDepthBase = 900;
const engine::Color3B kFrozenTint(0, 100, 255);
}  // namespace

MapObject::MapObject() : MapObject(UNIT_OTHER) {}

MapObject::MapObject(UnitType type) : GameUnit(type) {
  // Starts above zero, or the first update would already count the unit as dead.
  hp = 1;
  currentHp = 1;
}

MapObject::~MapObject() {
  if (sprite) removeFromLayer();
  setController(nullptr);
}

void MapObject::setController(AIMapObject* value) {
  if (value == controller) return;
  // Retained before the old one is released, in case the old controller holds the last reference
  // to the new one.
  if (value) value->retain();
  if (controller) controller->release();
  controller = value;
}

void MapObject::update(float dt) { updateMapObject(dt); }

MapServices* MapObject::getServices() const {
  if (services) return services;
  return map ? map->getServices() : nullptr;
}

MapDino* MapObject::getLevelDino() const {
  MapLevel* level = map ? map->getLevel() : nullptr;
  return level ? level->getDino() : nullptr;
}

void MapObject::updateMapObject(float dt) {
  if (isFrozen) {
    freezeTime -= dt;
    // The update that thaws the unit still returns; its normal steps resume with the next one.
    if (freezeTime <= 0) unFreeze();
    return;
  }
  updateGameUnit(dt);
  if (controller) controller->update(dt);
  if (currentHp <= 0) {
    deadTime += dt;
    // Strictly greater: with steps of 0.5 s the fifth update after death sets the flag, not the
    // fourth.
    if (deadTime > kDeadUnitLinger) isDestroyed = true;
  }
}

void MapObject::idle() {
  if (!sprite) return;
  sprite->stopAllActions();
  state = MO_IDLE;
  MapServices* shared = getServices();
  if (engine::Animate* animate = shared ? shared->getAnimate(idleAnimation) : nullptr) {
    sprite->runAction(engine::RepeatForever::create(animate));
  }
}

void MapObject::updateZOder() {
  if (!sprite) return;
  // A unit at y 200 gets depth 700 and one at 300 gets 600, so the lower one is in front.
  sprite->setLocalZOrder(realTimeZOder ? static_cast<int>(kDepthBase - sprite->getPositionY()) : zOrder);
}

void MapObject::createNewInstance() {
  setSprite(engine::Sprite::create());
  sprite->setCameraMask(kWorldCameraMask, true);
}

void MapObject::freeze(float seconds) {
  isFrozen = true;
  // A second freeze replaces the time left instead of adding to it.
  freezeTime = seconds;
  if (sprite) {
    sprite->pause();
    sprite->setColor(kFrozenTint);
  }
}

void MapObject::unFreeze() {
  if (sprite) {
    sprite->resume();
    sprite->setColor(engine::Color3B::WHITE);
  }
  isFrozen = false;
  freezeTime = 0;
}
