#pragma once

#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Node.h"
#include "game/content/SimpleSoundManager.h"
#include "game/data/PlayerInfo.h"
#include "game/world/MapGame.h"
#include "game/world/WorldTestSupport.h"
#include "support/TemporaryFolder.h"

// The frames the forces show, so that their sprites have real sizes in the tests.
inline const std::vector<std::string> kForcesFrames = {"bullet.png",    "bullet_2.png", "rocket.png",
                                                       "fire_ball.png", "asteroid.png", "parachute.png"};

// A map on a layer, with a dinosaur and a level the units and projectiles can look at.
class ForcesFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The profile the units read (the dinosaur's power, the sound switch) is a fresh one in
    // the test's own folder, never the player's.
    engine::Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
    addTestFrames(kForcesFrames);
    dino = FakeDino::create();
    dino->getSprite()->setPosition(engine::Vec2(5000, kStreet));
    layer->addChild(dino->getSprite());
    level.dino = dino.get();
    level.minX = 0;
    level.maxX = 10000;
    map.setLevel(&level);
    map.setServices(&session.units);
    map.setGroundLevel(static_cast<int>(kStreet));
    map.setParent(layer);
    session.camera->setLimit(0, 0, 10000, 2000);
    engine::Random::getInstance().seed(16);
  }
  // The store the units' profile reads goes with the case too.
  void TearDown() override {
    WorldFixture::TearDown();
    engine::Director::getInstance()->resetUserDefault();
  }

  // The number of children of `parent` that are particle effects of `file`-like kind:
  // every effect the forces start is a child of the node it is shown in.
  static int childCount(engine::Node* parent) { return static_cast<int>(parent->getChildrenCount()); }

  static constexpr float kStreet = 120;
  TemporaryFolder saves{"stompolis-forces"};
  engine::RefPtr<FakeDino> dino;
  FakeLevel level;
  MapGame map;
};
