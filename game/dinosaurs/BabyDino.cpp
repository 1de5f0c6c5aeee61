/*
 * Moves, turns and animates a sidekick, giving its kinds the shared pieces of their cycle. A kind
 * calls initKind to create the sprite, which several of the walking, facing and animation helpers
 * then use without testing it. updateCommon runs the base step and says whether the kind may go
 * on, and attackTimerRanOut says when its wait is over. directionMove and the mirroring of the
 * sprite change together in face, while moveDistance measures the current walk, 0 meaning that its
 * animation has yet to start.
 */
#include "game/dinosaurs/BabyDino.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "game/core/CameraMasks.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MapServices.h"

namespace {
constexpr int kSidekickSpriteDepth = 1;
const engine::Rect kKindBounding(-166, -9, 100, 120);
// Sidekicks never stray more than this from the player's dinosaur on a walk.
constexpr float kWalkBackAfter = 200;
// A walker turns on its own with a chance of 1 in 501 per step.
constexpr int kTurnOdds = 500;

engine::Sprite* worldSprite() {
  engine::Sprite* sprite = engine::Sprite::create();
  sprite->setCameraMask(kWorldCameraMask, true);
  return sprite;
}
}  // namespace

BabyDino::BabyDino() : MapObject(UNIT_OTHER) {}

bool BabyDino::init() {
  if (!GameUnit::init()) return false;
  hasTarget = false;
  enableGravity = true;
  // The sprite, the animations and the depth come with the kind (initKind).
  isAttacking = false;
  isMoving = false;
  return true;
}

void BabyDino::initKind(const std::string& move, const std::string& idle, engine::Vec2 anchor,
                        float firstAttack, float rest) {
  moveAnimation = move;
  idleAnimation = idle;
  // The sprite has to be in place before its anchor is set below; updateCommon returns false while
  // there is none.
  setSprite(worldSprite());
  zOrder = kSidekickSpriteDepth;
  bounding = kKindBounding;
  sprite->setAnchorPoint(anchor);
  attackTimer = firstAttack;
  coolDown = rest;
}

void BabyDino::update(float dt) {
  MapObject::update(dt);
  // With the default lifeTime of -1, or with 0, age never ends the sidekick.
  if (lifeTime > 0 && age > lifeTime) isDestroyed = true;
}

bool BabyDino::updateCommon(float dt) {
  // The qualified call runs this class's update even when a kind overrides it, so an override can
  // call updateCommon without recursing into itself.
  BabyDino::update(dt);
  return !isDestroyed && !isFrozen && sprite && map;
}

// The step that uses up the timer still returns false: with 0.01 left and a dt of 0.016 it drops
// to -0.006, and the next call returns true. It goes on returning true until the timer is set
// again.
bool BabyDino::attackTimerRanOut(float dt) {
  if (attackTimer > 0) {
    attackTimer -= dt;
    return false;
  }
  return true;
}

void BabyDino::walkStep(float step) {
  if (isAttacking || isDestroyed || !sprite) return;
  // The loop starts on the first step only; restarting it on each step would hold the picture at
  // its first frames.
  if (moveDistance == 0) runForever(moveAnimation);
  moveDistance += step;
  stepForward(step);
}

void BabyDino::stepForward(float step) {
  face(directionMove);
  const engine::Vec2 at = sprite->getPosition();
  sprite->setPosition(engine::Vec2(at.x + (directionMove == MO_DIR_RIGHT ? step : -step), at.y));
}

void BabyDino::face(MapObjectDirectionMove direction) {
  directionMove = direction;
  if (sprite) sprite->setFlippedX(direction == MO_DIR_LEFT);
}

void BabyDino::faceTowards(float x) {
  // The sprite's x loses its fraction before the comparison, and an equal x faces left: at 120.8 a
  // target at 120 is to the left.
  face(static_cast<int>(sprite->getPositionX()) < x ? MO_DIR_RIGHT : MO_DIR_LEFT);
}

void BabyDino::turnAround() { face(directionMove == MO_DIR_RIGHT ? MO_DIR_LEFT : MO_DIR_RIGHT); }

void BabyDino::faceDino() { faceTowards(dinoPosition().x); }

void BabyDino::wanderOnGround(float idleMarginX, float straying, float range, float step) {
  const engine::Vec2 at = sprite->getPosition();
  if (state == MO_IDLE) {
    if (!isViewable(at, idleMarginX, 200)) {
      state = MO_MOVE;
      // Zero makes the next walkStep start the walking animation. The walk itself begins on the
      // next call, because this one returns.
      moveDistance = 0;
    }
    return;
  }
  if (state != MO_MOVE) return;
  // This test comes before the range test, so a sidekick out of view walks on past its range: with
  // a range of 300 and 320 walked, it heads for the dinosaur instead of stopping.
  if (moveDistance > kWalkBackAfter && !isViewable(at, straying, 200)) {
    faceDino();
    walkStep(step);
  } else if (moveDistance < range) {
    if (engine::random(0, kTurnOdds) == 0) turnAround();
    walkStep(step);
  } else {
    MapObject::idle();
  }
}

void BabyDino::runForever(const std::string& animation) {
  sprite->stopAllActions();
  MapServices* shared = getServices();
  if (engine::Animate* animate = shared ? shared->getAnimate(animation) : nullptr) {
    sprite->runAction(engine::RepeatForever::create(animate));
  }
}

void BabyDino::runOnce(const std::string& animation, std::function<void()> then) {
  // This also drops the callback of an earlier runOnce that is still waiting, so an interrupted
  // animation does not call its `then`.
  sprite->stopAllActions();
  engine::CallFunc* call = engine::CallFunc::create(std::move(then));
  MapServices* shared = getServices();
  if (engine::Animate* animate = shared ? shared->getAnimate(animation) : nullptr) {
    sprite->runAction(engine::Sequence::create(animate, call));
  } else {
    // Without its picture the attack still ends.
    sprite->runAction(call);
  }
}

bool BabyDino::showsFrame(const std::string& animation, std::size_t index) const {
  engine::Animation* frames = engine::Director::getInstance()->getAnimationCache()->getAnimation(animation);
  // The index counts from 0: with 8 frames, 7 is the last that passes and 8 gives false.
  if (!frames || frames->getFrameCount() <= index) return false;
  return sprite->isFrameDisplayed(frames->getFrames()[index]);
}

engine::Vec2 BabyDino::dinoPosition() const {
  MapDino* dino = getLevelDino();
  return dino && dino->getSprite() ? dino->getPosition() : getUnitPosition();
}

bool BabyDino::isViewable(engine::Vec2 point, float marginX, float marginY) const {
  MapServices* shared = getServices();
  // Without services nothing counts as viewable, so wanderOnGround sets an idle sidekick walking.
  return shared && shared->isViewable(point, marginX, marginY);
}

engine::Rect BabyDino::spriteBox() const { return sprite ? sprite->getBoundingBox() : engine::Rect::ZERO; }
