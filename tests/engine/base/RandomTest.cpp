/*
 * Checks the shared random generator and the free functions that draw from it: integers within
 * inclusive bounds and fractions from zero up to but not including one. Since the generator is one
 * global object, each test seeds it first, which makes the outcome independent of the order in
 * which tests run. An added or removed draw shifts the numbers that follow it.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>

namespace engine {
namespace {

TEST(RandomTest, IntegersCoverBothBoundsAndNothingElse) {
  Random::getInstance().seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int value = random(-2, 2);
    ASSERT_GE(value, -2);
    ASSERT_LE(value, 2);
    seen.insert(value);
  }
  // The set holds distinct values, so five entries within the bounds mean that -2, -1, 0, 1 and 2
  // all came up.
  EXPECT_EQ(seen.size(), 5u);
}

TEST(RandomTest, FractionsStayBelowOne) {
  Random::getInstance().seed(11);
  for (int i = 0; i < 10000; ++i) {
    float value = rand_0_1();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
  }
}

TEST(RandomTest, TheSameSeedRepeatsTheSequence) {
  Random::getInstance().seed(42);
  // Braces evaluate their elements from left to right, so the array keeps the order of the draws.
  int first[4] = {random(0, 1000), random(0, 1000), random(0, 1000), random(0, 1000)};
  Random::getInstance().seed(42);
  for (int value : first) EXPECT_EQ(random(0, 1000), value);
}


// The draws are fixed functions of the generator's outputs, whose sequence the C++
// standard fixes: the same seed gives the same numbers with any standard library.
TEST(RandomTest, DrawsAreTheEnginesOwnArithmeticOnTheStandardSequence) {
  std::mt19937 reference(5489);
  const std::uint32_t outputs[3] = {static_cast<std::uint32_t>(reference()), static_cast<std::uint32_t>(reference()),
                                    static_cast<std::uint32_t>(reference())};
  ASSERT_EQ(outputs[0], 3499211612u);  // the standard's first output for the default seed

  Random::getInstance().seed(5489);
  // Each draw uses up exactly one output. The first, 3499211612, gives 2 for the range 0 to 9.
  EXPECT_EQ(random(0, 9), static_cast<int>(outputs[0] % 10));
  EXPECT_EQ(random(-5, 5), -5 + static_cast<int>(outputs[1] % 11));
  // Dropping 8 bits leaves 24, which a float holds exactly. The largest result is 16777215 /
  // 16777216, so rounding can't lift it to 1.
  EXPECT_EQ(rand_0_1(), static_cast<float>(outputs[2] >> 8) / 16777216.0f);
}

TEST(RandomTest, RangesAtTheLimitsOfInt) {
  struct Case {
    int low;
    int high;
  };
  // The first range has 2^32 values, a count that overflows 32 bits to zero. The last one has its
  // bounds reversed and must act like -3 to 3.
  const Case cases[] = {{INT_MIN, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 1, INT_MAX}, {3, -3}};
  Random::getInstance().seed(3);
  for (const Case& c : cases) {
    const int low = c.low < c.high ? c.low : c.high;
    const int high = c.low < c.high ? c.high : c.low;
    for (int i = 0; i < 200; ++i) {
      const int value = random(c.low, c.high);
      ASSERT_GE(value, low) << c.low << ".." << c.high;
      ASSERT_LE(value, high) << c.low << ".." << c.high;
    }
  }
}

TEST(RandomTest, EveryValueOfASpanIsEquallyLikely) {
  Random::getInstance().seed(99);
  int counts[3] = {};
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++counts[random(0, 2)];
  // Each count may stray 600 from 10000, over seven times the standard deviation of about 82.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 50);
}

}  // namespace
}  // namespace engine
