#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class MapObject;
class NormalBullet;

// How one kind of turning gun aims and shoots. Angles are sprite rotations in degrees.
struct TurretProfile {
  float aimLift;         // aimed this much above the dinosaur's feet
  float maxTurn;         // degrees per aim
  float mirroredLow;     // the rotation range while the body is mirrored; the range of the
  float mirroredHigh;    // other side is its negation
  float range;           // ready only within this distance
  float muzzleDistance;  // the shot leaves this far from the pivot along the barrel…
  float muzzleDrop;      // …and this much lower
  float flashOut;        // the flash sits this far beyond the barrel's end (or its start)
};

extern const TurretProfile kArmourTurret;      // jeeps and tanks
extern const TurretProfile kHelicopterTurret;  // the army helicopter

// The gun of a jeep, a tank or a helicopter: a sprite behind the body that turns towards
// the dinosaur by a few degrees at a time within its range of elevation, with a muzzle
// flash, and the bullet it fires along the barrel. Held by the vehicle it arms.
class TurretGun {
 public:
  explicit TurretGun(const TurretProfile& profile) : profile(&profile) {}

  // Makes the gun from `frame` behind `body` (depth −2), with an empty flash on it.
  void attach(engine::Sprite* body, const std::string& frame);
  // Sets where the gun sits on the body for the side it faces.
  void place(engine::Vec2 anchor, engine::Vec2 position, bool mirrored);
  // Turns towards the dinosaur seen from `from`; true when it was already nearly on target
  // (within 10 degrees) and the dinosaur is within range.
  bool aim(engine::Vec2 from, engine::Vec2 dino, bool bodyMirrored);
  // Flashes `flashAnimation` at the muzzle and returns a bullet along the barrel, set up
  // and placed in `shooter`'s layer but not yet handed to the map.
  NormalBullet* fire(const MapObject& shooter, int damage, bool cannon, const std::string& flashAnimation);
  void hideFlash();

  engine::Sprite* getGun() const { return gun.get(); }
  engine::Sprite* getMuzzleFlash() const { return muzzleFlash.get(); }
  float getRotation() const { return gun ? gun->getRotation() : 0; }

 private:
  const TurretProfile* profile;
  engine::RefPtr<engine::Sprite> gun;
  engine::RefPtr<engine::Sprite> muzzleFlash;
};
