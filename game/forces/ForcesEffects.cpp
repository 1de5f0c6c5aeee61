/*
 * Puts the services' sounds, particles, animations and camera shakes behind functions that accept
 * null services and then do nothing or return an empty result. biteStrength is the exception: it
 * asserts that the services are present. The sprites and particles made here are given the world
 * camera's mask before they are returned.
 */
#include "game/forces/ForcesEffects.h"

#include <optional>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/data/PlayerInfo.h"
#include "game/world/MapServices.h"

namespace forces {

void playEffect(MapServices* services, const std::string& name) {
  if (services) services->playEffect(name);
}

engine::ParticleSystem* showParticle(MapServices* services, engine::Node* parent, engine::Vec2 position,
                                     const std::string& file) {
  if (!parent || !services) return nullptr;
  engine::ParticleSystem* effect = services->createParticle(position, parent, file, std::nullopt);
  if (effect) effect->setCameraMask(kWorldCameraMask, true);
  return effect;
}

bool shakeIfViewable(MapServices* services, engine::Vec2 position, float margin, float strength) {
  if (!services || !services->isViewable(position, margin, margin)) return false;
  services->shakeCamera(strength);
  return true;
}

float biteStrength(MapServices* services) {
  ENGINE_ASSERT(services, "a unit is handed its services before it can be bitten");
  return services->getProfile().getDinoPower();
}

engine::Sprite* createFrameSprite(const std::string& frame) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (!sprite) {
    engine::logError("CONTENT", "no sprite frame \"%s\"; the unit is drawn empty", frame.c_str());
    // An empty sprite is returned instead of null, so the mask call below and the caller have an
    // object to work on.
    sprite = engine::Sprite::create();
  }
  sprite->setCameraMask(kWorldCameraMask, true);
  return sprite;
}

engine::Animate* findAnimation(MapServices* services, const std::string& name) {
  return services ? services->getAnimate(name) : nullptr;
}

engine::Sprite* createMuzzleFlash() {
  engine::Sprite* flash = engine::Sprite::create();
  flash->setVisible(false);
  flash->setCameraMask(kWorldCameraMask, true);
  return flash;
}

void flashOnce(MapServices* services, engine::Sprite* flash, const std::string& animation) {
  if (!flash) return;
  // An earlier flash may still have its Hide pending, which would cut the new one short.
  flash->stopAllActions();
  flash->setVisible(true);
  if (engine::Animate* animate = findAnimation(services, animation)) {
    flash->runAction(engine::Sequence::create(animate, engine::Hide::create()));
  } else {
    // Without an animation no Hide is queued, so the flash is hidden again here.
    flash->setVisible(false);
  }
}

void playAnimation(MapServices* services, engine::Sprite* sprite, const std::string& name, bool forever) {
  if (!sprite) return;
  // Stopped before the lookup, so when the animation is missing the sprite stays still on its
  // current frame.
  sprite->stopAllActions();
  engine::Animate* animate = findAnimation(services, name);
  if (!animate) return;
  if (forever) {
    sprite->runAction(engine::RepeatForever::create(animate));
  } else {
    // This action ends with the animation; Gunner counts running actions to learn that it has
    // played out.
    sprite->runAction(animate);
  }
}

}  // namespace forces
