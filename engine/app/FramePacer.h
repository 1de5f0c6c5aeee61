#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Keeps the real-time loop at its frame interval by sleeping until each frame's absolute
// deadline (deadline = previous deadline + interval), so the rate does not drift with the
// time a frame took and the processor is free between frames: a frame loop that waits
// costs nothing while it waits.
//
// A frame that ends past its deadline starts the next one at once; one that ends more than
// a whole interval late (a slow frame, a debugger stop) starts counting afresh from now
// instead of racing through the missed frames.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The clock and the sleep, replaceable so tests can drive time by hand.
  struct Clockwork {
    std::function<Clock::time_point()> now;
    // Returns no earlier than the given time on the `now` clock.
    std::function<void(Clock::time_point)> sleepUntil;
  };

  // On the steady clock, sleeping with the system's absolute-time sleep.
  FramePacer();
  explicit FramePacer(Clockwork clockwork);

  void setInterval(double seconds);
  double getInterval() const { return std::chrono::duration<double>(interval).count(); }

  // The next frame is due one interval from now (after a pause, or a frame paced by vsync).
  void restart();
  // Sleeps until the next frame's deadline (see the class comment).
  void waitForNextFrame();
  Clock::time_point getDeadline() const { return deadline; }

 private:
  Clockwork clockwork;
  Clock::duration interval;
  Clock::time_point deadline;
};

}  // namespace engine
