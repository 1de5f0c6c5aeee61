// The bot plays the first level of the real game, booted headless at 1280 × 720, from its
// first frame to its end.
//
// Drawn (the offscreen GL driver on Mesa's software rasteriser), once on all processors and
// once on two: each frame runs as fast as it can, and the line says how many frames a
// second that makes and how long the frames took:
//   cores=all|2 level=L draw=on fps=F p50_ms=… p99_ms=… max_ms=… over_16_7=… times_real_time=…
// (one frame of 1/60 s simulated per frame, so fps ≥ 60 and p99 ≤ 16.7 ms hold the rate;
// over_16_7 counts the frames longer than one).
//
// Not drawn, on all processors, alone and with each of the six sidekicks beside it (what
// the sidekicks add to the simulation):
//   cores=all draw=off sidekick=none|0…5 times_real_time=…
//
// Usage: bench_level [--cores all|N] [--level L]   (without --cores: every line, each core
// setting in its own process; --level: that city, from 1, drawn only)

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

Run playLevel(bool drawing, int sidekick, int level) {
  Run run;
  GameHarness game;
  if (!game.isBooted()) {
    std::fprintf(stderr, "the game does not boot headless\n");
    return run;
  }
  game.reachMainMenu();
  PlayerInfo::getInstance()->setSelectedDino(static_cast<DinoType>(sidekick));
  GS_GamePlay::startLevel(game.services(), level);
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

// The level played: 0 for the first city, or `--level N` (N from 1).
int chosenLevel = 0;

int measure(int cores) {
  const Run drawn = playLevel(true, -1, chosenLevel);
  if (drawn.frameTimes.empty()) return 1;
  const double longest = *std::max_element(drawn.frameTimes.begin(), drawn.frameTimes.end());
  const auto over = std::count_if(drawn.frameTimes.begin(), drawn.frameTimes.end(),
                                  [](double ms) { return ms > 1000.0 / 60; });
  std::printf(
      "cores=%s level=%d draw=on fps=%.1f p50_ms=%.2f p99_ms=%.2f max_ms=%.2f over_16_7=%td times_real_time=%.2f "
      "frames=%zu won=%d\n",
      bench::coresLabel(cores).c_str(), chosenLevel + 1, static_cast<double>(drawn.frames) / drawn.wallSeconds,
      bench::percentile(drawn.frameTimes, 50), bench::percentile(drawn.frameTimes, 99), longest, over,
      timesRealTime(drawn), drawn.frames, drawn.won ? 1 : 0);
  std::fflush(stdout);
  if (cores != 0 || chosenLevel != 0) return drawn.won ? 0 : 1;
  for (int sidekick = -1; sidekick <= 5; ++sidekick) {
    const Run simulated = playLevel(false, sidekick, 0);
    if (!simulated.won) return 1;
    std::printf("cores=all draw=off sidekick=%s times_real_time=%.2f\n",
                sidekick < 0 ? "none" : std::to_string(sidekick).c_str(), timesRealTime(simulated));
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--level") chosenLevel = std::max(1, std::atoi(argv[i + 1])) - 1;
  }
  return bench::runOnAllCoresAndOnTwo(argc, argv, measure);
}
