// The whole game played by the bot from a first start, headless, through the real screens:
// every catalogue city in order, then the endless cities until the dinosaur dies. One line
// per level, then the total.
//
//   campaign                 shopping between levels (upgrades and sidekicks)
//   campaign --no-upgrades   the starting T-rex alone
//   campaign --soak N        N levels in one process, round and round, with the resident
//                            memory after the first level and at the end
//   campaign --levels N      the first N catalogue cities only
//   campaign --seed N        another draw of the game's random numbers (1 by default), to
//                            judge the bot over several runs rather than one

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "game/play/harness/CampaignDriver.h"
#include "game/play/harness/GameHarness.h"

namespace {

struct Arguments {
  bool upgrades = true;
  int soak = 0;
  int levels = -1;
  std::uint32_t seed = 1;
};

void usage() {
  std::fprintf(stderr, "usage: campaign [--no-upgrades] [--soak N] [--levels N] [--seed N]\n");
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
    } else if (std::strcmp(argv[i], "--soak") == 0 && i + 1 < argc) {
      arguments.soak = positive(argv[++i]);
    } else if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
      arguments.levels = positive(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      arguments.seed = static_cast<std::uint32_t>(positive(argv[++i]));
    } else {
      usage();
    }
  }
  return arguments;
}

// The process's resident memory in kilobytes.
long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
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

int runSoak(CampaignDriver& driver, int levels) {
  const int catalogue = driver.getCatalogueSize();
  long firstLevelMemory = 0;
  driver.setReporter([&](const CampaignLevelRun& run) {
    if (driver.getLevelsPlayed() == 1) firstLevelMemory = residentKilobytes();
    // Each line carries the memory, so an interrupted soak still tells how it went.
    std::printf("%d %s rss_kb=%ld\n", driver.getLevelsPlayed(), run.describe().c_str(), residentKilobytes());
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
  const long endMemory = residentKilobytes();
  std::printf("soak levels=%d rss_after_first_kb=%ld rss_end_kb=%ld growth=%.1f%%\n",
              driver.getLevelsPlayed(), firstLevelMemory, endMemory,
              firstLevelMemory > 0 ? 100.0 * static_cast<double>(endMemory - firstLevelMemory) /
                                         static_cast<double>(firstLevelMemory)
                                   : 0.0);
  if (!played) std::printf("stopped: %s\n", driver.getFailure().c_str());
  return played ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Arguments arguments = parse(argc, argv);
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
    CampaignDriver driver(game, options);
    if (!driver.start()) {
      std::fprintf(stderr, "campaign: %s never came\n", driver.getFailure().c_str());
      return 1;
    }
    if (arguments.soak > 0) {
      status = runSoak(driver, arguments.soak);
    } else {
      driver.setReporter([](const CampaignLevelRun& run) {
        std::printf("%s\n", run.describe().c_str());
        std::fflush(stdout);
      });
      status = runCampaign(driver, arguments);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("wall_seconds=%.0f\n", seconds);
  return status;
}
