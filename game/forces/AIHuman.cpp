#include "game/forces/AIHuman.h"

#include <cmath>

#include "engine/base/Random.h"
#include "game/world/MapObject.h"

namespace {
// Still this far from the last target: keep going.
constexpr float kOnTheWay = 100;
// This close to an edge of the level the person turns back.
constexpr float kEdge = 100;
constexpr float kDinoFar = 600;
constexpr float kDinoClose = 100;
}  // namespace

AIHuman* AIHuman::create() { return forces::createController<AIHuman>(); }

void AIHuman::decide(MapObject& unit, const Battlefield& field) {
  const engine::Vec2 at = unit.getUnitPosition();
  if (std::fabs(unit.getTargetPosition().x - at.x) > kOnTheWay) return;
  const float distance = static_cast<float>(engine::random(500, 1200));
  float x = 0;
  if (at.x < field.minX + kEdge) {
    x = at.x + distance;
  } else if (at.x > field.maxX - kEdge) {
    x = at.x - distance;
  } else {
    const float e = field.dino.x - at.x;
    if (std::fabs(e) > kDinoFar) {
      // Far from the dinosaur the person mostly stands or keeps strolling.
      const int k = engine::random(0, 30);
      if (k > 1) return;
      x = k == 0 ? at.x + distance : at.x - distance;
    } else if (std::fabs(e) < kDinoClose) {
      x = engine::random(0, 1) == 1 ? at.x + distance : at.x - distance;
    } else {
      x = e > 0 ? at.x - distance : at.x + distance;
    }
  }
  unit.setTargetPosition(engine::Vec2(x, at.y));
}
