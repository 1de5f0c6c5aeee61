/*
 * Sets up the player's dinosaur from the profile and advances it frame by frame. The owner hands
 * over the services and the sprite, then calls init, which also creates the skill that update
 * relies on. update runs the timers and the skill first, then starts a queued jump or bite if it
 * can, and otherwise climbs, walks or idles. canAct ties this together: lockInState and doAction
 * clear it, and idle sets it again, often as the callback that ends an animation. Starting an
 * animation stops all the sprite's other actions.
 */
#include "game/dinosaurs/Dino.h"

#include <cstdio>
#include <optional>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "game/data/GameData.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/DinoSkill.h"
#include "game/dinosaurs/DinoSkillFactory.h"
#include "game/world/Building.h"
#include "game/world/MapServices.h"

namespace {

// The running and walking pictures play faster on a faster dinosaur: this many seconds per
// frame at a step of one point per frame.
constexpr double kRunFrameTimeAtUnitSpeed = 0.328;

struct DinoKind {
  engine::Vec2 anchor;
  float skillRechargeRate;  // part of the cooldown regained per second
};

DinoKind kindOf(MainDinoType type) {
  switch (type) {
    case MAIN_TREX: return {{0.5f, 0.23f}, 0.04f};
    case MAIN_GIGANOTO: return {{0.5f, 0.26f}, 0.04f};
    case MAIN_SPINO: return {{0.5f, 0.26f}, 0.035f};
    case MAIN_ACROCANTHO: return {{0.5f, 0.26f}, 0.07f};
    case MAIN_YUTYRANNUS: return {{0.5f, 0.23f}, 0.03f};
    case MAIN_GIGANTORAPTOR: return {{0.5f, 0.23f}, 0.04f};
  }
  ENGINE_ASSERT(false, "not a main dinosaur");
  // An unknown type that gets past the assert plays with the values of MAIN_TREX.
  return {{0.5f, 0.23f}, 0.04f};
}

}  // namespace

// The object comes back autoreleased and not yet initialised: the owner has to retain it, then
// give it services and a sprite before calling init.
Dino* Dino::create() {
  auto* dino = new Dino();
  dino->autorelease();
  return dino;
}

Dino::~Dino() {
  // The running actions call back into this object: they must not outlive it.
  if (sprite) {
    sprite->stopAllActions();
    removeFromLayer();
  }
}

bool Dino::init() {
  ENGINE_ASSERT(sprite, "the dinosaur is given its sprite before init");
  if (!GameUnit::init()) return false;
  ENGINE_ASSERT(services, "the dinosaur is handed its services before init");
  const PlayerInfo* player = &profile();

  isPassing = false;
  hitFlashTime = 0;
  isPowerUp = false;
  damageRegistance = 0;
  powerUpTime = 0;
  enableGravity = true;
  hasTarget = false;
  sprite->setFlippedX(true);  // facing right

  speed = maxSpeed = player->getDinoSpeed() / 10;
  queueMove = false;
  queueClimb = false;

  state = DINO_IDLE;
  runForever(isAir ? "air" : "idle");
  canAct = true;
  isEating = false;

  groundLevel -= 10;

  isClimbing = false;
  isNearHuman = false;
  isNearVehicle = false;
  isAttack = false;
  targetBuilding = nullptr;
  queuedAction = DINO_IDLE;
  queuedActionTime = 0;
  // A map set before init is lost here, so setMap has to come after it.
  map = nullptr;
  damageReceive = 0;
  moneyCollect = 0;
  numberHumanKilled = 0;
  numberVehicleKilled = 0;
  numberBuildingKilled = 0;
  directionMove = MOVE_RIGHT;
  directionClimb = CLIMB_UP;

  hp = currentHp = static_cast<int>(player->getDinoHeal());

  // The test keeps the division below from dividing by zero. At a speed of 4 a frame lasts 0.328 /
  // 4 = 0.082 seconds.
  if (speed > 0) {
    const float frameTime = static_cast<float>(kRunFrameTimeAtUnitSpeed / static_cast<double>(speed));
    engine::AnimationCache* animations = engine::Director::getInstance()->getAnimationCache();
    for (const char* action : {"run", "walk"}) {
      const std::string name = player->getMainDinoName() + "_" + action;
      if (engine::Animation* animation = animations->getAnimation(name)) {
        // This changes the animation held in the shared cache, so it has to happen before "run" or
        // "walk" is turned into an action.
        animation->setDelayPerUnit(frameTime);
      } else {
        reportMissing(name);
      }
    }
  } else {
    engine::logError("CONTENT", "%s: the walking speed of level %d is %g; the dinosaur cannot walk",
                     GameData::kUpgradeTableFile, player->getDinoSpeedLevel(), static_cast<double>(speed));
  }

  jumpPower = player->getDinoJump() * 10;
  biteTimer = 0.5f;
  biteInterval = 0.5f;
  // The skill starts uncharged: 1 is the full wait and 0 means ready.
  currentSkillCooldown = 1;
  isPlayInMinigame = false;

  bounding = engine::Rect(-166, -9, 81, 120);
  climbBox = engine::Rect(-100, 90, 30, 80);
  groundBox = engine::Rect(-170, -5, 120, 120);
  airBox = engine::Rect(-150, 45, 120, 180);
  hurtBoxes = {engine::Rect(-50, 10, 110, 140), engine::Rect(-140, 120, 115, 75),
               engine::Rect(-20, 20, 110, 110), engine::Rect(-100, 115, 110, 75)};

  initDinoType();
  return true;
}

void Dino::initDinoType() {
  const MainDinoType type = profile().getSelectedMain();
  const DinoKind kind = kindOf(type);
  sprite->setAnchorPoint(kind.anchor);
  skillRechargeRate = kind.skillRechargeRate;
  // update uses the skill without a null test, so one has to be set before the first frame.
  setSkill(createDinoSkill(type, this));
}

void Dino::setSkill(DinoSkill* value) { dinoSkill = value; }

void Dino::update(float dt) {
  updateGameUnit(dt);

  // The end of an endless-mode city: the dinosaur runs off to the right on its own.
  if (isPassing && !dinoSkill->isLockMove()) {
    isClimbing = false;
    enableGravity = true;
    directionMove = MOVE_RIGHT;
    move();
    return;
  }

  if (currentSkillCooldown > 0) {
    // Recharging stands still while the skill is active. At a rate of 0.04 the full wait is 25
    // seconds, and a power-up doubles the pace while it lasts.
    const float factor = dinoSkill->getIsActive() ? 0.0f : (isPowerUp ? 2.0f : 1.0f);
    currentSkillCooldown -= skillRechargeRate * dt * factor;
  } else {
    // The last subtraction can end slightly below zero; the next frame settles it at exactly 0.
    currentSkillCooldown = 0;
  }

  biteTimer += dt;

  if (hitFlashTime > 0) {
    hitFlashTime -= dt;
    if (hitFlashTime <= 0) sprite->setColor(engine::Color3B::WHITE);
  }

  if (isPowerUp) {
    powerUpTime -= dt;
    if (powerUpTime <= 0) endPowerUp();
  }

  queuedActionTime -= dt;

  // The building is not retained, so the pointer is dropped as soon as the collapse begins. Doing
  // it before the climbing branch below lets the dinosaur fall in this same frame.
  if (isClimbing && targetBuilding && targetBuilding->getIsCollapsing()) {
    targetBuilding = nullptr;
    isClimbing = false;
    enableGravity = true;
  }

  // The skill runs before the commands: if it locks the dinosaur here, a queued jump or bite is
  // already held back in this frame.
  dinoSkill->update(dt);

  if (canAct && queuedActionTime > 0) {
    // A queued jump waits while the dinosaur is in the air. Clearing after the call also
    // drops a command that the call queued again.
    if (queuedAction == DINO_JUMP && !isAir) {
      jump();
      queuedAction = DINO_IDLE;
      return;
    }
    if (queuedAction == DINO_PRE_EAT) {
      bite();
      queuedAction = DINO_IDLE;
      return;
    }
  }

  // On a wall queueMove is neither read nor cleared in this branch; only climbing steps count.
  if (isClimbing) {
    if (queueClimb) {
      climb();
      queueClimb = false;
    } else if (canAct) {
      idleClimb();
    }
  } else if (queueMove) {
    move();
    queueMove = false;
  } else if (canAct && state != DINO_LAND && !isAir) {
    idle();
  }
}

void Dino::idle() {
  maybeRoar();
  // Both flags are reset before the early return, so a call that finds the state already idle
  // still unlocks the dinosaur.
  canAct = true;
  isEating = false;
  if (state == DINO_IDLE) return;  // the idle loop goes on
  state = DINO_IDLE;
  runForever(isAir ? "air" : "idle");
}

bool Dino::skill() {
  if (currentSkillCooldown > 0) return false;
  if (!dinoSkill->active()) return false;
  // The charge is spent only once the skill has accepted; a refused attempt costs nothing.
  currentSkillCooldown = 1;
  return true;
}

void Dino::lockInState(DinoState value, bool /*flag*/) {
  // No animation starts here and the old one runs on. A callback left from it could call idle()
  // and end the lock early.
  state = value;
  canAct = false;
}

void Dino::doAction(const std::string& action) {
  state = DINO_ACTION;
  runOnce(action, [this] { idle(); });
  canAct = false;
}

engine::Animate* Dino::getAnimate(const std::string& action) {
  const std::string name = profile().getMainDinoName() + "_" + action;
  engine::Animate* animate = services->getAnimate(name);
  if (!animate) reportMissing(name);
  return animate;
}

void Dino::runOnce(const std::string& action, std::function<void()> then) {
  // Stopping the actions drops the callback of an interrupted step too, so whatever interrupts a
  // locked action has to see that canAct is set again.
  sprite->stopAllActions();
  engine::Animate* animate = getAnimate(action);
  if (then) {
    // Without its picture the step still ends, so the dinosaur never stays locked.
    engine::CallFunc* call = engine::CallFunc::create(std::move(then));
    if (animate) {
      sprite->runAction(engine::Sequence::create(animate, call));
    } else {
      sprite->runAction(call);
    }
  } else if (animate) {
    sprite->runAction(animate);
  }
}

void Dino::runForever(const std::string& action) {
  sprite->stopAllActions();
  if (engine::Animate* animate = getAnimate(action))
    sprite->runAction(engine::RepeatForever::create(animate));
}

void Dino::reportMissing(const std::string& name) {
  // insert reports whether the name was new, so a repeated name returns before logging.
  if (!reportedMissing.insert(name).second) return;
  engine::logError("CONTENT", "dino/dino_%s.xml: no animation \"%s\"",
                   profile().getMainDinoName().c_str(), name.c_str());
}

void Dino::maybeRoar() {
  // idle() comes here on each idle frame, so at 60 frames per second a roar falls about every 2.8
  // seconds on average (1001 / 6 = 167 frames).
  if (!isNotMenu || engine::random(0, 1000) > 5) return;
  char name[16];
  std::snprintf(name, sizeof name, "dino_idle_%d", engine::random(1, 3));
  playEffect(name);
}

void Dino::queue(DinoState command) {
  // Long enough to bridge the end of most animations, short enough not to surprise.
  queuedActionTime = 0.3f;
  // There is room for one command: a new one replaces the one waiting and starts its time afresh.
  queuedAction = command;
}

void Dino::playEffect(const std::string& name) { services->playEffect(name); }

PlayerInfo& Dino::profile() const {
  // create() hands out a dinosaur without services, so reading the profile too early is caught
  // here.
  ENGINE_ASSERT(services, "the dinosaur is handed its services before it plays");
  return services->getProfile();
}

void Dino::createParticleOnSprite(const std::string& file) {
  // Half-way across the picture, 100 points up: about the dinosaur's chest.
  const engine::Vec2 at(sprite->getContentSize().width / 2, 100);
  services->createParticle(at, sprite, file, std::nullopt);
}
