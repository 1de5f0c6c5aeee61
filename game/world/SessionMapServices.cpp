/*
 * Answers the map's requests by passing them to the session's sounds, particles, animations,
 * camera, items, profile and catalogue. It holds no game state of its own: each call goes through
 * a slot to the object found there at that moment. Most calls are plain forwarding; particles and
 * drops first check that there is a node to hold the result.
 */
#include "game/world/SessionMapServices.h"

#include <algorithm>
#include <climits>

#include "engine/particles/ParticleSystem.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/Services.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/world/Item.h"
#include "game/world/ItemFactory.h"
#include "game/world/MyCamera.h"

// Takes the slots and not the objects in them, since an object such as the camera is replaced at
// every level start.
SessionMapServices::SessionMapServices(SessionSlot<PlayerInfo>& profile, SessionSlot<GameData>& catalogue,
                                       SessionSlot<SimpleSoundManager>& sounds,
                                       SessionSlot<ParticleManager>& particles,
                                       SessionSlot<AnimatePacker3>& animations, SessionSlot<MyCamera>& camera,
                                       SessionSlot<ItemFactory>& items)
    : profile(profile),
      catalogue(catalogue),
      sounds(sounds),
      particles(particles),
      animations(animations),
      camera(camera),
      items(items) {}

SessionMapServices::SessionMapServices(const Services& services)
    : SessionMapServices(services.profile, services.catalogue, services.sounds, services.particles,
                         services.animations, services.camera, services.items) {}

void SessionMapServices::playEffect(const std::string& name) { sounds->playEffect(name); }

engine::ParticleSystem* SessionMapServices::createParticle(engine::Vec2 position, engine::Node* parent,
                                                           const std::string& file,
                                                           std::optional<float> duration) {
  if (!parent) return nullptr;
  engine::ParticleSystem* effect = particles->createParticle(position, parent, file);
  // Tests whether a duration was given, not its value, so an explicit 0 also replaces the file's
  // time.
  if (effect && duration) effect->setDuration(*duration);
  return effect;
}

void SessionMapServices::dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) {
  if (!layer) return;
  // The drop odds only tell a few diamonds from many: a fortune counts as the most an int holds.
  const int diamonds = static_cast<int>(std::min<Money>(profile->getDiamond(), INT_MAX));
  // A roll may yield no item, and then nothing is placed. The diamond count is capped before the
  // cast: 3,000,000,000 is passed as 2,147,483,647, where a bare cast could turn negative.
  if (Item* item = items->createRandomItem(chance, diamonds, catalogue->getLevelIndex()))
    item->addToLayer(layer, position);
}

engine::Animate* SessionMapServices::getAnimate(const std::string& name) {
  return animations->getAnimate(name.c_str());
}

void SessionMapServices::loadAnimations(const std::string& file) { animations->loadAnimations(file.c_str()); }

bool SessionMapServices::isViewable(engine::Vec2 point, float marginX, float marginY) {
  return camera->isViewable(point, marginX, marginY);
}

void SessionMapServices::shakeCamera(float strength) { camera->shake(strength); }

// Refers to the object now in the slot, so a caller must not keep it beyond that object's life.
PlayerInfo& SessionMapServices::getProfile() { return *profile; }

GameData& SessionMapServices::getCatalogue() { return *catalogue; }
