#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/world/MapDino.h"
#include "game/world/MapLevel.h"

// A dinosaur and a level that do nothing, for running a map on its own (benchmarks,
// fuzzing): the dinosaur stands still and counts nothing; by default it is out of every
// projectile's way, or it has a hurt box where the city's forces can hit it.
class StillDino : public MapDino {
 public:
  engine::Rect hurtBox{-100000, -100000, 1, 1};  // layer coordinates

  // Autoreleased, with an empty sprite.
  [[nodiscard]] static StillDino* create() {
    auto* dino = new StillDino();
    dino->setSprite(engine::Sprite::create());
    dino->autorelease();
    return dino;
  }
  DinoState getState() const override { return DINO_IDLE; }
  DirectionMove getDirectionMove() const override { return MOVE_RIGHT; }
  Building* getTargetBuilding() const override { return nullptr; }
  void setHasTarget(bool) override {}
  void setIsNearHuman(bool) override {}
  void setIsNearVehicle(bool) override {}
  bool intersect(const engine::Rect& rect) const override { return hurtBox.intersectsRect(rect); }
  void beHit(int) override {}
  engine::Rect getInnerBoundingBox() const override { return {}; }
  void hpUp() override {}
  void powerUp() override {}
  void hpUp(int) override {}
  int getNumberHumanKilled() const override { return 0; }
  void setNumberHumanKilled(int) override {}
  int getNumberVehicleKilled() const override { return 0; }
  void setNumberVehicleKilled(int) override {}
  int getNumberBuildingKilled() const override { return 0; }
  void setNumberBuildingKilled(int) override {}
};

// A level between two edges that ignores rocket storms and money effects.
struct StillLevel : MapLevel {
  MapDino* getDino() const override { return dino; }
  float getMinX() const override { return minX; }
  float getMaxX() const override { return maxX; }
  void rocketStorm(int) override {}
  void playMoneyEffect(int, int, engine::Vec2) override {}
  MapDino* dino = nullptr;  // not owned
  float minX = 0;
  float maxX = 6000;
};
