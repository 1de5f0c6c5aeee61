#pragma once

#include "game/forces/Bullet.h"

// The spinning asteroid of a skill: it ploughs through every person and vehicle in its
// path until it has flown its range, and bursts at the end.
class BulletAsteroid : public Bullet {
 public:
  [[nodiscard]] static BulletAsteroid* create();

  virtual float getDelay() const { return delay; }
  virtual void setDelay(float value) { delay = value; }

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void hit() override;
  void hitObject(GameUnit* unit) override;

  float getSpin() const { return spin; }

  static constexpr float kSpeed = 20;
  // Degrees per second.
  static constexpr float kSpinRate = 300;

 protected:
  BulletAsteroid() = default;

  float delay = 0;
  float spin = 0;
};
