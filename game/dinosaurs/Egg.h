#pragma once

#include <functional>
#include <string>

#include "game/world/MapObject.h"

// The egg the Gigantoraptor lays: it lies where it was laid, wobbling, and hatches once
// its time has come by calling back whoever laid it; then it is gone.
class Egg : public MapObject {
 public:
  [[nodiscard]] static Egg* create();
  ~Egg() override = default;

  void update(float dt) override;
  // The map-object sprite running the egg's animation.
  void createNewInstance() override;

  virtual float getHatchTime() const { return hatchTime; }
  virtual void setHatchTime(float value) { hatchTime = value; }
  virtual const std::string& getEggAnimationName() const { return eggAnimationName; }
  virtual void setEggAnimationName(const std::string& value) { eggAnimationName = value; }
  // Called once, when the egg hatches.
  void setHatchCallback(std::function<void()> value) { hatchCallback = std::move(value); }

 private:
  Egg() : MapObject(UNIT_OTHER) {}

  float hatchTime = 0;  // seconds after it was laid
  std::string eggAnimationName;
  std::function<void()> hatchCallback;
};
