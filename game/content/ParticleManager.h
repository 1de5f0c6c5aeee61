#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Camera.h"
#include "game/core/SessionSlot.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// One-shot particle effects at a point of a node (a singleton without state).
class ParticleManager {
 public:
  // The current game session's instance, made on first use; destroyInstance deletes it.
  static ParticleManager* getInstance();
  static void destroyInstance();

  // The world camera's flag: effects are drawn with the world, not with the interface.
  // Above everything else in the parent.
  static constexpr int kParticleZOrder = 10000;

  // Creates the effect of the property list `file` at `position` (in `parent`'s
  // coordinates) and adds it to `parent`. Its particles move with the emitter, and it
  // removes itself from `parent` once it has finished. Returns it (owned by `parent`). When
  // the file is missing or no particle effect (logged by the engine), the effect is an
  // empty one that removes itself on its first frame, so callers never need a check.
  engine::ParticleSystem* createParticle(const engine::Vec2& position, engine::Node* parent,
                                         const std::string& file);

 private:
  friend class SessionSlot<ParticleManager>;
  ParticleManager() = default;
};
