/*
 * Small helpers through which units play sounds, show particles, shake the camera and run sprite
 * animations. They reach the shared managers themselves, so callers pass just names, nodes and
 * positions. Missing content is tolerated: an unknown frame gives an empty sprite and an unknown
 * animation is skipped. The sprites and particles made here get the world camera's mask.
 */
#include "game/forces/ForcesEffects.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/core/CameraMasks.h"
#include "game/core/Singleton.h"
#include "game/world/MyCamera.h"

namespace forces {

void playEffect(const std::string& name) { SimpleSoundManager::getInstance()->playEffect(name); }

engine::ParticleSystem* showParticle(engine::Node* parent, engine::Vec2 position, const std::string& file) {
  // Null comes back when there is no parent, so callers must test the result before adjusting the
  // effect.
  if (!parent) return nullptr;
  engine::ParticleSystem* effect = ParticleManager::getInstance()->createParticle(position, parent, file);
  effect->setCameraMask(kWorldCameraMask, true);
  return effect;
}

bool shakeIfViewable(engine::Vec2 position, float margin, float strength) {
  MyCamera* camera = MyCamera::getInstance();
  // The margin widens the view on both axes; the result lets a caller tie a sound to the same
  // test.
  if (!camera->isViewable(position, margin, margin)) return false;
  camera->shake(strength);
  return true;
}

engine::Sprite* createFrameSprite(const std::string& frame) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (!sprite) {
    engine::logError("CONTENT", "no sprite frame \"%s\"; the unit is drawn empty", frame.c_str());
    // The empty sprite lets callers use the result without a null test.
    sprite = engine::Sprite::create();
  }
  sprite->setCameraMask(kWorldCameraMask, true);
  return sprite;
}

engine::Animate* findAnimation(const std::string& name) {
  return Singleton<AnimatePacker3>::getInstance()->getAnimate(name.c_str());
}

engine::Sprite* createMuzzleFlash() {
  engine::Sprite* flash = engine::Sprite::create();
  flash->setVisible(false);
  flash->setCameraMask(kWorldCameraMask, true);
  return flash;
}

void flashOnce(engine::Sprite* flash, const std::string& animation) {
  if (!flash) return;
  // A flash still running from the last shot would otherwise reach its Hide step and cut the new
  // one short.
  flash->stopAllActions();
  flash->setVisible(true);
  if (engine::Animate* animate = findAnimation(animation)) {
    flash->runAction(engine::Sequence::create(animate, engine::Hide::create()));
  } else {
    // Without an animation no Hide step would follow, and the flash would stay on.
    flash->setVisible(false);
  }
}

void playAnimation(engine::Sprite* sprite, const std::string& name, bool forever) {
  if (!sprite) return;
  // Stopped before the lookup, so an unknown name leaves the sprite still instead of running its
  // old animation.
  sprite->stopAllActions();
  engine::Animate* animate = findAnimation(name);
  if (!animate) return;
  if (forever) {
    sprite->runAction(engine::RepeatForever::create(animate));
  } else {
    sprite->runAction(animate);
  }
}

}  // namespace forces
