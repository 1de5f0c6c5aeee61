#include "game/world/InfoCreateObject.h"

#include "engine/scene/Sprite.h"
#include "game/world/MapLevel.h"
#include "game/world/MapObject.h"
#include "game/world/UnitFactory.h"

namespace {

// Indexed by InfoObjectType.
constexpr int sScore[INFO_OBJECT_TYPE_COUNT] = {0, 1, 1, 1, 1, 3, 5, 5, 10, 20, 15, 10, 0};
constexpr int sPower[INFO_OBJECT_TYPE_COUNT] = {0, 0, 1, 2, 4, 0, 0, 3, 5, 5, 5, 3, 0};
constexpr const char* kSpawnNames[INFO_OBJECT_TYPE_COUNT] = {
    "",           "human", "police", "soldier",    "bazooka",           "car",   "truck",
    "car_police", "jeep",  "tank",   "helicopter", "police_helicopter", "rocket"};

// A spawn point this close to the street, above or below, keeps its own height as ground.
constexpr float kOwnGroundReach = 100;

bool isValidType(int type) { return type >= 0 && type < INFO_OBJECT_TYPE_COUNT; }

}  // namespace

const char* getInfoObjectTypeName(int type) { return isValidType(type) ? kSpawnNames[type] : ""; }

InfoCreateObject* InfoCreateObject::create() {
  auto* rule = new InfoCreateObject();
  rule->autorelease();
  return rule;
}

void InfoCreateObject::start() {
  elapsed = 0;
  createdCount = 0;
  isRunning = true;
}

void InfoCreateObject::stop() { isRunning = false; }

bool InfoCreateObject::update(float dt) {
  if (createdCount >= unitCount || !isRunning) return false;
  elapsed += dt;
  if (createdCount == 0) return elapsed >= waveStartTime + firstDelay;
  return elapsed >= static_cast<float>(interval);
}

MapObject* InfoCreateObject::createObject(float mapGroundLevel, const UnitFactory& factory, MapLevel* level) {
  // The time this unit used up; what is left over counts towards the next one.
  const float timeUsed = createdCount > 0 ? static_cast<float>(interval) : waveStartTime + firstDelay;
  ++createdCount;
  elapsed -= timeUsed;

  if (type == OBJECT_ROCKET) {
    // Held at one, so a rule with several rockets fires a storm every interval for as long as it runs.
    createdCount = 1;
    if (level) level->rocketStorm(unitCount);
    return nullptr;
  }

  MapObject* unit = factory.createUnit(type);
  if (!unit) return nullptr;
  unit->createNewInstance();
  unit->setIsAirDrop(isAirDrop);
  unit->setUnitPosition(position);
  const bool flies = type == OBJECT_HELICOPTER || type == OBJECT_POLICE_HELICOPTER;
  unit->setGroundLevel(flies ? mapGroundLevel : getGroundLevel(position.y, mapGroundLevel));
  unit->setRealTimeZOder(true);
  unit->setBounding(bounding);
  unit->setScore(getObjectScore(type));
  unit->setPower(getObjectPower(type));
  unit->setStartTimeWave(waveStartTime + firstDelay);
  if (isFlipped && unit->getSprite()) unit->getSprite()->setFlippedX(true);
  if (!unit->init()) return nullptr;
  return unit;
}

float InfoCreateObject::getDuration() const {
  // The product is taken in whole seconds, as the file gives them.
  return waveStartTime + firstDelay + static_cast<float>((unitCount - 1) * interval);
}

InfoObjectType InfoCreateObject::getObjectType(const std::string& name) {
  for (int type = OBJECT_HUMAN; type < INFO_OBJECT_TYPE_COUNT; ++type) {
    if (name == kSpawnNames[type]) return static_cast<InfoObjectType>(type);
  }
  return OBJECT_NONE;
}

int InfoCreateObject::getObjectScore(int type) { return isValidType(type) ? sScore[type] : 0; }

int InfoCreateObject::getObjectPower(int type) { return isValidType(type) ? sPower[type] : 0; }

float InfoCreateObject::getGroundLevel(float y, float mapGroundLevel) {
  if (y >= mapGroundLevel - kOwnGroundReach && y <= mapGroundLevel + kOwnGroundReach) return y;
  return mapGroundLevel;
}
