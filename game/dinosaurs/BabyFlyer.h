#pragma once

#include "engine/base/Geometry.h"
#include "game/dinosaurs/BabyDino.h"

// What the flying sidekicks share: a waypoint they steer to, turning gradually, and a
// wander that keeps them circling near the player's dinosaur, high above the street.
class BabyFlyer : public BabyDino {
 public:
  engine::Vec2 getWaypoint() const { return waypoint; }
  void setWaypoint(engine::Vec2 value) { waypoint = value; }
  engine::Vec2 getHeading() const { return heading; }

 protected:
  BabyFlyer() = default;

  // One flying step of `speed` points towards the waypoint; `distance` is added to
  // moveDistance.
  void flyStep(float speed, float distance);
  // Picks a new waypoint near the player's dinosaur when the flyer is out of view or has
  // reached its waypoint: `spreadX` to either side, `lowest`..`highest` above it.
  void wanderInAir(int spreadX, int lowest, int highest);
  bool hasWaypoint() const { return waypoint != engine::Vec2::ZERO; }

  // (0, 0) means none.
  engine::Vec2 waypoint;
  engine::Vec2 heading{1, 0};
};
