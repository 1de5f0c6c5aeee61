#pragma once

#include <string>

#include "game/dinosaurs/BabyDino.h"

// The Triceratops charges down the street past the player's dinosaur, smashing the
// vehicles and knocking up the people in its path; it rests longer after a charge that
// hit a vehicle.
class DinoTriceratops : public BabyDino {
 public:
  [[nodiscard]] static DinoTriceratops* create();

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void onHitGround() override;
  void move() override;

  int getHitCount() const { return hitCount; }

 private:
  DinoTriceratops() = default;
  void chargeStep();
  void hitInPath(float dt);

  std::string attackAnimation;
  int hitCount = 0;
  float hitTimer = 0;
};
