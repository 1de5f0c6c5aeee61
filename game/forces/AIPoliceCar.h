#pragma once

#include "game/forces/AIForce.h"

// The police car: it drives on in its direction until it has passed the dinosaur by a
// random margin, or nears the end of the level, and is then told to stop (MO_ATTACK) and
// let its policemen out.
class AIPoliceCar : public AIForce {
 public:
  [[nodiscard]] static AIPoliceCar* create();

 protected:
  void decide(MapObject& unit, const Battlefield& field) override;
};
