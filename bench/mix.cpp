// The mix of a whole police level as a player hears it: the bot plays the fourth city in real
// time with SDL's disk audio driver writing the device's output (float32 stereo) to a file,
// and the recording is measured afterwards. One key=value line:
//
//   peak_dbfs          the loudest sample before the output limiter
//   limited_windows    the share of 100 ms windows in which the limiter took more than 1 dB
//   bent_windows       … in which it bent any sample at all
//   bite_starts        bites heard (dino_attack_*) and, of those, the copies started in a
//   bite_duplicates    frame that had already started the same sound
//   police_shots_min   police shots heard per minute of play
//   bite_over_music_db a lone bite's loudness over its length against the music's, at the
//                      mix's gains (from the decoded sounds)
//
// The limiter bends samples by a known curve that is strictly increasing, so the recording
// is turned back into the sum that reached it; a sample the limiter held at its very top
// only says the sum was at least that loud, and the peak is then given as a lower bound
// ("peak_dbfs>=").
//
// Usage: bench_mix [--level N] [--keep FILE]   (N counts from 1; FILE keeps the recording)
//        bench_mix --measure FILE              (the recording's figures only, from a kept file)

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/io/FileUtils.h"
#include "game/content/SimpleSoundManager.h"
#include "game/play/GS_GamePlay.h"
#include "game/play/GameLevel.h"
#include "game/play/harness/GameHarness.h"
#include "game/play/harness/LevelBot.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// At most ten minutes of play.
constexpr int kFrameLimit = 60 * 60 * 10;

double dbOf(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// The sample that went into the limiter for one that came out of it.
double unlimit(float limited) {
  const double magnitude = std::fabs(limited);
  const double knee = engine::SoftLimiter::kThreshold;
  if (magnitude <= knee) return magnitude;
  const double room = 1.0 - knee;
  const double bent = std::min((magnitude - knee) / room, 1.0 - 1e-12);
  return knee + room * std::atanh(bent);
}

struct Start {
  std::uint64_t frame;
  std::string name;
};

struct Recording {
  double peak = 0;
  bool peakIsLowerBound = false;
  std::size_t windows = 0;
  std::size_t bentWindows = 0;     // the limiter touched a sample
  std::size_t limitedWindows = 0;  // it took more than 1 dB off one
};

Recording measureRecording(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  Recording result;
  const float top = std::nextafter(1.0f, 0.0f);
  const std::size_t window = kRate / 10 * kChannels;
  for (std::size_t from = 0; from + window <= samples.size(); from += window) {
    double worstReductionDb = 0;
    for (std::size_t i = from; i < from + window; ++i) {
      const double out = std::fabs(samples[i]);
      const double sum = unlimit(samples[i]);
      if (out >= top) result.peakIsLowerBound = true;
      result.peak = std::max(result.peak, sum);
      if (out > 0 && sum > out) worstReductionDb = std::max(worstReductionDb, dbOf(sum / out));
    }
    ++result.windows;
    result.bentWindows += worstReductionDb > 0.01;
    result.limitedWindows += worstReductionDb > 1.0;
  }
  return result;
}

// The RMS of a decoded sound over its whole length, in the device's float samples.
double rmsOf(const std::string& file) {
  const std::string path = engine::Director::getInstance()->getFileUtils()->fullPathForFilename(file);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return 0;
  const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
  const std::size_t count = chunk->alen / sizeof(float);
  double squares = 0;
  for (std::size_t i = 0; i < count; ++i) squares += static_cast<double>(samples[i]) * samples[i];
  Mix_FreeChunk(chunk);
  return count ? std::sqrt(squares / static_cast<double>(count)) : 0;
}

bool isBite(const std::string& name) { return name.rfind("dino_attack_", 0) == 0; }

double share(std::size_t part, std::size_t whole) {
  return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0;
}

void printRecording(const Recording& heard) {
  std::printf("peak_dbfs%s%.2f limited_windows=%.2f%% bent_windows=%.2f%% windows=%zu", heard.peakIsLowerBound ? ">=" : "=",
              dbOf(heard.peak), share(heard.limitedWindows, heard.windows), share(heard.bentWindows, heard.windows),
              heard.windows);
}

}  // namespace

int main(int argc, char** argv) {
  int levelIndex = 3;
  std::string keep;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--level") == 0 && i + 1 < argc) {
      levelIndex = std::atoi(argv[++i]) - 1;
    } else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
      keep = argv[++i];
    } else if (std::strcmp(argv[i], "--measure") == 0 && i + 1 < argc) {
      printRecording(measureRecording(argv[++i]));
      std::printf("\n");
      return 0;
    } else {
      std::fprintf(stderr, "usage: bench_mix [--level N] [--keep FILE] | --measure FILE\n");
      return 2;
    }
  }
  const std::string recording = keep.empty()
                                    ? (std::filesystem::temp_directory_path() / "stompolis-mix.raw").string()
                                    : keep;
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);

  std::vector<Start> starts;
  Recording heard;
  double seconds = 0;
  double biteOverMusic = 0;
  EndGameType result = END_NONE;
  {
    GameHarness::Options options;
    options.audioDriver = "disk";
    GameHarness game(options);
    if (!game.isBooted() || !engine::AudioEngine::getInstance()->hasDevice()) {
      std::fprintf(stderr, "the game does not boot headless with the disk audio driver\n");
      return 1;
    }
    game.reachMainMenu();
    GS_GamePlay::startLevel(game.services(), levelIndex);
    game.stepUntil([&] { return game.getGamePlay() && game.getGamePlay()->getIsDisplayLoaded(); }, 120);
    if (!game.getGamePlay()) {
      std::fprintf(stderr, "the level does not open\n");
      return 1;
    }
    if (game.getGamePlay()->getSelectController()) game.clickNode("Button_4");
    game.setDrawing(false);
    game.services().sounds->setEffectListener([&](const std::string& name) {
      starts.push_back({engine::Director::getInstance()->getTotalFrames(), name});
    });

    // The device plays in real time, so the game is held to it: one frame each 1/60 s.
    LevelBot bot(game);
    const auto begin = std::chrono::steady_clock::now();
    int frames = 0;
    while (frames < kFrameLimit && game.getLevel() && game.getLevel()->getEndGameType() == END_NONE) {
      bot.playFrame();
      ++frames;
      std::this_thread::sleep_until(begin + std::chrono::microseconds(frames * 1000000LL / 60));
    }
    result = game.getLevel() ? game.getLevel()->getEndGameType() : END_NONE;
    seconds = frames / 60.0;
    game.services().sounds->setEffectListener(nullptr);

    const double music = rmsOf(SimpleSoundManager::getFileName(SimpleSoundManager::kPreloadedMusic)) *
                         engine::AudioEngine::getInstance()->getBackgroundMusicVolume();
    const double bite = rmsOf(SimpleSoundManager::getFileName("dino_attack_1")) *
                        SimpleSoundManager::getEffectGain("dino_attack_1") *
                        engine::AudioEngine::getInstance()->getEffectsVolume();
    biteOverMusic = dbOf(bite) - dbOf(music);
    // Closing the device completes the file.
    engine::AudioEngine::destroyInstance();
    heard = measureRecording(recording);
  }
  if (keep.empty()) std::filesystem::remove(recording);

  int bites = 0;
  int duplicates = 0;
  int policeShots = 0;
  std::map<std::pair<std::uint64_t, std::string>, int> perFrame;
  for (const Start& start : starts) {
    const int copies = ++perFrame[{start.frame, start.name}];
    if (isBite(start.name)) {
      ++bites;
      duplicates += copies > 1;
    }
    policeShots += start.name == "police_shoot";
  }
  std::printf("level=%d result=%s seconds=%.1f ", levelIndex + 1,
              result == END_WIN ? "won" : result == END_LOSE ? "lost" : "unfinished", seconds);
  printRecording(heard);
  std::printf(" bite_starts=%d bite_duplicates=%d police_shots_min=%.1f bite_over_music_db=%.1f\n", bites, duplicates,
              seconds > 0 ? policeShots * 60.0 / seconds : 0, biteOverMusic);
  return 0;
}
