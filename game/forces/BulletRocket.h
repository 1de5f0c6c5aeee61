#pragma once

#include "game/forces/Bullet.h"

// A rocket of a rocket storm: it waits hidden for its delay, then falls along its
// direction and explodes on the street (its ground level) or on the dinosaur. The level
// aims it and gives it its delay, damage and ground level.
class BulletRocket : public Bullet {
 public:
  [[nodiscard]] static BulletRocket* create();

  // Seconds from its creation before it appears and moves.
  virtual float getDelay() const { return delay; }
  virtual void setDelay(float value) { delay = value; }

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void hit() override;

  static constexpr float kSpeed = 10;

 protected:
  BulletRocket() = default;

  float delay = 0;
};
