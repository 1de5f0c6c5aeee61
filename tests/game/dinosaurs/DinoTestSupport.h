#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Shaders.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/content/AnimatePacker3.h"
#include "game/content/ParticleManager.h"
#include "game/content/SimpleSoundManager.h"
#include "game/data/GameData.h"
#include "game/data/GameTypes.h"
#include "game/data/PlayerInfo.h"
#include "game/dinosaurs/Dino.h"
#include "game/dinosaurs/DinoLevel.h"
#include "game/world/Block.h"
#include "game/world/Building.h"
#include "game/world/KnockUpTarget.h"
#include "game/world/MapGame.h"
#include "game/world/MapLevel.h"
#include "game/world/MyCamera.h"
#include "support/EngineFixture.h"
#include "support/LayerSessions.h"
#include "support/LogCapture.h"
#include "support/TemporaryContent.h"

namespace dinotest {

constexpr float kDt = 1.0f / 60;
constexpr float kStreet = 120;

// The upgrade levels the tests use: 100 hit points, speed 50 (5 points per step; level 1
// gives 70), jump 80 (800 points per second).
inline const char* kUpgradeTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>listUpgradeInfo</key><array>
<dict><key>DefaultValue</key><integer>15</integer><key>Values</key><array><integer>20</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>100</integer><key>Values</key><array><integer>200</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>50</integer><key>Values</key><array><integer>70</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>80</integer><key>Values</key><array><integer>90</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
<dict><key>DefaultValue</key><integer>1</integer><key>Values</key><array><integer>2</integer></array><key>Prices</key><array><integer>100</integer></array></dict>
</array></dict></plist>)";

// Frames per action and seconds per frame of the test packs. The bites last well past
// their hit moments; "walk" and "run" get their delay from the dinosaur's speed.
struct ActionTiming {
  const char* action;
  int frames;
  float delay;
};
inline const std::vector<ActionTiming> kActions = {
    {"idle", 2, 0.1f},       {"air", 2, 0.1f},        {"walk", 4, 0.1f},         {"run", 2, 0.1f},
    {"jump", 2, 0.1f},       {"land", 3, 0.1f},       {"die", 3, 0.1f},          {"pre_eat", 2, 0.1f},
    {"eat", 4, 0.1f},        {"post_eat", 2, 0.1f},   {"attack1", 5, 0.1f},      {"attack2", 5, 0.1f},
    {"air_attack", 5, 0.1f}, {"wall_idle", 2, 0.1f},  {"wall_attack1", 5, 0.1f}, {"wall_attack2", 5, 0.1f},
    {"climb_up", 2, 0.1f},   {"climb_down", 2, 0.1f}, {"skill", 3, 0.1f},
};

// One sheet whose frames all show the same small square: "<action>_<n>.png".
inline std::string sheetPlist() {
  std::string frames;
  for (const ActionTiming& timing : kActions) {
    for (int n = 1; n <= timing.frames; ++n) {
      frames += "<key>" + std::string(timing.action) + "_" + std::to_string(n) +
                ".png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key>"
                "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{8,8}</"
                "string></dict>";
    }
  }
  return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
         frames +
         R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>)"
         R"(<string>test_dino.png</string><key>size</key><string>{8,8}</string></dict></dict></plist>)";
}

// The pack of one main dinosaur: its nineteen actions under "<name>_<action>".
inline std::string packXml(const std::string& name) {
  std::string animations;
  for (const ActionTiming& timing : kActions) {
    animations += "<animation><name>" + name + "_" + timing.action + "</name><delay>" +
                  std::to_string(timing.delay) + "</delay>";
    for (int n = 1; n <= timing.frames; ++n) {
      animations +=
          "<spriteFrame>" + std::string(timing.action) + "_" + std::to_string(n) + ".png</spriteFrame>";
    }
    animations += "</animation>";
  }
  return "<pack><sheets><sheet>test_dino.plist</sheet></sheets><animations>" + animations +
         "</animations></pack>";
}

// The running level as the map and the dinosaur see it.
struct FakeLevel : MapLevel, DinoLevel {
  MapDino* getDino() const override { return dino; }
  float getMinX() const override { return minX; }
  float getMaxX() const override { return maxX; }
  void rocketStorm(int) override {}
  void playMoneyEffect(int, int, engine::Vec2) override {}
  MapDino* dino = nullptr;
  float minX = 0;
  float maxX = 10000;
};

// A person on foot that counts how often it was knocked up.
class FakePerson : public MapObject, public KnockUpTarget {
 public:
  static FakePerson* create(engine::Vec2 position) {
    auto* person = new FakePerson();
    person->createNewInstance();
    person->getSprite()->setPosition(position);
    person->autorelease();
    return person;
  }
  void knockUp() override { ++knockUps; }
  int knockUps = 0;

 private:
  FakePerson() : MapObject(UNIT_HUMAN) {}
};

// The engine with a running scene and a map layer, the test's upgrade table and the
// packs of all six main dinosaurs; the trex is selected. A frame is driven as the level
// drives it: the dinosaur's update, its ground level from the map (or the street), the
// building it may climb, then the engine's frame with the animations.
class DinoFixture : public EngineFixture {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineFixture::SetUp();
    scene = runScene();
    layer = engine::Layer::create();
    scene->addChild(layer);
    // The profile the dinosaur reads stays in the test's own folder, never the player's.
    engine::Director::getInstance()->getFileUtils()->setWritablePath(content.getFolder() + "saves/");

    content.write("listUpgradeInfo.plist", kUpgradeTable);
    content.write("dino/test_dino.plist", sheetPlist());
    content.writePng("dino/test_dino.png", 8, 8);
    content.write("example_sepia.fsh", "void main() { gl_FragColor = vec4(0.5); }\n");
    for (int type = 0; type < MAIN_DINO_COUNT; ++type) {
      const std::string name = getMainDinoNameString(type);
      content.write("dino/dino_" + name + ".xml", packXml(name));
      session.animations->loadAnimations(("dino/dino_" + name + ".xml").c_str());
    }
    // What the loading scene registers.
    engine::GLProgramCache* programs = engine::Director::getInstance()->getGLProgramCache();
    programs->addGLProgram(programs->getGLProgram(engine::ProgramNames::positionTextureColor),
                           "default_glprogram");

    session.profile->setIsSound(false);
    engine::Random::getInstance().seed(9);
    level.dino = nullptr;
    map.setLevel(&level);
    map.setServices(&session.units);
    map.setGroundLevel(static_cast<int>(kStreet));
    map.setParent(layer);
  }

  // The scene leaves first; the session goes with the fixture, after its map and units.
  void TearDown() override {
    dino.reset();
    EngineFixture::TearDown();
    engine::Director::getInstance()->resetUserDefault();
    engine::AudioEngine::destroyInstance();
  }

  // A dinosaur standing on the street at x, inside the level, on the map.
  Dino* makeDino(float x = 1000, bool onMap = true) {
    dino = Dino::create();
    dino->setSprite(engine::Sprite::create());
    dino->getSprite()->setPosition(engine::Vec2(x, kStreet));
    dino->setGroundLevel(kStreet);
    dino->setServices(&session.units);
    EXPECT_TRUE(dino->init());
    // The level sets the ground from the map at every frame (init lowers it by 10).
    dino->setGroundLevel(kStreet);
    dino->setLevel(&level);
    if (onMap) {
      dino->setMap(&map);
      level.dino = dino.get();
    }
    dino->setParent(layer);
    return dino.get();
  }

  void frame() {
    dino->update(kDt);
    dino->setGroundLevel(dino->getMap() ? map.getGroundLevelAt(dino->getPosition()) : kStreet);
    if (dino->getMap() && !dino->getIsClimbing() && dino->isAbleToClimb()) {
      dino->setTarget(map.getBuildingToClimb(dino->getPosition()));
    }
    step(kDt);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  // Frames until the condition holds; the number of frames taken, or -1 after `limit`.
  template <typename Condition>
  int framesUntil(Condition condition, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (condition()) return i;
    }
    return -1;
  }

  // A building of `count` blocks 110 points high, standing on the street from x `left`.
  Building* addBuilding(float left, int count) {
    Building* building = Building::create();
    building->init(engine::Vec2(left, kStreet), engine::Size(200, 110.0f * static_cast<float>(count)));
    for (int i = 0; i < count; ++i) {
      Block* block = Block::create();
      block->setTextureName("tower_a.png");
      block->setSprite(engine::Sprite::create());
      block->getSprite()->setPosition(
          engine::Vec2(left + 100, kStreet + 55 + 110.0f * static_cast<float>(i)));
      block->setBounding(engine::Rect(-100, -55, 200, 110));
      EXPECT_TRUE(block->init());
      building->pushBlock(block);
      map.pushMapObject(block);
    }
    engine::Vector<Building*> buildings = map.getBuildings();
    buildings.pushBack(building);
    map.setBuildings(buildings);
    building->setParent(layer);
    return building;
  }

  static int totalHp(Building* building) {
    int total = 0;
    for (Block* block : building->getBlocks()) total += block->getCurrentHp();
    return total;
  }

  // Jumps and lets the dinosaur drift onto the wall of the building on its right.
  void hangOnWall(Building* building) {
    dino->getSprite()->setPosition(engine::Vec2(building->getPosition().x - 60, kStreet));
    dino->jump();
    frames(3);
    ASSERT_TRUE(dino->getIsAir());
    dino->setTarget(building);
    ASSERT_TRUE(dino->getIsClimbing());
    frame();
    ASSERT_EQ(dino->getState(), DINO_WALL_IDLE);
  }

  LogCapture log;
  TemporaryContent content{*engine::Director::getInstance()->getFileUtils()};
  WorldSession session;
  engine::Scene* scene = nullptr;
  engine::Layer* layer = nullptr;
  FakeLevel level;
  MapGame map;
  engine::RefPtr<Dino> dino;
};

}  // namespace dinotest
