#pragma once

#include "game/forces/Gunner.h"
#include "game/forces/Human.h"

// A person who shoots at the dinosaur: walks to the spot its controller picks and fires
// from there while the dinosaur is within range. The kinds differ in their pictures, gun
// and controller.
class ArmedHuman : public Human {
 public:
  void update(float dt) override;

  // Aims and shoots (Gunner::fire); hides the muzzle flash.
  void fire() { gun.fire(*this); }
  void waitingFire() { gun.waitingFire(); }
  const Gunner& getGun() const { return gun; }

 protected:
  explicit ArmedHuman(const GunProfile& profile) : gun(profile) {}
  // The common part of the kinds' init: animations, gun, idle, tag, controller.
  void arm(const char* idle, const char* run, const char* air, AIMapObject* brain);

  Gunner gun;
};

class Police : public ArmedHuman {
 public:
  [[nodiscard]] static Police* create();
  [[nodiscard]] bool init() override;

 protected:
  Police() : ArmedHuman(kPoliceGun) {}
};

// A soldier; one dropped by parachute (isAirDrop, set before init) floats down under it,
// and the dinosaur's air bite reaches it.
class Soldier : public ArmedHuman {
 public:
  [[nodiscard]] static Soldier* create();
  [[nodiscard]] bool init() override;
  void onHitGround() override;

 protected:
  Soldier() : ArmedHuman(kSoldierGun) {}
};

class BazookaSoldier : public ArmedHuman {
 public:
  [[nodiscard]] static BazookaSoldier* create();
  [[nodiscard]] bool init() override;

 protected:
  BazookaSoldier() : ArmedHuman(kBazookaGun) {}
};
