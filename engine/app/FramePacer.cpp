/*
 * Paces a loop against an absolute deadline that waitForNextFrame moves on by one interval per
 * call. Time is read and slept through the Clockwork, so both must refer to the same clock.
 */
#include "engine/app/FramePacer.h"

#include <cerrno>
#include <thread>
#include <utility>

#if defined(__linux__) || defined(__ANDROID__)
#include <time.h>
#endif

#include "engine/base/Log.h"

namespace engine {

namespace {

void sleepUntilOnSteadyClock(FramePacer::Clock::time_point when) {
#if defined(__linux__) || defined(__ANDROID__)
  // The steady clock is CLOCK_MONOTONIC here; an absolute sleep on it does not oversleep by
  // the time spent between reading the clock and going to sleep.
  static_assert(FramePacer::Clock::is_steady);
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  timespec until{};
  until.tv_sec = static_cast<time_t>(since / 1000000000);
  until.tv_nsec = static_cast<long>(since % 1000000000);
  // A signal can end the sleep early; since the deadline is absolute, the same value is simply
  // used again.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
#else
  std::this_thread::sleep_until(when);
#endif
}

}  // namespace

FramePacer::FramePacer()
    : FramePacer(Clockwork{[] { return Clock::now(); },
                           [](Clock::time_point when) { sleepUntilOnSteadyClock(when); }}) {}

// The deadline reads the member through this->, because the parameter of the same name has already
// been moved from.
FramePacer::FramePacer(Clockwork clockwork)
    : clockwork(std::move(clockwork)),
      interval(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60))),
      deadline(this->clockwork.now()) {}

void FramePacer::setInterval(double seconds) {
  ENGINE_ASSERT(seconds > 0, "a frame interval must be positive");
  interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void FramePacer::restart() { deadline = clockwork.now(); }

// With a 16 ms interval and a deadline of 100, the next is 116. Arriving at 120 keeps 116, so 132
// follows; arriving at 140 is 24 ms late, so counting restarts at 140.
void FramePacer::waitForNextFrame() {
  deadline += interval;
  const Clock::time_point now = clockwork.now();
  if (now >= deadline) {
    if (now - deadline > interval) deadline = now;
    return;
  }
  clockwork.sleepUntil(deadline);
}

}  // namespace engine
