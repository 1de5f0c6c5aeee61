#include "game/dinosaurs/DinoSkill.h"

bool DinoSkill::active() {
  if (isActive) return false;
  isActive = true;
  activeTime = 0;
  return true;
}

void DinoSkill::update(float dt) {
  if (isActive) activeTime += dt;
}

void DinoSkill::deactive() {
  isActive = false;
  activeTime = 0;
}
