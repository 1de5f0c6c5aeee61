// The bot plays the first level of the real game, booted headless at 1280 × 720, from its
// first frame to its end.
//
// Drawn (the offscreen GL driver on Mesa's software rasteriser), once on all processors and
// once on two: each frame runs as fast as it can, and the line says how many frames a
// second that makes and how long the frames took:
//   cores=all|2 draw=on fps=F p50_ms=… p99_ms=… times_real_time=…
// (one frame of 1/60 s simulated per frame, so fps ≥ 60 and p99 ≤ 16.7 ms hold the rate).
//
// Not drawn, on all processors, alone and with each of the six sidekicks beside it (what
// the sidekicks add to the simulation):
//   cores=all draw=off sidekick=none|0…5 times_real_time=…
//
// Usage: bench_level [--cores all|N]   (without --cores: every line, each core setting in
// its own process)

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchSupport.h"
#include "game/data/PlayerInfo.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"

namespace {

// At most ten minutes of play.
constexpr int kFrameLimit = 60 * 60 * 10;

struct Run {
  bool won = false;
  std::vector<double> frameTimes;  // ms, when drawn
  std::size_t frames = 0;
  double wallSeconds = 0;
};

Run playFirstLevel(bool drawing, int sidekick) {
  Run run;
  GameHarness game;
  if (!game.isBooted()) {
    std::fprintf(stderr, "the game does not boot headless\n");
    return run;
  }
  game.reachMainMenu();
  PlayerInfo::getInstance()->setSelectedDino(static_cast<DinoType>(sidekick));
  GS_GamePlay::startLevel(game.services(), 0);
  game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120);
  // A first start asks for the control scheme before the level: answered as a player would.
  if (game.getGamePlay()->getSelectController()) game.clickNode("Button_4");
  game.setDrawing(drawing);

  LevelBot bot(game);
  const std::uint64_t firstFrame = game.getFrames();
  game.setKeepingFrameTimes(drawing);
  const auto start = std::chrono::steady_clock::now();
  run.won = bot.playLevel(kFrameLimit) == END_WIN;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.frames = static_cast<std::size_t>(game.getFrames() - firstFrame);
  run.frameTimes = game.getFrameTimes();
  if (!run.won) std::fprintf(stderr, "the bot did not win the level\n");
  return run;
}

double timesRealTime(const Run& run) {
  return run.wallSeconds > 0 ? static_cast<double>(run.frames) * GameHarness::kFrame / run.wallSeconds : 0;
}

int measure(int cores) {
  const Run drawn = playFirstLevel(true, -1);
  if (!drawn.won || drawn.frameTimes.empty()) return 1;
  std::printf("cores=%s draw=on fps=%.1f p50_ms=%.2f p99_ms=%.2f times_real_time=%.2f frames=%zu\n",
              bench::coresLabel(cores).c_str(), static_cast<double>(drawn.frames) / drawn.wallSeconds,
              bench::percentile(drawn.frameTimes, 50), bench::percentile(drawn.frameTimes, 99),
              timesRealTime(drawn), drawn.frames);
  std::fflush(stdout);
  if (cores != 0) return 0;
  for (int sidekick = -1; sidekick <= 5; ++sidekick) {
    const Run simulated = playFirstLevel(false, sidekick);
    if (!simulated.won) return 1;
    std::printf("cores=all draw=off sidekick=%s times_real_time=%.2f\n",
                sidekick < 0 ? "none" : std::to_string(sidekick).c_str(), timesRealTime(simulated));
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bench::runOnAllCoresAndOnTwo(argc, argv, measure); }
