/*
 * Moves units on foot by changing the state, position and velocity of the MapObject passed in;
 * nothing is kept here between calls. The state links the functions: knockAway marks the unit
 * dead, and startFalling later reads that to choose a tumble over an ordinary fall.
 */
#include "game/forces/PersonMotion.h"

#include "engine/actions/ActionRotate.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"
#include "game/world/MapObject.h"

namespace {
constexpr float kTumbleSeconds = 3;
constexpr float kKnockUpSpeed = 400;
constexpr int kKnockSideways = 200;
}  // namespace

namespace forces {

void faceTowards(MapObject& unit, float x) {
  const bool right = x > unit.getUnitPosition().x;
  unit.setDirectionMove(right ? MO_DIR_RIGHT : MO_DIR_LEFT);
  // People face left in their pictures.
  if (unit.getSprite()) unit.getSprite()->setFlippedX(right);
}

void walkTowardsTarget(MapObject& unit, const std::string& moveAnimation) {
  const MapObjectState state = unit.getState();
  if (unit.getIsDestroyed() || unit.getIsAir() || state == MO_THROWN || state == MO_DEAD) return;
  if (!unit.getSprite()) return;
  // The state is still the old one here and becomes MO_MOVE at the end, so the animation starts
  // with the first step and is not restarted on each later one.
  if (state != MO_MOVE) playAnimation(unit.getServices(), unit.getSprite(), moveAnimation, true);
  engine::Vec2 at = unit.getUnitPosition();
  const bool right = unit.getTargetPosition().x > at.x;
  // Only the side matters to faceTowards, so a point one unit away will do. A target exactly at
  // the unit's x counts as left.
  faceTowards(unit, right ? at.x + 1 : at.x - 1);
  at.x += right ? unit.getSpeed() : -unit.getSpeed();
  unit.setUnitPosition(at);
  unit.setState(MO_MOVE);
}

void startFalling(MapObject& unit, const std::string& fallAnimation) {
  engine::Sprite* sprite = unit.getSprite();
  if (!sprite) return;
  playAnimation(unit.getServices(), sprite, fallAnimation, true);
  const MapObjectState state = unit.getState();
  if (state == MO_THROWN || state == MO_DEAD) {
    // One full turn in three seconds. MO_THROWN or MO_DEAD is kept rather than replaced by
    // MO_FALL, because walking is refused on those states.
    sprite->runAction(engine::RotateBy::create(kTumbleSeconds, 360));
  } else {
    unit.setState(MO_FALL);
  }
}

void knockAway(MapObject& unit) {
  unit.setVelocity(
      engine::Vec2(static_cast<float>(engine::random(-kKnockSideways, kKnockSideways)), kKnockUpSpeed));
  unit.setState(MO_DEAD);
}

}  // namespace forces
