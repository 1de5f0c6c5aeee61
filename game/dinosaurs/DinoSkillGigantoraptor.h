#pragma once

#include "engine/base/Geometry.h"
#include "game/dinosaurs/DinoSkill.h"

// The Gigantoraptor lays an egg (only standing or walking, never in a jump). The egg
// hatches 2.5 seconds later with an explosion and a green Velociraptor that fights for
// 15 + 10 × strength seconds.
class DinoSkillGigantoraptor : public DinoSkill {
 public:
  explicit DinoSkillGigantoraptor(Dino* dino);
  ~DinoSkillGigantoraptor() override = default;

  bool active() override;
  void update(float dt) override;
  void eggHatch();

  float getExplosionRadius() const { return explosionRadius; }
  float getHatchlingLifeTime() const { return hatchlingLifeTime; }

 private:
  void layEgg();

  float explosionRadius;
  float hatchlingLifeTime;
  engine::Vec2 eggPosition;
};
