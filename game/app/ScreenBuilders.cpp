#include "game/app/ScreenBuilders.h"

#include "engine/app/Director.h"
#include "game/app/AndroidPlatformHelper.h"
#include "game/core/GameState.h"
#include "game/core/HostRequests.h"
#include "game/core/ScreenNavigator.h"
#include "game/core/ScreenSize.h"
#include "game/core/Singleton.h"
#include "game/menus/GS_MainMenu.h"
#include "game/menus/GS_MiniGameJump.h"
#include "game/menus/UpgradePopUp.h"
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

// Until the dinosaur selection is part of the game, the main menu stands in for it, with
// the upgrade pop-up open over it when the results ask for the upgrades.
engine::Scene* dinoSelectStandIn(int argument) {
  GS_MainMenu* menu = GS_MainMenu::create();
  if (argument == DINO_SELECT_WITH_UPGRADES) {
    UpgradePopUp* upgrades = UpgradePopUp::create();
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    upgrades->setPositionY((visibleHeight - static_cast<float>(DESIGN_SIZE_HEIGHT)) / 2);
    menu->addChild(upgrades, 100);
  }
  return menu;
}

}  // namespace

void installScreenBuilders() {
  installHostRequests();
  ScreenNavigator* navigator = ScreenNavigator::getInstance();
  navigator->install(SCREEN_MAIN_MENU, [](int) { return GS_MainMenu::create(); });
  navigator->install(SCREEN_MINI_GAME_JUMP, [](int) { return GS_MiniGameJump::create(); });
  navigator->install(SCREEN_GAME_PLAY, [](int levelIndex) {
    GS_GamePlay::selectLevel(levelIndex);
    return GS_GamePlay::create();
  });
  // Until the city map exists, choosing a level from the main menu means playing the
  // furthest one reached; leaving a level for the map leads back to the main menu.
  navigator->install(SCREEN_CHOOSE_LEVEL, [](int) -> engine::Scene* {
    if (!dynamic_cast<GS_MainMenu*>(GameState::getCurrentGameState())) return GS_MainMenu::create();
    GS_GamePlay::selectLevel(GS_GamePlay::getReachedLevel());
    return GS_GamePlay::create();
  });
  navigator->install(SCREEN_DINO_SELECT, dinoSelectStandIn);
}
