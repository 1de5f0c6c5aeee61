#pragma once

#include "game/forces/TurretGun.h"
#include "game/forces/Vehicle.h"

// How a jeep or a tank looks, is armed and fires. The gun's places are on the body, w and
// h being its content size: x = wScale × w + x0, y = h − below.
struct ArmourProfile {
  const char* bodyFrame;
  const char* gunFrame;
  const char* moveAnimation;         // none for the jeep
  float rightGunX0, rightGunWScale;  // the gun's place when the dinosaur is to the right…
  float leftGunX0, leftGunWScale;    // …and to the left
  float gunBelowTop;
  int hp;
  float speed;
  int damage;
  bool cannon;         // a shell, and one shot a time instead of bursts
  float shotInterval;  // between shots of a burst, or between shells (also the first delay)
  int burstShots;      // 0: no bursts
  float burstReload;
  const char* shotSound;  // none when null
  const char* flashAnimation;
};

extern const ArmourProfile kJeepArmour;
extern const ArmourProfile kTankArmour;

// A jeep or a tank: drives to the fighting distance its controller (AITank) picks, turns
// its body and gun to face the dinosaur, and fires — the jeep in machine-gun bursts (30
// shots 0.29 s apart, then a 5-second pause), the tank one heavy shell every 2.5 s. It does
// not fire at a dinosaur within 100 points, however well aimed.
class ArmouredVehicle : public Vehicle {
 public:
  void createNewInstance() override;
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  // One step towards the target x.
  void move() override;

  // Turns the gun towards the dinosaur; true when it may fire.
  bool aim();
  void fire();
  void waitingFire() { turret.hideFlash(); }

  const TurretGun& getTurret() const { return turret; }
  float getFireTimer() const { return fireTimer; }
  int getBurstShots() const { return burstShots; }

 protected:
  explicit ArmouredVehicle(const ArmourProfile& profile) : profile(&profile), turret(kArmourTurret) {}
  // Turns body and gun to the dinosaur's side (the pictures face left).
  void faceDinosaur(float dinoX);

  const ArmourProfile* profile;
  TurretGun turret;
  float fireTimer = 0;
  int burstShots = 0;
  float reloadTime = 0;
};

class Jeep : public ArmouredVehicle {
 public:
  [[nodiscard]] static Jeep* create();

 protected:
  Jeep() : ArmouredVehicle(kJeepArmour) {}
};

class Tank : public ArmouredVehicle {
 public:
  [[nodiscard]] static Tank* create();

 protected:
  Tank() : ArmouredVehicle(kTankArmour) {}
};
