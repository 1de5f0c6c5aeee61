#pragma once

#include <cstddef>

namespace engine {

// The last stage of the mix: samples (floats, full scale ±1) pass unchanged up to the
// threshold, and louder ones are bent smoothly towards full scale without ever reaching
// it. Music and effects are summed in floating point first, so a moment when a bite, an
// explosion and the music peak together is softened instead of clipped.
class SoftLimiter {
 public:
  // Below this magnitude a sample is left as it is (about −1.9 dBFS).
  static constexpr float kThreshold = 0.8f;

  static float limit(float sample);
  static void limit(float* samples, std::size_t count);
};

}  // namespace engine
