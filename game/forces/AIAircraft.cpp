/*
 * Picks where a helicopter should fly next, as a random offset from the dinosaur's position. Each
 * controller only sets the unit's target position; the aircraft itself does the flying. The offset
 * depends on whether the dinosaur is low and, except on patrol, on the side the aircraft faces.
 */
#include "game/forces/AIAircraft.h"

#include "engine/base/Random.h"
#include "game/world/MapObject.h"

namespace {

// A helicopter this far from the dinosaur (ends included) stays where it is going.
constexpr float kHoverNear = 450;
constexpr float kHoverFar = 550;
// The dinosaur is "low" when it stands less than this above the street.
constexpr float kLowAboveStreet = 100;
constexpr float kPatrolHeight = 250;

bool isLow(const Battlefield& field) { return field.dino.y - field.groundLevel < kLowAboveStreet; }

// In front of the dinosaur, on the side the aircraft faces it from.
engine::Vec2 inFront(const MapObject& unit, const Battlefield& field, float ahead, float above) {
  // An aircraft facing right belongs to the left of the dinosaur: with the dinosaur at x 1000 and
  // 400 ahead it heads for 600.
  const float x = unit.getDirectionMove() == MO_DIR_RIGHT ? field.dino.x - ahead : field.dino.x + ahead;
  return {x, field.dino.y + above};
}

}  // namespace

AIHelicopter* AIHelicopter::create() { return forces::createController<AIHelicopter>(); }

void AIHelicopter::decide(MapObject& unit, const Battlefield& field) {
  const float distance = unit.getUnitPosition().distance(field.dino);
  if (distance >= kHoverNear && distance <= kHoverFar) return;
  const bool low = isLow(field);
  const float a = static_cast<float>(engine::random(-200, 200));
  const float b = static_cast<float>(engine::random(-150, 150));
  // Low gives 100 to 500 ahead and 150 to 450 above; otherwise 200 to 600 ahead and 50 to 350
  // above.
  const float ahead = a + (low ? 300.0f : 400.0f);
  const float above = b + (low ? 300.0f : 200.0f);
  unit.setTargetPosition(inFront(unit, field, ahead, above));
}

AIPoliceHelicopter* AIPoliceHelicopter::create() { return forces::createController<AIPoliceHelicopter>(); }

void AIPoliceHelicopter::decide(MapObject& unit, const Battlefield& field) {
  const auto* patrol = dynamic_cast<const PatrolUnit*>(&unit);
  if (patrol && patrol->getIsPatrol()) {
    const float a = static_cast<float>(engine::random(-150, 150));
    const float b = static_cast<float>(engine::random(-150, 150));
    // On patrol the point lies 100 to 400 above the dinosaur and up to 150 to either side.
    unit.setTargetPosition(engine::Vec2(field.dino.x + a, field.dino.y + b + kPatrolHeight));
    return;
  }
  const bool low = isLow(field);
  const float a = static_cast<float>(low ? engine::random(-150, 150) : engine::random(-100, 100));
  const float ahead = a + (low ? 350.0f : 500.0f);
  const float b = static_cast<float>(engine::random(-150, 150));
  const float above = b + (low ? 200.0f : 100.0f);
  unit.setTargetPosition(inFront(unit, field, ahead, above));
}
