#pragma once

#include <string>

#include "engine/base/Vector.h"
#include "game/dinosaurs/BabyDino.h"

class Building;

// The Stegosaurus curls up and rolls down the street towards the player's dinosaur,
// bouncing off the buildings it strikes (each at most once per roll, a block from each)
// and off the vehicles in its way.
class DinoStegosaurus : public BabyDino {
 public:
  [[nodiscard]] static DinoStegosaurus* create();
  ~DinoStegosaurus() override;

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void onHitGround() override;
  void move() override;

  const engine::Vector<Building*>& getHitBuildings() const { return hitBuildings; }

 private:
  DinoStegosaurus() = default;
  void rollStep();
  void hitInPath(float dt);

  engine::Vector<Building*> hitBuildings;
  std::string attackAnimation;
  float hitTimer = 0;
};
