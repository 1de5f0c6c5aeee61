#include "game/app/ScreenBuilders.h"

#include "game/core/ScreenNavigator.h"
#include "game/menus/GS_MainMenu.h"
#include "game/menus/GS_MiniGameJump.h"
#include "game/play/GS_GamePlay.h"

void installScreenBuilders() {
  ScreenNavigator* navigator = ScreenNavigator::getInstance();
  navigator->install(SCREEN_MAIN_MENU, [](int) { return GS_MainMenu::create(); });
  navigator->install(SCREEN_MINI_GAME_JUMP, [](int) { return GS_MiniGameJump::create(); });
  navigator->install(SCREEN_GAME_PLAY, [](int levelIndex) {
    GS_GamePlay::selectLevel(levelIndex);
    return GS_GamePlay::create();
  });
  // Until the city map exists, choosing a level means playing the furthest one reached.
  navigator->install(SCREEN_CHOOSE_LEVEL, [](int) {
    GS_GamePlay::selectLevel(GS_GamePlay::getReachedLevel());
    return GS_GamePlay::create();
  });
}
