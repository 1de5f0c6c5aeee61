#pragma once

#include "engine/base/Geometry.h"

class MapDino;

// What the map and the units on it ask of the running level: the player's dinosaur, the
// level's edges, the rocket storms that its file orders and the screen's money effect.
// Implemented by `GameLevel` of the level-play subsystem, which owns the map and outlives it.
class MapLevel {
 public:
  virtual ~MapLevel() = default;

  // The player's dinosaur, or none (before the level has created it).
  virtual MapDino* getDino() const = 0;
  // The left edge of the level (its "x_min").
  virtual float getMinX() const = 0;
  // The right edge of the level (its "x_max").
  virtual float getMaxX() const = 0;
  // A storm of `count` rockets ahead of the dinosaur.
  virtual void rocketStorm(int count) = 0;
  // A reward of `amount` flies from `worldPosition` (map layer) to the screen's counter:
  // kind 0 gold, 1 diamonds.
  virtual void playMoneyEffect(int kind, int amount, engine::Vec2 worldPosition) = 0;
};
