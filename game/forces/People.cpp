/*
 * Sets up a civilian and steps it each frame. init draws a look at random, derives the animation
 * names and the sex from it, and hands the person to an AIHuman. update then walks it towards
 * targetPosition through move until less than one step is left.
 */
#include "game/forces/People.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "game/forces/AIHuman.h"

namespace {
constexpr int kLooks = 10;
// Looks above this are women.
constexpr int kLastMaleLook = 5;
constexpr int kPersonTag = 1;

std::string lookAnimation(const char* action, int look) {
  char name[32];
  std::snprintf(name, sizeof name, "human_%s_%d", action, look);
  return name;
}
}  // namespace

People* People::create() {
  auto* person = new People();
  person->autorelease();
  return person;
}

bool People::init() {
  if (!Human::init()) return false;
  look = engine::random(1, kLooks);
  // A look of 7, for example, gives "human_idle_7", "human_run_7" and "human_air_7", and isMale
  // false.
  idleAnimation = lookAnimation("idle", look);
  moveAnimation = lookAnimation("run", look);
  fallAnimation = lookAnimation("air", look);
  isMale = look <= kLastMaleLook;
  idle();
  directionMove = engine::random(0, 1) == 1 ? MO_DIR_RIGHT : MO_DIR_LEFT;
  if (sprite) sprite->setTag(kPersonTag);
  AIHuman* brain = AIHuman::create();
  brain->setMapObject(this);
  setController(brain);
  return true;
}

void People::update(float dt) {
  Human::update(dt);
  if (isFrozen || isDestroyed || isAir) return;
  // The flung and the dead neither stand up nor walk: a dead person lies until removed.
  if (state == MO_THROWN || state == MO_DEAD) return;
  // Arrival means being nearer than one step: a full step from there would overshoot, and the
  // person would jitter to and fro around the target.
  if (std::fabs(targetPosition.x - getUnitPosition().x) < speed) {
    if (state != MO_IDLE) idle();
  } else {
    move();
  }
}
