/*
 * Generates periodic waveforms and coloured noise, one sample per call. Oscillator keeps a phase
 * in [0, 1), computes the sample from it and then advances it, so a frequency change affects the
 * speed without making the phase jump. The noise colours filter white samples, and all of them
 * draw from one random stream, so the order of calls changes what each receives.
 */
#include "synth/Oscillator.h"

#include <cmath>

#include "synth/Signal.h"

namespace sfxgen {
namespace {

// The polyBLEP residual that smooths a unit step at phase 0, given the phase increment.
double polyBlep(double phase, double increment) {
  // Only samples within one increment of the step are changed. The correction goes from 0 up to 1
  // just before the step and from -1 back to 0 after it. With a zero increment neither branch is
  // taken, so nothing divides by zero.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double startPhase, double pulseWidth)
    : waveform(waveform), phase(startPhase - std::floor(startPhase)), pulseWidth(pulseWidth) {}

float Oscillator::next(double frequencyHz) {
  const double increment = std::fabs(frequencyHz) / kSampleRate;
  double value = 0.0;
  switch (waveform) {
    case Waveform::Sine:
      value = std::sin(2.0 * kPi * phase);
      break;
    case Waveform::Triangle:
      value = 1.0 - 4.0 * std::fabs(phase - 0.5);
      break;
    case Waveform::Saw:
      // At phase 0 the plain ramp gives -1 and the correction lifts it to 0, the middle of the
      // jump.
      value = 2.0 * phase - 1.0 - polyBlep(phase, increment);
      break;
    case Waveform::Square: {
      value = phase < pulseWidth ? 1.0 : -1.0;
      value += polyBlep(phase, increment);
      // Moves the falling edge to phase 0 so the same correction fits: with a pulse width of 0.25,
      // phase 0.3 becomes 0.05.
      double shifted = phase + 1.0 - pulseWidth;
      shifted -= std::floor(shifted);
      value -= polyBlep(shifted, increment);
      break;
    }
  }
  phase += increment;
  phase -= std::floor(phase);
  return static_cast<float>(value);
}

float Noise::pink() {
  // Paul Kellet's economy filter: a sum of one-pole filters approximating 1/f.
  const float w = white();
  pinkState[0] = 0.99886f * pinkState[0] + w * 0.0555179f;
  pinkState[1] = 0.99332f * pinkState[1] + w * 0.0750759f;
  pinkState[2] = 0.96900f * pinkState[2] + w * 0.1538520f;
  pinkState[3] = 0.86650f * pinkState[3] + w * 0.3104856f;
  pinkState[4] = 0.55000f * pinkState[4] + w * 0.5329522f;
  pinkState[5] = -0.7616f * pinkState[5] - w * 0.0168980f;
  const float sum = pinkState[0] + pinkState[1] + pinkState[2] + pinkState[3] + pinkState[4] +
                    pinkState[5] + pinkState[6] + w * 0.5362f;
  // Stored after the sum, so this term reaches the output one sample late.
  pinkState[6] = w * 0.115926f;
  return sum * 0.11f;
}

float Noise::brown() {
  // Leaky integration keeps the walk from drifting off.
  brownState = 0.996f * brownState + 0.06f * white();
  return brownState * 3.0f;
}

}  // namespace sfxgen
