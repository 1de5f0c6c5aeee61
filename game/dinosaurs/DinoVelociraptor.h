#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/dinosaurs/BabyDino.h"

// The Velociraptor hunts people on foot: it runs to the first one in view, bites it once,
// rests three seconds and hunts again, leaping now and then as it runs.
class DinoVelociraptor : public BabyDino {
 public:
  [[nodiscard]] static DinoVelociraptor* create();

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void onHitGround() override;
  void move() override;

  virtual MapObject* getTargetMapObject() const { return targetMapObject.get(); }
  virtual void setTargetMapObject(MapObject* value) { targetMapObject = value; }

  // Keeps the target while it can still be reached, else takes the first person in view;
  // true only when a new target was taken.
  bool findTarget();

 private:
  DinoVelociraptor() = default;
  void seek();
  void attack();
  void attackFinish();
  void wander();
  void jump();

  // Held so that a person the map drops meanwhile is never reached through a stale pointer.
  engine::RefPtr<MapObject> targetMapObject;
  std::string attackAnimation;
  std::string jumpAnimation;
  bool bitePending = false;
};
