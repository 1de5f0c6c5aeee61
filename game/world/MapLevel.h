#pragma once

class MapDino;

// What the map asks of the running level: the player's dinosaur, the level's left edge
// and the rocket storms that its file orders. Implemented by `GameLevel` of the level-play
// subsystem, which owns the map and outlives it.
class MapLevel {
 public:
  virtual ~MapLevel() = default;

  // The player's dinosaur, or none (before the level has created it).
  virtual MapDino* getDino() const = 0;
  // The left edge of the level (its "x_min").
  virtual float getMinX() const = 0;
  // A storm of `count` rockets ahead of the dinosaur.
  virtual void rocketStorm(int count) = 0;
};
