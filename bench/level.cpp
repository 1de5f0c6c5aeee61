// The bot plays the first level of the real game, booted headless at 1280 × 720, from its
// first frame to its end, with every frame drawn (the offscreen GL driver on Mesa's
// software rasteriser), once on all processors and once on two. Each frame runs as fast as
// it can; the line says how many frames a second that makes and how long the frames took:
//   cores=all|2 draw=on fps=F p50_ms=… p99_ms=… times_real_time=…
// (a frame of 1/60 s simulated per frame, so fps ≥ 60 and p99 ≤ 16.7 ms hold the rate).
//
// Usage: bench_level [--cores all|N]   (without --cores: both lines, each in its own process)

#include <chrono>
#include <cstdio>

#include "BenchSupport.h"
#include "game/menus/GS_MainMenu.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"

namespace {

// At most ten minutes of play.
constexpr int kFrameLimit = 60 * 60 * 10;

int playFirstLevel(int cores) {
  GameHarness game;
  if (!game.isBooted()) {
    std::fprintf(stderr, "the game does not boot headless\n");
    return 1;
  }
  game.stepUntil([&] { return game.getScreenAs<GS_MainMenu>() != nullptr; }, 10);
  GS_GamePlay::startLevel(0);
  game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120);

  LevelBot bot(game);
  game.setKeepingFrameTimes(true);
  const auto start = std::chrono::steady_clock::now();
  const EndGameType outcome = bot.playLevel(kFrameLimit);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::vector<double>& times = game.getFrameTimes();
  if (outcome != END_WIN || times.empty()) {
    std::fprintf(stderr, "the bot did not win the level\n");
    return 1;
  }
  const double frames = static_cast<double>(times.size());
  std::printf("cores=%s draw=on fps=%.1f p50_ms=%.2f p99_ms=%.2f times_real_time=%.2f frames=%zu\n",
              bench::coresLabel(cores).c_str(), frames / wall, bench::percentile(times, 50),
              bench::percentile(times, 99), frames * GameHarness::kFrame / wall, times.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::runOnAllCoresAndOnTwo(argc, argv, playFirstLevel); }
