#pragma once

#include <cstddef>
#include <vector>

#include "synth/Signal.h"

namespace sfxgen {

// A stereo reverb of the Schroeder–Moorer kind: eight damped feedback combs in parallel,
// then four all-pass diffusers, per channel, the right channel's delays slightly longer
// so the two decorrelate into width.
class Reverb {
 public:
  struct Settings {
    double roomSize = 0.75;  // 0..1, longer decay when larger
    double damping = 0.4;    // 0..1, darker tail when larger
    double wet = 0.3;
    double dry = 1.0;
  };

  explicit Reverb(const Settings& settings);

  void process(float inLeft, float inRight, float& outLeft, float& outRight);

  // Returns dry + reverberated signal, with the tail appended (the signal grows by tailSeconds).
  Mono apply(const Mono& input, double tailSeconds);
  // Reverberates a loop in place so that its tail rings on into its own start: the loop is
  // run through once to fill the reverb, and the second pass is kept.
  void applyToLoop(Stereo& loop);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float filterState = 0.0f;
    float process(float input, float feedback, float damping);
  };
  struct AllPass {
    std::vector<float> buffer;
    std::size_t index = 0;
    float process(float input);
  };
  struct Channel {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    float process(float input, float feedback, float damping);
  };

  Settings settings;
  Channel left;
  Channel right;
};

}  // namespace sfxgen
