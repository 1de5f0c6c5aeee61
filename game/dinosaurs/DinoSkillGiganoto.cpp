/*
 * Drops asteroids around the dinosaur on a timer. active starts the animation and resets the count
 * and the timer; update then adds dt and, each time a second has filled up, drops one asteroid and
 * counts it, until the total is reached and the skill ends.
 */
#include "game/dinosaurs/DinoSkillGiganoto.h"

#include "engine/base/Random.h"
#include "game/dinosaurs/Dino.h"
#include "game/forces/BulletAsteroid.h"
#include "game/world/MapGame.h"

namespace {
constexpr float kAsteroidInterval = 1;
// The first asteroid comes this long after the roar.
constexpr float kFirstAsteroid = 0.2f;
constexpr float kFallFrom = 800;
}  // namespace

// The cast cuts off a fraction: strength 1.5 gives 3 asteroids.
DinoSkillGiganoto::DinoSkillGiganoto(Dino* dino)
    : DinoSkill(dino), asteroidTotal(static_cast<int>(strength + 2)) {}

bool DinoSkillGiganoto::active() {
  if (!mayStart()) return false;
  isActive = true;
  activeTime = 0;
  dino->doAction("skill");
  asteroidCount = 0;
  // Starting at 0.8 leaves 0.2 seconds to the first asteroid; the later ones need the full second.
  asteroidTimer = kAsteroidInterval - kFirstAsteroid;
  return true;
}

void DinoSkillGiganoto::update(float dt) {
  if (!isActive) return;
  DinoSkill::update(dt);
  asteroidTimer += dt;
  if (asteroidTimer < kAsteroidInterval) return;
  playEffect("dino_hitground");
  asteroidTimer = 0;
  // Counted before the drop, so a drop that finds no map still uses up its turn and the skill
  // comes to its end.
  ++asteroidCount;
  shakeCamera(25);
  dropAsteroid();
  if (asteroidCount >= asteroidTotal) deactive();
}

void DinoSkillGiganoto::dropAsteroid() {
  // Offsets within 200 points either side come twice as often as the farther ones.
  const int reach = engine::random(-200, 600);
  const float offset = static_cast<float>(engine::random(0, 1) == 0 ? -reach : reach);
  MapGame* on = map();
  if (!on) return;
  BulletAsteroid* asteroid = BulletAsteroid::create();
  asteroid->setServices(services());
  if (!asteroid->init()) return;
  asteroid->setParent(on->getLayer());
  asteroid->setDirection(engine::Vec2(0, -1));
  const engine::Vec2 at = dino->getPosition();
  asteroid->setUnitPosition(engine::Vec2(at.x + offset, at.y + kFallFrom));
  on->pushDinoBullet(asteroid);
}
