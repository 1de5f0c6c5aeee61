#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/dinosaurs/BabyFlyer.h"

class BoxItem;

// The Dimorphodon never attacks: it flies off high above the screen, comes back carrying
// a supply box (three in four explosive) and lets it drop near the player's dinosaur
// after about fifteen seconds, or at once when the box is broken in its claws.
class DinoDimorphodon : public BabyFlyer {
 public:
  [[nodiscard]] static DinoDimorphodon* create();
  ~DinoDimorphodon() override;

  [[nodiscard]] bool init() override;
  void update(float dt) override;
  void onHitGround() override;
  void move() override;

  bool getIsCarrying() const { return isCarrying; }
  BoxItem* getCarriedBox() const { return carriedBox.get(); }

 private:
  DinoDimorphodon() = default;
  void fetchBox();
  void carry(float dt);
  void letGo();

  std::string attackAnimation;
  bool isCarrying = false;
  // Held so that a box the map drops meanwhile is never moved through a stale pointer.
  engine::RefPtr<BoxItem> carriedBox;
};
