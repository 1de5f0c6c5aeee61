#pragma once

namespace engine {

// Turns the real time between the loop's frames into whole world steps of one fixed length,
// so the world advances the same way whatever the display does: a 120 Hz screen runs a step
// every other frame, a slow frame runs the steps it missed, and a frame that was not drawn
// changes nothing. Real time is owed until a whole step has built up.
//
// Displays tick a little early or late: a step is run once it is due within a quarter step
// (the time run ahead is owed back), so a 60 Hz display that jitters still runs one step a
// frame instead of none, then two. After a stall (a debugger stop, a swapped-out tab) at
// most `maxStepsPerFrame` steps run and the rest of the time is dropped: the world slows
// down for a moment rather than spending every frame catching up.
class FixedStepClock {
 public:
  static constexpr double kDefaultStep = 1.0 / 60;
  static constexpr int kDefaultMaxStepsPerFrame = 4;

  explicit FixedStepClock(double step = kDefaultStep, int maxStepsPerFrame = kDefaultMaxStepsPerFrame);

  void setStep(double seconds);
  double getStep() const { return step; }
  int getMaxStepsPerFrame() const { return maxStepsPerFrame; }
  void setMaxStepsPerFrame(int steps);

  // Adds `realSeconds` (negative counts as none) and returns how many steps are due now.
  int advance(double realSeconds);
  // Nothing owed: the next advance starts from scratch (after the loop stood still).
  void reset() { owed = 0; }
  double getOwed() const { return owed; }

 private:
  double step;
  int maxStepsPerFrame;
  double owed = 0;
};

}  // namespace engine
