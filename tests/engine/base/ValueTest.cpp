/*
 * Checks how a Value converts between numbers, texts, booleans and containers. Unsuitable content
 * reads as zero, false or empty, and a number too large for the requested type becomes that type's
 * nearest limit.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace engine {
namespace {

TEST(ValueTest, NumbersAndTextsConvertIntoEachOther) {
  struct Case {
    Value value;
    int asInt;
    float asFloat;
    bool asBool;
    std::string asString;
  };
  // The text "0.25" reads as 0 through asInt() and yet as true through asBool(), so the boolean
  // cannot simply be derived from the integer.
  const Case cases[] = {
      {Value(3), 3, 3.0f, true, "3"},
      {Value(2.5), 2, 2.5f, true, "2.5"},
      {Value("12"), 12, 12.0f, true, "12"},
      {Value("0.25"), 0, 0.25f, true, "0.25"},
      {Value("false"), 0, 0.0f, false, "false"},
      {Value(true), 1, 1.0f, true, "true"},
      {Value(), 0, 0.0f, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
    EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat) << c.asString;
    EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
    EXPECT_EQ(c.value.asString(), c.asString);
  }
}

TEST(ValueTest, NumbersBeyondTheIntegerRangeSaturate) {
  struct Case {
    Value value;
    int asInt;
    long long asLongLong;
  };
  // 5000000000 does not fit a 32-bit int but fits a long long, so those rows saturate in one
  // reading and stay exact in the other. Casting NaN or an out-of-range double straight to an
  // integer is undefined in C++, so these rows need explicit handling in Value.
  const Case cases[] = {
      {Value(1e30), INT_MAX, LLONG_MAX},
      {Value(-1e30), INT_MIN, LLONG_MIN},
      {Value(std::nan("")), 0, 0},
      {Value(5000000000LL), INT_MAX, 5000000000LL},
      {Value(-5000000000.0), INT_MIN, -5000000000LL},
      {Value("99999999999"), INT_MAX, 99999999999LL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.asString();
    EXPECT_EQ(c.value.asLongLong(), c.asLongLong) << c.value.asString();
  }
}

TEST(ValueTest, ContainersOfAnotherTypeReadAsEmpty) {
  const Value number(5);
  EXPECT_TRUE(number.asValueMap().empty());
  EXPECT_TRUE(number.asValueVector().empty());

  ValueMap map{{"a", Value(ValueVector{Value(1), Value("x")})}};
  Value value(map);
  EXPECT_EQ(value.getType(), Value::Type::MAP);
  EXPECT_EQ(value.asValueMap().at("a").asValueVector().at(1).asString(), "x");
}

}  // namespace
}  // namespace engine
