#pragma once

#include "synth/Random.h"

namespace sfxgen {

enum class Waveform { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator whose frequency may change on every sample, which is
// what pitch sweeps and vibrato need. Saw and square are band-limited with polyBLEP
// corrections so high notes do not alias into hiss.
class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, double startPhase = 0.0, double pulseWidth = 0.5);

  // Returns the current sample and advances by one sample at frequencyHz.
  float next(double frequencyHz);

 private:
  Waveform waveform;
  double phase;
  double pulseWidth;
};

// Noise of three colours: white, pink (−3 dB per octave) and brown (−6 dB per octave).
class Noise {
 public:
  explicit Noise(uint64_t seed) : random(seed) {}

  float white() { return random.bipolar(); }
  float pink();
  float brown();

 private:
  Random random;
  float pinkState[7] = {};
  float brownState = 0.0f;
};

}  // namespace sfxgen
