#pragma once

#include <string>
#include <vector>

namespace engine {
class Animate;
}

// Reads animation packs: small XML files that name the sprite sheets an animation set
// needs and list, per animation, its name, frame delay and frames. Loading a pack fills
// the engine's sprite-frame cache and registers one animation per entry in the animation
// cache; `getAnimate` then hands out a ready animate action by name.
//
// Pack layout: the root element (any name); its first child lists the sheets (one child
// element per sheet, its text a property-list path relative to the pack's folder); an
// "animations" child holds the "animation" entries, each with "name", "delay" (seconds per
// frame) and one or more "spriteFrame" elements.
//
// Shared through Singleton<AnimatePacker3>; it keeps no state between calls.
class AnimatePacker3 {
 public:
  // Loads a pack; every animation is registered under prefix + its name. A pack that
  // cannot be read or parsed adds nothing (and is reported in the log).
  void loadAnimations(const char* file);
  void loadAnimations(const char* file, const std::string& prefix);

  // The sheet property lists a pack names, as content paths (resolved against the pack's
  // folder), without loading anything; none for a pack that cannot be read (loading it
  // reports why).
  std::vector<std::string> getSheetFiles(const char* file) const;

  // A new animate action for the animation registered under `name`, set so that the
  // sprite keeps the last frame when it ends; nullptr when no pack registered the name.
  engine::Animate* getAnimate(const char* name);
};
