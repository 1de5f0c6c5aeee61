#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class Dino;
class MapGame;
class MapServices;

// The special skill of a main dinosaur: a timed action that the dinosaur starts with
// `active()` once its cooldown has run out, advances every frame and ends itself. While it
// runs, the cooldown does not recharge; a skill may also take over the dinosaur's movement
// (`isLockMove`) or replace its bite by its own hit moments (`isLockAttack`).
//
// This is the shared base. The dinosaur owns its skill (one reference) and releases it
// with itself; the skill knows its dinosaur (not owned) and reaches the map through it.
// Its strength is the skill value of the selected main dinosaur's upgrade, read once when
// the skill is made.
class DinoSkill : public engine::Ref {
 public:
  explicit DinoSkill(Dino* dino = nullptr);
  ~DinoSkill() override = default;

  virtual bool getIsActive() const { return isActive; }
  virtual bool getIsLockAttack() const { return lockAttack; }
  virtual bool getIsLockMove() const { return lockMove; }
  // Starts the skill; false when it is already running (or, in a subclass, refuses).
  virtual bool active();
  // Advances a running skill; subclasses call this first.
  virtual void update(float dt);
  // While attacks are locked: the skill's own hit moment has come.
  virtual bool isHitFrame() { return false; }
  // While attacks are locked: the map has just applied the dinosaur's attack.
  virtual void onHit() {}

  // Ends the skill (its own end, or the dinosaur's death).
  void deactive();
  // The skill runs and holds the dinosaur's movement.
  bool isLockMove() const { return isActive && lockMove; }
  // The skill runs and replaces the dinosaur's bite.
  bool isLockAttack() const { return isActive && lockAttack; }
  float getActiveTime() const { return activeTime; }
  float getStrength() const { return strength; }
  Dino* getDino() const { return dino; }

 protected:
  // Neither running nor refused by the dinosaur's state: idle, walking or jumping.
  bool mayStart() const;
  // -1 while the dinosaur faces right (its sprite mirrored), else 1.
  float facingSign() const;
  // The dinosaur's map, or none outside a level.
  MapGame* map() const;
  // The dinosaur's services, or none (no dinosaur, or one not handed any).
  MapServices* services() const;
  void playEffect(const std::string& name) const;
  void shakeCamera(float strength) const;
  // A one-shot particle effect in the map's layer.
  void createParticle(const std::string& file, engine::Vec2 position) const;

  Dino* dino;  // the owner
  float strength = 0;
  bool isActive = false;
  // The flags are named apart from isLockMove()/isLockAttack(), which combine them with isActive.
  bool lockAttack = false;
  bool lockMove = false;
  float activeTime = 0;  // seconds since activation
};
