#pragma once

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/NullDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Scheduler.h"

// A scene context of the case's own, without a Director: fresh services loading through a
// file utilities object of the case, a renderer on a null device with programs of its own and a 1280 × 720
// win size. The context is current for the case (nodes made in it start with it) and shut down after it, so
// nothing leaks into the next case. `step` runs one frame as the Director would: the other threads'
// functions, updates and timers, actions, drawing, the autorelease pool.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    context = engine::SceneContext::create(files);
    context->setRenderer(&renderer);
    context->setWinSize(engine::Size(1280, 720));
    engine::SceneContext::setCurrent(context.get());
  }

  void TearDown() override {
    if (running) {
      engine::RefPtr<engine::Scene> leaving = running;
      running = nullptr;
      if (leaving->isRunning()) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
      }
      leaving->cleanup();
    }
    engine::AutoreleasePool::getInstance().clear();
    context->shutDown();
    engine::AutoreleasePool::getInstance().clear();
  }

  // A fresh scene, running in the case's context.
  engine::Scene* runScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setSceneContext(context.get());
    running = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    return scene;
  }

  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine::Scheduler& scheduler = *context->getScheduler();
      scheduler.runFunctionsFromOtherThreads();
      scheduler.update(dt);
      context->getActionManager()->update(dt * scheduler.getTimeScale());
      renderer.beginFrame();
      if (running) running->render(renderer);
      renderer.endFrame();
      engine::AutoreleasePool::getInstance().clear();
    }
  }

  engine::FileUtils files;
  engine::NullDevice device;
  engine::GLProgramCache programs;
  engine::Renderer renderer{device, programs};
  engine::RefPtr<engine::SceneContext> context;
  engine::RefPtr<engine::Scene> running;
};
