#pragma once

#include "engine/base/Ref.h"

class MapObject;

// The base of the behaviour controllers that steer the city's units. A controller never
// moves or fires its unit; twice a second it decides where the unit should head next
// (its target position or state). The unit owns its controller; the controller's pointer
// back to the unit is not retained.
class AIMapObject : public engine::Ref {
 public:
  ~AIMapObject() override = default;

  virtual MapObject* getMapObject() const { return mapObject; }
  virtual void setMapObject(MapObject* unit) { mapObject = unit; }
  // One decision; nothing in the base, each kind of controller overrides it.
  virtual void execute() {}

  // Called by the unit every frame while it lives and is not frozen: decides at once on
  // the first call, then about every 0.5 seconds.
  void update(float dt);

 protected:
  MapObject* mapObject = nullptr;
  float executeTimer = 0;
};
