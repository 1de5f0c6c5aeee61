/*
 * Decides where soldiers, tanks and policemen go next, by distance from the dinosaur along the
 * street. Each decide() picks a rule and passes it through retarget() to keepFightingDistance(),
 * which judges the unit's current target, not its position. Only when that yields a new x is the
 * unit's target replaced, at the dinosaur's height.
 */
#include "game/forces/AIFightingDistance.h"

#include <cmath>

#include "engine/base/Random.h"
#include "game/world/MapObject.h"

namespace {

// In each rule minDistance is no less than near, so a fresh spot does not fall into the coin-toss
// zone until the dinosaur moves.
constexpr FightingDistance kBazooka{400, 1000, 600, 400, 20};
constexpr FightingDistance kTank{400, 600, 600, 400, 20};
constexpr FightingDistance kPolice{200, 800, 600, 200, 15};
// A policeman this far from the dinosaur and from his target keeps going.
constexpr float kPoliceFarFromDino = 800;
constexpr float kPoliceFarFromTarget = 300;
constexpr int kPoliceBeyondTargetChance = 20;

void retarget(MapObject& unit, const FightingDistance& rule, const Battlefield& field, int beyondChance) {
  float x = 0;
  if (keepFightingDistance(rule, unit.getTargetPosition().x, field.dino.x, beyondChance, x)) {
    unit.setTargetPosition(engine::Vec2(x, field.dino.y));
  }
}

}  // namespace

bool keepFightingDistance(const FightingDistance& rule, float targetX, float dinoX, int beyondTargetChance,
                          float& newX) {
  // Positive when the target lies to the right of the dinosaur.
  const float d = targetX - dinoX;
  const float distance = static_cast<float>(engine::random(rule.minDistance, rule.maxDistance));
  const float far = static_cast<float>(rule.far);
  if (d > far) {
    const bool beyond = beyondTargetChance > 0 && engine::random(0, beyondTargetChance) == 0;
    // With the dinosaur at 1000, d 900 and distance 300, the new x is 2200 beyond the target, else
    // 1300.
    newX = beyond ? dinoX + d + distance : dinoX + distance;
    return true;
  }
  if (d < -far) {
    const bool beyond = beyondTargetChance > 0 && engine::random(0, beyondTargetChance) == 0;
    newX = beyond ? dinoX + d - distance : dinoX - distance;
    return true;
  }
  if (std::fabs(d) < static_cast<float>(rule.near)) {
    newX = engine::random(0, 1) == 1 ? dinoX + distance : dinoX - distance;
    return true;
  }
  // With restlessness 20, two of the 21 draws move the unit and the other 19 keep its target.
  const int k = engine::random(0, rule.restlessness);
  if (k > 1) return false;
  newX = k == 0 ? dinoX - distance : dinoX + distance;
  return true;
}

AISoldier* AISoldier::create() { return forces::createController<AISoldier>(); }

AISoldier::AISoldier() : distanceOffset(engine::random(0, 200)) {}

void AISoldier::decide(MapObject& unit, const Battlefield& field) {
  // The offset shifts all four distances alike: at 200 the soldier draws from 100 to 700, with far
  // 400 and near 100.
  const FightingDistance rule{300 - distanceOffset, 900 - distanceOffset, 600 - distanceOffset,
                              300 - distanceOffset, 25};
  retarget(unit, rule, field, 0);
}

AIBazookaSoldier* AIBazookaSoldier::create() { return forces::createController<AIBazookaSoldier>(); }

void AIBazookaSoldier::decide(MapObject& unit, const Battlefield& field) {
  retarget(unit, kBazooka, field, 0);
}

AITank* AITank::create() { return forces::createController<AITank>(); }

void AITank::decide(MapObject& unit, const Battlefield& field) { retarget(unit, kTank, field, 0); }

AIPolice* AIPolice::create() { return forces::createController<AIPolice>(); }

void AIPolice::decide(MapObject& unit, const Battlefield& field) {
  const float targetX = unit.getTargetPosition().x;
  // Both distances are measured from his target: it lies over 800 from the dinosaur and he still
  // has over 300 to go.
  if (std::fabs(targetX - field.dino.x) > kPoliceFarFromDino &&
      std::fabs(targetX - unit.getUnitPosition().x) > kPoliceFarFromTarget) {
    return;
  }
  retarget(unit, kPolice, field, kPoliceBeyondTargetChance);
}
