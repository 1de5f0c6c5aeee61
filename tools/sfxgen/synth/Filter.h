#pragma once

namespace sfxgen {

// A state-variable filter with trapezoidal integration (the "TPT" form). It stays stable
// and free of zipper noise when the cutoff moves on every sample, which the sweeps of
// explosions, roars and synth basses do.
class StateVariableFilter {
 public:
  enum class Mode { LowPass, HighPass, BandPass, Notch };

  explicit StateVariableFilter(Mode mode) : mode(mode) {}

  // q is the resonance: 0.707 is flat, higher values ring at the cutoff.
  float process(float input, double cutoffHz, double q = 0.7071);

 private:
  Mode mode;
  double state1 = 0.0;
  double state2 = 0.0;
};

// A fixed second-order section (RBJ cookbook designs). Cheaper than the state-variable
// filter when the frequency does not move: equalising, loudness weighting.
class Biquad {
 public:
  static Biquad lowPass(double frequencyHz, double q = 0.7071);
  static Biquad highPass(double frequencyHz, double q = 0.7071);
  static Biquad peaking(double frequencyHz, double q, double gainDb);
  static Biquad fromCoefficients(double b0, double b1, double b2, double a1, double a2);

  float process(float input);
  double processPrecise(double input);

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2) : b0(b0), b1(b1), b2(b2), a1(a1), a2(a2) {}

  double b0, b1, b2, a1, a2;
  double z1 = 0.0;
  double z2 = 0.0;
};

// One-pole smoothing filter; its high-pass form removes DC offsets.
class OnePole {
 public:
  explicit OnePole(double cutoffHz);

  float lowPass(float input);
  float highPass(float input) { return input - lowPass(input); }

 private:
  double coefficient;
  double state = 0.0;
};

// Smooth tanh saturation that keeps ±1 at ±1: the more drive, the more grit.
float saturate(float input, float drive);

}  // namespace sfxgen
