#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class TextureCache;

// The services of the running Director as the scene module sees them. The Director (module
// app, above this one) installs them when it is created and clears them when it is purged;
// nodes, sprites and caches reach the scheduler, the action manager, the event dispatcher
// and the texture cache through here without depending on the Director. It is the
// Director's own state, not a second global: there is exactly one of each per Director.
struct SceneContext {
  Scheduler* scheduler = nullptr;
  ActionManager* actionManager = nullptr;
  EventDispatcher* eventDispatcher = nullptr;
  TextureCache* textureCache = nullptr;
  Renderer* renderer = nullptr;
  // The design size as the resolution policy made it (Director::getWinSize); empty until the
  // application gives the Director a frame or a design size.
  Size winSize;

  static SceneContext& get();
  // True once a Director has installed its services.
  bool isInstalled() const { return scheduler != nullptr; }
};

}  // namespace engine
