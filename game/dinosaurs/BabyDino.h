#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "game/world/MapObject.h"

// A sidekick: a small dinosaur that fights on the player's side without being steered.
// Every kind runs the same cycle: it wanders near the player's dinosaur while its attack
// timer runs down, then seeks a target and attacks it in its own way, then rests again.
// The map keeps sidekicks in their own list and advances them every frame; a sidekick
// with a positive life time (the egg's hatchling) leaves once it is older.
//
// The pictures face right: the sprite is mirrored while the sidekick faces left.
class BabyDino : public MapObject {
 public:
  ~BabyDino() override = default;

  [[nodiscard]] bool init() override;
  void update(float dt) override;

  virtual bool getHasTarget() const { return hasTarget; }
  virtual void setHasTarget(bool value) { hasTarget = value; }
  virtual bool getIsAttacking() const { return isAttacking; }
  virtual void setIsAttacking(bool value) { isAttacking = value; }
  virtual bool getIsMoving() const { return isMoving; }
  virtual void setIsMoving(bool value) { isMoving = value; }
  virtual float getCoolDown() const { return coolDown; }
  virtual void setCoolDown(float value) { coolDown = value; }
  virtual float getLifeTime() const { return lifeTime; }
  virtual void setLifeTime(float value) { lifeTime = value; }

  float getMoveDistance() const { return moveDistance; }
  float getAttackTimer() const { return attackTimer; }
  void setAttackTimer(float value) { attackTimer = value; }
  float getCarryTime() const { return carryTime; }

 protected:
  BabyDino();

  // What each kind's init shares after the base: its animations, its sprite, the
  // anchor, the timers.
  void initKind(const std::string& move, const std::string& idle, engine::Vec2 anchor, float firstAttack,
                float rest);
  // The common step (physics, death timer, life time); false when nothing more may happen
  // in this update.
  bool updateCommon(float dt);
  // Lowers a running attack timer; true once it has run out.
  bool attackTimerRanOut(float dt);

  // One walking step of `step` points in the facing direction (nothing while attacking).
  void walkStep(float step);
  // Moves `step` points in the facing direction, mirroring the picture to match.
  void stepForward(float step);
  // Faces the direction and mirrors the picture to match.
  void face(MapObjectDirectionMove direction);
  void faceTowards(float x);
  void turnAround();
  void faceDino();
  // Wandering on the street: leaves idling when out of sight, and walks back towards the
  // player's dinosaur once it strays out of view. `idleMarginX` is the horizontal margin
  // of the view test from idle, `straying` that of the test while walking, `range` the
  // distance after which it stops.
  void wanderOnGround(float idleMarginX, float straying, float range, float step);

  // Runs an animation by name, forever or once followed by `then`.
  void runForever(const std::string& animation);
  void runOnce(const std::string& animation, std::function<void()> then);
  // The sprite shows frame `index` (from 0) of the animation.
  bool showsFrame(const std::string& animation, std::size_t index) const;

  // The player's dinosaur's position; its own when there is no dinosaur.
  engine::Vec2 dinoPosition() const;
  bool isViewable(engine::Vec2 point, float marginX, float marginY) const;
  // The sprite's box in the layer.
  engine::Rect spriteBox() const;

  float moveDistance = 0;
  bool hasTarget = false;
  bool isAttacking = false;
  bool isMoving = false;
  float coolDown = 5;
  float attackTimer = 0;
  float carryTime = 0;
  float lifeTime = -1;
};
