#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class AnimationCache;
class AssetAvailability;
class DeviceInfo;
class EventDispatcher;
class FileUtils;
class FontCache;
class FrameStatsOverlay;
class GLProgramCache;
class NotificationCenter;
class RenderDevice;
class Renderer;
class Scene;
class SceneContext;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
class UserDefault;

// How the design resolution maps onto the window. FIXED_WIDTH: the whole design width is
// always visible and the visible height follows the window's aspect
// (visible height = design width × frame height / frame width).
enum class ResolutionPolicy { FIXED_WIDTH };

// The scene manager and the frame loop: the one process-wide entry point of the engine,
// which a test replaces by purging it between cases. It owns the file utilities, the
// profile store (UserDefault), the notification centre, the shader programs, the device
// facts, the scene context its scenes run in (the scheduler, the action manager, the event
// dispatcher, the caches of textures, sprite frames, animations and fonts) and the
// renderer, and draws through the render device it is given (a GLES2 device from the
// Application, a NullDevice in tests). Its context is the current one while it exists, so
// content built for its scenes loads through it (see SceneContext).
//
// One frame (stepFrame): input already queued (the Application has pushed it through the
// event dispatcher) → the main-thread function queue → per-frame updates, then timers, then
// actions → a pending scene replacement → visit and draw the running scene → autorelease
// pool drained.
//
// Scene replacement: replaceScene only records the next scene (retaining it); the switch
// happens in the next frame, after that frame's updates, timers and actions and before
// drawing: the old scene gets onExitTransitionDidStart, onExit and cleanup and is released
// there, and the new one gets onEnter and onEnterTransitionDidFinish. The caller has always
// constructed the new scene before the old one goes. runWithScene, for the first scene,
// enters it at once.
class Director {
 public:
  // Dispatched (as a custom event, no payload) when the frame size changes: the window
  // was resized, maximised or made fullscreen.
  static constexpr const char* EVENT_FRAME_SIZE_CHANGED = "director_frame_size_changed";

  static Director* getInstance();
  // Ends everything: scenes, services, caches, the profile store (written first) and the
  // file utilities' settings (tests call it between cases). The next getInstance starts
  // afresh.
  static void purgeDirector();

  // The device to draw with; it must outlive the Director (or be replaced before it goes).
  void setRenderDevice(RenderDevice* device);
  RenderDevice* getRenderDevice() const { return device; }

  // --- scenes ---
  // The first scene; it enters at once (onEnter, onEnterTransitionDidFinish).
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene.get(); }
  // The scene waiting to replace the running one at the next frame boundary, if any.
  Scene* getNextScene() const { return nextScene.get(); }
  // Drops the running scene (onExit, cleanup) at the next frame boundary; the loop keeps going.
  void end();

  // --- sizes ---
  // Both start empty: the engine knows no window and no design of its own. The application
  // sets the frame size (the Application does, from its window) and the design resolution;
  // until a design resolution is set the win size is the frame size (one point per pixel),
  // and until a frame size is known it is the design size. The frame size is the window's
  // size in pixels; a change is announced with EVENT_FRAME_SIZE_CHANGED.
  void setFrameSize(float width, float height);
  Size getFrameSize() const { return frameSize; }
  void setDesignResolutionSize(float width, float height,
                               ResolutionPolicy policy = ResolutionPolicy::FIXED_WIDTH);
  Size getDesignResolutionSize() const { return designSize; }
  // The design size as the policy made it (1280 × 640 for a 1500 × 750 window).
  Size getWinSize() const { return winSize; }
  Size getVisibleSize() const { return winSize; }
  Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
  // Window pixels (y down) → design points (y up), for input.
  Vec2 convertToGL(const Vec2& windowPoint) const;

  // --- drawing ---
  // Frames whose picture repeats the last drawn one are not drawn (Renderer's
  // setSkipsUnchangedFrames); the Application turns it on for its window.
  void setSkipsUnchangedFrames(bool skip);
  bool skipsUnchangedFrames() const { return skipUnchangedFrames; }
  // Frames that change little redraw only what changed (Renderer::setRedrawsOnlyChanges);
  // the Application turns it on for its window too.
  void setRedrawsOnlyChanges(bool redraw);
  // The next frame is drawn whatever it shows (input arrived, the window was uncovered).
  void requestRedraw();
  // Whether the last frame reached the render device.
  bool wasLastFrameDrawn() const;
  // The frame-time display over the scene (FrameStatsOverlay): frames a second, frame
  // times and draw calls. Off at first; the desktop loop toggles it with F3.
  void setDisplayStats(bool show);
  bool isDisplayStats() const { return statsOverlay != nullptr; }
  // The display, while it is shown.
  const FrameStatsOverlay* getStatsOverlay() const { return statsOverlay.get(); }

  // --- loop ---
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval; }
  void stopAnimation() { animating = false; }
  void startAnimation() { animating = true; }
  bool isAnimating() const { return animating; }
  // One frame with exactly this dt (see the class comment).
  void stepFrame(float dt);
  // One frame of the real-time loop: the time since the last call, capped at a few frames
  // (a debugger stop does not make the world jump); nothing while the animation is stopped.
  void mainLoop();
  // The dt of the last frame.
  float getDeltaTime() const { return lastDeltaTime; }
  std::uint64_t getTotalFrames() const { return totalFrames; }
  // Pauses the scheduler and actions (the game uses it for background/foreground).
  void pause();
  void resume();
  bool isPaused() const { return paused; }

  // --- services ---
  // What the Director's scenes run in; every scene it runs is given it.
  SceneContext* getSceneContext() const { return context.get(); }
  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;
  EventDispatcher* getEventDispatcher() const;
  TextureCache* getTextureCache() const;
  SpriteFrameCache* getSpriteFrameCache() const;
  AnimationCache* getAnimationCache() const;
  FontCache* getFontCache() const;
  FileUtils* getFileUtils() const { return files.get(); }
  NotificationCenter* getNotificationCenter() const { return notifications.get(); }
  // Made at first use: the built-in programs are built then.
  GLProgramCache* getGLProgramCache();
  DeviceInfo* getDeviceInfo() const { return deviceInfo.get(); }
  // Which content groups are in the file system yet: all of them unless a platform that
  // streams its content installed its own service (null puts the everything-is-there one back).
  AssetAvailability* getAssets() const { return assets.get(); }
  void setAssets(std::unique_ptr<AssetAvailability> service);
  // The profile store, read from the writable folder the first time it is asked for.
  UserDefault* getUserDefault();
  // Writes the store's pending changes and drops it: the next getUserDefault reads the
  // file again, from the writable folder of that moment (a restart of the game, for tests).
  void resetUserDefault();
  // None until a render device is set.
  Renderer* getRenderer() const { return renderer.get(); }

  // The device's language code ("en", "vi", "fr-CA"…), set by the Application from the
  // system locale (or by tests); "en" until set.
  const std::string& getCurrentLanguageCode() const { return languageCode; }
  void setCurrentLanguageCode(const std::string& code) { languageCode = code; }

  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

 private:
  Director();
  void updateWinSize();
  void switchToNextScene();
  void drawScene();

  // Declared in the order they are made: the services load through the file utilities.
  std::unique_ptr<FileUtils> files;
  std::unique_ptr<DeviceInfo> deviceInfo;
  std::unique_ptr<AssetAvailability> assets;
  std::unique_ptr<NotificationCenter> notifications;
  std::unique_ptr<GLProgramCache> programs;
  std::unique_ptr<UserDefault> userDefault;
  RefPtr<SceneContext> context;
  std::unique_ptr<Renderer> renderer;
  RenderDevice* device = nullptr;
  std::unique_ptr<FrameStatsOverlay> statsOverlay;

  RefPtr<Scene> runningScene;
  RefPtr<Scene> nextScene;
  bool endRequested = false;

  Size frameSize;
  Size designSize;
  Size winSize;
  double animationInterval = 1.0 / 60.0;
  bool animating = true;
  bool skipUnchangedFrames = false;
  bool redrawOnlyChanges = false;
  bool paused = false;
  float lastDeltaTime = 0;
  std::uint64_t totalFrames = 0;
  std::int64_t lastLoopTicks = -1;
  std::string languageCode = "en";
};

}  // namespace engine
