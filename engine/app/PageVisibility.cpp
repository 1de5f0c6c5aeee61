#include "engine/app/PageVisibility.h"

#include <SDL.h>

#include "engine/app/Application.h"

namespace engine {

void setPageVisible(bool visible) {
  Application* application = Application::getInstance();
  if (!application) return;
  // Through the Application's own handling, so the loop and the delegate hear it as they
  // hear a phone's app leaving the screen.
  SDL_Event event{};
  event.type = visible ? SDL_APP_WILLENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
  application->handleEvent(event);
}

}  // namespace engine
