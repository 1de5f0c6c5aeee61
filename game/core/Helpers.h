#pragma once

#include <string>

#include "engine/base/Geometry.h"

// Small free functions shared by many screens: angle arithmetic for rotating sprites
// (degrees unless stated) and the formatting of numbers for labels.

// Normalises an angle to [-180, 180].
float GetAbsDegree(float degrees);
// Turns an angle in radians (as atan2 gives it) into the rotation the game's sprites use.
float RadianToSpriteDegree(float radians);
// The signed shortest turn from `from` to `to`.
float GetAngleDistance(float from, float to);
// Turns from `from` towards `to` by at most `step` along the shorter way (not normalised again).
float RotateAngle(float from, float to, float step);

// The bearing from start to end in degrees, in (0, 360]: straight to the right is 360.
float pointPairToBearingDegrees(engine::Vec2 start, engine::Vec2 end);

// "mm:ss".
std::string convertTime(int seconds);
std::string intToString(int value);
// Six significant digits without trailing zeros, as a standard stream writes it.
std::string floatToString(float value);
// Thousands separated by `separator` (a comma unless a language asks for its own):
// 1234567 gives "1,234,567", -1000 gives "-1,000"; with "." 1234567 gives "1.234.567".
std::string formatString(long value, const std::string& separator = ",");
