/*
 * Shoots for an armed person according to its GunProfile. step counts fireTimer down and either
 * walks the unit on or calls fire, which checks the range, turns and animates the unit, and calls
 * shoot when the timer has run out; shoot sets the reload time and launches the bullet. arm has to
 * run first, once the unit has its sprite, or the muzzle flash is not attached.
 */
#include "game/forces/Gunner.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/core/Helpers.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/NormalBullet.h"
#include "game/forces/PersonMotion.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MapObject.h"

// A delay of 0 falls below zero in the first step with a positive dt, so the first shot needs no
// waiting once the policeman is in place and in range.
const GunProfile kPoliceGun{.fireAnimation = "police_fire_1",
                            .loopFireAnimation = false,
                            .damage = 2,
                            .range = 800,
                            .firstShotDelay = 0,
                            .reloadTime = 1,
                            .liftMin = 0,
                            .liftMax = 200,
                            .shotSound = "police_shoot",
                            .sometimesSound = false,
                            .flashAnimation = "bullet_flash",
                            .shotAboveTop = 0,
                            .flashInset = 10,
                            .flashAboveTop = -16,
                            .cannon = false};
const GunProfile kSoldierGun{.fireAnimation = "soldier_fire_1",
                             .loopFireAnimation = false,
                             .damage = 3,
                             .range = 800,
                             .firstShotDelay = 0,
                             .reloadTime = 0.5f,
                             .liftMin = 0,
                             .liftMax = 200,
                             .shotSound = nullptr,
                             .sometimesSound = true,
                             .flashAnimation = "bullet_flash",
                             .shotAboveTop = -30,
                             .flashInset = 0,
                             .flashAboveTop = -45,
                             .cannon = false};
// In steps of 0.5 s the delay goes 1.5, 1, 0.5, 0, -0.5, and as the timer must be below zero, the
// fourth step is the first that can shoot.
const GunProfile kBazookaGun{.fireAnimation = "bazooka_fire_1",
                             .loopFireAnimation = false,
                             .damage = 10,
                             .range = 600,
                             .firstShotDelay = 1.5f,
                             .reloadTime = 1.5f,
                             .liftMin = 0,
                             .liftMax = 200,
                             .shotSound = nullptr,
                             .sometimesSound = false,
                             .flashAnimation = "bullet_flash_2",
                             .shotAboveTop = -20,
                             .flashInset = 10,
                             .flashAboveTop = -35,
                             .cannon = true};
// The lift runs both ways, so the aim may shift below the dinosaur's position as well as above it;
// the other three guns shift it upwards or not at all.
const GunProfile kSheriffGun{.fireAnimation = "sheriff_fire",
                             .loopFireAnimation = true,
                             .damage = 10,
                             .range = 700,
                             .firstShotDelay = 0,
                             .reloadTime = 1,
                             .liftMin = -100,
                             .liftMax = 100,
                             .shotSound = "police_shoot",
                             .sometimesSound = false,
                             .flashAnimation = "bullet_flash",
                             .shotAboveTop = 0,
                             .flashInset = 10,
                             .flashAboveTop = -16,
                             .cannon = false};

namespace {
constexpr int kSoundChanceTop = 100;
constexpr int kSoundChanceHits = 10;
// The depth of the flash among the sprite's children: in front of the person.
constexpr int kFlashDepth = 1;
}  // namespace

void Gunner::arm(MapObject& unit) {
  damage = profile->damage;
  fireAnimation = profile->fireAnimation;
  fireTimer = profile->firstShotDelay;
  muzzleFlash = forces::createMuzzleFlash();
  if (unit.getSprite()) unit.getSprite()->addChild(muzzleFlash.get(), kFlashDepth);
}

void Gunner::step(MapObject& unit, float dt, const std::string& moveAnimation) {
  // Counts while walking too, so a unit can arrive with its gun ready. However far the timer sinks
  // below zero, one shot follows and not several, because shoot sets the timer instead of adding
  // to it.
  fireTimer -= dt;
  // Speed is the distance of one update, so a target nearer than one step counts as reached; at
  // speed 3.9 a gap of 3 fires and a gap of 4 walks.
  if (std::fabs(unit.getTargetPosition().x - unit.getUnitPosition().x) < unit.getSpeed()) {
    fire(unit);
  } else {
    forces::walkTowardsTarget(unit, moveAnimation);
  }
}

void Gunner::fire(MapObject& unit) {
  // The sprite test here also covers shoot, which uses the sprite without testing it.
  if (unit.getIsDestroyed() || unit.getIsAir() || unit.getState() == MO_DEAD || !unit.getSprite()) return;
  MapDino* dino = unit.getLevelDino();
  if (!dino) return;
  const engine::Vec2 dinoAt = dino->getUnitPosition();
  engine::Vec2 aim = dinoAt - unit.getUnitPosition();
  // Distance counts both axes: with range 800 an offset of (600, 500) is about 781 long and in
  // range, while (700, 500) is about 860 and out.
  if (aim.length() > profile->range) {
    // Out of range the shooter waits at its spot instead of running on the spot.
    if (unit.getState() != MO_IDLE) unit.idle();
    return;
  }
  if (profile->sometimesSound && engine::random(0, kSoundChanceTop) <= kSoundChanceHits) {
    forces::playEffect(unit.getServices(), "solider_shoot");
  }
  forces::faceTowards(unit, dinoAt.x);
  const bool wasShooting = unit.getState() == MO_ATTACK;
  unit.setState(MO_ATTACK);
  // Taken before the lift, so a shell's picture is turned by the straight line to the dinosaur
  // while its flight direction includes the lift.
  const float aimDegrees = RadianToSpriteDegree(std::atan2(aim.y, aim.x));
  // An aim of (300, 40) with a lift of 100 becomes (300, 140), then about (0.91, 0.42) after
  // normalising.
  aim.y += static_cast<float>(engine::random(profile->liftMin, profile->liftMax));
  aim = aim.getNormalized();
  // The animation restarts with each aim only once the last one has played out, so it is
  // seen whole rather than frozen on its first frame.
  engine::Sprite* sprite = unit.getSprite();
  if (profile->loopFireAnimation) {
    if (!wasShooting) forces::playAnimation(unit.getServices(), sprite, fireAnimation, true);
  } else if (!wasShooting || sprite->getNumberOfRunningActions() == 0) {
    forces::playAnimation(unit.getServices(), sprite, fireAnimation, false);
  }
  if (fireTimer < 0) shoot(unit, aim, aimDegrees);
}

void Gunner::shoot(MapObject& unit, engine::Vec2 aim, float aimDegrees) {
  // Set before the bullet exists, so a bullet that fails to initialise still costs a reload.
  fireTimer = profile->reloadTime;
  engine::Sprite* sprite = unit.getSprite();
  const bool right = unit.getDirectionMove() == MO_DIR_RIGHT;
  const engine::Size size = sprite->getContentSize();

  if (muzzleFlash) {
    muzzleFlash->setPosition(engine::Vec2(right ? size.width - profile->flashInset : profile->flashInset,
                                          size.height + profile->flashAboveTop));
    forces::flashOnce(unit.getServices(), muzzleFlash.get(), profile->flashAnimation);
  }

  NormalBullet* bullet = NormalBullet::create();
  bullet->setIsCannon(profile->cannon);
  if (profile->cannon) bullet->setIsFlipped(right);
  bullet->setDamage(damage);
  bullet->setServices(unit.getServices());
  if (!bullet->init()) return;
  bullet->setParent(unit.getParentLayer());
  const engine::Vec2 at = unit.getUnitPosition();
  // At (500, 100) with a sprite 60 wide and 90 high, a soldier's bullet starts at height 160 and
  // at x 560 facing right or 440 facing left.
  bullet->setUnitPosition(engine::Vec2(right ? at.x + size.width : at.x - size.width,
                                       at.y + size.height + profile->shotAboveTop));
  if (profile->cannon) bullet->setRotation(right ? aimDegrees + 90 : aimDegrees - 90);
  bullet->setDirection(aim);
  if (MapGame* map = unit.getMap()) map->pushBullet(bullet);
  if (profile->shotSound) forces::playEffect(unit.getServices(), profile->shotSound);
}

// Leaves fireTimer alone; the next shot shows the flash again through flashOnce.
void Gunner::waitingFire() {
  if (muzzleFlash) muzzleFlash->setVisible(false);
}
