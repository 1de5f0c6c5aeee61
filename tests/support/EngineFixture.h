#pragma once

#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/Ref.h"
#include "engine/render/NullDevice.h"
#include "engine/scene/Scene.h"

// A Director drawing on a null device, with a 1280 × 720 window and design size, torn
// down after each test so no state leaks between cases. Step frames with exact dt.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    director = engine::Director::getInstance();
    director->setRenderDevice(&device);
    director->setFrameSize(1280, 720);
    director->setDesignResolutionSize(1280, 720);
  }

  void TearDown() override {
    engine::Director::purgeDirector();
    engine::AutoreleasePool::getInstance().clear();
  }

  // A fresh scene, running.
  engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    return scene;
  }

  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) director->stepFrame(dt);
  }

  engine::NullDevice device;
  engine::Director* director = nullptr;
};
