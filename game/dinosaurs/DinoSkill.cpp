/*
 * Holds the running flag and the clock that the skills share, and gives subclasses short ways to
 * the map and to the sound, camera and particle managers. A skill raises the flag in active(),
 * adds frame time through update() and drops both in deactive(), so its next run counts from zero
 * again.
 */
#include "game/dinosaurs/DinoSkill.h"

#include "engine/scene/Sprite.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/world/MapGame.h"
#include "game/world/MyCamera.h"

DinoSkill::DinoSkill(Dino* dino) : dino(dino), strength(PlayerInfo::getInstance()->getDinoSkill()) {}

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

bool DinoSkill::mayStart() const {
  if (isActive || !dino) return false;
  const DinoState state = dino->getState();
  // Rests on the order of DinoState: whatever comes after DINO_JUMP refuses the skill, and
  // DINO_PRE_EAT is refused by name.
  return state <= DINO_JUMP && state != DINO_PRE_EAT;
}

float DinoSkill::facingSign() const { return dino->getSprite()->isFlippedX() ? -1.0f : 1.0f; }

MapGame* DinoSkill::map() const { return dino ? dino->getMap() : nullptr; }

void DinoSkill::playEffect(const std::string& name) const {
  SimpleSoundManager::getInstance()->playEffect(name);
}

void DinoSkill::shakeCamera(float value) const { MyCamera::getInstance()->shake(value); }

void DinoSkill::createParticle(const std::string& file, engine::Vec2 position) const {
  if (MapGame* on = map(); on && on->getLayer())
    ParticleManager::getInstance()->createParticle(position, on->getLayer(), file);
}
