#include "engine/base/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

TEST(AnglesTest, TurnsAreConvertedBothWays) {
  struct Case {
    float degrees;
    float radians;
  };
  const Case cases[] = {
      {0, 0}, {90, kPi / 2}, {-90, -kPi / 2}, {180, kPi}, {360, 2 * kPi}, {45, kPi / 4}, {-720, -4 * kPi},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(degreesToRadians(c.degrees), c.radians) << c.degrees;
    EXPECT_FLOAT_EQ(radiansToDegrees(c.radians), c.degrees) << c.degrees;
    EXPECT_DOUBLE_EQ(degreesToRadians(static_cast<double>(c.degrees)), c.degrees * std::numbers::pi / 180)
        << c.degrees;
  }
  EXPECT_DOUBLE_EQ(radiansToDegrees(std::numbers::pi), 180.0);
  EXPECT_DOUBLE_EQ(radiansToDegrees(-std::numbers::pi / 4), -45.0);
}

// A factor worked out in float from a rounded π (180.0f / kPi) is one float away from the
// nearest one, and every sprite aimed with it turns a little differently.
TEST(AnglesTest, EachFactorIsTheFloatNearestToItsExactValue) {
  struct Case {
    const char* what;
    float factor;
    double exact;
  };
  const Case cases[] = {
      {"radians per degree", kRadiansPerDegree, std::numbers::pi / 180},
      {"degrees per radian", kDegreesPerRadian, 180 / std::numbers::pi},
  };
  for (const Case& c : cases) {
    const double error = std::fabs(c.factor - c.exact);
    EXPECT_LT(error, std::fabs(std::nextafter(c.factor, 0.0f) - c.exact)) << c.what;
    EXPECT_LT(error, std::fabs(std::nextafter(c.factor, 1000.0f) - c.exact)) << c.what;
  }
  EXPECT_EQ(kPi, static_cast<float>(std::numbers::pi));
}

}  // namespace
}  // namespace engine
