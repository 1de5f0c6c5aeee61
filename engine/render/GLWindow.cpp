/*
 * Opens an SDL window with an OpenGL ES 2 context and takes both down again. Creation runs in a
 * fixed order: video subsystem, context attributes, window, then context and vsync. A failure at
 * any step returns null, and the destructor of the half-built object releases whatever was already
 * made.
 */
#include "engine/render/GLWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<GLWindow> GLWindow::create(const Options& options) {
  std::unique_ptr<GLWindow> result(new GLWindow());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logError("RENDER", "no video: %s", SDL_GetError());
      return nullptr;
    }
    // Set only when this call started the subsystem, so the destructor doesn't shut down video
    // that other code had running.
    result->ownsVideoSubsystem = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL gives a null driver name when no video driver is running, hence the test before strcmp.
  result->headless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  result->wantVsync = options.vsync;

  // SDL reads these attributes when it creates the window and the context, so they must all be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const GLContextAttrs attrs = forPlatform(options.attrs);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  result->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
  if (!result->window) {
    logError("RENDER", "cannot open a %d x %d window: %s", options.width, options.height, SDL_GetError());
    return nullptr;
  }
  if (!result->createContext()) return nullptr;
  return result;
}

bool GLWindow::createContext() {
  context = SDL_GL_CreateContext(window);
  if (!context) {
    logError("RENDER", "no OpenGL ES 2 context: %s", SDL_GetError());
    return false;
  }
  // The swap interval belongs to the current context, so the context is made current before
  // setUpVsync.
  SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
  vsync = setUpVsync();
  return true;
}

GLWindow::~GLWindow() {
  // The reverse of creation: the context goes before its window, and the window before the
  // subsystem. Each test lets a partly created object be destroyed.
  if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  if (window) SDL_DestroyWindow(window);
  if (ownsVideoSubsystem) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLWindow::swapBuffers() { SDL_GL_SwapWindow(window); }

void GLWindow::getDrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window, &width, &height);
}

void GLWindow::setFullscreen(bool fullscreen) {
  // The desktop variant covers the screen at its present resolution and doesn't switch the display
  // mode.
  SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool GLWindow::isFullscreen() const {
  // This SDL flag includes the bit of SDL_WINDOW_FULLSCREEN, so the test is true for either kind
  // of fullscreen.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace engine
