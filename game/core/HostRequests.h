#pragma once

#include <functional>
#include <string>

// The screens' way to the host the game runs in (rewarded videos, the store's rating page,
// sharing a picture, quitting) without knowing the host bridge, which sits at the top of the game:
// the app installs the bridge's operations at start-up. A request nobody installed does
// nothing, as a missing host method does. The game session owns it and hands it to the screens.
class HostRequests {
 public:
  struct Handlers {
    std::function<void()> preloadVideo;
    std::function<void()> showVideo;
    std::function<void()> ratingGame;
    // The full path of a picture file to share.
    std::function<void(const std::string& path)> shareBitmap;
    // Ends the game; none where apps are not quit by the player (a browser tab, a phone).
    std::function<void()> quitGame;
  };

  void install(Handlers value) { handlers = std::move(value); }

  void preloadVideo() const;
  void showVideo() const;
  void ratingGame() const;
  void shareBitmap(const std::string& path) const;
  // Whether the host lets the player quit from the game's own menu.
  bool canQuitGame() const { return static_cast<bool>(handlers.quitGame); }
  void quitGame() const;

 private:
  Handlers handlers;
};
