/*
 * Keeps a single, lazily created map from names to retained animations. Destroying the instance
 * releases them, and the next getInstance() starts with an empty map.
 */
#include "engine/scene/AnimationCache.h"

#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {
// The function-local static is built on first use, so the slot is ready even during another file's
// static initialisation.
std::unique_ptr<AnimationCache>& instanceSlot() {
  static std::unique_ptr<AnimationCache> instance;
  return instance;
}
}  // namespace

AnimationCache* AnimationCache::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new AnimationCache());
  return slot.get();
}

void AnimationCache::destroyInstance() { instanceSlot().reset(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  ENGINE_ASSERT(animation, "adding no animation");
  animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
  auto found = animations.find(name);
  return found == animations.end() ? nullptr : found->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations.erase(name); }

void AnimationCache::removeAllAnimations() { animations.clear(); }

}  // namespace engine
