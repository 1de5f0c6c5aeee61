#pragma once

#include "engine/base/Geometry.h"
#include "game/world/AIMapObject.h"

// What a controller of the city's forces decides from: the player's dinosaur, the level's
// horizontal bounds and the street level, read from the map that holds its unit.
struct Battlefield {
  engine::Vec2 dino;
  float minX = 0;
  float maxX = 0;
  float groundLevel = 0;
};

namespace forces {
// A new controller, autoreleased, for the kinds' create().
template <typename T>
[[nodiscard]] T* createController() {
  auto* controller = new T();
  controller->autorelease();
  return controller;
}
}  // namespace forces

// The base of the forces' controllers. A decision needs the unit on a map of a running
// level with a dinosaur; without them the unit keeps its target.
class AIForce : public AIMapObject {
 public:
  void execute() final;

 protected:
  // One decision, with everything it needs at hand.
  virtual void decide(MapObject& unit, const Battlefield& field) = 0;
};
