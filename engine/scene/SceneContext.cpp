/*
 * Builds the services nodes share, remembers which context is current, and takes the services down
 * in a fixed order. shutDown() runs when called or from the destructor, and a null scheduler marks
 * it as done.
 */
#include "engine/scene/SceneContext.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {
// Not owned: the Director or the test that made a context current clears it again, and a
// context that shuts down stops being current.
SceneContext* currentContext = nullptr;
}  // namespace

RefPtr<SceneContext> SceneContext::create(FileUtils& files) {
  RefPtr<SceneContext> context(new SceneContext(files));
  context->release();  // the RefPtr holds the only reference
  return context;
}

// Members are initialised in the order the class declares them, so textureCache must stay declared
// before spriteFrameCache, which is built from it.
SceneContext::SceneContext(FileUtils& fileUtils)
    : scheduler(std::make_unique<Scheduler>()),
      actionManager(std::make_unique<ActionManager>()),
      eventDispatcher(std::make_unique<EventDispatcher>()),
      textureCache(std::make_unique<TextureCache>(fileUtils)),
      spriteFrameCache(std::make_unique<SpriteFrameCache>(*textureCache, fileUtils)),
      animationCache(std::make_unique<AnimationCache>()),
      fontCache(std::make_unique<FontCache>(fileUtils)),
      files(&fileUtils) {}

SceneContext::~SceneContext() { shutDown(); }

void SceneContext::setRenderer(Renderer* value) {
  renderer = value;
  // The texture cache is gone after shutDown, hence the check. A null renderer also takes the
  // upload device away.
  if (textureCache) textureCache->setUploadDevice(renderer ? &renderer->getDevice() : nullptr);
}

void SceneContext::shutDown() {
  if (currentContext == this) currentContext = nullptr;
  // Makes a second call harmless, such as the destructor's after an explicit shutDown.
  if (isShutDown()) return;
  spriteFrameCache.reset();
  animationCache.reset();
  // Both are emptied before either is destroyed, so code run by this clearing still finds the two
  // of them.
  if (actionManager) actionManager->removeAllActions();
  if (scheduler) scheduler->unscheduleAll();
  actionManager.reset();
  scheduler.reset();
  eventDispatcher.reset();
  textureCache.reset();
  fontCache.reset();
  renderer = nullptr;
}

SceneContext* SceneContext::getCurrent() { return currentContext; }

void SceneContext::setCurrent(SceneContext* context) {
  ENGINE_ASSERT(!context || !context->isShutDown(), "a context that was shut down cannot be current");
  currentContext = context;
}

}  // namespace engine
