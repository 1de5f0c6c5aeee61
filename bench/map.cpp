// The cost of one frame of a busy map: 300 map objects (10 buildings of 20 blocks and 100
// units on the street), 100 projectiles of both sides, then the clean-up; and the city's
// forces under their controllers at two sizes, and with vehicles and aircraft among them,
// one line each: case=forces|vehicles objects=N projectiles=P step_us=T errors=E (the
// content problems logged during the measured steps, which should be none).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"
#include "game/content/ContentGroups.h"
#include "game/forces/ForceUnits.h"
#include "game/world/Block.h"
#include "game/world/Building.h"
#include "game/world/InfoCreateObject.h"
#include "game/world/MapBullet.h"
#include "game/world/MapGame.h"
#include "game/world/MyCamera.h"
#include "support/LayerSessions.h"
#include "support/MapStandIns.h"

namespace {

// A projectile that flies back and forth over the street and never hits anything.
class PatrolBullet : public MapBullet {
 public:
  static PatrolBullet* create(engine::Vec2 position, bool available, float street = 6000) {
    auto* bullet = new PatrolBullet();
    bullet->street = street;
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
    if (p.x < 0 || p.x > street) step = -step;
    setPosition(p);
  }
  int getDamage() const override { return 10; }
  bool getIsAvailable() const override { return available; }
  void hit() override {}
  void hitObject(GameUnit*) override {}

 private:
  float step = 12;
  bool available = false;
  float street = 6000;
};

// The engine on a null device, running a scene with the map's layer, with the world's
// content loaded as the game loads it (its sheets, its animation pack, its particle files),
// so that the units find their frames and shells and rockets their smoke; torn down with it.
struct Stage {
  Stage() {
    engine::Director* director = engine::Director::getInstance();
    director->getFileUtils()->setContentRoot(STOMPOLIS_CONTENT_DIR);
    director->setRenderDevice(&device);
    device.setRecordingDraws(false);
    for (const char* sheet : {"objects.plist", "items.plist", "map.plist"})
      director->getSpriteFrameCache()->addSpriteFramesWithFile(sheet);
    services.animations->loadAnimations(content_groups::kWorldPack);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    layer = engine::Layer::create();
    scene->addChild(layer);
  }
  ~Stage() {
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();
  }
  engine::NullDevice device;
  // The services the map's units reach, made afresh with every stage.
  WorldSession services;
  engine::Layer* layer = nullptr;
};

void BM_MapUpdateAndCleanUp(benchmark::State& state) {
  Stage stage;
  engine::Layer* layer = stage.layer;

  engine::RefPtr<StillDino> dino = StillDino::create();
  StillLevel level;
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
    if (!map.initMap()) {
      state.SkipWithError("the map's objects could not be initialised");
      return;
    }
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
}
BENCHMARK(BM_MapUpdateAndCleanUp)->Unit(benchmark::kMicrosecond);

// The city's forces: `people` civilians and `armed` policemen, soldiers and bazooka soldiers
// under their controllers along a street whose length grows with them (the density of a
// city stays the same), the armed ones shooting at a dinosaur in their midst, and
// `projectiles` of the player's flying over the street among the people. One step of the
// map and its clean-up; the steady state is measured after two seconds of play. `vehicles`
// ground vehicles of every kind and `aircraft` helicopters join them in the vehicles case.
void runForces(const char* name, int people, int armed, int projectiles, int vehicles, int aircraft,
               int steps) {
  Stage stage;
  engine::Layer* layer = stage.layer;
  engine::Random::getInstance().seed(16);

  // 20 points of street per civilian.
  const float length = 20.0f * static_cast<float>(people);
  engine::RefPtr<StillDino> dino = StillDino::create();
  dino->setSprite(engine::Sprite::create());
  layer->addChild(dino->getSprite());
  const float middle = length / 2;
  dino->getSprite()->setPosition({middle, 120});
  dino->hurtBox = engine::Rect(middle - 100, 120, 200, 300);
  StillLevel level;
  level.dino = dino;
  level.maxX = length;
  double seconds = 0;
  std::size_t objects = 0;
  std::size_t flying = 0;
  std::size_t errors = 0;
  {
    MapGame map;
    map.setLevel(&level);
    map.setGroundLevel(120);
    map.setParent(layer);
    registerForceUnits(map.getUnitFactory());
    auto place = [&](InfoObjectType type, float x, float y = 120) {
      MapObject* unit = map.getUnitFactory().createUnit(type);
      unit->createNewInstance();
      unit->setUnitPosition({x, y});
      unit->setGroundLevel(120);
      unit->setRealTimeZOder(true);
      unit->setBounding({-19, 1, 34, 64});
      unit->setPower(InfoCreateObject::getObjectPower(type));
      // A unit that cannot be set up is left out of the crowd.
      if (!unit->init()) return;
      // The size of a person's picture, which the shots leave from (no pictures are loaded here).
      unit->getSprite()->setContentSize({60, 120});
      map.pushMapObject(unit);
    };
    for (int i = 0; i < people; ++i)
      place(OBJECT_HUMAN, length * static_cast<float>(i) / static_cast<float>(people));
    // The armed ones in groups of twenty around points along the street, one of them the dinosaur's.
    const InfoObjectType kinds[] = {OBJECT_POLICE, OBJECT_SOLDIER, OBJECT_SOLDIER, OBJECT_BAZOOKA};
    for (int i = 0; i < armed; ++i) {
      const float group = middle + length * static_cast<float>(i / 20) / static_cast<float>(armed / 20 + 1);
      const float x = std::fmod(group + static_cast<float>((i % 20) * 40 - 400), length);
      place(kinds[i % 4], x);
    }
    const InfoObjectType vehicleKinds[] = {OBJECT_CAR, OBJECT_TRUCK, OBJECT_CAR_POLICE, OBJECT_JEEP,
                                           OBJECT_TANK};
    for (int i = 0; i < vehicles; ++i) {
      place(vehicleKinds[i % 5], length * (static_cast<float>(i) + 0.5f) / static_cast<float>(vehicles));
    }
    for (int i = 0; i < aircraft; ++i) {
      place(i % 2 ? OBJECT_POLICE_HELICOPTER : OBJECT_HELICOPTER,
            middle + static_cast<float>(i - aircraft / 2) * 300, 500);
    }
    for (int i = 0; i < projectiles; ++i) {
      PatrolBullet* mine = PatrolBullet::create(
          {length * static_cast<float>(i) / static_cast<float>(projectiles), 150}, true, length);
      mine->setParent(layer);
      map.pushDinoBullet(mine);
    }
    engine::AutoreleasePool::getInstance().clear();
    for (int i = 0; i < 120; ++i) {
      map.update(1.0f / 60);
      map.removeDestroyedObject();
      engine::AutoreleasePool::getInstance().clear();
    }
    // Problems logged while measuring would be measured too (and mean missing content).
    engine::setLogSink([&](engine::LogLevel level, std::string_view tag, std::string_view message) {
      if (level == engine::LogLevel::Info) return;
      if (errors++ == 0) std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                                      static_cast<int>(message.size()), message.data());
    });
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
      map.update(1.0f / 60);
      map.removeDestroyedObject();
      flying += map.getBullets().size() + map.getDinoBullets().size();
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::setLogSink({});
    objects = map.getMapObjects().size();
    engine::AutoreleasePool::getInstance().clear();
  }
  std::printf("case=%s objects=%zu projectiles=%zu step_us=%.1f errors=%zu\n", name, objects,
              flying / static_cast<std::size_t>(steps), seconds * 1e6 / steps, errors);
}

void BM_Forces(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  for (auto _ : state) runForces("forces", 300 * scale, 20 * scale, 100 * scale, 0, 0, 600);
}
BENCHMARK(BM_Forces)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Vehicles(benchmark::State& state) {
  for (auto _ : state) runForces("vehicles", 300, 20, 100, 30, 8, 600);
}
BENCHMARK(BM_Vehicles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
