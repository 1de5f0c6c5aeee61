#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/forces/Vehicle.h"

// A police car: races along with its light flashing until its controller has it stop past
// the dinosaur (MO_ATTACK); it then brakes to rest, about 213 points further on, and lets
// its policemen out. With its men out it stands still for the rest of the level.
class PoliceCar : public Vehicle {
 public:
  [[nodiscard]] static PoliceCar* create();

  void createNewInstance() override;
  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void spawnHuman() override;

  float getBrakeSpeed() const { return brakeSpeed; }
  engine::Sprite* getLight() const { return light.get(); }

  static constexpr int kPoliceCarHp = 30;

 protected:
  PoliceCar() = default;

  engine::RefPtr<engine::Sprite> light;
  float brakeSpeed = 800;
};
