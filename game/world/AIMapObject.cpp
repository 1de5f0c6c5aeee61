/*
 * Paces a controller's decisions by counting executeTimer down between calls to execute.
 */
#include "game/world/AIMapObject.h"

namespace {
constexpr float kDecisionInterval = 0.5f;
}

void AIMapObject::update(float dt) {
  if (executeTimer <= 0) {
    execute();
    executeTimer = kDecisionInterval;
  }
  executeTimer -= dt;
}
