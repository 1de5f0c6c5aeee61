#pragma once

#include <functional>

#include "game/forces/Vehicle.h"

class Human;

// A civilian car or truck: drives through in its direction (no controller) and, wrecked,
// lets out the one to three people inside. It is also the jump mini game's obstacle, where
// it drives towards the runner without any map.
class Car : public Vehicle {
 public:
  [[nodiscard]] static Car* create();

  // One of the four car pictures.
  void createNewInstance() override;
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void spawnHuman() override;

  static constexpr int kCarHp = 30;

 protected:
  Car() = default;
};

// The passengers of a vehicle jump out of it: `numberHuman` people made by `createPerson`
// (not yet initialised), spread over the front half of the vehicle at its height plus
// `rise`, each given `bounding` and the score and power of `kind`, then handed to the map.
// With `ownGround` they stand where they are let out, otherwise on the vehicle's ground.
void releasePassengers(Vehicle& vehicle, const std::function<Human*()>& createPerson,
                       const engine::Rect& bounding, int kind, float rise, bool ownGround);
