// The browser's frame loop: the page calls back once per animation frame (its display's
// refresh), and nothing here may wait, since the page draws and takes input only between
// callbacks. Every callback hands the Director the real time that passed; it runs the
// world's fixed steps that time makes due and draws only when one ran, so on a display
// faster than the Director's interval some callbacks return with the picture as it was,
// and the world moves exactly as on the desktop.
//
// A page can lose its WebGL context (a phone reclaiming the graphics memory of a tab in the
// background, a driver reset): no frames run until the page gives it back, then the
// device, the programs and the textures are made again, as after a device's lost context.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

struct BrowserLoop {
  Application* application = nullptr;
  bool contextLost = false;
};

// Taking the loss (returning true) is what lets the page restore the context.
EM_BOOL onContextLost(int, const void*, void* argument) {
  static_cast<BrowserLoop*>(argument)->contextLost = true;
  return true;
}

EM_BOOL onContextRestored(int, const void*, void* argument) {
  auto& state = *static_cast<BrowserLoop*>(argument);
  state.contextLost = !state.application->recreateContext();
  return true;
}

}  // namespace

int Application::runMainLoop() {
  static BrowserLoop loop;
  loop.application = this;
  emscripten_set_webglcontextlost_callback(kCanvas, &loop, true, onContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, &loop, true, onContextRestored);
  // simulate_infinite_loop: the call does not return; what follows runs in the callbacks.
  emscripten_set_main_loop_arg(
      [](void* argument) {
        auto& state = *static_cast<BrowserLoop*>(argument);
        Application& application = *state.application;
        application.pollEvents();
        if (application.quitRequested) {
          emscripten_cancel_main_loop();
          return;
        }
        if (state.contextLost || !application.isRunningFrames()) return;
        if (!application.runFrame()) emscripten_cancel_main_loop();
      },
      &loop, 0, true);
  return 0;
}

}  // namespace engine
