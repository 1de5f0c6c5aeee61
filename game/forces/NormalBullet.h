#pragma once

#include "game/forces/Bullet.h"

// A bullet or a cannon shell of the city's forces (people, jeeps, tanks, aircraft). A shell
// is faster, trails smoke and bursts in a small explosion wherever it ends.
class NormalBullet : public Bullet {
 public:
  [[nodiscard]] static NormalBullet* create();

  // Both are read by init, so they are set before it.
  virtual bool getIsCannon() const { return isCannon; }
  virtual void setIsCannon(bool value) { isCannon = value; }
  // The picture is mirrored (the shooter faces right).
  virtual bool getIsFlipped() const { return isFlipped; }
  virtual void setIsFlipped(bool value) { isFlipped = value; }

  [[nodiscard]] bool init() override;
  void hit() override;

  static constexpr float kBulletSpeed = 10;
  static constexpr float kShellSpeed = 15;

 protected:
  NormalBullet() = default;

  bool isCannon = false;
  bool isFlipped = false;
};
