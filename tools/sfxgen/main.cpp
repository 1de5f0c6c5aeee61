// Renders the game's sound effects and music loops to MP3 files.
//
//   sfxgen <output folder> <name>...
//
// Each name is rendered to "<output folder>/<name>.mp3". The sounds are independent, so
// they are rendered on all cores; the output does not depend on how many there are.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "music/Music.h"
#include "sounds/SoundDesigns.h"
#include "synth/Loudness.h"
#include "synth/Mp3Writer.h"

namespace {

// Effects are mono and short; music is stereo and heard for minutes.
constexpr int kEffectBitrateKbps = 96;
constexpr int kMusicBitrateKbps = 160;

struct Job {
  std::string name;
  const sfxgen::SoundDesign* effect = nullptr;
  const sfxgen::MusicTrack* music = nullptr;
};

bool bake(const Job& job, const std::filesystem::path& folder, std::string& report) {
  sfxgen::Bytes bytes;
  std::string error;
  char line[256];
  bool encoded = false;
  if (job.effect != nullptr) {
    const sfxgen::Mono signal = sfxgen::renderEffect(*job.effect);
    encoded = sfxgen::encodeMp3(signal, kEffectBitrateKbps, bytes, error);
    std::snprintf(line, sizeof(line), "%-20s effect %5.2f s  peak %6.2f dBFS", job.name.c_str(),
                  sfxgen::secondsOf(signal.size()), sfxgen::peakDbfs(signal));
  } else {
    const sfxgen::Stereo signal = sfxgen::renderMusic(*job.music);
    encoded = sfxgen::encodeMp3(signal, kMusicBitrateKbps, bytes, error);
    std::snprintf(line, sizeof(line), "%-20s music  %5.2f s  peak %6.2f dBFS  %6.2f LUFS", job.name.c_str(),
                  sfxgen::secondsOf(signal.size()), sfxgen::peakDbfs(signal), sfxgen::integratedLoudness(signal));
  }
  const std::string path = (folder / (job.name + ".mp3")).string();
  if (!encoded || !sfxgen::writeFileAtomically(path, bytes, error)) {
    report = "sfxgen: " + path + ": " + error;
    return false;
  }
  report = line;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sfxgen <output folder> <sound name>...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::vector<Job> jobs;
  for (int i = 2; i < argc; ++i) {
    Job job{argv[i], sfxgen::findSoundDesign(argv[i]), sfxgen::findMusicTrack(argv[i])};
    if (job.effect == nullptr && job.music == nullptr) {
      std::fprintf(stderr, "sfxgen: no sound is designed under the name \"%s\"\n", argv[i]);
      return 1;
    }
    jobs.push_back(job);
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
    return 1;
  }

  // The long music loops go first so they do not end up last on a busy core.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.music && !b.music; });

  const auto started = std::chrono::steady_clock::now();
  std::atomic<std::size_t> nextJob = 0;
  std::atomic<bool> failed = false;
  std::mutex outputMutex;
  auto worker = [&] {
    for (std::size_t index = nextJob++; index < jobs.size(); index = nextJob++) {
      std::string report;
      const bool ok = bake(jobs[index], folder, report);
      const std::lock_guard lock(outputMutex);
      std::fprintf(ok ? stdout : stderr, "%s\n", report.c_str());
      if (!ok) {
        failed = true;
      }
    }
  };
  const unsigned threadCount = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < threadCount; ++i) {
    threads.emplace_back(worker);
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("sfxgen: %zu sounds in %.2f s on %u threads\n", jobs.size(), seconds, threadCount);
  return failed ? 1 : 0;
}
