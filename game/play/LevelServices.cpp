/*
 * Forwards the map's requests for sounds, particles and pickups to the session's services, which
 * setServices must have supplied first.
 */
#include "game/play/LevelServices.h"

#include "engine/particles/ParticleSystem.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/world/Item.h"
#include "game/world/ItemFactory.h"

void LevelServices::playEffect(const std::string& name) { services->sounds->playEffect(name); }

void LevelServices::createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                                   std::optional<float> duration) {
  if (!parent) return;
  engine::ParticleSystem* effect = services->particles->createParticle(position, parent, file);
  // Without a duration the effect keeps the one it was created with.
  if (duration) effect->setDuration(*duration);
}

void LevelServices::dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) {
  if (!layer) return;
  // The factory may return no item, and then nothing is dropped.
  if (Item* item = services->items->createRandomItem(chance)) item->addToLayer(layer, position);
}
