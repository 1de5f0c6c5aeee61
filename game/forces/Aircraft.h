#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/forces/AIAircraft.h"
#include "game/forces/TurretGun.h"
#include "game/forces/Vehicle.h"

// What the two helicopters share: gravity is off while they are whole; they glide towards
// the point their controller picks, covering a tenth of the remaining way per update near
// it, and bob up and down around their hover point (which is their unit position; the
// sprite is drawn 50·sin(2·age) above it). A bite that empties their hit points switches
// gravity on: they fall, crash, smoke and explode like any wrecked vehicle, no longer bobbing.
class Aircraft : public Vehicle {
 public:
  [[nodiscard]] bool init() override;
  void beAttacked() override;
  // Glides towards the target; facing the dinosaur when it is more than 80 points behind.
  void move() override;
  engine::Vec2 getUnitPosition() const override { return hoverPosition; }
  void setUnitPosition(engine::Vec2 position) override;

  // Hides the flash unless destroyed or in the air.
  void waitingFire();

  engine::Vec2 getHoverPosition() const { return hoverPosition; }
  float getFireTimer() const { return fireTimer; }

 protected:
  Aircraft() = default;
  // Turns round to face the other way.
  virtual void flip() = 0;
  // The common hover step: false when nothing more happens this frame (frozen or down).
  bool hover(float dt);
  // Drifts when hit, otherwise glides towards the target; then draws the sprite, bobbing.
  void glide(float dt);
  // Draws the sprite at the hover point, bobbing.
  void placeSprite();
  // The sound of the gun, now and then.
  static void maybePlayGunSound();

  engine::RefPtr<engine::Sprite> muzzleFlash;
  float fireTimer = 0;
  engine::Vec2 hoverPosition;
  // How far above the hover point the sprite is drawn; 0 once wrecked.
  float bobOffset = 0;
};

// The army helicopter: hovers in front of the dinosaur and fires bursts from its turning
// gun — the first shot no earlier than 2.9 s after it arrived, then 30 shots 0.29 s apart,
// then a 3-second pause.
class Helicopter : public Aircraft {
 public:
  [[nodiscard]] static Helicopter* create();

  void createNewInstance() override;
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  bool aim();
  void fire();

  const TurretGun& getTurret() const { return turret; }
  int getBurstShots() const { return burstShots; }

 protected:
  Helicopter() : turret(kHelicopterTurret) {}
  void flip() override;

  TurretGun turret;
  int burstShots = 0;
  float reloadTime = 0;
};

// The police helicopter: circles above the dinosaur for 8 seconds (holding fire), then
// attacks for 6 seconds with a shot every second, and so on.
class PoliceHelicopter : public Aircraft, public PatrolUnit {
 public:
  [[nodiscard]] static PoliceHelicopter* create();

  virtual void setIsPatrol(bool value) { isPatrol = value; }
  bool getIsPatrol() const override { return isPatrol; }

  void createNewInstance() override;
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void beAttacked() override;
  void fire();

 protected:
  PoliceHelicopter() = default;
  void flip() override;

  float patrolTimer = 0;
  bool isPatrol = false;
};
