#include "engine/app/FatalMessage.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// A box needs a display, and SDL's headless drivers have none even when one is reachable.
bool canShowBox() {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
    if (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return false;
  }
  return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace

FatalMessagePlace showFatalMessage(const std::string& title, const std::string& message) {
  if (canShowBox() &&
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) {
    return FatalMessagePlace::MESSAGE_BOX;
  }
  std::fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
  std::fflush(stderr);
  return FatalMessagePlace::CONSOLE;
}

}  // namespace engine
