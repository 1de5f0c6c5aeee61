// Both ways of writing a number's shortest text, held against the standard library's: the
// printf search (the browser build's) is compiled into this test on its own, since the
// desktop's engine_io links the other.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/io/ShortestText.h"

namespace {

// The significant digits of a number's text ("0.000125" and "1.25e-04" both have 3).
int significantDigits(const std::string& text) {
  int digits = 0;
  bool leading = true;
  int trailingZeros = 0;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
    trailingZeros = c == '0' ? trailingZeros + 1 : 0;
  }
  return digits - trailingZeros;
}

template <typename Number>
std::string standardShortest(Number number) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

TEST(ShortestText, DoublesReadBackWithTheFewestDigits) {
  const double cases[] = {0.0,
                          0.7,
                          -0.1,
                          1.0 / 3.0,
                          100000.0,
                          0.000125,
                          1e21,
                          123456789.125,
                          2.5e-300,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::denorm_min(),
                          std::nextafter(1.0, 2.0)};
  for (double number : cases) {
    const std::string text = engine::shortestText(number);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), number) << text;
    EXPECT_EQ(significantDigits(text), significantDigits(standardShortest(number))) << text;
  }
}

TEST(ShortestText, FloatsReadBackWithTheFewestDigits) {
  const float cases[] = {0.7f,
                         0.1f,
                         -2.5f,
                         1.0f / 3.0f,
                         16777217.0f,
                         3.4e38f,
                         std::numeric_limits<float>::denorm_min(),
                         std::nextafter(1.0f, 2.0f)};
  for (float number : cases) {
    const std::string text = engine::shortestText(number);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), number) << text;
    EXPECT_EQ(significantDigits(text), significantDigits(standardShortest(number))) << text;
  }
}

}  // namespace
