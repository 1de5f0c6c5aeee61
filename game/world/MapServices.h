#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Animate;
class Node;
class ParticleSystem;
}  // namespace engine
class GameData;
class PlayerInfo;

// What the map and its units (buildings, blocks, boxes, pickups, the city's forces and
// their projectiles, the dinosaurs and their skills) ask of the services above the world:
// effect sounds by name, particle effects, the shared animation packs, the level's camera,
// pickup drops, and the profile and catalogue the level is played with. The game session's
// form is `SessionMapServices`; tests record or replace parts of it. Whoever hands it out
// keeps it alive for as long as the map and the units that hold it.
class MapServices {
 public:
  virtual ~MapServices() = default;

  // Plays the effect "sound/<name>.mp3" once (when sound is on).
  virtual void playEffect(const std::string& name) = 0;
  // A particle effect from `file` at `position` in `parent`, removed once it has finished;
  // with `duration` (seconds) the emission lasts that long instead of the file's time.
  // Returns the effect, or none (no parent, or nothing is shown).
  virtual engine::ParticleSystem* createParticle(engine::Vec2 position, engine::Node* parent, const std::string& file,
                                                 std::optional<float> duration) = 0;
  // The drop of a breaking block or box: a pickup with `chance` in 100, placed in `layer`
  // at `position`.
  virtual void dropRandomItem(int chance, engine::Node* layer, engine::Vec2 position) = 0;

  // A fresh animate action of the shared packs' animation `name`, or none.
  virtual engine::Animate* getAnimate(const std::string& name) = 0;
  // Reads the animation pack `file` into the shared packs.
  virtual void loadAnimations(const std::string& file) = 0;

  // Whether the point lies in the camera's view enlarged by the margins.
  virtual bool isViewable(engine::Vec2 point, float marginX, float marginY) = 0;
  // Raises the camera's shake to `strength`.
  virtual void shakeCamera(float strength) = 0;

  // The player's profile: the chosen dinosaurs, their upgrades and the money.
  virtual PlayerInfo& getProfile() = 0;
  // The catalogue, with the level being played.
  virtual GameData& getCatalogue() = 0;
};
