// One frame of each menu screen on the real game, booted headless on the offscreen GL
// driver and drawn: the city map gliding from page to page with the keyboard's focus shown,
// and the dinosaur selection with its six animated sidekicks, the large display and the focus
// following the list.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/ui/PageView.h"
#include "game/core/ScreenNavigator.h"
#include "game/data/LevelStorage.h"
#include "game/data/PlayerInfo.h"
#include "game/menus/GS_ChooseLevel.h"
#include "game/menus/GS_DinoSelect.h"
#include "game/menus/GS_Option.h"
#include "game/play/harness/GameHarness.h"

namespace {

// A player who has every city open and owns the first three sidekicks.
bool openScreen(GameHarness& game, ScreenId screen) {
  if (!game.isBooted()) return false;
  game.reachMainMenu();
  PlayerInfo* player = PlayerInfo::getInstance();
  for (LevelStorage* record : player->getLevelStorages()) record->setLock(false);
  for (int sidekick = 0; sidekick < 3; ++sidekick) player->buyDino(sidekick);
  player->setSelectedDino(SIDEKICK_VELOCIRAPTOR);
  game.services().navigator.open(screen);
  game.step(30);
  game.pressKey(SDLK_DOWN);  // the focus shows
  return true;
}

void BM_OptionFrame(benchmark::State& state) {
  GameHarness game;
  if (!openScreen(game, SCREEN_OPTION)) {
    state.SkipWithError("the game does not boot");
    return;
  }
  for (auto _ : state) game.step();  // the dinosaur walks
}

void BM_ChooseLevelFrame(benchmark::State& state) {
  GameHarness game;
  if (!openScreen(game, SCREEN_CHOOSE_LEVEL)) {
    state.SkipWithError("the game does not boot");
    return;
  }
  auto* map = game.getScreenAs<GS_ChooseLevel>();
  int frame = 0;
  for (auto _ : state) {
    // A new page every 20 frames, back and forth over the whole map.
    if (++frame % 20 == 0) map->turnPage((frame / 20 / map->getPageView()->getPageCount()) % 2 ? -1 : 1);
    game.step();
  }
}

void BM_DinoSelectFrame(benchmark::State& state) {
  GameHarness game;
  if (!openScreen(game, SCREEN_DINO_SELECT)) {
    state.SkipWithError("the game does not boot");
    return;
  }
  game.pressKey(SDLK_DOWN);  // into the list
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 20 == 0) {
      const SDL_Keycode key = (frame / 120) % 2 ? SDLK_LEFT : SDLK_RIGHT;
      game.keyDown(key);
      game.keyUp(key);
    }
    game.step();
  }
}

}  // namespace

BENCHMARK(BM_OptionFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_ChooseLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_DinoSelectFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

BENCHMARK_MAIN();
