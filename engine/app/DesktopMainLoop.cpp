// The desktop's frame loop: frames at the Director's interval, paced by vsync where the
// display gives it and by the pacer's sleep otherwise; while no frames run, the loop sleeps
// until an event comes.
#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"

namespace engine {

int Application::runMainLoop() {
  Director* director = Director::getInstance();
  pacer.restart();
  while (!quitRequested) {
    if (isRunningFrames()) {
      pollEvents();
    } else {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, 100)) {
        // Nothing to draw: sleep until something happens.
        handleEvent(event);
        pollEvents();
        pacer.restart();
      }
    }
    if (quitRequested) break;
    if (!isRunningFrames()) continue;

    if (!runFrame()) break;
    // A presented frame with vsync waited for the display already; a frame that was not
    // drawn, or a display without vsync, waits for its deadline here.
    if (window->hasVsync() && director->wasLastFrameDrawn()) {
      pacer.restart();
    } else {
      pacer.setInterval(director->getAnimationInterval());
      pacer.waitForNextFrame();
    }
  }
  return 0;
}

}  // namespace engine
