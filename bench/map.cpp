// The cost of one frame of a busy map: 300 map objects (10 buildings of 20 blocks and 100
// units on the street), 100 projectiles of both sides, then the clean-up.

#include <benchmark/benchmark.h>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/world/Block.h"
#include "game/world/Building.h"
#include "game/world/MapBullet.h"
#include "game/world/MapDino.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MyCamera.h"

namespace {

// A projectile that flies back and forth over the street and never hits anything.
class PatrolBullet : public MapBullet {
 public:
  static PatrolBullet* create(engine::Vec2 position, bool available) {
    auto* bullet = new PatrolBullet();
    bullet->setSprite(engine::Sprite::create());
    bullet->getSprite()->setPosition(position);
    bullet->setBounding({-4, -4, 8, 8});
    bullet->available = available;
    bullet->autorelease();
    return bullet;
  }
  void update(float dt) override {
    GameUnit::update(dt);
    engine::Vec2 p = getPosition();
    p.x += step;
    if (p.x < 0 || p.x > 6000) step = -step;
    setPosition(p);
  }
  int getDamage() const override { return 10; }
  bool getIsAvailable() const override { return available; }
  void hit() override {}
  void hitObject(GameUnit*) override {}

 private:
  float step = 12;
  bool available = false;
};

// A dinosaur far above the street, out of every projectile's way.
class StillDino : public MapDino {
 public:
  DinoState getState() const override { return DINO_IDLE; }
  DirectionMove getDirectionMove() const override { return MOVE_RIGHT; }
  Building* getTargetBuilding() const override { return nullptr; }
  void setHasTarget(bool) override {}
  void setIsNearHuman(bool) override {}
  void setIsNearVehicle(bool) override {}
  bool intersect(const engine::Rect&) const override { return false; }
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

struct Level : MapLevel {
  MapDino* getDino() const override { return dino; }
  float getMinX() const override { return 0; }
  float getMaxX() const override { return 6000; }
  void rocketStorm(int) override {}
  void playMoneyEffect(int, int, engine::Vec2) override {}
  MapDino* dino = nullptr;
};

void BM_MapUpdateAndCleanUp(benchmark::State& state) {
  engine::NullDevice device;
  engine::Director* director = engine::Director::getInstance();
  director->setRenderDevice(&device);
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  engine::Layer* layer = engine::Layer::create();
  scene->addChild(layer);

  engine::RefPtr<StillDino> dino = new StillDino();
  dino->release();
  Level level;
  level.dino = dino;
  {
    MapGame map;
    map.setLevel(&level);
    map.setGroundLevel(120);
    engine::Vector<Building*> buildings;
    for (int b = 0; b < 10; ++b) {
      Building* building = Building::create();
      const float left = 400 + 550.0f * static_cast<float>(b);
      building->init({left, 120}, {220, 2200});
      for (int floor = 0; floor < 20; ++floor) {
        Block* block = Block::create();
        block->setTextureName("brick_a.png");
        block->setSprite(engine::Sprite::create());
        block->getSprite()->setPosition({left + 110, 175 + 110.0f * static_cast<float>(floor)});
        block->setBounding({-110, -55, 220, 110});
        building->pushBlock(block);
        map.pushMapObject(block);
      }
      buildings.pushBack(building);
    }
    map.setBuildings(buildings);
    for (int i = 0; i < 100; ++i) {
      auto* walker = new MapObject();
      walker->autorelease();
      walker->createNewInstance();
      walker->getSprite()->setTag(1);
      walker->setBounding({-19, 1, 34, 64});
      walker->setUnitPosition({60.0f * static_cast<float>(i), 120});
      walker->setGroundLevel(120);
      walker->setEnableGravity(true);
      walker->setVelocity({i % 2 ? 40.0f : -40.0f, 0});
      walker->setRealTimeZOder(true);
      map.pushMapObject(walker);
    }
    map.initMap();
    map.setParent(layer);
    for (int i = 0; i < 50; ++i) {
      PatrolBullet* enemy = PatrolBullet::create({120.0f * static_cast<float>(i), 700}, false);
      enemy->setParent(layer);
      map.pushBullet(enemy);
      PatrolBullet* mine = PatrolBullet::create({120.0f * static_cast<float>(i) + 60, 3000}, true);
      mine->setParent(layer);
      map.pushDinoBullet(mine);
    }
    engine::AutoreleasePool::getInstance().clear();

    for (auto _ : state) {
      map.update(1.0f / 60);
      map.removeDestroyedObject();
    }
    state.counters["map_objects"] = static_cast<double>(map.getMapObjects().size());
    state.counters["projectiles"] =
        static_cast<double>(map.getBullets().size() + map.getDinoBullets().size());
  }
  MyCamera::destroyInstance();
  engine::Director::purgeDirector();
  engine::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_MapUpdateAndCleanUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
