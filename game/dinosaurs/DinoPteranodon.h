#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/dinosaurs/BabyFlyer.h"

// The Pteranodon dives at what flies or stands high (helicopters, parachutists, people on
// roofs): it climbs or sinks to its target's height, then dives 500 points through it.
class DinoPteranodon : public BabyFlyer {
 public:
  [[nodiscard]] static DinoPteranodon* create();

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void onHitGround() override;
  void move() override;

  virtual MapObject* getTargetMapObject() const { return targetMapObject.get(); }
  virtual void setTargetMapObject(MapObject* value) { targetMapObject = value; }
  // Keeps a target still high and in view, else takes the first one high above the
  // street; true only when a new target was taken.
  bool findTarget();

 private:
  DinoPteranodon() = default;
  void seek();
  void diveStep();
  void hitInPath(float dt);

  engine::RefPtr<MapObject> targetMapObject;
  std::string attackAnimation;
  float hitTimer = 0;
};
