#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <system_error>
#include <thread>

#include "engine/scene/ImageDecodeJobs.h"

namespace engine {

std::size_t usableCoreCount() {
  // The cores this process may run on, not the machine's: a process pinned to two cores
  // gains nothing from fifteen decoding threads but their switching.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

// Decodes every job on up to one thread per usable core (at least two), the calling thread
// among them. The largest files go first, so that with few cores a big page does not start
// last and leave the other threads idle.
void decodeImages(std::vector<DecodeJob>& jobs) {
  std::vector<std::size_t> order(jobs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return jobs[a].fileSize > jobs[b].fileSize; });

  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < order.size(); i = next++) {
      DecodeJob& job = jobs[order[i]];
      job.image = Texture2D::decodeImageFile(job.key);
    }
  };

  const std::size_t threadCount =
      std::min<std::size_t>(std::max<std::size_t>(2, usableCoreCount()), jobs.size());
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < threadCount; ++i) {
    try {
      // A picture that fails to decode leaves SDL's error text in the thread's own storage,
      // which SDL frees by itself only for threads it made.
      helpers.emplace_back([&work] {
        work();
        SDL_TLSCleanup();
      });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running (and this one) share the rest
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace engine
