// The snapshot of the city on the real game, booted headless on the offscreen GL driver:
// the cost of taking it during play (the whole scene drawn into a 1280 × 720 target), alone
// and within a drawn frame, and of writing the framed picture to share as "screenshot.jpg".

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/scene/Sprite.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"

namespace {

// The first level, 2 seconds in; none when the game does not get there.
GS_GamePlay* startFirstLevel(GameHarness& game) {
  if (!game.isBooted()) return nullptr;
  game.reachMainMenu();
  GS_GamePlay::startLevel(game.services(), 0);
  game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120);
  game.step(120);
  return game.getGamePlay();
}

void BM_CaptureScreen(benchmark::State& state) {
  GameHarness game;
  GS_GamePlay* screen = startFirstLevel(game);
  if (!screen) {
    state.SkipWithError("the game does not reach the first level");
    return;
  }
  for (auto _ : state) screen->captureScreen();
}

// A drawn frame of play, and the same frame when the snapshot is taken in it: the
// difference is what the player would notice.
void frameOfPlay(benchmark::State& state, bool capture) {
  GameHarness game;
  GS_GamePlay* screen = startFirstLevel(game);
  if (!screen) {
    state.SkipWithError("the game does not reach the first level");
    return;
  }
  for (auto _ : state) {
    if (capture) screen->captureScreen();
    game.step();
  }
}
void BM_FrameOfPlay(benchmark::State& state) { frameOfPlay(state, false); }
void BM_FrameWithSnapshot(benchmark::State& state) { frameOfPlay(state, true); }

void BM_SaveScreenShot(benchmark::State& state) {
  GameHarness game;
  GS_GamePlay* screen = startFirstLevel(game);
  if (!screen) {
    state.SkipWithError("the game does not reach the first level");
    return;
  }
  // The desktop host keeps each shared picture: in the run's own folder, not the user's.
  setenv("XDG_PICTURES_DIR", game.getWritableFolder().c_str(), 1);
  game.getLevel()->setEndGameType(END_LOSE);
  game.step();
  if (!screen->getScreenShot()) {
    state.SkipWithError("no results");
    return;
  }
  for (auto _ : state) screen->saveScreenShot();
}

}  // namespace

BENCHMARK(BM_CaptureScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FrameOfPlay)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_FrameWithSnapshot)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SaveScreenShot)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
