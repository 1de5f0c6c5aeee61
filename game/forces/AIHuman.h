#pragma once

#include "game/forces/AIForce.h"

// A civilian: strolls now and then while the dinosaur is far, runs away from it when it
// comes near, and turns back from the level's edges. It re-plans only once it has nearly
// reached its last target.
class AIHuman : public AIForce {
 public:
  [[nodiscard]] static AIHuman* create();

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;
};
