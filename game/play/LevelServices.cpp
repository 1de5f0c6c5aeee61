#include "game/play/LevelServices.h"

#include "engine/particles/ParticleSystem.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"

void LevelServices::playEffect(const std::string& name) {
  SimpleSoundManager::getInstance()->playEffect(name);
}

void LevelServices::createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                                   std::optional<float> duration) {
  if (!parent) return;
  engine::ParticleSystem* effect = ParticleManager::getInstance()->createParticle(position, parent, file);
  if (duration) effect->setDuration(*duration);
}

// The pickups (gold, diamonds, meat, energy) belong to the pickup tracker, which the map
// does not know yet; a block that breaks meanwhile drops nothing.
void LevelServices::dropRandomItem(int, engine::Node*, engine::Vec2) {}
