/*
 * Turns walking people into shooters. Each kind's init() runs Human::init() and then arm(), which
 * sets the animations, the gun and the controller; from then on an update runs the person's own
 * step first and the gun after it. A dropped soldier also carries a parachute until he first
 * lands.
 */
#include "game/forces/ArmedPeople.h"

#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/forces/AIFightingDistance.h"
#include "game/forces/ForcesEffects.h"

namespace {
constexpr int kPersonTag = 1;
// The parachute hangs behind the soldier, above his head.
const engine::Vec2 kParachuteAt(45, 120);
constexpr int kParachuteDepth = -2;
}  // namespace

void ArmedHuman::update(float dt) {
  if (isDestroyed) return;
  Human::update(dt);
  // Tested again because the step above may have frozen or destroyed the person, who must not
  // shoot any more.
  if (isFrozen || isDestroyed) return;
  gun.step(*this, dt, moveAnimation);
}

void ArmedHuman::arm(const char* idleName, const char* run, const char* air, AIMapObject* brain) {
  idleAnimation = idleName;
  moveAnimation = run;
  fallAnimation = air;
  gun.arm(*this);
  idle();
  if (sprite) sprite->setTag(kPersonTag);
  brain->setMapObject(this);
  setController(brain);
}

Police* Police::create() {
  auto* person = new Police();
  person->autorelease();
  return person;
}

bool Police::init() {
  if (!Human::init()) return false;
  arm("police_idle", "police_run", "police_air", AIPolice::create());
  return true;
}

Soldier* Soldier::create() {
  auto* person = new Soldier();
  person->autorelease();
  return person;
}

bool Soldier::init() {
  if (!Human::init()) return false;
  arm("soldier_idle", "soldier_run", "soldier_air", AISoldier::create());
  if (isAirDrop && sprite) {
    parachute = forces::createFrameSprite("parachute.png");
    parachute->setPosition(kParachuteAt);
    sprite->addChild(parachute.get(), kParachuteDepth);
    parachute->setCameraMask(kWorldCameraMask, true);
    // Stays set after landing: a soldier who came from the sky stays in reach of the air bite.
    isFlyUnit = true;
  }
  return true;
}

// Clearing the flag makes the parachute work run once: a soldier who lands again later has none
// left to remove.
void Soldier::onHitGround() {
  Human::onHitGround();
  if (!isAirDrop) return;
  isAirDrop = false;
  removeParachute();
}

BazookaSoldier* BazookaSoldier::create() {
  auto* person = new BazookaSoldier();
  person->autorelease();
  return person;
}

bool BazookaSoldier::init() {
  if (!Human::init()) return false;
  arm("bazooka_idle", "bazooka_run", "bazooka_air", AIBazookaSoldier::create());
  return true;
}
