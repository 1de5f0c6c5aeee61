#include "game/app/ScreenBuilders.h"

#include "game/app/AndroidPlatformHelper.h"
#include "game/app/ContentGate.h"
#include "game/app/GameSession.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_MainMenu.h"
#include "game/menus/GS_Option.h"
#include "game/minigame/GS_MiniGameJump.h"
#include "game/play/GS_GamePlay.h"

namespace {

// The screens reach the host through the bridge.
void installHostRequests(GameSession& session) {
  SessionSlot<AndroidPlatformHelper>& bridge = session.getHostBridge();
  session.getHostRequests().install(HostRequests::Handlers{
      [&bridge] { bridge->preloadVideo(); },
      [&bridge] { bridge->showVideo(); },
      [&bridge] { bridge->ratingGame(); },
      [&bridge](const std::string& path) { bridge->shareBitmapFb(path.c_str()); },
  });
}

}  // namespace

void installScreenBuilders(GameSession& session) {
  installHostRequests(session);
  const Services& services = session.services();
  ScreenNavigator& navigator = session.getNavigator();
  // Each screen waits, on the fetching screen, for the content it shows to be there.
  const auto install = [&navigator, &services](ScreenId screen, ScreenNavigator::Builder builder) {
    navigator.install(screen, content_gate::gated(services, screen, std::move(builder)));
  };
  install(SCREEN_MAIN_MENU, [&services](int) { return GS_MainMenu::create(services); });
  install(SCREEN_MINI_GAME_JUMP, [&services](int) { return GS_MiniGameJump::create(services); });
  install(SCREEN_OPTION, [&services](int) { return GS_Option::create(services); });
  install(SCREEN_CHOOSE_LEVEL, [&services](int) { return GS_ChooseLevel::create(services); });
  install(SCREEN_DINO_SELECT, [&services](int argument) {
    GS_DinoSelect* screen = GS_DinoSelect::create(services);
    // The results' upgrade button: the screen opens with the upgrades showing.
    if (screen && argument == DINO_SELECT_WITH_UPGRADES) screen->openUpgrades();
    return screen;
  });
  install(SCREEN_GAME_PLAY, [&services](int levelIndex) {
    // The menus choose the level (or the endless city) themselves; others name its index.
    if (levelIndex != kPlayChosenLevel) GS_GamePlay::selectLevel(services, levelIndex);
    return GS_GamePlay::create(services);
  });
}
