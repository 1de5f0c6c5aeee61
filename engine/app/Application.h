#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/FramePacer.h"
#include "engine/render/GLWindow.h"

union SDL_Event;

namespace engine {

class GLES2Device;
class InputTranslator;

// What the game does at the moments of the application's life. The Application calls it
// on the main thread.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  // Before any window exists: the framebuffer the game wants (Application::setGLContextAttrs).
  virtual void initGLContextAttrs() {}
  // The engine is ready: set up the view (Application::createView when hasView() is false),
  // the design resolution and the first scene. Returning false ends the application.
  virtual bool applicationDidFinishLaunching() = 0;
  // The window was minimised or the app left the screen (the game stops its frame loop).
  virtual void applicationDidEnterBackground() = 0;
  // It is back (the game starts the frame loop again).
  virtual void applicationWillEnterForeground() = 0;
};

// The desktop's main loop on SDL: the window with its OpenGL ES 2 context (the "view"),
// input, and frames at the Director's animation interval — with vsync where the display
// gives it, otherwise with a frame limiter that sleeps to each frame's deadline. Frames
// whose picture repeats the last one are not drawn (Director::setSkipsUnchangedFrames): a
// still screen only runs its updates, sixty times a second, and sleeps between them. Input
// and window changes always draw the next frame. The process has one Application; it lives
// on the main thread, which is the engine's thread.
//
// Window behaviour: resizable (the frame size and so the design resolution follow the new
// size), F11 toggles fullscreen, minimising sends the delegate to the background and
// restoring brings it back. While the Director's animation is stopped no frames are drawn
// and the loop sleeps until the next event.
//
// Under SDL's offscreen video driver the same loop runs without a display (the device
// finishes every frame, since a swap shows nothing there). In a browser page the frames are
// the page's animation frames instead, and run() hands the loop to the page
// (WebMainLoop.cpp).
class Application {
 public:
  // The delegate must outlive the Application.
  explicit Application(ApplicationDelegate& delegate);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The Application that exists, or none.
  static Application* getInstance();

  void setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs = attrs; }
  const GLContextAttrs& getGLContextAttrs() const { return contextAttrs; }

  // Whether the window (the engine's view) exists.
  bool hasView() const { return window != nullptr; }
  // Opens the window (resizable, titled) with its context and GLES2 device, and hands it to
  // the Director: the render device and the frame size. False (with a log line) when no
  // window or context can be had; the caller may then end.
  [[nodiscard]] bool createView(const std::string& title, int width, int height);
  GLWindow* getWindow() const { return window.get(); }
  GLES2Device* getRenderDevice() const { return device.get(); }

  // Launches (initGLContextAttrs, applicationDidFinishLaunching, which must make the view)
  // and runs frames until the window closes or quit() is called. Returns the process exit
  // code (1 when the launch fails or makes no window).
  int run();
  // Ends run() after the current frame.
  void quit() { quitRequested = true; }
  bool isQuitRequested() const { return quitRequested; }
  // Ends run() after this many frames (0: no limit); for smoke runs without a display.
  void setFrameLimit(std::uint64_t frames) { frameLimit = frames; }
  std::uint64_t getFramesRun() const { return framesRun; }
  // Writes the time of every frame run() runs from now on to the file, in milliseconds, one
  // a line (the time from the start of one frame to the start of the next, as the player
  // sees it). False, with a log line, when the file cannot be written; an empty path stops.
  bool setFrameLog(const std::string& path);

  // Handles one SDL event as the loop does (input, window changes, quit); tests feed
  // events through here.
  void handleEvent(const SDL_Event& event);

  void toggleFullscreen();
  // Drops the GL context and makes a new one, as when a device loses its context, then
  // dispatches EVENT_RENDERER_RECREATED so programs and textures rebuild. False when no
  // new context could be made.
  [[nodiscard]] bool recreateContext();

 private:
  // The platform's frame loop (DesktopMainLoop.cpp or WebMainLoop.cpp), entered once the
  // launch made the view; returns run()'s exit code.
  int runMainLoop();
  // Hands every waiting event to handleEvent (stops early once quit is asked).
  void pollEvents();
  // Whether frames are being run (the Director animates and the app is in the foreground).
  bool isRunningFrames() const;
  // Runs one frame (and logs it); false once the frame limit is reached.
  bool runFrame();
  void applyWindowSize();
  void enterBackground();
  void enterForeground();

  ApplicationDelegate& delegate;
  GLContextAttrs contextAttrs;
  std::unique_ptr<GLWindow> window;
  std::unique_ptr<GLES2Device> device;
  std::unique_ptr<InputTranslator> input;
  FramePacer pacer;
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> frameLog;
  bool ownsSdl = false;
  bool quitRequested = false;
  bool inBackground = false;
  std::uint64_t frameLimit = 0;
  std::uint64_t framesRun = 0;
};

}  // namespace engine
