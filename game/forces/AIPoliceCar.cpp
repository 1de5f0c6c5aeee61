#include "game/forces/AIPoliceCar.h"

#include "engine/base/Random.h"
#include "game/world/MapObject.h"

namespace {
// The car stops at the latest this far from the level's end it drives towards.
constexpr float kEndMargin = 500;
}  // namespace

AIPoliceCar* AIPoliceCar::create() { return forces::createController<AIPoliceCar>(); }

void AIPoliceCar::decide(MapObject& unit, const Battlefield& field) {
  const float margin = static_cast<float>(engine::random(-200, 200));
  const float x = unit.getUnitPosition().x;
  const bool stop = unit.getDirectionMove() == MO_DIR_RIGHT
                        ? x > field.dino.x + margin || x > field.maxX - kEndMargin
                        : x < field.dino.x - margin || x < field.minX + kEndMargin;
  if (stop) unit.setState(MO_ATTACK);
}
