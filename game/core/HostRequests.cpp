/*
 * Each request runs its handler on the spot when one is installed; the test comes first because
 * calling an empty std::function throws std::bad_function_call.
 */
#include "game/core/HostRequests.h"

void HostRequests::preloadVideo() const {
  if (handlers.preloadVideo) handlers.preloadVideo();
}

void HostRequests::showVideo() const {
  if (handlers.showVideo) handlers.showVideo();
}

void HostRequests::ratingGame() const {
  if (handlers.ratingGame) handlers.ratingGame();
}

void HostRequests::shareBitmap(const std::string& path) const {
  if (handlers.shareBitmap) handlers.shareBitmap(path);
}

void HostRequests::quitGame() const {
  if (handlers.quitGame) handlers.quitGame();
}
