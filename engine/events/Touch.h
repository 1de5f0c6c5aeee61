#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse) on the screen. Locations are in design points with y up (the
// coordinates nodes use), already converted from window pixels by whoever feeds the input.
class Touch : public Ref {
 public:
  [[nodiscard]] static Touch* create(int id, Vec2 location);

  int getId() const { return id; }
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getStartLocation() const { return startLocation; }
  // The movement since the previous location.
  Vec2 getDelta() const { return location - previousLocation; }

  // Moves the touch: the current location becomes the previous one.
  void moveTo(Vec2 newLocation) {
    previousLocation = location;
    location = newLocation;
  }

 private:
  Touch(int id, Vec2 location)
      : id(id), location(location), previousLocation(location), startLocation(location) {}

  int id;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;
};

}  // namespace engine
