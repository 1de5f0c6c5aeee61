#pragma once

namespace engine::actiontime {

// Frames of d/n add up to slightly more or less than d in floating point: a point in time
// within this many seconds of a deadline counts as having reached it.
inline constexpr double kTolerance = 1e-6;

inline bool reached(double time, double deadline) { return time + kTolerance >= deadline; }

inline float clamp01(double value) {
  return value <= 0 ? 0.0f : (value >= 1 ? 1.0f : static_cast<float>(value));
}

}  // namespace engine::actiontime
