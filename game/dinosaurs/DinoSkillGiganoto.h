#pragma once

#include "game/dinosaurs/DinoSkill.h"

// The Giganotosaurus calls down a shower of asteroids around itself, one a second,
// strength + 2 of them. It locks nothing: the dinosaur walks and bites while they fall.
class DinoSkillGiganoto : public DinoSkill {
 public:
  explicit DinoSkillGiganoto(Dino* dino);
  ~DinoSkillGiganoto() override = default;

  bool active() override;
  void update(float dt) override;

  int getAsteroidCount() const { return asteroidCount; }
  int getAsteroidTotal() const { return asteroidTotal; }

 private:
  void dropAsteroid();

  int asteroidCount = 0;
  int asteroidTotal;
  float asteroidTimer = 0;
};
