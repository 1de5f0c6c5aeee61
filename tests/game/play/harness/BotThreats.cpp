/*
 * Judges how dangerous a unit is and predicts which projectiles will hit the dinosaur.
 * incomingStrikes turns each live, heavy enough bullet into a plain TracedProjectile, and
 * traceStrike intersects its straight path with the dinosaur's body box. Nothing is kept between
 * calls, so the answers hold for the frame they were asked in.
 */
#include "game/play/harness/BotThreats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/forces/Aircraft.h"
#include "game/forces/ArmedPeople.h"
#include "game/forces/ArmouredVehicles.h"
#include "game/forces/BulletRocket.h"
#include "game/forces/NormalBullet.h"
#include "game/forces/Sheriff.h"
#include "game/world/MapObject.h"

namespace {

// Damage per second while firing, from the units' guns: the jeep's and the helicopter's
// bursts of 30 × 4 with their pauses, the tank's 50 every 2.5 s, a soldier's 3 every 0.5 s.
constexpr float kTankThreat = 20;
constexpr float kJeepThreat = 9;
constexpr float kHelicopterThreat = 8;
constexpr float kPoliceHelicopterThreat = 4;
constexpr float kSheriffThreat = 10;
constexpr float kBazookaThreat = 7;
constexpr float kSoldierThreat = 6;
constexpr float kPoliceThreat = 2;

// The time until a ray from `from` along `direction` enters the box, in points of travel, or
// none when it misses it.
float entryDistance(engine::Vec2 from, engine::Vec2 direction, const engine::Rect& box) {
  // Each axis gives an interval of travel in which the ray lies between the box's two sides, and
  // the ray is in the box where the intervals overlap. From x = 0 along (1, 0), a box from 100 to
  // 140 gives 100 to 140, so the entry is 100. Starting enter at 0 makes a start inside the box
  // return 0 and rejects boxes behind the ray.
  float enter = 0;
  float leave = std::numeric_limits<float>::max();
  const float origin[2] = {from.x, from.y};
  const float step[2] = {direction.x, direction.y};
  const float low[2] = {box.getMinX(), box.getMinY()};
  const float high[2] = {box.getMaxX(), box.getMaxY()};
  for (int axis = 0; axis < 2; ++axis) {
    // A ray parallel to this axis never crosses its sides: it is between them for the whole path
    // or not at all, and the division below would be by nearly zero.
    if (std::fabs(step[axis]) < 1e-6f) {
      if (origin[axis] < low[axis] || origin[axis] > high[axis]) return -1;
      continue;
    }
    float a = (low[axis] - origin[axis]) / step[axis];
    float b = (high[axis] - origin[axis]) / step[axis];
    // A negative step meets the high side first, so the two crossings are put in order.
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return -1;
  }
  return enter;
}

}  // namespace

float threatOf(const MapObject& unit) {
  if (unit.getIsDestroyed() || unit.getState() == MO_DEAD || unit.getCurrentHp() <= 0) return 0;
  // The first matching type wins, so a class derived from another one in this list has to be
  // tested before its base.
  if (dynamic_cast<const Tank*>(&unit)) return kTankThreat;
  if (dynamic_cast<const Jeep*>(&unit)) return kJeepThreat;
  if (dynamic_cast<const Helicopter*>(&unit)) return kHelicopterThreat;
  if (dynamic_cast<const PoliceHelicopter*>(&unit)) return kPoliceHelicopterThreat;
  if (dynamic_cast<const Sheriff*>(&unit)) return kSheriffThreat;
  if (dynamic_cast<const BazookaSoldier*>(&unit)) return kBazookaThreat;
  if (dynamic_cast<const Soldier*>(&unit)) return kSoldierThreat;
  if (dynamic_cast<const Police*>(&unit)) return kPoliceThreat;
  return 0;
}

bool traceStrike(const TracedProjectile& projectile, const engine::Rect& body, float horizonFrames,
                 IncomingStrike& strike) {
  // A projectile at rest never arrives, and its speed is the divisor below.
  if (projectile.speed <= 0) return false;
  const float travel = entryDistance(projectile.position, projectile.direction, body);
  if (travel < 0) return false;
  // Travel counts in lengths of direction, so this gives frames when direction has length one: 300
  // points at 10 per frame are 30 frames.
  const float frames = travel / projectile.speed;
  if (frames > horizonFrames) return false;
  strike.frames = frames;
  strike.impactX = projectile.position.x + projectile.direction.x * travel;
  strike.rocket = projectile.rocket;
  strike.damage = projectile.damage;
  return true;
}

std::vector<IncomingStrike> incomingStrikes(const std::vector<const MapBullet*>& bullets, engine::Vec2 dino,
                                            float bodyHeight, float bodyHalfWidth, int minDamage,
                                            float horizonFrames) {
  std::vector<IncomingStrike> strikes;
  // The box stands on the feet at dino.y and is centred on dino.x: at x = 500 with a half width of
  // 40 it runs from 460 to 540.
  const engine::Rect body(dino.x - bodyHalfWidth, dino.y, 2 * bodyHalfWidth, bodyHeight);
  for (const MapBullet* bullet : bullets) {
    // The list must hold no null pointers, as each one is read here unchecked.
    if (bullet->getIsDestroyed() || bullet->getDamage() < minDamage) continue;
    const auto* flying = dynamic_cast<const Bullet*>(bullet);
    if (!flying) continue;
    const TracedProjectile projectile{bullet->getUnitPosition(), flying->getDirection(), flying->getSpeed(),
                                      bullet->getDamage(), dynamic_cast<const BulletRocket*>(bullet) != nullptr};
    IncomingStrike strike;
    if (traceStrike(projectile, body, horizonFrames, strike)) strikes.push_back(strike);
  }
  std::sort(strikes.begin(), strikes.end(),
            [](const IncomingStrike& a, const IncomingStrike& b) { return a.frames < b.frames; });
  return strikes;
}
