/*
 * Turns a gun sprite towards the dinosaur and makes the bullets it fires. attach must come first,
 * since place, aim and fire do nothing without a gun; place then sets the side it faces, which
 * fire reads back from the sprite's mirroring. aim changes only the rotation and reports
 * readiness, and fire shoots along whatever rotation the gun has, so the caller decides when to
 * shoot.
 */
#include "game/forces/TurretGun.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Angles.h"
#include "game/core/Helpers.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/NormalBullet.h"
#include "game/world/MapObject.h"

//                                   lift turn  mirrored range muzzle drop flash
const TurretProfile kArmourTurret{60, 3, -45, 0, 800, 140, 5, 0};
// Mirrored, this gun swings from level to 60 degrees downwards; on the other side the range is -60
// to 0.
const TurretProfile kHelicopterTurret{100, 10, 0, 60, 800, 50, 0, 5};

namespace {
constexpr int kGunDepth = -2;
constexpr float kFlashHeight = 5;
// The gun counts as on target within this angle.
constexpr float kOnTarget = 10;
}  // namespace

void TurretGun::attach(engine::Sprite* body, const std::string& frame) {
  gun = forces::createFrameSprite(frame);
  muzzleFlash = forces::createMuzzleFlash();
  gun->addChild(muzzleFlash.get());
  if (body) body->addChild(gun.get(), kGunDepth);
}

void TurretGun::place(engine::Vec2 anchor, engine::Vec2 position, bool mirrored) {
  if (!gun) return;
  gun->setAnchorPoint(anchor);
  gun->setPosition(position);
  gun->setFlippedX(mirrored);
}

bool TurretGun::aim(engine::Vec2 from, engine::Vec2 dino, bool bodyMirrored) {
  if (!gun) return false;
  const engine::Vec2 v(dino.x - from.x, dino.y - from.y + profile->aimLift);
  // At rotation 0 the barrel is level, pointing right when mirrored and left when not, so the two
  // sides need opposite quarter turns.
  const float wanted = RadianToSpriteDegree(std::atan2(v.y, v.x)) + (bodyMirrored ? 90.0f : -90.0f);
  const float before = gun->getRotation();
  float turned = RotateAngle(before, wanted, profile->maxTurn);
  // The ends swap as well as change sign: kArmourTurret's -45 to 0 becomes 0 to 45 on the
  // unmirrored side. Negating without swapping would put low above high, which std::clamp does not
  // allow.
  const float low = bodyMirrored ? profile->mirroredLow : -profile->mirroredHigh;
  const float high = bodyMirrored ? profile->mirroredHigh : -profile->mirroredLow;
  turned = std::clamp(turned, low, high);
  gun->setRotation(turned);
  // Judged by the rotation before this turn and by the unclamped angle. A target that needs -60
  // while the gun stops at -45 is 15 degrees off, so the gun never reports ready for it.
  return std::fabs(GetAngleDistance(before, wanted)) < kOnTarget && v.length() < profile->range;
}

NormalBullet* TurretGun::fire(const MapObject& shooter, int damage, bool cannon,
                              const std::string& flashAnimation) {
  if (!gun) return nullptr;
  const bool mirrored = gun->isFlippedX();
  const float a = engine::degreesToRadians(gun->getRotation());
  // Positive rotation is clockwise. Mirrored at -45 this gives about (0.71, 0.71), up and to the
  // right; unmirrored at 45 it gives (-0.71, 0.71), up and to the left.
  const engine::Vec2 direction =
      mirrored ? engine::Vec2(std::cos(a), -std::sin(a)) : engine::Vec2(-std::cos(a), std::sin(a));

  muzzleFlash->setPosition(engine::Vec2(
      mirrored ? gun->getContentSize().width + profile->flashOut : -profile->flashOut, kFlashHeight));
  forces::flashOnce(shooter.getServices(), muzzleFlash.get(), flashAnimation);

  NormalBullet* bullet = NormalBullet::create();
  // The kind and the side are set before init, which picks the picture, speed and smoke from them.
  bullet->setIsCannon(cannon);
  if (cannon) bullet->setIsFlipped(mirrored);
  bullet->setDamage(damage);
  bullet->setServices(shooter.getServices());
  if (!bullet->init()) return nullptr;
  engine::Node* layer = shooter.getParentLayer();
  bullet->setParent(layer);
  // The pivot, in the layer the shooter stands in.
  engine::Vec2 pivot =
      gun->getParent() ? gun->getParent()->convertToWorldSpace(gun->getPosition()) : gun->getPosition();
  // The gun's position is relative to the body, so it goes through world space into the layer
  // where the bullet will fly.
  if (layer) pivot = layer->convertToNodeSpace(pivot);
  // A level, mirrored kArmourTurret places the shot 140 points right of the pivot and 5 below it.
  bullet->setUnitPosition(pivot + direction * profile->muzzleDistance - engine::Vec2(0, profile->muzzleDrop));
  bullet->setRotation(gun->getRotation());
  // A plain bullet was not told its side before init, so its sprite is mirrored here instead.
  if (bullet->getSprite() && !cannon) bullet->getSprite()->setFlippedX(mirrored);
  bullet->setDirection(direction);
  return bullet;
}

void TurretGun::hideFlash() {
  if (muzzleFlash) muzzleFlash->setVisible(false);
}
