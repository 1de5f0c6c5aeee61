// The desktop's context: the framebuffer as asked, vsync where the display gives it, and a
// lost context replaced by a new one.
#include <SDL.h>

#include "engine/render/GLWindow.h"

namespace engine {

GLContextAttrs GLWindow::forPlatform(const GLContextAttrs& asked) { return asked; }

bool GLWindow::recreateContext() {
  if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
  context = nullptr;
  return createContext();
}

bool GLWindow::setUpVsync() {
  // A headless driver never waits for a display, so only a real one can give vsync.
  const bool waits = wantVsync && !headless && SDL_GL_SetSwapInterval(1) == 0;
  if (!waits) SDL_GL_SetSwapInterval(0);
  return waits;
}

}  // namespace engine
