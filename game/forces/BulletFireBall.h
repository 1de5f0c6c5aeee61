#pragma once

#include "game/forces/Bullet.h"

// The fire ball of a skill: it flies harmless to the street, then (when it burns) lies there
// as a patch of fire `width` wide that hurts every person and vehicle touching it, every
// frame, for `duration` seconds. The skill sets width, duration, isBurn and the ground level
// before init.
class BulletFireBall : public Bullet {
 public:
  [[nodiscard]] static BulletFireBall* create();

  virtual float getDelay() const { return delay; }
  virtual void setDelay(float value) { delay = value; }
  virtual float getWidth() const { return width; }
  virtual void setWidth(float value) { width = value; }
  virtual float getDuration() const { return duration; }
  virtual void setDuration(float value) { duration = value; }
  // It leaves a burning patch when it lands; without, it just vanishes.
  virtual bool getIsBurn() const { return isBurn; }
  virtual void setIsBurn(bool value) { isBurn = value; }
  virtual bool get_isBurningState() const { return isBurningState; }
  virtual void set_isBurningState(bool value) { isBurningState = value; }

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  // The landing: the ball becomes the burning patch.
  void hit() override;
  void hitObject(GameUnit* unit) override;

  float getBurnTime() const { return burnTime; }

  static constexpr float kSpeed = 40;
  // The patch's hit box is this high, centred on the street.
  static constexpr float kPatchHeight = 40;

 protected:
  BulletFireBall() = default;

  float delay = 0;
  float width = 0;
  float duration = 0;
  float burnTime = 0;
  bool isBurn = false;
  bool isBurningState = false;
};
