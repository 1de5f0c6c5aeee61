// The start-up check of the content folder on the shipped content: every file of the index
// looked for, every layout, property list and animation pack read and parsed. It runs once
// per start, before the window opens, so it adds straight to the time to the first frame.

#include <benchmark/benchmark.h>

#include "game/app/ContentFolder.h"

namespace {

void BM_ContentFolderCheck(benchmark::State& state) {
  for (auto _ : state) {
    std::string problem = ContentFolder::check(STOMPOLIS_CONTENT_DIR);
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      break;
    }
    benchmark::DoNotOptimize(problem);
  }
}
BENCHMARK(BM_ContentFolderCheck)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
