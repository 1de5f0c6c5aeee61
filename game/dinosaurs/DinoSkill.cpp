/*
 * Keeps the running flag and clock that skills share, and lets subclasses reach the dinosaur's map
 * and services, doing nothing where these are absent. update only counts time, so a subclass or
 * the dinosaur has to call deactive to end a skill.
 */
#include "game/dinosaurs/DinoSkill.h"

#include <optional>

#include "engine/scene/Sprite.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/world/MapGame.h"
#include "game/world/MapServices.h"

DinoSkill::DinoSkill(Dino* dino) : dino(dino) {
  // Without a dinosaur or services the strength stays 0.
  if (MapServices* shared = services()) strength = shared->getProfile().getDinoSkill();
}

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
  // Relies on the order of DinoState: a state placed up to DINO_JUMP allows a skill to start
  // unless it is excluded here.
  return state <= DINO_JUMP && state != DINO_PRE_EAT;
}

float DinoSkill::facingSign() const { return dino->getSprite()->isFlippedX() ? -1.0f : 1.0f; }

MapGame* DinoSkill::map() const { return dino ? dino->getMap() : nullptr; }

MapServices* DinoSkill::services() const { return dino ? dino->getServices() : nullptr; }

void DinoSkill::playEffect(const std::string& name) const {
  if (MapServices* shared = services()) shared->playEffect(name);
}

void DinoSkill::shakeCamera(float value) const {
  if (MapServices* shared = services()) shared->shakeCamera(value);
}

void DinoSkill::createParticle(const std::string& file, engine::Vec2 position) const {
  MapGame* on = map();
  MapServices* shared = services();
  if (on && on->getLayer() && shared) shared->createParticle(position, on->getLayer(), file, std::nullopt);
}
