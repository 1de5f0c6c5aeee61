#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Animate;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine
class MapServices;

// The sounds, particles, animations and camera shakes the city's forces use, in one place
// so that every unit and projectile reaches them alike: through the services the unit was
// handed (`GameUnit::getServices`). Without services a unit shows and plays nothing.
namespace forces {

// Plays "sound/<name>.mp3" once, when sound is on.
void playEffect(MapServices* services, const std::string& name);
// A one-shot particle effect from `file` at `position` in `parent`; none without a parent.
engine::ParticleSystem* showParticle(MapServices* services, engine::Node* parent, engine::Vec2 position, const std::string& file);
// Shakes the camera with `strength` when `position` lies in the view enlarged by `margin`
// on every side. Returns whether it did.
bool shakeIfViewable(MapServices* services, engine::Vec2 position, float margin, float strength);
// The strength of the player's dinosaur's bite, from the profile the services hold (a unit
// is handed its services before anything can bite it).
float biteStrength(MapServices* services);
// A sprite showing the frame, drawn by the world camera; an empty one (logged) when the
// frame is missing, so a unit without its picture still plays.
[[nodiscard]] engine::Sprite* createFrameSprite(const std::string& frame);
// The animation of the shared packs, or none.
engine::Animate* findAnimation(MapServices* services, const std::string& name);
// An empty, hidden muzzle flash drawn by the world camera, for a gun to show now and then.
[[nodiscard]] engine::Sprite* createMuzzleFlash();
// Shows a muzzle flash: the animation once, then hidden (hidden at once without it).
void flashOnce(MapServices* services, engine::Sprite* flash, const std::string& animation);
// Stops the sprite's actions and plays the animation once, or for ever.
void playAnimation(MapServices* services, engine::Sprite* sprite, const std::string& name, bool forever);

}  // namespace forces
