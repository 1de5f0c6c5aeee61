#include "engine/audio/SoftLimiter.h"

#include <cmath>

namespace engine {

float SoftLimiter::limit(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kThreshold) return sample;
  // Above the knee the rest of the way to full scale is filled by tanh, whose slope at the
  // knee is 1 (no kink) and which never reaches 1 (no clipping, however loud the sum).
  const float room = 1.0f - kThreshold;
  const float bent = kThreshold + room * std::tanh((magnitude - kThreshold) / room);
  // tanh rounds to 1 in single precision for large sums: keep the result strictly inside.
  const float limited = std::fmin(bent, std::nextafter(1.0f, 0.0f));
  return sample < 0 ? -limited : limited;
}

void SoftLimiter::limit(float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) samples[i] = limit(samples[i]);
}

}  // namespace engine
