#include "game/app/ScreenBuilders.h"

#include "game/app/AndroidPlatformHelper.h"
#include "game/core/HostRequests.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/Singleton.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/minigame/GS_MiniGameJump.h"
#include "game/menus/GS_Option.h"
#include "game/play/GS_GamePlay.h"

namespace {

// The screens reach the host through the bridge.
void installHostRequests() {
  HostRequests::getInstance()->install(HostRequests::Handlers{
      [] { Singleton<AndroidPlatformHelper>::getInstance()->preloadVideo(); },
      [] { Singleton<AndroidPlatformHelper>::getInstance()->showVideo(); },
      [] { Singleton<AndroidPlatformHelper>::getInstance()->ratingGame(); },
      [](const std::string& path) {
        Singleton<AndroidPlatformHelper>::getInstance()->shareBitmapFb(path.c_str());
      },
  });
}

}  // namespace

void installScreenBuilders() {
  installHostRequests();
  ScreenNavigator* navigator = ScreenNavigator::getInstance();
  navigator->install(SCREEN_MAIN_MENU, [](int) { return GS_MainMenu::create(); });
  navigator->install(SCREEN_MINI_GAME_JUMP, [](int) { return GS_MiniGameJump::create(); });
  navigator->install(SCREEN_OPTION, [](int) { return GS_Option::create(); });
  navigator->install(SCREEN_CHOOSE_LEVEL, [](int) { return GS_ChooseLevel::create(); });
  navigator->install(SCREEN_DINO_SELECT, [](int argument) {
    GS_DinoSelect* screen = GS_DinoSelect::create();
    // The results' menu button: the screen opens with the upgrades showing.
    if (screen && argument == DINO_SELECT_WITH_UPGRADES) screen->buttonPowerUpTouch();
    return screen;
  });
  navigator->install(SCREEN_GAME_PLAY, [](int levelIndex) {
    // The menus choose the level (or the endless city) themselves; others name its index.
    if (levelIndex != kPlayChosenLevel) GS_GamePlay::selectLevel(levelIndex);
    return GS_GamePlay::create();
  });
}
