// The browser's context: WebGL 1 on the page's canvas. The page shows what a frame drew
// once the frame's callback returns, at the display's refresh: that is the vsync, and
// there is no swap interval to set.
#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/GLWindow.h"

namespace engine {

// An opaque canvas: the page composites it without blending, and can never show through
// where the game leaves a pixel's alpha below one.
GLContextAttrs GLWindow::forPlatform(const GLContextAttrs& asked) {
  GLContextAttrs attrs = asked;
  attrs.alphaBits = 0;
  return attrs;
}

bool GLWindow::createContext() {
  context = SDL_GL_CreateContext(window);
  if (!context) {
    logError("RENDER", "no WebGL context: %s", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
  vsync = true;
  return true;
}

}  // namespace engine
