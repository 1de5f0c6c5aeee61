// The bot plays the first level of the real game, booted headless, from its first frame to
// its end: how many seconds of play the game simulates per second of wall-clock time, with
// the frames drawn (the offscreen GL driver) and without drawing, alone and with each of the
// six sidekicks beside it (not drawn: what the sidekicks add to the simulation).

#include <benchmark/benchmark.h>

#include <chrono>

#include "game/data/PlayerInfo.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"

namespace {

// At most ten minutes of play.
constexpr int kFrameLimit = 60 * 60 * 10;

void playFirstLevel(benchmark::State& state, bool drawing, int sidekick = -1) {
  double simulated = 0;
  double wall = 0;
  for (auto _ : state) {
    GameHarness game;
    if (!game.isBooted()) {
      state.SkipWithError("the game does not boot headless");
      return;
    }
    game.reachMainMenu();
    PlayerInfo::getInstance()->setSelectedDino(static_cast<DinoType>(sidekick));
    GS_GamePlay::startLevel(0);
    game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120);
    game.setDrawing(drawing);

    LevelBot bot(game);
    const std::uint64_t firstFrame = game.getFrames();
    const auto start = std::chrono::steady_clock::now();
    const EndGameType outcome = bot.playLevel(kFrameLimit);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (outcome != END_WIN) state.SkipWithError("the bot did not win the level");
    state.SetIterationTime(elapsed.count());
    simulated += static_cast<double>(game.getFrames() - firstFrame) * GameHarness::kFrame;
    wall += elapsed.count();
  }
  state.counters["simulated_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["times_real_time"] = benchmark::Counter(wall > 0 ? simulated / wall : 0);
}

void BM_FirstLevelDrawn(benchmark::State& state) { playFirstLevel(state, true); }
void BM_FirstLevelNotDrawn(benchmark::State& state) { playFirstLevel(state, false); }
void BM_FirstLevelWithSidekick(benchmark::State& state) {
  playFirstLevel(state, false, static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK(BM_FirstLevelDrawn)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_FirstLevelNotDrawn)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_FirstLevelWithSidekick)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

BENCHMARK_MAIN();
