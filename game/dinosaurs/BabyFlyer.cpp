/*
 * Steers a flyer by blending its heading with the direction to a waypoint, which wanderInAir keeps
 * shifting around the player's dinosaur. The waypoint (0, 0) stands for none, so the code that
 * moves it must not leave it there.
 */
#include "game/dinosaurs/BabyFlyer.h"

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

namespace {
// A new heading keeps ten parts of the old one: the flyer turns gradually.
constexpr float kHeadingInertia = 10;
constexpr float kCloseToWaypoint = 200;
constexpr float kWaypointStep = 100;
// Waypoints stay this far above the street.
constexpr float kLowestFlight = 200;

engine::Vec2 normalised(engine::Vec2 v) { return v == engine::Vec2::ZERO ? v : v.getNormalized(); }
}  // namespace

void BabyFlyer::flyStep(float speed, float distance) {
  if (isAttacking || isDestroyed || !sprite) return;
  if (moveDistance == 0) runForever(moveAnimation);
  const engine::Vec2 at = sprite->getPosition();
  // With heading (1, 0) and the waypoint straight above, the sum is (10, 1), a turn of about 6
  // degrees in one step.
  const engine::Vec2 turned = normalised(normalised(waypoint - at) + heading * kHeadingInertia);
  if (turned != engine::Vec2::ZERO) heading = turned;
  const engine::Vec2 step = heading * speed;
  moveDistance += distance;
  sprite->setFlippedX(step.x <= 0);
  directionMove = step.x > 0 ? MO_DIR_RIGHT : MO_DIR_LEFT;
  sprite->setPosition(at + step);
}

void BabyFlyer::wanderInAir(int spreadX, int lowest, int highest) {
  const engine::Vec2 at = sprite->getPosition();
  if (isViewable(at, 200, -50) && hasWaypoint() && at.distance(waypoint) >= kCloseToWaypoint) return;
  const engine::Vec2 dino = dinoPosition();
  const engine::Vec2 point(dino.x + static_cast<float>(engine::random(-spreadX, spreadX)),
                           dino.y + static_cast<float>(engine::random(lowest, highest)));
  if (!hasWaypoint()) {
    waypoint = point;
  } else {
    // An existing waypoint shifts 100 points towards the new point instead of jumping there: from
    // (0, 500) with the point at (300, 900) it becomes (60, 580).
    waypoint += normalised(point - waypoint) * kWaypointStep;
    if (waypoint == engine::Vec2::ZERO) waypoint = engine::Vec2(1, 0);
  }
  if (waypoint.y < groundLevel + kLowestFlight) waypoint.y = groundLevel + kLowestFlight;
}
