#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Animate;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// The sounds, particles, animations and camera shakes the city's forces use, in one place
// so that every unit and projectile reaches them alike.
namespace forces {

// Plays "sound/<name>.mp3" once, when sound is on.
void playEffect(const std::string& name);
// A one-shot particle effect from `file` at `position` in `parent`; none without a parent.
engine::ParticleSystem* showParticle(engine::Node* parent, engine::Vec2 position, const std::string& file);
// Shakes the camera with `strength` when `position` lies in the view enlarged by `margin`
// on every side. Returns whether it did.
bool shakeIfViewable(engine::Vec2 position, float margin, float strength);
// A sprite showing the frame, drawn by the world camera; an empty one (logged) when the
// frame is missing, so a unit without its picture still plays.
[[nodiscard]] engine::Sprite* createFrameSprite(const std::string& frame);
// The animation of the shared packs, or none.
engine::Animate* findAnimation(const std::string& name);
// An empty, hidden muzzle flash drawn by the world camera, for a gun to show now and then.
[[nodiscard]] engine::Sprite* createMuzzleFlash();
// Shows a muzzle flash: the animation once, then hidden (hidden at once without it).
void flashOnce(engine::Sprite* flash, const std::string& animation);
// Stops the sprite's actions and plays the animation once, or for ever.
void playAnimation(engine::Sprite* sprite, const std::string& name, bool forever);

}  // namespace forces
