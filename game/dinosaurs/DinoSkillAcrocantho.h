#pragma once

#include "game/dinosaurs/DinoSkill.h"

// The Acrocanthosaurus's roar: shock-wave pictures race ahead of it, and after a quarter
// of a second every person and vehicle in front of it, within the wave's reach, is hit and
// flung away. Blocks, boxes and whatever stands behind it are untouched.
class DinoSkillAcrocantho : public DinoSkill {
 public:
  explicit DinoSkillAcrocantho(Dino* dino);
  ~DinoSkillAcrocantho() override = default;

  bool active() override;
  void update(float dt) override;

  float getWavePower() const { return wavePower; }

 private:
  void blast();
  void sendWavePicture();

  float wavePower;  // the wave's reach beyond the first 120 points
  float waveTimer = 0;
};
