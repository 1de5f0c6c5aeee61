/*
 * Filters audio one sample at a time, with the filter memory held in each object, so samples must
 * arrive in order and every channel needs its own instance. StateVariableFilter derives its
 * coefficients again on each call, while Biquad and OnePole fix theirs at construction and then
 * only multiply and add. The saturation curve at the end keeps no memory.
 */
#include "synth/Filter.h"

#include <algorithm>
#include <cmath>

#include "synth/Signal.h"

namespace sfxgen {

float StateVariableFilter::process(float input, double cutoffHz, double q) {
  // Keep the cutoff below Nyquist, where the prewarped tangent would blow up.
  const double cutoff = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
  // A cutoff of a quarter of the sample rate (11025 Hz) gives tan(pi / 4) = 1; the clamp limits g
  // to about 6.3.
  const double g = std::tan(kPi * cutoff / kSampleRate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - state2;
  const double v1 = a1 * state1 + a2 * v3;
  const double v2 = state2 + a2 * state1 + a3 * v3;
  // Both states advance only after v1 and v2 are known, since each of those is computed from the
  // old values.
  state1 = 2.0 * v1 - state1;
  state2 = 2.0 * v2 - state2;
  double output = 0.0;
  // The input equals v2 + k * v1 + high-pass, so high-pass and notch are found by subtraction.
  switch (mode) {
    case Mode::LowPass:
      output = v2;
      break;
    case Mode::HighPass:
      output = input - k * v1 - v2;
      break;
    case Mode::BandPass:
      output = v1;
      break;
    case Mode::Notch:
      output = input - k * v1;
      break;
  }
  return static_cast<float>(output);
}

Biquad Biquad::lowPass(double frequencyHz, double q) {
  const double w = 2.0 * kPi * frequencyHz / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  // Everything is divided by a0, so processPrecise needs no division. At 0 Hz numerator and
  // denominator both sum to 2 * (1 - c) / a0, which gives unity gain.
  return {(1.0 - c) / 2.0 / a0, (1.0 - c) / a0, (1.0 - c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

Biquad Biquad::highPass(double frequencyHz, double q) {
  const double w = 2.0 * kPi * frequencyHz / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

Biquad Biquad::peaking(double frequencyHz, double q, double gainDb) {
  // Dividing by 40 makes a the square root of the linear gain, because the centre gain is a * a:
  // 12 dB gives about 1.995, squared 3.98.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = 2.0 * kPi * frequencyHz / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha / a;
  return {(1.0 + alpha * a) / a0, -2.0 * c / a0, (1.0 - alpha * a) / a0, -2.0 * c / a0, (1.0 - alpha / a) / a0};
}

Biquad Biquad::fromCoefficients(double b0, double b1, double b2, double a1, double a2) {
  return {b0, b1, b2, a1, a2};
}

double Biquad::processPrecise(double input) {
  // Transposed direct form II: good numerical behaviour in double precision.
  const double output = b0 * input + z1;
  // z1 takes the old z2, so it must be updated before z2 is overwritten.
  z1 = b1 * input - a1 * output + z2;
  z2 = b2 * input - a2 * output;
  return output;
}

float Biquad::process(float input) { return static_cast<float>(processPrecise(input)); }

OnePole::OnePole(double cutoffHz) : coefficient(1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate)) {}

float OnePole::lowPass(float input) {
  state += coefficient * (input - state);
  return static_cast<float>(state);
}

float saturate(float input, float drive) {
  return std::tanh(input * drive) / std::tanh(std::max(drive, 1e-3f));
}

}  // namespace sfxgen
