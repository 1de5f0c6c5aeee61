#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Animation.h"

namespace engine {

// The animations by name (one cache per scene context).
class AnimationCache {
 public:
  AnimationCache() = default;
  AnimationCache(const AnimationCache&) = delete;
  AnimationCache& operator=(const AnimationCache&) = delete;

  // Registers (retains) the animation; a name registered again is replaced.
  void addAnimation(Animation* animation, const std::string& name);
  // The animation, or none.
  Animation* getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name);
  void removeAllAnimations();
  std::size_t getAnimationCount() const { return animations.size(); }

 private:
  std::map<std::string, RefPtr<Animation>> animations;
};

}  // namespace engine
