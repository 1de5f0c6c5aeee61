/*
 * Checks the angle, bearing and text helpers as plain functions, mostly through tables that pair a
 * computed value with the expected one. No fixture or engine set-up is needed, and each angle row
 * carries its own call as text so that a failure names it.
 */
#include "game/core/Helpers.h"

#include <gtest/gtest.h>

#include "engine/base/Angles.h"

namespace {

TEST(AngleHelpersTest, NormalisesAndTurnsTheShortWay) {
  struct Case {
    const char* what;
    float actual;
    float expected;
  };
  const float pi = engine::kPi;
  // Whole turns are taken off with the sign kept at the half turn: 540 gives 180 but -540 gives
  // -180. From 170 to -170 the short way is +20 across the seam, so a step of at most 5 lands on
  // 175, while a target only 3 away is reached and not overshot.
  const Case cases[] = {
      {"GetAbsDegree(540)", GetAbsDegree(540), 180},
      {"GetAbsDegree(-190)", GetAbsDegree(-190), 170},
      {"GetAbsDegree(725)", GetAbsDegree(725), 5},
      {"GetAbsDegree(-540)", GetAbsDegree(-540), -180},
      {"RadianToSpriteDegree(0)", RadianToSpriteDegree(0), -90},
      {"RadianToSpriteDegree(pi)", RadianToSpriteDegree(pi), 90},
      {"GetAngleDistance(170, -170)", GetAngleDistance(170, -170), 20},
      {"GetAngleDistance(-170, 170)", GetAngleDistance(-170, 170), -20},
      {"GetAngleDistance(10, 50)", GetAngleDistance(10, 50), 40},
      {"RotateAngle(170, -170, 5)", RotateAngle(170, -170, 5), 175},
      {"RotateAngle(0, 3, 5)", RotateAngle(0, 3, 5), 3},
      {"RotateAngle(0, 90, 5)", RotateAngle(0, 90, 5), 5},
      {"RotateAngle(0, -90, 5)", RotateAngle(0, -90, 5), -5},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-3f) << c.what;
}

TEST(AngleHelpersTest, BearingLiesInTheHalfOpenRangeUpTo360) {
  // Due right comes out as 360 and not 0: the range leaves out 0 and includes 360.
  EXPECT_FLOAT_EQ(pointPairToBearingDegrees({0, 0}, {10, 0}), 360.0f);
  EXPECT_FLOAT_EQ(pointPairToBearingDegrees({0, 0}, {0, 10}), 90.0f);
  EXPECT_FLOAT_EQ(pointPairToBearingDegrees({0, 0}, {0, -10}), 270.0f);
  EXPECT_FLOAT_EQ(pointPairToBearingDegrees({5, 5}, {0, 5}), 180.0f);
}

TEST(NumberFormatTest, LabelsReadAsThePlayerExpects) {
  struct Case {
    std::string actual;
    std::string expected;
  };
  // Minutes do not roll over into hours, so 3600 s reads 60:00. The minus sign is not counted as a
  // digit, so -100 gets no separator, and a separator may be longer than one byte, as the no-break
  // space is in UTF-8.
  const Case cases[] = {
      {convertTime(65), "01:05"},      {convertTime(0), "00:00"},
      {convertTime(3600), "60:00"},    {intToString(-42), "-42"},
      {floatToString(2.5f), "2.5"},    {floatToString(1.0f / 3.0f), "0.333333"},
      {floatToString(100.0f), "100"},  {formatString(1000), "1,000"},
      {formatString(999), "999"},      {formatString(1234567), "1,234,567"},
      {formatString(0), "0"},          {formatString(-100), "-100"},
      {formatString(-1000), "-1,000"}, {formatString(100000), "100,000"},
      {formatString(1234567, "."), "1.234.567"}, {formatString(-1000, "\u00a0"), "-1\u00a0000"},
      {formatString(999, "."), "999"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
