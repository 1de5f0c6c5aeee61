#pragma once

#include "game/forces/Human.h"

// A civilian: one of ten looks (the last five women), strolling and fleeing as its
// controller (AIHuman) decides, standing where it has arrived.
class People : public Human {
 public:
  [[nodiscard]] static People* create();

  [[nodiscard]] bool init() override;
  void update(float dt) override;

  int getLook() const { return look; }

 protected:
  People() = default;

  int look = 1;
};
