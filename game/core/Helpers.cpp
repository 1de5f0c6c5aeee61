/*
 * Angle arithmetic and number formatting in free functions that keep no state between calls. The
 * turning functions first bring both angles into [-180, 180] with GetAbsDegree, so callers may
 * pass angles that have wound past a full turn.
 */
#include "game/core/Helpers.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/base/Angles.h"

float GetAbsDegree(float degrees) {
  // trunc rounds toward zero, so the remainder keeps the input's sign: 540 leaves 180, while -190
  // stays as it is and becomes 170 below.
  float r = degrees - std::trunc(degrees / 360.0f) * 360.0f;
  if (r > 180.0f) return r - 360.0f;
  if (r < -180.0f) return r + 360.0f;
  return r;
}

float RadianToSpriteDegree(float radians) { return -GetAbsDegree(engine::radiansToDegrees(radians) + 90.0f); }

float GetAngleDistance(float from, float to) {
  float d = GetAbsDegree(to) - GetAbsDegree(from);
  // Across the ±180 seam the plain difference goes the long way: from 170 to -170 it is -340,
  // which becomes a turn of 20.
  if (std::fabs(d) > 180.0f) return d > 0 ? d - 360.0f : d + 360.0f;
  return d;
}

float RotateAngle(float from, float to, float step) {
  float a = GetAbsDegree(from);
  float b = GetAbsDegree(to);
  float d = b - a;
  if (std::fabs(d) <= step) return b;
  float sign = d > 0 ? 1.0f : -1.0f;
  // Past half a turn the shorter way goes the other way round.
  if (std::fabs(d) >= 180.0f) sign = -sign;
  return a + sign * step;
}

float pointPairToBearingDegrees(engine::Vec2 start, engine::Vec2 end) {
  double degrees = engine::radiansToDegrees(
      std::atan2(static_cast<double>(end.y) - start.y, static_cast<double>(end.x) - start.x));
  if (degrees <= 0) degrees += 360.0;
  return static_cast<float>(degrees);
}

std::string convertTime(int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::string intToString(int value) { return std::to_string(value); }

std::string floatToString(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string formatString(long value, const std::string& separator) {
  std::string digits = std::to_string(value);
  // The sign is not a digit: it must not get a separator of its own ("-,100").
  std::size_t firstDigit = (value < 0) ? 1 : 0;
  // Works from the right, so the positions still to come are not shifted by what was inserted:
  // 1234567 gets its separators at 4, then at 1.
  for (std::size_t position = digits.size(); position > firstDigit + 3;) {
    position -= 3;
    digits.insert(position, separator);
  }
  return digits;
}
