/*
 * Owns the engine's services and runs its frames. mainLoop measures the time since its last call
 * and gives it to stepFrame, which runs queued functions, timers and actions, then switches
 * scenes, draws and empties the autorelease pool. While a scene runs, replaceScene and end only
 * record a wish, which switchToNextScene carries out between update and drawing. Frame size and
 * design size together give winSize, which the context and convertToGL use. Renderer settings are
 * kept here as well, because each new device gets a new renderer.
 */
#include "engine/app/Director.h"

#include <SDL.h>

#include <memory>

#include "engine/app/FrameStatsOverlay.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/AssetAvailability.h"
#include "engine/io/DeviceInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

std::unique_ptr<Director>& instanceSlot() {
  static std::unique_ptr<Director> instance;
  return instance;
}

// Longest frame the real-time loop hands out, so a stall does not make the world jump.
constexpr double kMaxLoopDelta = 0.25;

}  // namespace

Director* Director::getInstance() {
  auto& slot = instanceSlot();
  // Also makes a fresh Director after purgeDirector, so pointers fetched before a purge must not
  // be kept. The check takes no lock and belongs on the engine's thread.
  if (!slot) slot.reset(new Director());
  return slot.get();
}

void Director::purgeDirector() {
  auto& slot = instanceSlot();
  if (!slot) return;
  Director* director = slot.get();
  // Scenes first, while the services they unschedule from still exist.
  director->nextScene = nullptr;
  if (director->runningScene) {
    // The local reference keeps the scene alive through its exit calls although runningScene is
    // already empty; it is dropped at the end of this block, before the caches are emptied.
    RefPtr<Scene> leaving = director->runningScene;
    director->runningScene = nullptr;
    if (leaving->isRunning()) {
      leaving->onExitTransitionDidStart();
      leaving->onExit();
    }
    leaving->cleanup();
  }
  AutoreleasePool::getInstance().clear();
  SceneContext& context = *director->context;
  context.getSpriteFrameCache()->removeSpriteFrames();
  context.getAnimationCache()->removeAllAnimations();
  // Replaced by an empty one instead of dropped, as the Director can still be reached until the
  // slot is reset below.
  director->notifications = std::make_unique<NotificationCenter>();
  context.getActionManager()->removeAllActions();
  context.getScheduler()->unscheduleAll();
  // Cleared a second time for whatever the removals above put into the pool, so that those objects
  // let go of their textures before the texture cache is emptied.
  AutoreleasePool::getInstance().clear();
  context.getTextureCache()->removeAllTextures();
  director->statsOverlay.reset();
  context.shutDown();
  director->renderer.reset();
  // Flushes through the FileUtils that this Director owns, so it has to run before the slot is
  // reset.
  director->resetUserDefault();
  slot.reset();
}

// The context is built from *files, and members are initialised in the order of their declaration:
// files must stay declared before context.
Director::Director()
    : files(std::make_unique<FileUtils>()),
      deviceInfo(std::make_unique<DeviceInfo>()),
      assets(std::make_unique<LocalAssets>()),
      notifications(std::make_unique<NotificationCenter>()),
      context(SceneContext::create(*files)) {
  SceneContext::setCurrent(context.get());
}

Director::~Director() {
  // After purgeDirector this is the second shutDown of the same context, so shutDown has to bear
  // being called twice.
  if (context) context->shutDown();
}

Scheduler* Director::getScheduler() const { return context->getScheduler(); }
ActionManager* Director::getActionManager() const { return context->getActionManager(); }
EventDispatcher* Director::getEventDispatcher() const { return context->getEventDispatcher(); }
TextureCache* Director::getTextureCache() const { return context->getTextureCache(); }
SpriteFrameCache* Director::getSpriteFrameCache() const { return context->getSpriteFrameCache(); }
AnimationCache* Director::getAnimationCache() const { return context->getAnimationCache(); }
FontCache* Director::getFontCache() const { return context->getFontCache(); }

void Director::setAssets(std::unique_ptr<AssetAvailability> service) {
  // Null brings back the local assets, so no null is stored here.
  assets = service ? std::move(service) : std::make_unique<LocalAssets>();
}

GLProgramCache* Director::getGLProgramCache() {
  if (!programs) programs = std::make_unique<GLProgramCache>();
  return programs.get();
}

UserDefault* Director::getUserDefault() {
  if (!userDefault) userDefault = std::make_unique<UserDefault>(*files);
  return userDefault.get();
}

void Director::resetUserDefault() {
  if (!userDefault) return;
  // A failed write has been logged; the pending changes go with the store.
  (void)userDefault->flush();
  userDefault.reset();
}

void Director::setRenderDevice(RenderDevice* newDevice) {
  if (device == newDevice) return;
  device = newDevice;
  renderer = newDevice ? std::make_unique<Renderer>(*newDevice, *getGLProgramCache()) : nullptr;
  if (renderer) {
    renderer->setViewportSize(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height));
    renderer->setSkipsUnchangedFrames(skipUnchangedFrames);
    renderer->setRedrawsOnlyChanges(redrawOnlyChanges);
  }
  // Passed on even when null, or the context would keep a pointer to the renderer just destroyed.
  context->setRenderer(renderer.get());
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
  ENGINE_ASSERT(scene, "running no scene");
  ENGINE_ASSERT(!runningScene, "runWithScene when a scene runs already; use replaceScene");
  scene->setSceneContext(context.get());
  // Set before onEnter: a replaceScene called from inside onEnter then finds a running scene and
  // queues, rather than entering a second scene within the first one's entry.
  runningScene = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  ENGINE_ASSERT(scene, "replacing with no scene");
  if (!runningScene) {
    runWithScene(scene);
    return;
  }
  scene->setSceneContext(context.get());
  // Only the last scene asked for before the switch is entered; one queued earlier is released
  // without ever entering.
  nextScene = scene;
}

void Director::end() {
  endRequested = true;
  nextScene = nullptr;
}

void Director::switchToNextScene() {
  // An end is handled alone. A scene queued after end() in the same frame stays in nextScene and
  // enters on the next frame.
  if (endRequested) {
    endRequested = false;
    if (runningScene) {
      RefPtr<Scene> leaving = runningScene;
      runningScene = nullptr;
      leaving->onExitTransitionDidStart();
      leaving->onExit();
      leaving->cleanup();
    }
    return;
  }
  if (!nextScene) return;
  RefPtr<Scene> leaving = runningScene;
  runningScene = nullptr;
  RefPtr<Scene> entering = nextScene;
  // Emptied before any callback runs, so a scene queued from the entering scene's onEnter is kept
  // for the next frame.
  nextScene = nullptr;
  // A fade handing over to its own new scene: that scene entered half-way through already.
  auto* finishedTransition = dynamic_cast<TransitionFade*>(leaving.get());
  bool enteredAlready = finishedTransition && finishedTransition->getInScene() == entering.get();
  // Going from A to B through a fade takes two switches. In the first the fade enters and A gets
  // no exit calls here. In the second the fade gets onExit and cleanup, and B only
  // onEnterTransitionDidFinish. If another scene C replaces the fade midway, enteredAlready is
  // false and C gets the full entry.
  auto* startingTransition = dynamic_cast<TransitionFade*>(entering.get());
  if (leaving) {
    // A transition keeps drawing the old scene, which leaves when the fade reaches black.
    if (!startingTransition) {
      if (!enteredAlready) leaving->onExitTransitionDidStart();
      leaving->onExit();
      leaving->cleanup();
    }
  }
  // The old scene goes before the new one enters (a transition holds it while it fades).
  leaving = nullptr;
  runningScene = entering;
  if (!enteredAlready) {
    entering->onEnter();
    if (!startingTransition) entering->onEnterTransitionDidFinish();
  } else {
    entering->onEnterTransitionDidFinish();
  }
}

// --- sizes ---

void Director::setFrameSize(float width, float height) {
  ENGINE_ASSERT(width > 0 && height > 0, "a frame needs a size");
  const bool changed = frameSize != Size(width, height);
  frameSize = Size(width, height);
  if (renderer) renderer->setViewportSize(static_cast<int>(width), static_cast<int>(height));
  updateWinSize();
  // Sent last, so listeners already see the new winSize. Setting the same size again refreshes the
  // viewport but sends nothing.
  if (changed) getEventDispatcher()->dispatchCustomEvent(EVENT_FRAME_SIZE_CHANGED);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  ENGINE_ASSERT(width > 0 && height > 0, "a design resolution needs a size");
  designSize = Size(width, height);
  updateWinSize();
}

void Director::updateWinSize() {
  const bool hasFrame = frameSize.width > 0 && frameSize.height > 0;
  const bool hasDesign = designSize.width > 0 && designSize.height > 0;
  // A design of 640x960 in a 1280x720 frame gives 640 x (640 * 720 / 1280) = 640x360; the design
  // height has no part in it. With only one of the sizes known, that one is used as it is.
  if (hasFrame && hasDesign) {
    // Fixed width: the design width fills the window; the height follows its aspect.
    winSize = Size(designSize.width, designSize.width * frameSize.height / frameSize.width);
  } else {
    winSize = hasDesign ? designSize : frameSize;
  }
  context->setWinSize(winSize);
}

Vec2 Director::convertToGL(const Vec2& windowPoint) const {
  // One scale serves both axes because winSize has the frame's aspect. With winSize 640x360 in a
  // 1280x720 frame it is 0.5: the window's bottom left (0, 720) becomes (0, 0), and its top right
  // (1280, 0) becomes (640, 360).
  float scale = frameSize.width > 0 ? winSize.width / frameSize.width : 1.0f;
  return Vec2(windowPoint.x * scale, winSize.height - windowPoint.y * scale);
}

// --- loop ---

void Director::setAnimationInterval(double seconds) {
  ENGINE_ASSERT(seconds > 0, "a frame interval must be positive");
  animationInterval = seconds;
}

void Director::setSkipsUnchangedFrames(bool skip) {
  // Remembered even without a renderer; setRenderDevice applies it to the next one.
  skipUnchangedFrames = skip;
  if (renderer) renderer->setSkipsUnchangedFrames(skip);
}

void Director::setRedrawsOnlyChanges(bool redraw) {
  redrawOnlyChanges = redraw;
  if (renderer) renderer->setRedrawsOnlyChanges(redraw);
}

void Director::requestRedraw() {
  if (renderer) renderer->invalidate();
}

bool Director::wasLastFrameDrawn() const { return renderer && renderer->wasLastFrameDrawn(); }

void Director::pause() { paused = true; }

void Director::resume() { paused = false; }

void Director::stepFrame(float dt) {
  lastDeltaTime = dt;
  // Input was pushed through the dispatcher before this call; then the functions other
  // threads queued, then the world.
  Scheduler* scheduler = getScheduler();
  scheduler->runFunctionsFromOtherThreads();
  // Pausing stops timers and actions only: queued functions, scene switches and drawing go on.
  if (!paused) {
    scheduler->update(dt);
    // The scale is read after the timers ran, so a change made by a timer counts for the actions
    // of this same frame.
    getActionManager()->update(dt * scheduler->getTimeScale());
  }
  switchToNextScene();
  drawScene();
  ++totalFrames;
  // Last, so that objects given to the pool during the frame live through the scene switch and the
  // drawing.
  AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
  // Runs before beginFrame, so the draw calls counted here are those of the frame before.
  if (statsOverlay && renderer) statsOverlay->addFrame(lastDeltaTime, renderer->getLastFrameDrawCalls());
  if (!renderer) return;
  renderer->beginFrame();
  if (runningScene) runningScene->render(*renderer);
  if (statsOverlay) statsOverlay->draw(*renderer, winSize, animationInterval);
  renderer->endFrame();
}

void Director::setDisplayStats(bool show) {
  if (show == isDisplayStats()) return;
  if (show) {
    statsOverlay = std::make_unique<FrameStatsOverlay>();
  } else {
    statsOverlay.reset();
  }
}

void Director::mainLoop() {
  if (!animating) {
    // Marks that there is no earlier tick: the next frame then takes one animationInterval instead
    // of the whole time spent stopped.
    lastLoopTicks = -1;
    return;
  }
  auto now = static_cast<std::int64_t>(SDL_GetPerformanceCounter());
  double dt = animationInterval;
  if (lastLoopTicks >= 0) {
    dt = static_cast<double>(now - lastLoopTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (dt > kMaxLoopDelta) dt = kMaxLoopDelta;
    if (dt < 0) dt = 0;
  }
  // Takes the real time, not the capped step: after a stall of 2 s the world moves on by 0.25 s
  // and the other 1.75 s are dropped, not caught up later.
  lastLoopTicks = now;
  stepFrame(static_cast<float>(dt));
}

}  // namespace engine
