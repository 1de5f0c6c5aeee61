#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/world/InfoObjectType.h"

class MapLevel;
class MapObject;
class UnitFactory;

// A spawn rule of a level: N units of one kind at one place, the first `firstDelay`
// seconds after its wave's start time, the others `interval` seconds apart. The clock
// carries the remainder over from one unit to the next, so a rule stays on its schedule
// whatever the frame length.
class InfoCreateObject : public engine::Ref {
 public:
  [[nodiscard]] static InfoCreateObject* create();

  // Resets the clock and the count and lets the clock run.
  void start();
  void stop();
  // Advances the clock; true when a unit is due now. An exhausted or stopped rule does not
  // advance.
  bool update(float dt);
  // Produces the due unit: a new, initialised map object (autoreleased), or none — for a
  // rocket storm (ordered from `level`) and for kinds the factory cannot build yet.
  [[nodiscard]] MapObject* createObject(float mapGroundLevel, const UnitFactory& factory, MapLevel* level);
  // The wave time of the rule's last planned unit.
  float getDuration() const;

  // The kind named by a spawn name (exact match), else OBJECT_NONE.
  static InfoObjectType getObjectType(const std::string& name);
  // What a unit of the kind is worth when destroyed, and its weight in its wave.
  static int getObjectScore(int type);
  static int getObjectPower(int type);
  // A spawn height within 100 points of the map's ground level is the unit's own ground;
  // anything else stands on the map's ground.
  static float getGroundLevel(float y, float mapGroundLevel);

  float getElapsed() const { return elapsed; }
  int getCreatedCount() const { return createdCount; }
  bool getIsRunning() const { return isRunning; }
  engine::Vec2 getPosition() const { return position; }
  void setPosition(engine::Vec2 value) { position = value; }
  InfoObjectType getType() const { return type; }
  void setType(InfoObjectType value) { type = value; }
  int getId() const { return id; }
  void setId(int value) { id = value; }
  float getFirstDelay() const { return firstDelay; }
  void setFirstDelay(float value) { firstDelay = value; }
  float getWaveStartTime() const { return waveStartTime; }
  void setWaveStartTime(float value) { waveStartTime = value; }
  int getInterval() const { return interval; }
  void setInterval(int value) { interval = value; }
  int getUnitCount() const { return unitCount; }
  void setUnitCount(int value) { unitCount = value; }
  bool getIsAirDrop() const { return isAirDrop; }
  void setIsAirDrop(bool value) { isAirDrop = value; }
  bool getIsFlipped() const { return isFlipped; }
  void setIsFlipped(bool value) { isFlipped = value; }
  engine::Rect getBounding() const { return bounding; }
  void setBounding(const engine::Rect& value) { bounding = value; }

 private:
  InfoCreateObject() = default;

  float elapsed = 0;
  int createdCount = 0;
  bool isRunning = true;
  engine::Vec2 position;
  InfoObjectType type = OBJECT_NONE;
  int id = 0;
  float firstDelay = 0;
  float waveStartTime = 0;
  int interval = 0;
  int unitCount = 0;
  bool isAirDrop = false;
  bool isFlipped = false;
  engine::Rect bounding;
};
