#pragma once

#include <numbers>

// Rotations are kept in degrees (a node's rotation, a particle's angle, a sprite's aim);
// sin, cos and atan2 work in radians. Every conversion goes through these, so engine and
// game turn the same angle into the same bits.

namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;

// The factors are rounded to float once, from the double values, so a conversion is a
// single multiplication by the nearest float to π/180 (or 180/π).
inline constexpr float kRadiansPerDegree = static_cast<float>(std::numbers::pi / 180);
inline constexpr float kDegreesPerRadian = static_cast<float>(180 / std::numbers::pi);

constexpr float degreesToRadians(float degrees) { return degrees * kRadiansPerDegree; }
constexpr float radiansToDegrees(float radians) { return radians * kDegreesPerRadian; }

// Double forms, for sums that must not lose precision before they are rounded.
constexpr double degreesToRadians(double degrees) { return degrees * (std::numbers::pi / 180); }
constexpr double radiansToDegrees(double radians) { return radians * (180 / std::numbers::pi); }

}  // namespace engine
