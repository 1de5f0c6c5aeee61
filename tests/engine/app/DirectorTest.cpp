/*
 * Drives the engine's Director through its public calls and compares what comes out: sizes in
 * design points, the order of work inside a frame, scene changes and fades, real time turned into
 * steps, and which frames draw. Most tests advance the world by hand with fixed frame times, so
 * the result does not hang on the machine's speed. Scenes and lambdas append lines to one shared
 * vector, and the scene tests compare that list, so they clear it right before the part they
 * measure. Tests that purge the Director must ask getInstance() for a new one afterwards.
 */
#include "engine/app/Director.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/app/FrameStatsOverlay.h"
#include "engine/app/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/io/AssetAvailability.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "support/EngineFixture.h"
#include "support/TemporaryFolder.h"

namespace engine {
namespace {

// A scene that records its life cycle and updates into a shared log.
class LoggingScene : public Scene {
 public:
  // The log pointer is set only after init(), and the hooks below use it unchecked, so nothing
  // that logs may run before that. The scene is autoreleased: a caller has to hand it to the
  // Director before the pool drains at the end of the next frame.
  static LoggingScene* create(std::vector<std::string>* log, const std::string& label) {
    auto* scene = new LoggingScene();
    EXPECT_TRUE(scene->init());
    scene->log = log;
    scene->label = label;
    scene->scheduleUpdate();
    scene->autorelease();
    return scene;
  }
  // Writes to the log even while the scene is being torn down, so the vector must outlive every
  // scene that points to it.
  ~LoggingScene() override { log->push_back(label + " destroyed"); }
  void onEnter() override {
    Scene::onEnter();
    log->push_back(label + " enter");
  }
  // With a plain replacement this follows "enter" at once. In a fade the two are apart: "enter"
  // comes at black, "entered" when the transition hands over.
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    log->push_back(label + " entered");
  }
  // Logs before the base class leaves, the mirror of onEnter(), which logs after the base class
  // has entered.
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

// The width is fixed at 1280 points and the height follows the window's shape: frameHeight * 1280
// / frameWidth. For 1500 x 750 that is 640, for 1024 x 768 it is 960, so the visible height can be
// below or above the 720 asked for.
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
  // Only the frame size was set again; the design size and policy of the last loop pass still
  // apply. The scale is 1500 / 1280, so x = 750 becomes 640, and y = 0 at the top of the window
  // becomes the full visible height, 640.
  EXPECT_EQ(director->convertToGL(Vec2(750, 0)), Vec2(640, 640));
}

TEST_F(DirectorTest, AFrameRunsQueuedFunctionsThenUpdatesThenActionsThenDrawsThenDrainsThePool) {
  Scene* scene = LoggingScene::create(&log, "scene");
  director->runWithScene(scene);
  // Drops the lines of the scene's entry, so that only the coming frame is compared.
  log.clear();
  Sprite* sprite =
      Sprite::createWithTexture(Texture2D::createWithRGBA(std::vector<std::uint8_t>(4, 255).data(), 1, 1));
  scene->addChild(sprite);
  // The action is added before the function is queued, yet must run after it: the phase of the
  // frame decides the order, not the order of registration.
  sprite->runAction(CallFunc::create([&] { log.push_back("action"); }));
  director->getScheduler()->performFunctionInMainThread([&] { log.push_back("queued"); });
  // An empty Ref that nothing else holds, there only to give the autorelease pool something to
  // drain.
  struct Probe : Ref {};
  Probe* pooled = new Probe();
  pooled->autorelease();
  // The device's counters run on from earlier work, so the test compares the difference. One
  // sprite should add exactly one draw call.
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
  // replaceScene() only notes the request. Neither scene hears of it until the next frame has run
  // its updates.
  EXPECT_TRUE(log.empty());
  step(0.1f);
  // The old scene still gets its update in the frame of the switch and is destroyed before the new
  // one enters, so the two are never both entered here. The new scene's first update waits for the
  // following frame.
  EXPECT_EQ(
      log, (std::vector<std::string>{"old update", "old exit", "old destroyed", "new enter", "new entered"}));
  log.clear();
  step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"new update"}));
}

// The 0.3 s fade runs in steps of 0.05 s: one frame to start it, three to reach black at 0.15 s,
// three more to the end.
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
  // The transition is itself the running scene until it ends; from then on it is the scene it was
  // given.
  EXPECT_EQ(director->getRunningScene(), next);
  EXPECT_FALSE(director->getEventDispatcher()->isInputBlocked());
  EXPECT_EQ(log, (std::vector<std::string>{"new update", "new update", "new update", "new entered"}));
}

TEST_F(DirectorTest, AFadeStartedDuringAFadeTakesOverFromItsNewScene) {
  director->runWithScene(LoggingScene::create(&log, "a"));
  LoggingScene* b = LoggingScene::create(&log, "b");
  director->replaceScene(TransitionFade::create(0.2f, b));
  step(0.05f, 3);  // the first fade is past black: "b" runs under it
  // The first frame only starts the 0.2 s fade, the next two bring it to 0.1 s, its middle, where
  // "b" enters. The rest of the test makes sense only if that has happened, hence ASSERT.
  ASSERT_TRUE(b->isRunning());

  LoggingScene* c = LoggingScene::create(&log, "c");
  director->replaceScene(TransitionFade::create(0.4f, c));
  // Cleared after "b" has entered, which is why its "enter" line must not turn up again below.
  log.clear();
  // The second fade starts at the end of the first of these frames, is black four frames later and
  // done after eight, so twelve leave room to spare.
  step(0.05f, 12);  // long past the end of both fades
  EXPECT_EQ(director->getRunningScene(), c);
  EXPECT_FALSE(director->getEventDispatcher()->isInputBlocked());
  // Counts whole lines, since the number of updates in between does not matter here.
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
  // One frame starts the fade and three bring it to 0.15 s of 0.2 s. The next frame would complete
  // it, and that is when the request for "d" is pending too.
  step(0.05f, 4);  // one frame short of the end of the fade
  LoggingScene* d = LoggingScene::create(&log, "d");
  director->replaceScene(d);
  log.clear();
  step(0.05f, 2);
  EXPECT_EQ(director->getRunningScene(), d);
  // There is no "b entered": the pending request wins over the hand-over, and "b" goes straight
  // from its last update to its exit.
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
  // The first call after starting again is worth one step at once, although hardly any real time
  // has passed.
  director->mainLoop();
  EXPECT_EQ(log, (std::vector<std::string>{"scene update"}));
}

TEST_F(DirectorTest, TheRealTimeLoopStepsTheWorldInWholeIntervals) {
  Scene* scene = runScene();
  std::vector<float> steps;
  scene->schedule([&steps](float dt) { steps.push_back(dt); }, "steps");
  director->mainLoop();
  SDL_Delay(40);  // more than two intervals of real time
  director->mainLoop();
  // One step from the first call and at least two from the 40 ms delay, as two intervals are 33.3
  // ms. The delay may last longer than asked, so only a lower bound holds.
  ASSERT_GE(steps.size(), 3u);
  // Compared exactly: a step gets the fixed interval, not a measured time.
  for (float dt : steps) EXPECT_EQ(dt, static_cast<float>(1.0 / 60));
  EXPECT_TRUE(director->wasLastFrameDrawn());
  // A frame right after another is worth no step yet, and draws nothing.
  const std::size_t before = steps.size();
  director->mainLoop();
  EXPECT_EQ(steps.size(), before);
  EXPECT_FALSE(director->wasLastFrameDrawn());
}

TEST_F(DirectorTest, AFasterWorldRunsMoreStepsOfTheSameLength) {
  Scene* scene = runScene();
  std::vector<float> steps;
  scene->schedule([&steps](float dt) { steps.push_back(dt); }, "steps");
  // The speed changes how many steps a stretch of real time is worth, not their length: 1/60 s at
  // speed 4 gives four steps of 1/60 s.
  director->setWorldSpeed(4);
  director->advanceRealTime(1.0 / 60);
  EXPECT_EQ(steps, std::vector<float>(4, static_cast<float>(1.0 / 60)));
  // A stall still runs at most the cap's worth, four times as many.
  steps.clear();
  director->advanceRealTime(1.0);
  // One second at speed 4 would be 240 steps; the cap of 4 times the speed leaves 16.
  EXPECT_EQ(steps.size(), 16u);
  director->setWorldSpeed(1);
  steps.clear();
  director->advanceRealTime(1.0 / 60);
  // A single step shows that nothing of the stall is still owed.
  EXPECT_EQ(steps.size(), 1u);
}

// The language code is kept whole, region included, and not cut down to "fr".
TEST_F(DirectorTest, SettingsKeepTheirValues) {
  EXPECT_EQ(director->getCurrentLanguageCode(), "en");
  director->setCurrentLanguageCode("fr-CA");
  EXPECT_EQ(director->getCurrentLanguageCode(), "fr-CA");
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
  director->setAnimationInterval(1.0 / 30);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
}

TEST(DirectorSizesTest, TheEngineAssumesNoSizeUntilTheApplicationGivesOne) {
  Director* director = Director::getInstance();
  // Nothing has set a size on this instance, so the Director and its scene context both report
  // zero.
  EXPECT_EQ(director->getFrameSize(), Size());
  EXPECT_EQ(director->getWinSize(), Size());
  EXPECT_EQ(director->getSceneContext()->getWinSize(), Size());
  // A window without a design resolution: one point per pixel.
  director->setFrameSize(800, 600);
  EXPECT_EQ(director->getWinSize(), Size(800, 600));
  EXPECT_EQ(director->getSceneContext()->getWinSize(), Size(800, 600));
  // The design resolution given, the policy applies.
  director->setDesignResolutionSize(400, 200);
  // No policy is passed, and the default keeps the width: 800 / 400 is a scale of 2, so 600 pixels
  // are 300 points high, not the 200 asked for.
  EXPECT_EQ(director->getWinSize(), Size(400, 300));
  EXPECT_EQ(director->getSceneContext()->getWinSize(), Size(400, 300));
  Director::purgeDirector();
  // Purging also takes away the current context. The next getInstance() makes a fresh Director
  // that remembers none of the sizes above.
  EXPECT_EQ(SceneContext::getCurrent(), nullptr);
  EXPECT_EQ(Director::getInstance()->getSceneContext()->getWinSize(), Size());
  // A design resolution before any window: the design size.
  Director::getInstance()->setDesignResolutionSize(640, 480);
  EXPECT_EQ(Director::getInstance()->getWinSize(), Size(640, 480));
  Director::purgeDirector();
}

TEST_F(DirectorTest, ItsScenesRunInItsContextWhichIsCurrentWhileItLasts) {
  SceneContext* context = director->getSceneContext();
  EXPECT_EQ(SceneContext::getCurrent(), context);
  EXPECT_EQ(context->getScheduler(), director->getScheduler());
  EXPECT_EQ(context->getFileUtils(), director->getFileUtils());
  // A scene made while another context was current moves to the Director's when it runs.
  RefPtr<SceneContext> elsewhere = SceneContext::create(*director->getFileUtils());
  elsewhere->setWinSize(Size(640, 480));
  // Made current so that the scene and its child are created in the other context; the Director's
  // is put back before the scene runs.
  SceneContext::setCurrent(elsewhere.get());
  Scene* scene = Scene::create();
  Node* child = Node::create();
  scene->addChild(child);
  SceneContext::setCurrent(context);
  director->runWithScene(scene);
  EXPECT_EQ(scene->getSceneContext(), context);
  // The move reaches the whole tree, not just the scene at its root.
  EXPECT_EQ(child->getSceneContext(), context);
  elsewhere->shutDown();
}

TEST(DirectorProfileTest, TheProfileStoreIsWrittenWhenItIsResetOrTheDirectorPurged) {
  TemporaryFolder saves("stompolis-director");
  for (bool purge : {false, true}) {
    SCOPED_TRACE(purge ? "purged" : "reset");
    Director* director = Director::getInstance();
    // The folder is chosen before the profile store is first asked for, so that the store works in
    // the temporary folder.
    director->getFileUtils()->setWritablePath(saves.path());
    // Each pass saves another number, so the second cannot succeed by reading what the first left
    // on the disk.
    director->getUserDefault()->setIntegerForKey("gold", purge ? 2 : 1);
    if (purge) {
      Director::purgeDirector();
      // The purge took the old FileUtils with it, so the new Director has to be pointed at the
      // same folder before it reads the profile.
      Director::getInstance()->getFileUtils()->setWritablePath(saves.path());
    } else {
      director->resetUserDefault();
    }
    // Read again from the disk, not from memory.
    EXPECT_EQ(Director::getInstance()->getUserDefault()->getIntegerForKey("gold"), purge ? 2 : 1);
  }
  // Purged while the temporary folder still exists, because purging writes the profile.
  Director::purgeDirector();
}

TEST_F(DirectorTest, TheFrameTimeDisplayShowsTheRateTheTimesAndTheDrawCalls) {
  runScene();
  director->setDisplayStats(true);
  ASSERT_NE(director->getStatsOverlay(), nullptr);
  const std::size_t drawsBefore = device.getStats().drawCalls;
  step(1.0f / 60, 3);
  step(1.0f / 30);
  const FrameStatsOverlay* overlay = director->getStatsOverlay();
  // One entry per frame, three and then one. ASSERT guards the back() below, which needs a list
  // that is not empty.
  ASSERT_EQ(overlay->getFrameTimes().size(), 4u);
  EXPECT_FLOAT_EQ(static_cast<float>(overlay->getFrameTimes().back()), 1.0f / 30);
  // Four frames of 1/12 s together: 20.8 ms on average, 48 a second; the empty scene has no
  // draw call of its own, the display one.
  EXPECT_EQ(overlay->getText(), "48 fps 20.8 ms 1 draws");
  EXPECT_GT(device.getStats().drawCalls, drawsBefore) << "the display is drawn";
  // Switching the display off removes the overlay, so the pointer taken above must not be used
  // from here on.
  director->setDisplayStats(false);
  EXPECT_EQ(director->getStatsOverlay(), nullptr);
}

// A still screen stops drawing; any change draws the next frame, and only the next.
class StillScreenTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    director->setSkipsUnchangedFrames(true);
    scene = runScene();
    sprite =
        Sprite::createWithTexture(Texture2D::createWithRGBA(std::vector<std::uint8_t>(4, 255).data(), 1, 1));
    // The place where the touch test below puts its finger.
    sprite->setPosition(Vec2(100, 100));
    scene->addChild(sprite);
  }

  // Whether the device began a frame during the next frame.
  bool nextFrameDrawn() {
    // Each call also moves the world on by 1/60 s. The Director's own answer is checked against
    // the device's count, so the two cannot drift apart unnoticed.
    const std::size_t before = device.getStats().framesBegun;
    director->stepFrame(1.0f / 60);
    EXPECT_EQ(director->wasLastFrameDrawn(), device.getStats().framesBegun != before);
    return device.getStats().framesBegun != before;
  }

  Scene* scene = nullptr;
  Sprite* sprite = nullptr;
};

TEST_F(StillScreenTest, StopsDrawingOnceNothingChanges) {
  // The scene and sprite added in SetUp() are the change that this first frame draws.
  EXPECT_TRUE(nextFrameDrawn());
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(nextFrameDrawn()) << "frame " << i;
  // A scheduled update that changes nothing on screen keeps it still.
  int updates = 0;
  director->getScheduler()->schedule([&](float) { ++updates; }, sprite, 0, false, "count");
  EXPECT_FALSE(nextFrameDrawn());
  // Skipping the drawing does not skip the update.
  EXPECT_EQ(updates, 1);
}

TEST_F(StillScreenTest, AnyChangeDrawsTheNextFrame) {
  auto* touch = EventListenerTouchOneByOne::create();
  // Does not look at where the touch is, so it does not matter that an earlier case has moved the
  // sprite by 30 points.
  touch->onTouchBegan = [this](Touch*, Event*) {
    sprite->setColor(Color3B(200, 0, 0));
    return true;
  };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, sprite);
  struct Case {
    const char* what;
    std::function<void()> change;
    int framesMoving;  // how many frames after the change draw
  };
  // The cases run in order on the same sprite, so "shown" relies on "hidden" before it. The action
  // lasts 0.1 s, which is six frames of 1/60 s; the others change something once and draw one
  // frame.
  const Case cases[] = {
      {"an action", [&] { sprite->runAction(MoveBy::create(0.1f, Vec2(30, 0))); }, 6},
      {"a scheduled update that moves it",
       [&] {
         // The second zero is the repeat count: the callback runs once and moves the sprite by one
         // point.
         director->getScheduler()->schedule(
             [this](float) { sprite->setPositionY(sprite->getPositionY() + 1); }, sprite, 0, 0, 0, false,
             "move once");
       },
       1},
      {"a touch", [&] { director->getEventDispatcher()->handleTouchBegan(0, Vec2(100, 100)); }, 1},
      {"a node hidden", [&] { sprite->setVisible(false); }, 1},
      {"a node shown", [&] { sprite->setVisible(true); }, 1},
      {"a node added", [&] { scene->addChild(Sprite::createWithTexture(sprite->getTexture())); }, 1},
      {"a redraw asked for", [&] { director->requestRedraw(); }, 1},
  };
  EXPECT_TRUE(nextFrameDrawn());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a still screen first, a drawn frame would prove nothing about the change.
    ASSERT_FALSE(nextFrameDrawn()) << "still before the change";
    c.change();
    for (int i = 0; i < c.framesMoving; ++i) EXPECT_TRUE(nextFrameDrawn()) << "frame " << i;
    EXPECT_FALSE(nextFrameDrawn()) << "still again after it";
  }
}

}  // namespace
// Content that streams: a platform's service, with nothing fetched yet.
class NothingFetchedYet : public AssetAvailability {
 public:
  // Refuses every name, the opposite of the default service, so a test can tell which of the two
  // is installed.
  bool isAvailable(const std::string&) override { return false; }
  void request(const std::string&) override {}
  Progress progress(const std::vector<std::string>&) override { return {0, 1, false, false}; }
};

TEST_F(DirectorTest, EveryContentGroupIsThereUntilAPlatformInstallsItsOwnService) {
  Director* director = Director::getInstance();
  EXPECT_TRUE(director->getAssets()->isAvailable("main/trex"));
  EXPECT_TRUE(director->getAssets()->progress({"main/trex"}).complete);

  director->setAssets(std::make_unique<NothingFetchedYet>());
  EXPECT_FALSE(director->getAssets()->isAvailable("main/trex"));
  director->setAssets(nullptr);
  EXPECT_TRUE(director->getAssets()->isAvailable("main/trex")) << "null puts the desktop's back";

  // Installed once more so that the check after the purge does not start from the default.
  director->setAssets(std::make_unique<NothingFetchedYet>());
  // The local pointer is dead after this, so the next line asks for the instance again.
  Director::purgeDirector();
  EXPECT_TRUE(Director::getInstance()->getAssets()->isAvailable("main/trex")) << "a new Director starts whole";
}

}  // namespace engine

