#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A clock that moves only when the test (or a sleep) moves it, and remembers every sleep.
struct HandClock {
  Clock::time_point now{Clock::duration(1s)};
  std::vector<Clock::time_point> sleeps;
  int reads = 0;

  FramePacer::Clockwork clockwork() {
    return FramePacer::Clockwork{[this] {
                                   ++reads;
                                   return now;
                                 },
                                 [this](Clock::time_point until) {
                                   sleeps.push_back(until);
                                   if (until > now) now = until;
                                 }};
  }
};

class FramePacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pacer.setInterval(0.010);
    pacer.restart();
  }
  HandClock clock;
  FramePacer pacer{clock.clockwork()};
  const Clock::time_point start = clock.now;
};

TEST_F(FramePacerTest, SleepsOnceToEachAbsoluteDeadlineWithoutDrift) {
  // Frames of 3, 7 and 1 ms of work: each still ends on its own 10 ms mark.
  const Clock::duration work[] = {3ms, 7ms, 1ms};
  for (std::size_t frame = 0; frame < 3; ++frame) {
    clock.now += work[frame];
    const int readsBefore = clock.reads;
    pacer.waitForNextFrame();
    EXPECT_EQ(clock.reads - readsBefore, 1) << "the pacer reads the clock once a frame, it does not spin";
  }
  ASSERT_EQ(clock.sleeps.size(), 3u);
  for (std::size_t frame = 0; frame < 3; ++frame)
    EXPECT_EQ(clock.sleeps[frame], start + (frame + 1) * 10ms) << "frame " << frame;
}

TEST_F(FramePacerTest, LateFramesGoOnAtOnceAndAStallStartsAfresh) {
  struct Case {
    const char* what;
    Clock::duration work;
    bool sleeps;
    Clock::duration nextDeadlineFromNow;
  };
  const Case cases[] = {
      // Late by 4 ms: no sleep, and the next deadline keeps the old rhythm (6 ms away).
      {"a little late", 14ms, false, 6ms},
      // Late by more than an interval: no racing through the missed frames.
      {"a stall", 45ms, false, 10ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pacer.restart();
    clock.sleeps.clear();
    clock.now += c.work;
    pacer.waitForNextFrame();
    EXPECT_EQ(!clock.sleeps.empty(), c.sleeps);
    const Clock::time_point now = clock.now;
    pacer.waitForNextFrame();
    ASSERT_FALSE(clock.sleeps.empty());
    EXPECT_EQ(clock.sleeps.back() - now, c.nextDeadlineFromNow);
  }
}

TEST(FramePacerRealClockTest, WaitsAboutOneIntervalOnTheSteadyClock) {
  FramePacer pacer;
  pacer.setInterval(0.005);
  pacer.restart();
  const Clock::time_point before = Clock::now();
  pacer.waitForNextFrame();
  // Never early; how late depends on the machine, so only "not early" is a fact.
  EXPECT_GE(Clock::now() - before, 5ms);
}

}  // namespace
}  // namespace engine
