#include "game/forces/Human.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionRotate.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/forces/ForcesEffects.h"
#include "game/forces/PersonMotion.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"

namespace {

// An eating bite reaches people this far from the mouth, which lies 20 points ahead of a
// dinosaur facing right and 50 behind one facing left (its picture is not symmetric).
constexpr float kMouthReach = 170;
constexpr float kMouthRight = 20;
constexpr float kMouthLeft = -50;
// The throw: from above the dinosaur's head, up and towards the mouth.
constexpr float kThrowAboveDino = 120;
constexpr float kThrowSpeedUp = 650;
constexpr float kThrowSideFactor = 1.8f;
// Only a person coming down this fast lands in the mouth.
constexpr float kEatenFallSpeed = -480;
constexpr float kKnockUpSpeed = 400;
constexpr int kKnockUpSideways = 200;
constexpr float kParachuteTurnSeconds = 0.3f;
constexpr float kLyingDeadSeconds = 1;

}  // namespace

void Human::createNewInstance() {
  MapObject::createNewInstance();
  sprite->setRotation(0);
  sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
}

bool Human::init() {
  if (!GameUnit::init()) return false;
  isDestroyed = false;
  enableGravity = true;
  isMale = true;
  if (sprite) targetPosition = sprite->getPosition();
  speed = 3 + 0.3f * static_cast<float>(engine::random(0, 5));
  if (sprite && sprite->getPositionY() < groundLevel) groundLevel = sprite->getPositionY();
  parachute = nullptr;
  return true;
}

void Human::update(float dt) {
  if (isDestroyed) return;
  updateMapObject(dt);
  if (isFrozen || isDestroyed) return;
  MapDino* dino = getLevelDino();
  if (dino && dino->getState() == DINO_PRE_EAT) testEaten(*dino);
}

void Human::testEaten(MapDino& dino) {
  if (!sprite || !dino.getSprite()) return;
  if (velocityY > kEatenFallSpeed) return;
  if (!dino.getSprite()->getBoundingBox().intersectsRect(getBoundingBox())) return;
  isDestroyed = true;
  dino.hpUp(kEatenHeal);
  // A gold reward from somewhere on the person; a civilian sometimes carries a fortune.
  const engine::Vec2 from = getPosition() + engine::Vec2(static_cast<float>(engine::random(-150, 150)),
                                                         static_cast<float>(engine::random(-100, 100)));
  int gold = engine::random(1, 10);
  if (power == 0) {
    const int m = engine::random(0, 100);
    if (m <= 5) gold *= 10;
    if (m == 20) gold *= 100;
  }
  if (MapLevel* level = map ? map->getLevel() : nullptr) level->playMoneyEffect(0, gold, from);
}

void Human::beAttacked() {
  if (isFrozen) unFreeze();
  if (state == MO_DEAD) return;
  MapDino* dino = getLevelDino();
  if (dino && dino->getState() == DINO_PRE_EAT && !isAirDrop) {
    throwIntoMouth(*dino);
    return;
  }
  power = 0;
  if (isAirDrop) {
    // Shot out of the sky: the parachute is gone and the soldier drops at full weight.
    removeParachute();
    isAirDrop = false;
    if (sprite) sprite->runAction(engine::RotateBy::create(kParachuteTurnSeconds, 90));
    state = MO_DEAD;
    return;
  }
  forces::knockAway(*this);
}

void Human::throwIntoMouth(MapDino& dino) {
  const engine::Vec2 dinoAt = dino.getUnitPosition();
  const float x = getUnitPosition().x;
  const float r = dinoAt.x - x + (dino.getDirectionMove() == MOVE_RIGHT ? kMouthRight : kMouthLeft);
  if (std::fabs(r) > kMouthReach) {
    // Out of the mouth's reach: the bite only knocks it away.
    power = 0;
    forces::knockAway(*this);
    return;
  }
  forces::playEffect(getServices(), isMale ? "man_yell_1" : "woman_yell");
  setUnitPosition(engine::Vec2(x, dinoAt.y + kThrowAboveDino));
  velocityY = kThrowSpeedUp;
  velocityX = kThrowSideFactor * r;
  state = MO_THROWN;
}

void Human::onFallToAir() { forces::startFalling(*this, fallAnimation); }

void Human::onHitGround() {
  if (state == MO_THROWN) {
    if (engine::random(0, 1) == 1) {
      onSurvive();
      return;
    }
    lieDead();
    return;
  }
  if (state == MO_DEAD) lieDead();
}

void Human::lieDead() {
  state = MO_DEAD;
  power = 0;
  if (!sprite) return;
  sprite->stopAllActions();
  sprite->setRotation(90);
  sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kLyingDeadSeconds),
                                             engine::CallFunc::create([this] { dead(); })));
}

void Human::onSurvive() {
  // Standing again, with the idle animation instead of the tumble.
  idle();
  if (sprite) sprite->setRotation(0);
}

void Human::dead() { isDestroyed = true; }

void Human::knockUp() {
  velocityY = isAirDrop ? 0 : kKnockUpSpeed;
  velocityX = static_cast<float>(engine::random(-kKnockUpSideways, kKnockUpSideways));
}

void Human::move() { forces::walkTowardsTarget(*this, moveAnimation); }

void Human::removeParachute() {
  if (!parachute) return;
  parachute->removeFromParent();
  parachute = nullptr;
}
