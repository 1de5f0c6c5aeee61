// The whole game played by the bot from a first start, headless, through the real screens:
// every catalogue city in order, then the endless cities until the dinosaur dies. One line
// per level, then the total.
//
//   campaign                 shopping between levels (upgrades and sidekicks)
//   campaign --no-upgrades   the starting T-rex alone
//   campaign --soak N        N levels in one process, round and round, with the resident
//                            memory and the live heap after the first level and at the end
//                            (a lost city is played again by the soak, one line per level
//                            played, and the menus are drawn one frame in eight)
//   campaign --draw-every N  the menus drawn one frame in N (1: every frame)
//   campaign --levels N      the first N catalogue cities only
//   campaign --seed N        another draw of the game's random numbers (1 by default), to
//                            judge the bot over several runs rather than one
//   campaign --fair          the bot knows only what the window shows, 200 ms late (the
//                            bot every balance figure is taken with); without it the expert
//                            bot, who knows the whole city at once, plays
//   campaign --record DIR    writes each level's replay into DIR (NN-city-C.replay) and
//                            prints, as it ends, the line `stompolis --replay FILE --headless`
//                            prints for it, so the two can be compared

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "ProcessMemory.h"
#include "engine/app/Director.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/harness/CampaignDriver.h"
#include "game/play/harness/GameHarness.h"
#include "game/replay/ReplayFile.h"

namespace {

// The soak draws one menu frame in this many: every screen and pop-up is still drawn (each
// stays up for at least its settling frames), at a fraction of the software rasteriser's
// time, which would otherwise be most of a sanitized soak's.
constexpr int kSoakDrawInterval = 8;

struct Arguments {
  bool upgrades = true;
  bool fair = false;
  int soak = 0;
  int levels = -1;
  int reactionFrames = -1;  // -1: the fair bot's own
  int drawEvery = 0;  // 0: the default, every frame (one in kSoakDrawInterval for a soak)
  std::uint32_t seed = 1;
  std::string recordFolder;  // empty: replays are not written
};

void usage() {
  std::fprintf(stderr,
               "usage: campaign [--no-upgrades] [--fair] [--soak N] [--levels N] [--draw-every N] [--seed N]"
               " [--reaction-frames N] [--record DIR]\n");
  std::exit(2);
}

int positive(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end || value <= 0 || value > 1000000) usage();
  return static_cast<int>(value);
}

Arguments parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-upgrades") == 0) {
      arguments.upgrades = false;
    } else if (std::strcmp(argv[i], "--fair") == 0) {
      arguments.fair = true;
    } else if (std::strcmp(argv[i], "--soak") == 0 && i + 1 < argc) {
      arguments.soak = positive(argv[++i]);
    } else if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
      arguments.levels = positive(argv[++i]);
    } else if (std::strcmp(argv[i], "--draw-every") == 0 && i + 1 < argc) {
      arguments.drawEvery = positive(argv[++i]);
    } else if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc && argv[i + 1][0] != '\0') {
      arguments.recordFolder = argv[++i];
    } else if (std::strcmp(argv[i], "--reaction-frames") == 0 && i + 1 < argc) {
      arguments.reactionFrames = positive(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      arguments.seed = static_cast<std::uint32_t>(positive(argv[++i]));
    } else {
      usage();
    }
  }
  return arguments;
}

// Writes the replay of the level that just ended into the folder and prints its line.
void recordReplay(GameHarness& game, const std::string& folder, int played) {
  GS_GamePlay* screen = game.getGamePlay();
  if (!screen || !screen->getRecording().getLastEnded()) {
    std::printf("replay: none for level %d\n", played);
    return;
  }
  const Replay& replay = *screen->getRecording().getLastEnded();
  char name[64];
  std::snprintf(name, sizeof name, "%02d-city-%d%s", played, replay.setup.levelIndex + 1, replayfile::kExtension);
  const std::string path = (std::filesystem::path(folder) / name).string();
  if (!replayfile::save(replay, path)) {
    std::printf("replay: %s cannot be written\n", path.c_str());
    return;
  }
  std::printf("replay=%s %s\n", path.c_str(), replay.outcome->describe().c_str());
}

int runCampaign(CampaignDriver& driver, const Arguments& arguments) {
  const int catalogue = driver.getCatalogueSize();
  const int last = arguments.levels > 0 && arguments.levels < catalogue ? arguments.levels : catalogue;
  // The endless city opens on the map only for a player who got far enough.
  const bool played =
      driver.playCatalogue(0, last) && (last < catalogue || driver.getIsStuck() || driver.playEndless());
  int won = 0;
  int endless = 0;
  for (const CampaignLevelRun& run : driver.getRuns()) {
    if (run.endlessCity == 0 && run.result == END_WIN) ++won;
    if (run.endlessCity > 0 && run.result == END_WIN) ++endless;
  }
  std::printf("won=%d of %d endless_cities=%d\n", won, last, endless);
  if (!played) std::printf("stopped: %s\n", driver.getFailure().c_str());
  return played ? 0 : 1;
}

// The memory a soak watches at one moment: the system's figure, the program's live heap
// and the engine's caches, which must stop growing once every kind of level was played.
struct MemoryFigures {
  long residentKb = 0;
  long long heapKb = 0;
  std::size_t textures = 0;
  std::size_t spriteFrames = 0;
  std::size_t animations = 0;

  static MemoryFigures now() {
    MemoryFigures figures;
    figures.residentKb = bench::residentKilobytes();
    figures.heapKb = bench::liveHeapBytes() / 1024;
    figures.textures = engine::Director::getInstance()->getTextureCache()->getTextureCount();
    figures.spriteFrames = engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameCount();
    figures.animations = engine::Director::getInstance()->getAnimationCache()->getAnimationCount();
    return figures;
  }
  std::string describe() const {
    char line[160];
    std::snprintf(line, sizeof line, "rss_kb=%ld heap_kb=%lld textures=%zu sprite_frames=%zu animations=%zu",
                  residentKb, heapKb, textures, spriteFrames, animations);
    return line;
  }
};

double growthPercent(double first, double end) { return first > 0 ? 100.0 * (end - first) / first : 0.0; }

int runSoak(CampaignDriver& driver, int levels, std::chrono::steady_clock::time_point start) {
  const int catalogue = driver.getCatalogueSize();
  MemoryFigures first;
  driver.setReporter([&](const CampaignLevelRun& run) {
    const MemoryFigures figures = MemoryFigures::now();
    if (driver.getLevelsPlayed() == 1) first = figures;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each line carries the memory, so an interrupted soak still tells how it went.
    std::printf("%d %s %s wall_s=%.0f\n", driver.getLevelsPlayed(), run.describe().c_str(),
                figures.describe().c_str(), elapsed);
    std::fflush(stdout);
  });
  bool played = true;
  while (played && driver.getLevelsPlayed() < levels) {
    // A city lost keeps the next one locked: it is played again until it is won.
    for (int index = 0; played && index < catalogue && driver.getLevelsPlayed() < levels;) {
      played = driver.playCatalogue(index, index + 1);
      if (played && driver.getRuns().back().result == END_WIN) ++index;
    }
    if (played && driver.getLevelsPlayed() < levels) played = driver.playEndless();
  }
  const MemoryFigures end = MemoryFigures::now();
  std::printf("soak levels=%d rss_after_first_kb=%ld rss_end_kb=%ld growth=%.1f%%\n",
              driver.getLevelsPlayed(), first.residentKb, end.residentKb,
              growthPercent(static_cast<double>(first.residentKb), static_cast<double>(end.residentKb)));
  // The live heap leaves out what the allocator keeps for itself (under AddressSanitizer its
  // quarantine of freed blocks): the program's own memory.
  std::printf("soak heap=%s heap_after_first_kb=%lld heap_end_kb=%lld heap_growth=%.1f%% textures=%zu->%zu\n",
              bench::heapCounter(), first.heapKb, end.heapKb,
              growthPercent(static_cast<double>(first.heapKb), static_cast<double>(end.heapKb)),
              first.textures, end.textures);
  if (!played) std::printf("stopped: %s\n", driver.getFailure().c_str());
  return played ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = parse(argc, argv);
  if (!arguments.recordFolder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(arguments.recordFolder, error);
    if (!std::filesystem::is_directory(arguments.recordFolder)) {
      std::fprintf(stderr, "campaign: --record %s: not a folder\n", arguments.recordFolder.c_str());
      return 2;
    }
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto start = std::chrono::steady_clock::now();
  int status = 1;
  {
    GameHarness::Options gameOptions;
    gameOptions.seed = arguments.seed;
    GameHarness game(gameOptions);
    CampaignDriver::Options options;
    options.upgrades = arguments.upgrades;
    if (arguments.fair) options.perception = BotPerception::fair();
    if (arguments.reactionFrames >= 0) options.perception.reactionFrames = arguments.reactionFrames;
    // The soak plays a lost city again itself: each of its lines is one level played.
    if (arguments.soak > 0) options.retries = 0;
    const int defaultDrawing = arguments.soak > 0 ? kSoakDrawInterval : 1;
    game.setDrawingOneFrameIn(arguments.drawEvery > 0 ? arguments.drawEvery : defaultDrawing);
    CampaignDriver driver(game, options);
    if (!driver.start()) {
      std::fprintf(stderr, "campaign: %s never came\n", driver.getFailure().c_str());
      return 1;
    }
    if (arguments.soak > 0) {
      status = runSoak(driver, arguments.soak, start);
    } else {
      driver.setReporter([&](const CampaignLevelRun& run) {
        std::printf("%s\n", run.describe().c_str());
        if (!arguments.recordFolder.empty()) recordReplay(game, arguments.recordFolder, driver.getLevelsPlayed());
        std::fflush(stdout);
      });
      status = runCampaign(driver, arguments);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("wall_seconds=%.0f\n", seconds);
  return status;
}
