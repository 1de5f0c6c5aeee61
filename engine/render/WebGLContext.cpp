// The browser's context: WebGL 1 on the page's canvas.
#include <SDL.h>

#include "engine/render/GLWindow.h"

namespace engine {

// An opaque canvas: the page composites it without blending, and can never show through
// where the game leaves a pixel's alpha below one.
GLContextAttrs GLWindow::forPlatform(const GLContextAttrs& asked) {
  GLContextAttrs attrs = asked;
  attrs.alphaBits = 0;
  return attrs;
}

// A page's lost context comes back in place (the canvas's "webglcontextrestored"): the
// same context, emptied of every object. Making a new one instead would drop the page's
// input handlers on the canvas with the old one.
bool GLWindow::recreateContext() {
  if (!context) return false;
  SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
  return true;
}

// The page shows what a frame drew once the frame's callback returns, at the display's
// refresh: that is the vsync, and there is no swap interval to set.
bool GLWindow::setUpVsync() { return true; }

}  // namespace engine
