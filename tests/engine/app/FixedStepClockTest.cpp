/*
 * Checks how real time between frames becomes a whole number of equal steps, with the remainder
 * carried to the next call and one call's steps capped. Each case starts a new clock, as the time
 * owed is state that lasts between calls.
 */
#include "engine/app/FixedStepClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kMs = 0.001;

// The jittering case starts with 16.2 ms, less than a 16.67 ms step, and still expects one, so
// plain rounding down would fail it.
TEST(FixedStepClockTest, DisplaysOfEveryKindRunTheStepsTheirTimeIsWorth) {
  struct Case {
    std::string name;
    std::vector<double> frames;  // real seconds between frames
    std::vector<int> steps;      // steps due after each
  };
  const double s60 = 1.0 / 60;
  const Case cases[] = {
      {"60 Hz", {s60, s60, s60, s60}, {1, 1, 1, 1}},
      {"120 Hz: a step every other frame", {s60 / 2, s60 / 2, s60 / 2, s60 / 2}, {0, 1, 0, 1}},
      {"60 Hz that jitters", {16.2 * kMs, 17.1 * kMs, 16.4 * kMs, 17.0 * kMs}, {1, 1, 1, 1}},
      {"30 Hz", {2 * s60, 2 * s60}, {2, 2}},
      {"a slow frame catches up", {s60, 3 * s60, s60}, {1, 3, 1}},
      {"a stall runs the cap and drops the rest", {1.0, s60}, {4, 1}},
      {"time going backwards is no time", {-1.0, s60}, {0, 1}},
  };
  for (const Case& c : cases) {
    FixedStepClock clock;
    std::vector<int> got;
    for (double frame : c.frames) got.push_back(clock.advance(frame));
    EXPECT_EQ(got, c.steps) << c.name;
  }
}

TEST(FixedStepClockTest, OverALongRunTheStepsMatchTheRealTime) {
  struct Case {
    double hertz;
  };
  for (const Case c : {Case{144}, Case{75}, Case{59.94}, Case{50}, Case{240}}) {
    FixedStepClock clock;
    int steps = 0;
    const int frames = static_cast<int>(c.hertz * 10);  // ten seconds
    for (int i = 0; i < frames; ++i) steps += clock.advance(1.0 / c.hertz);
    // Ten seconds at 60 steps each are 600, whatever the display's rate.
    EXPECT_NEAR(steps, 600, 1) << c.hertz << " Hz";
  }
}

TEST(FixedStepClockTest, ResetForgetsWhatWasOwed) {
  FixedStepClock clock(0.1, 2);
  EXPECT_EQ(clock.advance(0.07), 0);
  clock.reset();
  // Without the reset, 0.07 + 0.05 would make a step.
  EXPECT_EQ(clock.advance(0.05), 0);
  EXPECT_EQ(clock.advance(0.5), 2);
  // 0.55 s was owed; two steps ran and the rest was dropped.
  EXPECT_DOUBLE_EQ(clock.getOwed(), 0);
}

}  // namespace
}  // namespace engine
