#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class MapObject;

// How one kind of armed person shoots. Offsets are from the shooter's sprite: x from its
// front edge, y from its top (w and h being its content size).
struct GunProfile {
  const char* fireAnimation;
  // The sheriff loops his animation from the moment he starts shooting; the others play it once a shot.
  bool loopFireAnimation;
  int damage;
  float range;
  float firstShotDelay;  // fireTimer at the start
  float reloadTime;      // fireTimer after a shot
  int liftMin;           // an upward aim offset drawn from liftMin..liftMax
  int liftMax;
  const char* shotSound;  // played with every shot that leaves; none when null
  bool sometimesSound;    // "solider_shoot" in 11 of 101 calls instead, whether a shot leaves or not
  const char* flashAnimation;
  float shotAboveTop;   // the projectile leaves at (x ± w, y + h + shotAboveTop)
  float flashInset;     // the flash sits at (w − inset, …) facing right, (inset, …) facing left
  float flashAboveTop;  // … at height h + flashAboveTop
  bool cannon;          // fires shells, turned along the aim
};

// The guns of the people on foot.
extern const GunProfile kPoliceGun;
extern const GunProfile kSoldierGun;
extern const GunProfile kBazookaGun;
extern const GunProfile kSheriffGun;

// The gun of an armed person (a policeman, soldier, bazooka soldier or the sheriff): its
// damage, fire animation, the timer until the next shot may leave and the muzzle flash,
// and the aiming and shooting they share. Held by the unit it arms.
class Gunner {
 public:
  explicit Gunner(const GunProfile& profile) : profile(&profile) {}

  // Sets the damage, animation and first delay and gives the unit's sprite its (hidden) flash.
  void arm(MapObject& unit);
  // The unit's own step after its map-object step: the timer counts down, and a unit that
  // has reached the spot its controller chose shoots, any other walks on.
  void step(MapObject& unit, float dt, const std::string& moveAnimation);
  // Aims at the dinosaur within range and shoots when the timer allows.
  void fire(MapObject& unit);
  // Hides the muzzle flash.
  void waitingFire();

  int getDamage() const { return damage; }
  const std::string& getFireAnimation() const { return fireAnimation; }
  float getFireTimer() const { return fireTimer; }
  engine::Sprite* getMuzzleFlash() const { return muzzleFlash.get(); }
  const GunProfile& getProfile() const { return *profile; }

 private:
  void shoot(MapObject& unit, engine::Vec2 aim, float aimDegrees);

  const GunProfile* profile;
  int damage = 0;
  std::string fireAnimation;
  float fireTimer = 0;
  engine::RefPtr<engine::Sprite> muzzleFlash;
};
