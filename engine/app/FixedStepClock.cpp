/*
 * Banks real seconds in owed and pays them out as a count of whole steps, which the caller then
 * runs.
 */
#include "engine/app/FixedStepClock.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr double kEarlyFraction = 0.25;

}  // namespace

FixedStepClock::FixedStepClock(double step, int maxStepsPerFrame) : step(step), maxStepsPerFrame(maxStepsPerFrame) {
  ENGINE_ASSERT(step > 0 && maxStepsPerFrame > 0, "a fixed step needs a positive length and cap");
}

void FixedStepClock::setStep(double seconds) {
  ENGINE_ASSERT(seconds > 0, "a fixed step must be positive");
  step = seconds;
}

void FixedStepClock::setMaxStepsPerFrame(int steps) {
  ENGINE_ASSERT(steps > 0, "a frame runs at least one step when one is due");
  maxStepsPerFrame = steps;
}

int FixedStepClock::advance(double realSeconds) {
  if (realSeconds > 0) owed += realSeconds;
  const double early = step * kEarlyFraction;
  int steps = 0;
  // With a step of 16.7 ms the threshold is 12.5 ms: a 15 ms frame runs one step and leaves owed
  // at -1.7 ms, which the next frame pays back.
  while (owed >= step - early) {
    if (steps == maxStepsPerFrame) {
      owed = 0;
      break;
    }
    owed -= step;
    ++steps;
  }
  return steps;
}

}  // namespace engine
