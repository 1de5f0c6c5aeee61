#pragma once

#include "game/dinosaurs/DinoSkill.h"

// The Yutyrannus's ice roar: every person and vehicle on the map freezes for
// 4 + 1.2 × strength seconds (or until hit), and snow falls over the screen meanwhile.
class DinoSkillYutyrannus : public DinoSkill {
 public:
  explicit DinoSkillYutyrannus(Dino* dino);
  ~DinoSkillYutyrannus() override = default;

  bool active() override;
  void update(float dt) override;

  float getFreezeDuration() const { return freezeDuration; }

 private:
  float freezeDuration;
};
