#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The bits per channel of the window's framebuffer. No depth or stencil buffer unless asked
// for: the renderer uses neither.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 0;
  int stencilBits = 0;
};

// An SDL window with a current OpenGL ES 2 context. Under SDL's offscreen video driver
// (SDL_VIDEODRIVER=offscreen) the same code gives a real context on Mesa's software
// rasteriser with no display, which is how tests and benchmarks draw.
class GLWindow {
 public:
  struct Options {
    // The application gives its own title and size; these only make a window of some size.
    std::string title;
    int width = 640;
    int height = 480;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    GLContextAttrs attrs;
  };

  // Opens the window and makes its context current (initialising SDL's video subsystem if
  // needed); none, with a "RENDER:" log line saying why, when that fails.
  [[nodiscard]] static std::unique_ptr<GLWindow> create(const Options& options);
  ~GLWindow();
  GLWindow(const GLWindow&) = delete;
  GLWindow& operator=(const GLWindow&) = delete;

  SDL_Window* getSDLWindow() const { return window; }
  // Shows the back buffer.
  void swapBuffers();
  // The drawable size in pixels (differs from the window size on high-density screens).
  void getDrawableSize(int& width, int& height) const;
  void setFullscreen(bool fullscreen);
  bool isFullscreen() const;
  // Whether the swap waits for the display (false: the caller limits the frame rate itself).
  bool hasVsync() const { return vsync; }
  // True under a driver that shows nothing (offscreen, dummy): the device must then finish
  // every frame, since a swap would not throttle the GPU.
  bool isHeadless() const { return headless; }

  // Drops the context and makes a new one (what a lost context on a device forces); every
  // GL object of the old context is gone. False when no new context could be made. In a
  // page the lost context itself comes back, emptied, and is kept.
  [[nodiscard]] bool recreateContext();

 private:
  GLWindow() = default;
  [[nodiscard]] bool createContext();
  // The platform's parts (DesktopGLContext.cpp, WebGLContext.cpp): the framebuffer it is
  // given for the one asked for, and whether the new current context's frames wait for
  // the display.
  static GLContextAttrs forPlatform(const GLContextAttrs& asked);
  bool setUpVsync();

  SDL_Window* window = nullptr;
  void* context = nullptr;  // SDL_GLContext
  bool vsync = false;
  bool wantVsync = true;
  bool headless = false;
  bool ownsVideoSubsystem = false;
};

}  // namespace engine
