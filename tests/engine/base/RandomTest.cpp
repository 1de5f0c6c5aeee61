/*
 * Checks the range and repeatability of the random helpers, which share the one generator behind
 * Random::getInstance(). Each test seeds it first, so its numbers do not depend on the tests run
 * before.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(RandomTest, IntegersCoverBothBoundsAndNothingElse) {
  Random::getInstance().seed(7);
  std::set<int> seen;
  // With five possible values, 2000 draws leave practically no chance of missing one.
  for (int i = 0; i < 2000; ++i) {
    int value = random(-2, 2);
    ASSERT_GE(value, -2);
    ASSERT_LE(value, 2);
    seen.insert(value);
  }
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
  int first[4] = {random(0, 1000), random(0, 1000), random(0, 1000), random(0, 1000)};
  Random::getInstance().seed(42);
  for (int value : first) EXPECT_EQ(random(0, 1000), value);
}

}  // namespace
}  // namespace engine
