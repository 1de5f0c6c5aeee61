#pragma once

#include "game/dinosaurs/DinoSkill.h"

// The T-rex's charge: it rushes forward biting everything in its way, striking at once
// and then every 0.18 seconds, for 0.5 + 0.15 × strength seconds.
class DinoSkillTrex : public DinoSkill {
 public:
  explicit DinoSkillTrex(Dino* dino);
  ~DinoSkillTrex() override = default;

  bool active() override;
  void update(float dt) override;
  bool isHitFrame() override;
  void onHit() override;

  float getChargeTime() const { return chargeTime; }

 private:
  float strikeTimer = 0;
  float chargeTime;
};
