// The browser's frame loop: the page calls back once per animation frame (its display's
// refresh), and nothing here may wait, since the page draws and takes input only between
// callbacks. Frames are run at the Director's interval: on a display faster than that, the
// callbacks that come before a frame is due return at once (the picture stays as it was).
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

// The browser schedules the callbacks to the display, a little early or late: a frame due
// within a quarter interval runs now rather than one callback later.
constexpr double kEarlyFraction = 0.25;

constexpr const char* kCanvas = "#canvas";

struct BrowserLoop {
  Application* application = nullptr;
  double nextDueMs = 0;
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
  loop.nextDueMs = emscripten_get_now();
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
        const double now = emscripten_get_now();
        if (state.contextLost || !application.isRunningFrames()) {
          state.nextDueMs = now;
          return;
        }
        const double intervalMs = Director::getInstance()->getAnimationInterval() * 1000.0;
        if (now < state.nextDueMs - intervalMs * kEarlyFraction) return;
        // The next frame is due one interval after this one was; after a stall (a hidden
        // tab, a slow frame) counting starts afresh instead of racing through the missed ones.
        state.nextDueMs =
            now - state.nextDueMs > intervalMs ? now + intervalMs : state.nextDueMs + intervalMs;
        if (!application.runFrame()) emscripten_cancel_main_loop();
      },
      &loop, 0, true);
  return 0;
}

}  // namespace engine
