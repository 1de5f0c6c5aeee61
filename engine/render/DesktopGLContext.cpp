// The desktop's context: the framebuffer as asked, vsync where the display gives it.
#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/GLWindow.h"

namespace engine {

GLContextAttrs GLWindow::forPlatform(const GLContextAttrs& asked) { return asked; }

bool GLWindow::createContext() {
  context = SDL_GL_CreateContext(window);
  if (!context) {
    logError("RENDER", "no OpenGL ES 2 context: %s", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
  // A headless driver never waits for a display, so only a real one can give vsync.
  vsync = wantVsync && !headless && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync) SDL_GL_SetSwapInterval(0);
  return true;
}

}  // namespace engine
