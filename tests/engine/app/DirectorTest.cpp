#include "engine/app/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/app/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

// A scene that records its life cycle and updates into a shared log.
class LoggingScene : public Scene {
 public:
  static LoggingScene* create(std::vector<std::string>* log, const std::string& label) {
    auto* scene = new LoggingScene();
    scene->init();
    scene->log = log;
    scene->label = label;
    scene->scheduleUpdate();
    scene->autorelease();
    return scene;
  }
  ~LoggingScene() override { log->push_back(label + " destroyed"); }
  void onEnter() override {
    Scene::onEnter();
    log->push_back(label + " enter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    log->push_back(label + " entered");
  }
  void onExit() override {
    log->push_back(label + " exit");
    Scene::onExit();
  }
  void update(float) override { log->push_back(label + " update"); }

 private:
  std::vector<std::string>* log = nullptr;
  std::string label;
};

class DirectorTest : public EngineFixture {
 protected:
  std::vector<std::string> log;
};

TEST_F(DirectorTest, FixedWidthKeepsTheWholeDesignWidthVisible) {
  struct Case {
    float frameWidth, frameHeight;
    Size visible;
  };
  const Case cases[] = {
      {1500, 750, Size(1280, 640)}, {1920, 1080, Size(1280, 720)}, {1024, 768, Size(1280, 960)}};
  for (const Case& c : cases) {
    director->setFrameSize(c.frameWidth, c.frameHeight);
    director->setDesignResolutionSize(1280, 720, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(director->getVisibleSize(), c.visible);
    EXPECT_EQ(director->getWinSize(), c.visible);
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(director->getFrameSize(), Size(c.frameWidth, c.frameHeight));
  }
  // Window pixels (y down) to design points (y up).
  director->setFrameSize(1500, 750);
  EXPECT_EQ(director->convertToGL(Vec2(750, 0)), Vec2(640, 640));
}

TEST_F(DirectorTest, AFrameRunsQueuedFunctionsThenUpdatesThenActionsThenDrawsThenDrainsThePool) {
  Scene* scene = LoggingScene::create(&log, "scene");
  director->runWithScene(scene);
  log.clear();
  Sprite* sprite =
      Sprite::createWithTexture(Texture2D::createWithRGBA(std::vector<std::uint8_t>(4, 255).data(), 1, 1));
  scene->addChild(sprite);
  sprite->runAction(CallFunc::create([&] { log.push_back("action"); }));
  director->getScheduler()->performFunctionInMainThread([&] { log.push_back("queued"); });
  struct Probe : Ref {};
  Probe* pooled = new Probe();
  pooled->autorelease();
  std::size_t drawsBefore = device.getStats().drawCalls;

  step(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"queued", "scene update", "action"}));
  EXPECT_EQ(device.getStats().drawCalls, drawsBefore + 1);
  EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
  EXPECT_EQ(director->getTotalFrames(), 1u);
}

TEST_F(DirectorTest, ReplacingASceneSwitchesAfterTheFramesUpdatesAndReleasesTheOldOne) {
  director->runWithScene(LoggingScene::create(&log, "old"));
  step(0.1f);
  log.clear();
  // The new scene is made while the old one still runs.
  director->replaceScene(LoggingScene::create(&log, "new"));
  EXPECT_TRUE(log.empty());
  step(0.1f);
  EXPECT_EQ(
      log, (std::vector<std::string>{"old update", "old exit", "old destroyed", "new enter", "new entered"}));
  log.clear();
  step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"new update"}));
}

TEST_F(DirectorTest, AFadeDrawsTheOldSceneThenTheNewOneAndBlocksInputMeanwhile) {
  director->runWithScene(LoggingScene::create(&log, "old"));
  step(0.05f);
  log.clear();
  LoggingScene* next = LoggingScene::create(&log, "new");
  director->replaceScene(TransitionFade::create(0.3f, next));
  step(0.05f);  // the transition starts at the end of this frame
  EXPECT_TRUE(director->getEventDispatcher()->isInputBlocked());
  EXPECT_EQ(log, (std::vector<std::string>{"old update"}));

  log.clear();
  step(0.05f, 3);  // 0.15 s in: black; the old scene, updated until now, leaves and the new one enters
  EXPECT_EQ(log, (std::vector<std::string>{"old update", "old update", "old update", "old exit",
                                           "old destroyed", "new enter"}));

  log.clear();
  step(0.05f, 3);  // 0.3 s: the transition hands over
  EXPECT_EQ(director->getRunningScene(), next);
  EXPECT_FALSE(director->getEventDispatcher()->isInputBlocked());
  EXPECT_EQ(log, (std::vector<std::string>{"new update", "new update", "new update", "new entered"}));
}

TEST_F(DirectorTest, AFadeStartedDuringAFadeTakesOverFromItsNewScene) {
  director->runWithScene(LoggingScene::create(&log, "a"));
  LoggingScene* b = LoggingScene::create(&log, "b");
  director->replaceScene(TransitionFade::create(0.2f, b));
  step(0.05f, 3);  // the first fade is past black: "b" runs under it
  ASSERT_TRUE(b->isRunning());

  LoggingScene* c = LoggingScene::create(&log, "c");
  director->replaceScene(TransitionFade::create(0.4f, c));
  log.clear();
  step(0.05f, 12);  // long past the end of both fades
  EXPECT_EQ(director->getRunningScene(), c);
  EXPECT_FALSE(director->getEventDispatcher()->isInputBlocked());
  auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
  // "b" never finishes entering: the second fade takes it away at black.
  EXPECT_EQ(count("b enter"), 0) << ::testing::PrintToString(log);
  EXPECT_EQ(count("b entered"), 0);
  EXPECT_EQ(count("b exit"), 1);
  EXPECT_EQ(count("c enter"), 1);
  EXPECT_EQ(count("c entered"), 1);
}

TEST_F(DirectorTest, ASceneAskedForAsAFadeEndsReplacesItAndTheFadesNewSceneLeaves) {
  director->runWithScene(LoggingScene::create(&log, "a"));
  director->replaceScene(TransitionFade::create(0.2f, LoggingScene::create(&log, "b")));
  step(0.05f, 4);  // one frame short of the end of the fade
  LoggingScene* d = LoggingScene::create(&log, "d");
  director->replaceScene(d);
  log.clear();
  step(0.05f, 2);
  EXPECT_EQ(director->getRunningScene(), d);
  EXPECT_EQ(log, (std::vector<std::string>{"b update", "b exit", "b destroyed", "d enter", "d entered",
                                           "d update"}));
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
  director->runWithScene(LoggingScene::create(&log, "scene"));
  log.clear();
  director->stopAnimation();
  EXPECT_FALSE(director->isAnimating());
  director->mainLoop();
  EXPECT_TRUE(log.empty());
  director->startAnimation();
  director->mainLoop();
  EXPECT_EQ(log, (std::vector<std::string>{"scene update"}));
}

TEST_F(DirectorTest, SettingsKeepTheirValues) {
  EXPECT_EQ(director->getCurrentLanguageCode(), "en");
  director->setCurrentLanguageCode("fr-CA");
  EXPECT_EQ(director->getCurrentLanguageCode(), "fr-CA");
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
  director->setAnimationInterval(1.0 / 30);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
}

}  // namespace
}  // namespace engine
