#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// What the map, its buildings, blocks and boxes ask of the services above the world:
// effect sounds by name, one-shot particle effects and pickup drops. Filled by the
// level-play subsystem from the sound manager, the particle manager and the pickup
// tracker; the
// map's owner keeps it alive for as long as the map.
class MapServices {
 public:
  virtual ~MapServices() = default;

  // Plays the effect "sound/<name>.mp3" once (when sound is on).
  virtual void playEffect(const std::string& name) = 0;
  // A particle effect from `file` at `position` in `parent`, removed once it has finished;
  // with `duration` (seconds) the emission lasts that long instead of the file's time.
  virtual void createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                              std::optional<float> duration) = 0;
  // The drop of a breaking block or box: a pickup with `chance` in 100, placed in `layer`
  // at `position`.
  virtual void dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) = 0;
};
