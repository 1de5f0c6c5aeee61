/*
 * Maps names to animations through RefPtr entries, so the cache shares ownership: replacing,
 * removing or clearing an entry gives up only the cache's own reference, and lookups return a
 * plain, unretained pointer.
 */
#include "engine/scene/AnimationCache.h"

#include <memory>

#include "engine/base/Log.h"

namespace engine {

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
