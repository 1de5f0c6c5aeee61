#pragma once

// What the dinosaur asks of the running level: its horizontal extent, inside which the
// dinosaur keeps 100 points from either edge. Implemented by `GameLevel`; none outside a
// level (menus, the mini game), where walking is not bounded.
class DinoLevel {
 public:
  virtual ~DinoLevel() = default;

  // The level's left and right edges ("x_min", "x_max").
  virtual float getMinX() const = 0;
  virtual float getMaxX() const = 0;
};
