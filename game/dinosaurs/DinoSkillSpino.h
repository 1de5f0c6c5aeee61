#pragma once

#include "game/dinosaurs/DinoSkill.h"

// The Spinosaurus breathes fire for half a second: a stream of fire balls down in front
// of it, the first of which leaves a burning patch on the street.
class DinoSkillSpino : public DinoSkill {
 public:
  explicit DinoSkillSpino(Dino* dino);
  ~DinoSkillSpino() override = default;

  bool active() override;
  void update(float dt) override;

  float getFireDuration() const { return fireDuration; }
  float getFireWidth() const { return fireWidth; }

 private:
  void shoot();

  float fireTimer = 0;
  float fireDuration;  // how long the burning patch burns
  float fireWidth;     // how wide it is
  bool isFirstShot = true;
};
