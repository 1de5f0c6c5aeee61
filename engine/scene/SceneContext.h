#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class AnimationCache;
class EventDispatcher;
class FileUtils;
class FontCache;
class Renderer;
class Scheduler;
class SpriteFrameCache;
class TextureCache;

// The services a node uses: the scheduler, the action manager, the event dispatcher, the
// caches of textures, sprite frames, animations and fonts, the file utilities they load
// through, the renderer and the win size. The context owns the scheduler, the action manager,
// the dispatcher and the caches; the file utilities and the renderer belong to whoever made
// it (the Director, or a test) and must outlive it.
//
// A node holds the context of its tree: a scene is given one by whoever runs it (the
// Director gives its own), and a node added under a parent with a context takes the
// parent's, with its whole subtree. Content is mostly built before it is in a tree (a
// screen builds its nodes in init, before it runs), so a node starts with the context that
// is current when it is made — the Director's while there is one, or the one a test made
// current — and loads its pictures, fonts and frames, and queues its actions and schedules,
// through it. A node made while no context is current has none until it joins a tree;
// until then it cannot load (a sprite from a file or a frame name asserts; labels,
// particle files and layouts find nothing and say so) and may not run actions or schedule
// (asserted).
//
// The context is reference counted: nodes keep it alive. shutDown ends the services at once
// (the Director's purge does it), so a node outliving it finds none and does nothing.
class SceneContext : public Ref {
 public:
  // A context with fresh services loading through `files`.
  [[nodiscard]] static RefPtr<SceneContext> create(FileUtils& files);
  ~SceneContext() override;

  // None once shut down.
  Scheduler* getScheduler() const { return scheduler.get(); }
  ActionManager* getActionManager() const { return actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher.get(); }
  TextureCache* getTextureCache() const { return textureCache.get(); }
  SpriteFrameCache* getSpriteFrameCache() const { return spriteFrameCache.get(); }
  AnimationCache* getAnimationCache() const { return animationCache.get(); }
  FontCache* getFontCache() const { return fontCache.get(); }
  FileUtils* getFileUtils() const { return files; }

  // None until a render device is given (tests without drawing, the Director before its device).
  Renderer* getRenderer() const { return renderer; }
  // Also the device the texture cache uploads preloaded pictures to.
  void setRenderer(Renderer* value);
  // The design size as the resolution policy made it (Director::getWinSize); empty until the
  // application gives the Director a frame or a design size.
  Size getWinSize() const { return winSize; }
  void setWinSize(const Size& value) { winSize = value; }

  // Drops every service (frames and animations first: they hold textures). Nodes still
  // holding the context see no services from then on. No longer current afterwards.
  void shutDown();
  bool isShutDown() const { return !scheduler; }

  // The context new nodes start with (see the class comment); none at first. The Director
  // makes its own current while it exists; a test without a Director makes its own current
  // for the time of a case.
  static SceneContext* getCurrent();
  static void setCurrent(SceneContext* context);

 private:
  explicit SceneContext(FileUtils& files);

  std::unique_ptr<Scheduler> scheduler;
  std::unique_ptr<ActionManager> actionManager;
  std::unique_ptr<EventDispatcher> eventDispatcher;
  std::unique_ptr<TextureCache> textureCache;
  std::unique_ptr<SpriteFrameCache> spriteFrameCache;
  std::unique_ptr<AnimationCache> animationCache;
  std::unique_ptr<FontCache> fontCache;
  FileUtils* files;
  Renderer* renderer = nullptr;
  Size winSize;
};

}  // namespace engine
