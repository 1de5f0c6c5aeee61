// Decoding every PNG of the shipped content through the game's picture decoder, from the
// file to straight RGBA pixels, one picture after another on one thread.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ImageDecoder.h"

namespace {

std::vector<std::string> contentPictures() {
  std::vector<std::string> pictures;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(STOMPOLIS_CONTENT_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".png")
      pictures.push_back(entry.path().string());
  }
  return pictures;
}

void BM_DecodeContentPictures(benchmark::State& state) {
  const std::vector<std::string> pictures = contentPictures();
  double pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (const std::string& path : pictures) {
      engine::DecodedPixels decoded;
      std::string problem;
      if (!engine::decodePngFile(path, decoded, problem))
        state.SkipWithError((path + ": " + problem).c_str());
      pixels += static_cast<double>(decoded.width) * decoded.height;
      benchmark::DoNotOptimize(decoded.rgba.data());
    }
  }
  state.counters["pictures"] = static_cast<double>(pictures.size());
  state.counters["megapixels"] = pixels / 1e6;
  state.counters["megapixels_per_s"] =
      benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DecodeContentPictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
