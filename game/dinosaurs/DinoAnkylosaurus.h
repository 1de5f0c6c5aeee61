#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/dinosaurs/BabyDino.h"

class Building;

// The Ankylosaurus clubs buildings with its tail: it walks up to the first standing
// building in view, turns its back to it and strikes, breaking a block each time, again
// and again until a one-in-six chance (or the building's fall) sends it wandering.
class DinoAnkylosaurus : public BabyDino {
 public:
  [[nodiscard]] static DinoAnkylosaurus* create();
  ~DinoAnkylosaurus() override;

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void onHitGround() override;
  void move() override;

  Building* getTarget() const { return target.get(); }
  // Keeps a standing target, else takes the first standing building in view; true only
  // when a new target was taken.
  bool findTarget();

 private:
  DinoAnkylosaurus() = default;
  void seek();
  void attack(float dt);
  void attackFinish();
  bool targetStands() const;

  engine::RefPtr<Building> target;
  std::string attackAnimation;
  bool hitPending = false;
  float hitTime = 0;
};
