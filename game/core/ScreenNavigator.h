#pragma once

#include <array>
#include <functional>

namespace engine {
class Scene;
}

// The screens one screen may ask for. A screen never includes another screen's header: it
// asks the navigator, and the app installs who builds each screen at start-up.
enum ScreenId {
  SCREEN_MAIN_MENU,
  SCREEN_OPTION,
  SCREEN_CHOOSE_LEVEL,
  SCREEN_DINO_SELECT,
  SCREEN_GAME_PLAY,
  SCREEN_MINI_GAME_JUMP,
  SCREEN_COUNT
};

// The dinosaur selection's argument that opens it with its upgrade pop-up showing (the
// results' upgrade button asks for it); 0 opens it plainly.
constexpr int DINO_SELECT_WITH_UPGRADES = 1;

// The gameplay screen's argument when the menus have already chosen what to play (a level
// of the catalogue or the endless city); any other argument selects that catalogue level.
constexpr int kPlayChosenLevel = -1;

// How the new screen takes over: at once, or fading in through black over 0.3 s (entering
// the gameplay screen from the level or dinosaur selection).
enum class ScreenTransition { IMMEDIATE, FADE };

// The seam between screens. A builder makes the screen (and may prepare what it needs
// first, e.g. the level to play); the navigator hands it to the engine, which replaces
// the running scene at the next frame boundary. The game session owns it and hands it to
// the screens.
class ScreenNavigator {
 public:
  // Builds a screen for the argument of the request (the level index for the gameplay
  // screen; unused by the others). Returns nullptr when it cannot.
  using Builder = std::function<engine::Scene*(int argument)>;

  void install(ScreenId screen, Builder builder);
  bool isInstalled(ScreenId screen) const;

  // Builds `screen` and makes it replace the running scene. Returns false (and logs) when
  // no builder is installed or the builder made nothing; the running screen then stays.
  bool open(ScreenId screen, int argument = 0, ScreenTransition transition = ScreenTransition::IMMEDIATE);

 private:
  std::array<Builder, SCREEN_COUNT> builders;
};
