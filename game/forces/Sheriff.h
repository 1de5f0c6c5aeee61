#pragma once

#include "game/forces/Gunner.h"
#include "game/world/MapObject.h"

// The sheriff, who comes when the waves have run out: the target of the survive-the-waves
// objective. He shoots like a policeman, but harder and further; any hit kills him, he
// cannot be eaten, and his body stays on the map until the level ends (his hit points,
// not his removal, tell the map he is dead).
class Sheriff : public MapObject {
 public:
  [[nodiscard]] static Sheriff* create();

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void beAttacked() override;
  void onHitGround() override;
  void onFallToAir() override;
  void move() override;
  void createNewInstance() override;

  void fire() { gun.fire(*this); }
  void waitingFire() { gun.waitingFire(); }
  const Gunner& getGun() const { return gun; }

  static constexpr int kTag = 7;

 protected:
  Sheriff() : MapObject(UNIT_OTHER), gun(kSheriffGun) {}

  Gunner gun;
};
